#include "ui/image_canvas.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "core/simd.h"
#include "ui/thin_line.h"

namespace kx {

namespace {

constexpr double kFar = 1e7;

QRgb ToQRgb(Rgb c) {
  return 0xff000000u | c;
}
QColor ToQColor(Rgb c) {
  return QColor::fromRgb(ToQRgb(c));
}

// Clips the segment to the rectangle [lo, hi] in both axes (Liang-Barsky); false when it
// misses. Keeps the slope of lines whose ends lie far outside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double lo, double hiX,
                 double hiY) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - lo, hiX - x1, y1 - lo, hiY - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      const double r = q[i] / p[i];
      if (p[i] < 0)
        t0 = std::max(t0, r);
      else
        t1 = std::min(t1, r);
    }
  }
  if (t0 > t1) return false;
  const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
  x2 = x1 + t1 * dx, y2 = y1 + t1 * dy;
  x1 = ax, y1 = ay;
  return true;
}

bool Finite(double a, double b) {
  return std::isfinite(a) && std::isfinite(b);
}

// A picture of width x height pixels. A large one lies in memory the kernel may back with 2 MB
// pages: its first touch then costs a fault per 2 MB rather than per 4 KB, which on a virtual
// machine is most of the time a new picture takes. Null when there is no memory for it.
QImage NewImage(int width, int height) {
  constexpr std::size_t kHugePage = std::size_t(2) << 20;
  const std::size_t bytes = std::size_t(width) * 4 * std::size_t(height);
  if (bytes < kHugePage / 4) return QImage(width, height, QImage::Format_RGB32);
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* data = std::aligned_alloc(kHugePage, rounded);
  if (!data) return QImage();
#if defined(__linux__)
  madvise(data, rounded, MADV_HUGEPAGE);
#endif
  QImage image(
      static_cast<uchar*>(data), width, height, qsizetype(width) * 4, QImage::Format_RGB32,
      [](void* p) { std::free(p); }, data);
  if (image.isNull()) std::free(data);
  return image;
}

}  // namespace

int PixelOf(double v) {
  const float f = float(v);
  if (!(f > -kFar)) return int(-kFar);  // also NaN
  if (f > kFar) return int(kFar);
  return int(std::floor(f + 0.5f));
}

ImageCanvas::ImageCanvas(int width, int height, Rgb back)
    : img_(NewImage(std::max(width, 1), std::max(height, 1))), back_(back) {
  img_.fill(ToQRgb(back_));
  height_ = img_.height();
  changes_.Reset(img_.width(), img_.height());
  font_.setPointSize(12);
}

bool ImageCanvas::Band(int width, int height, int top, int rows) {
  width = std::max(width, 1), height = std::max(height, 1);
  top = std::clamp(top, 0, height - 1);
  rows = std::clamp(rows, 1, height - top);
  if (img_.width() != width || img_.height() != rows) {
    QImage next = NewImage(width, rows);
    if (next.isNull()) return false;
    img_ = std::move(next);
  }
  top_ = top, height_ = height;
  img_.fill(ToQRgb(back_));
  changes_.Reset(img_.width(), img_.height());
  curX_ = curY_ = 0;
  return true;
}

void ImageCanvas::Resize(int width, int height) {
  width = std::max(width, 1), height = std::max(height, 1);
  // The same size keeps every pixel: no second picture for the time of the copy.
  if (top_ == 0 && width == img_.width() && height == img_.height() && height == height_) return;
  QImage next = NewImage(width, height);
  if (next.isNull()) return;  // no memory for it: keep the picture as it is
  next.fill(ToQRgb(back_));
  const int w = std::min(next.width(), img_.width()), h = std::min(next.height(), img_.height());
  for (int y = 0; y < h; ++y) std::memcpy(next.scanLine(y), img_.constScanLine(y), w * 4);
  img_ = std::move(next);
  top_ = 0, height_ = img_.height();
  changes_.Reset(img_.width(), img_.height());
}

void ImageCanvas::Plot(int x, int y, Rgb c) {
  if (x < 0 || y < top_ || x >= img_.width() || y >= Bottom()) return;
  QRgb& px = reinterpret_cast<QRgb*>(Row(y))[x];
  Set(px, Pen(px, ToQRgb(c)), x, y, TileStamps::Now());
}

void ImageCanvas::Span(int x1, int x2, int y, Rgb c) {
  if (y < top_ || y >= Bottom()) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, img_.width() - 1);
  QRgb* row = reinterpret_cast<QRgb*>(Row(y));
  const QRgb v = ToQRgb(c);
  const std::uint64_t now = TileStamps::Now();
  for (int x = x1; x <= x2; ++x) Set(row[x], Pen(row[x], v), x, y, now);
}

void ImageCanvas::Dot(double x, double y, Rgb c) {
  if (!Finite(x, y)) return;
  const int px = PixelOf(x), py = PixelOf(y);
  if (pen_ == 1) {
    Plot(px, py, c);
    return;
  }
  // A disc pen_ pixels across, centred on the position.
  const int lo = (pen_ - 1) / 2;
  const double centre = (pen_ - 1) / 2.0, r2 = pen_ * pen_ / 4.0;
  for (int j = 0; j < pen_; ++j) {
    for (int i = 0; i < pen_; ++i) {
      if ((i - centre) * (i - centre) + (j - centre) * (j - centre) <= r2) {
        Plot(px - lo + i, py - lo + j, c);
      }
    }
  }
}

namespace {

// PixelOf inline, for width-1 dots: floor(g) is a pixel lo .. hi - 1 (lo >= 0) exactly when
// lo <= g < hi, and there it is the truncation; NaN fails the test.
bool Inside(double v, float lo, float hi, int& pixel) {
  const float g = float(v) + 0.5f;
  if (!(g >= lo && g < hi)) return false;
  pixel = int(g);
  return true;
}

}  // namespace

void ImageCanvas::DotColumn(double x, const double* ys, int n, Rgb c) {
  if (pen_ != 1 || mode_ != DrawMode::CopyPen) {
    for (int i = 0; i < n; ++i) Dot(x, ys[i], c);
    return;
  }
  int px, py;
  if (n <= 0 || !Inside(x, 0, float(img_.width()), px)) return;
  // One detach check for the column; then plain stores down the scan lines.
  uchar* bits = img_.bits();
  const qsizetype stride = img_.bytesPerLine();
  const QRgb v = ToQRgb(c);
  const float top = float(top_), bottom = float(Bottom());
  const std::uint64_t now = TileStamps::Now();
  bits -= top_ * stride;  // rows by their number on the whole canvas
  for (int i = 0; i < n; ++i) {
    if (Inside(ys[i], top, bottom, py))
      Set(reinterpret_cast<QRgb*>(bits + py * stride)[px], v, px, py, now);
  }
}

void ImageCanvas::ColorColumn(double x, const double* ys, const Rgb* cs, int n) {
  if (pen_ != 1 || mode_ != DrawMode::CopyPen) return Canvas::ColorColumn(x, ys, cs, n);
  int px, py;
  if (n <= 0 || !Inside(x, 0, float(img_.width()), px)) return;
  uchar* bits = img_.bits();
  const qsizetype stride = img_.bytesPerLine();
  const float top = float(top_), bottom = float(Bottom());
  const std::uint64_t now = TileStamps::Now();
  bits -= top_ * stride;
  for (int i = 0; i < n; ++i) {
    if (Inside(ys[i], top, bottom, py))
      Set(reinterpret_cast<QRgb*>(bits + py * stride)[px], ToQRgb(cs[i]), px, py, now);
  }
}

void ImageCanvas::DotRows(double x, const PixelRows& r, Rgb c) {
  const std::size_t step = std::size_t(r.stride);
  if (pen_ != 1 || mode_ != DrawMode::CopyPen) {
    for (int i = 0; i < r.n; ++i)
      if (r.rows[i * step] >= 0) Dot(x, r.rows[i * step], c);
    return;
  }
  int px;
  const int first = std::max(r.first, top_), last = std::min(r.last, Bottom() - 1);
  if (first > last || !Inside(x, 0, float(img_.width()), px)) return;
  // One detach check for the column; plain stores down the scan lines, noting only whether any
  // of them changed a pixel, and the column's tiles stamped at once if one did (a picture drawn
  // again over itself stays unchanged for the whole-picture copies).
  const qsizetype stride = img_.bytesPerLine();
  uchar* bits = img_.bits();
  const QRgb v = ToQRgb(c);
  const unsigned kept = unsigned(img_.height());
  const int top = top_;
  QRgb changed = 0;
  for (int i = 0; i < r.n; ++i) {
    const int py = r.rows[i * step] - top;
    if (unsigned(py) < kept) {
      QRgb& p = reinterpret_cast<QRgb*>(bits + py * stride)[px];
      changed |= p ^ v;
      p = v;
    }
  }
  if (changed) changes_.ChangedColumn(px, first - top, last - top, TileStamps::Now());
}

namespace {

// Inside for n dots at once, inlined into each instruction set's instance: the pixel (px[i],
// py[i]) of dot i and its place at[i] = py[i] * rowPixels + px[i] in the scan lines, at[i] -1
// when the dot lies outside columns 0 .. w - 1 or rows lo .. hi - 1.
[[gnu::always_inline]] inline void PixelLanes(const double* __restrict xs,
                                              const double* __restrict ys, int n, float w, float lo,
                                              float hi, std::int32_t rowPixels,
                                              std::int32_t* __restrict px,
                                              std::int32_t* __restrict py,
                                              std::int32_t* __restrict at) {
  for (int i = 0; i < n; ++i) {
    const float gx = float(xs[i]) + 0.5f, gy = float(ys[i]) + 0.5f;
    const std::int32_t in = std::int32_t(gx >= 0) & std::int32_t(gx < w) & std::int32_t(gy >= lo) &
                            std::int32_t(gy < hi);
    const std::int32_t x = std::int32_t(in ? gx : 0.0f);  // only values in range are converted
    const std::int32_t y = std::int32_t(in ? gy : 0.0f);
    px[i] = x, py[i] = y;
    at[i] = in ? y * rowPixels + x : -1;
  }
}

}  // namespace

void ImageCanvas::Dots(const double* xs, const double* ys, int n, Rgb c) {
  if (pen_ != 1 || mode_ != DrawMode::CopyPen) {
    for (int i = 0; i < n; ++i) Dot(xs[i], ys[i], c);
    return;
  }
  if (n <= 0) return;
  const qsizetype stride = img_.bytesPerLine();
  QRgb* pixels = reinterpret_cast<QRgb*>(img_.bits() - top_ * stride);  // rows by canvas number
  const std::int32_t rowPixels = std::int32_t(stride / 4);
  const QRgb v = ToQRgb(c);
  const float w = float(img_.width()), top = float(top_), bottom = float(Bottom());
  const std::uint64_t now = TileStamps::Now();
  constexpr int kBlock = 256;
  std::int32_t px[kBlock], py[kBlock], at[kBlock];
  for (int s = 0; s < n; s += kBlock) {
    const int k = std::min(kBlock, n - s);
    DispatchIsa([&](auto) KX_INLINE {
      PixelLanes(xs + s, ys + s, k, w, top, bottom, rowPixels, px, py, at);
    });
    for (int i = 0; i < k; ++i) {
      if (at[i] >= 0) Set(pixels[at[i]], v, px[i], py[i], now);
    }
  }
}

namespace {

// img holds the rows top .. top + img.height() - 1 of the canvas.
template <Blend rule>
void BlendInto(QImage& img, int top, const double* xs, const double* ys, const Rgb* cs, int n,
               TileStamps& changes) {
  const qsizetype stride = img.bytesPerLine();
  uchar* bits = img.bits() - top * stride;
  const float w = float(img.width()), lo = float(top), hi = float(top + img.height());
  const std::uint64_t now = TileStamps::Now();
  int px, py;
  for (int i = 0; i < n; ++i) {
    if (Inside(xs[i], 0, w, px) && Inside(ys[i], lo, hi, py)) {
      QRgb& p = reinterpret_cast<QRgb*>(bits + py * stride)[px];
      const QRgb v = 0xff000000u | Blended(Rgb(p & 0xffffffu), cs[i], rule);
      if (v != p) p = v, changes.Changed(px, py - top, now);
    }
  }
}

}  // namespace

void ImageCanvas::BlendDots(const double* xs, const double* ys, const Rgb* cs, int n, Blend rule) {
  if (n <= 0) return;
  switch (rule) {
    case Blend::Darker:
      return BlendInto<Blend::Darker>(img_, top_, xs, ys, cs, n, changes_);
    case Blend::MoreBlue:
      return BlendInto<Blend::MoreBlue>(img_, top_, xs, ys, cs, n, changes_);
    case Blend::MoreRed:
      return BlendInto<Blend::MoreRed>(img_, top_, xs, ys, cs, n, changes_);
  }
}

void ImageCanvas::Paint(QRect bounds, Rgb c,
                        const std::function<void(QPainter&, const QColor&)>& draw) {
  bounds = bounds.intersected(QRect(0, top_, img_.width(), img_.height()));
  if (bounds.isEmpty()) return;
  if (mode_ == DrawMode::CopyPen) {
    // QPainter may set pixels a little outside the bounds worked out (glyphs overhang): every
    // tile counts as changed.
    changes_.ChangedAll();
    QPainter p(&img_);
    p.translate(0, -top_);  // whole pixels: a band gets the pixels a whole canvas would
    draw(p, ToQColor(c));
    return;
  }
  QImage mask(bounds.size(), QImage::Format_Grayscale8);
  mask.fill(0);
  {
    QPainter p(&mask);
    p.translate(-bounds.topLeft());
    draw(p, Qt::white);
  }
  const QRgb pen = ToQRgb(c);
  const std::uint64_t now = TileStamps::Now();
  for (int y = 0; y < mask.height(); ++y) {
    const uchar* m = mask.constScanLine(y);
    QRgb* row = reinterpret_cast<QRgb*>(Row(bounds.top() + y));
    for (int x = bounds.left(); x < bounds.left() + mask.width(); ++x) {
      if (m[x - bounds.left()]) Set(row[x], Pen(row[x], pen), x, bounds.top() + y, now);
    }
  }
}

void ImageCanvas::Line(double x1, double y1, double x2, double y2, Rgb c) {
  if (!Finite(x1, y1) || !Finite(x2, y2)) return;
  const double pad = pen_ + 2;
  if (!ClipSegment(x1, y1, x2, y2, -pad, img_.width() + pad, height_ + pad)) return;
  const QPoint a(PixelOf(x1), PixelOf(y1)), b(PixelOf(x2), PixelOf(y2));
  if (pen_ == 1 && (a.x() == b.x() || a.y() == b.y())) {  // the common grid and cobweb lines
    if (a.y() == b.y())
      Span(std::min(a.x(), b.x()), std::max(a.x(), b.x()), a.y(), c);
    else
      for (int y = std::min(a.y(), b.y()); y <= std::max(a.y(), b.y()); ++y) Plot(a.x(), y, c);
    return;
  }
  if (pen_ == 1) {  // any other slope: the pixels the paint engine sets (thin_line.h)
    ThinLineInto(a, b, c);
    return;
  }
  const QRect bounds = QRect(a, b).normalized().adjusted(-pen_, -pen_, pen_, pen_);
  Paint(bounds, c, [&](QPainter& p, const QColor& color) {
    p.setPen(QPen(color, pen_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawLine(a, b);
  });
}

void ImageCanvas::ThinLineInto(QPoint a, QPoint b, Rgb c) {
  const qsizetype stride = img_.bytesPerLine();
  uchar* bits = img_.bits() - top_ * stride;  // one detach check; rows by their canvas number
  const QRgb v = ToQRgb(c);
  const int first = top_, end = Bottom();
  const std::uint64_t now = TileStamps::Now();
  auto line = [&](auto pen) {
    ThinLine(a.x(), a.y(), b.x(), b.y(), img_.width(), height_, first, end, [&](int x, int y) {
      QRgb& px = reinterpret_cast<QRgb*>(bits + y * stride)[x];
      Set(px, pen(px), x, y, now);
    });
  };
  if (mode_ == DrawMode::CopyPen) {
    line([v](QRgb) { return v; });
  } else {
    const DrawMode mode = mode_;  // in a local: the pixel stores cannot change it
    line([mode, v](QRgb old) { return PenOf(mode, old, v); });
  }
}

void ImageCanvas::Rect(double x1, double y1, double x2, double y2, Rgb c) {
  if (!Finite(x1, y1) || !Finite(x2, y2)) return;
  int l = PixelOf(x1), r = PixelOf(x2), t = PixelOf(y1), b = PixelOf(y2);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  // A band pen_ pixels wide centred on the outline; every pixel of it once.
  const int in = (pen_ - 1) / 2, out = pen_ - 1 - in;
  const int top = t - in, bottom = b + out, left = l - in, right = r + out;
  for (int y = std::max(top, top_); y <= std::min(bottom, Bottom() - 1); ++y) {
    const bool side = y > t + out && y < b - in;
    if (side && l + out < r - in) {
      Span(left, l + out, y, c);
      Span(r - in, right, y, c);
    } else {
      Span(left, right, y, c);
    }
  }
}

void ImageCanvas::FillRect(double x1, double y1, double x2, double y2, Rgb c) {
  if (!Finite(x1, y1) || !Finite(x2, y2)) return;
  int l = PixelOf(x1), r = PixelOf(x2), t = PixelOf(y1), b = PixelOf(y2);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  for (int y = std::max(t, top_); y <= std::min(b, Bottom() - 1); ++y) Span(l, r, y, c);
}

void ImageCanvas::Arc(double cx, double cy, double radius, double start, double end, double aspect,
                      Rgb c) {
  if (!Finite(cx, cy) || !Finite(radius, aspect) || !Finite(start, end) || aspect <= 0) return;
  const double rx = aspect < 1 ? radius : radius / aspect;
  const double ry = aspect < 1 ? radius * aspect : radius;
  if (rx > kFar || ry > kFar) return;
  constexpr double kTwoPi = 6.283185307179586;
  double span = end - start;
  if (span <= 0) span += kTwoPi;
  const QRect box(PixelOf(cx - rx), PixelOf(cy - ry), PixelOf(2 * rx) + 1, PixelOf(2 * ry) + 1);
  const int a16 = int(std::lround(start * 180 / M_PI * 16)),
            s16 = int(std::lround(span * 180 / M_PI * 16));
  Paint(box.adjusted(-pen_, -pen_, pen_, pen_), c, [&](QPainter& p, const QColor& color) {
    p.setPen(QPen(color, pen_, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(box, a16, s16);
  });
}

Rgb ImageCanvas::Point(double x, double y) const {
  const int px = PixelOf(x), py = PixelOf(y);
  if (px < 0 || py < top_ || px >= img_.width() || py >= Bottom()) return back_;
  return reinterpret_cast<const QRgb*>(Row(py))[px] & 0x00ffffffu;
}

void ImageCanvas::SetFontSize(int points) {
  font_.setPointSize(std::clamp(points, 1, 255));
}

int ImageCanvas::FontSize() const {
  return QFontInfo(font_).pointSize();
}

double ImageCanvas::TextWidth(const std::string& text) const {
  return QFontMetricsF(font_, &img_).horizontalAdvance(QString::fromStdString(text));
}

double ImageCanvas::TextHeight(const std::string&) const {
  return QFontMetricsF(font_, &img_).height();
}

void ImageCanvas::Print(const std::string& text) {
  const QString s = QString::fromStdString(text);
  const QFontMetricsF fm(font_, &img_);
  const QPointF at(PixelOf(curX_), PixelOf(curY_));
  const QRect bounds =
      QRectF(at, QSizeF(fm.horizontalAdvance(s) + 2, fm.height() + 2)).toAlignedRect();
  Paint(bounds, fore_, [&](QPainter& p, const QColor& color) {
    p.setFont(font_);  // only text needs the font, and setting it is not free
    p.setPen(color);
    p.drawText(at + QPointF(0, fm.ascent()), s);
  });
  curX_ = 0;
  curY_ += fm.height();
}

void ImageCanvas::Cls() {
  img_.fill(ToQRgb(back_));
  changes_.ChangedAll();
  curX_ = curY_ = 0;
}

void ImageCanvas::CopyFrom(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy) {
  // Clip the rectangle against both canvases.
  if (sx < 0) w += sx, dx -= sx, sx = 0;
  if (sy < 0) h += sy, dy -= sy, sy = 0;
  if (dx < 0) w += dx, sx -= dx, dx = 0;
  if (dy < 0) h += dy, sy -= dy, dy = 0;
  w = std::min({w, src.Width() - sx, Width() - dx});
  h = std::min({h, src.Height() - sy, Height() - dy});
  if (w <= 0 || h <= 0) return;
  auto* image = dynamic_cast<const ImageCanvas*>(&src);
  if (image && image != this && sx == 0 && sy == 0 && dx == 0 && dy == 0 && w == Width() &&
      h == Height() && image->top_ == 0 && top_ == 0 && image->img_.size() == img_.size()) {
    CopyWhole(*image);
    return;
  }
  changes_.ChangedRect(dx, dy - top_, dx + w - 1, dy - top_ + h - 1);
  const QImage copy = image == this ? img_.copy() : QImage();
  const QImage* from = image == this ? &copy : image ? &image->img_ : nullptr;
  for (int y = 0; y < h; ++y) {
    if (dy + y < top_ || dy + y >= Bottom()) continue;  // a row this band does not keep
    QRgb* row = reinterpret_cast<QRgb*>(Row(dy + y));
    if (from && sy + y >= image->top_ && sy + y < image->top_ + from->height()) {
      std::memcpy(row + dx, from->constScanLine(sy + y - image->top_) + sx * 4, w * 4);
      continue;
    }
    for (int x = 0; x < w; ++x) row[dx + x] = ToQRgb(src.Point(sx + x, sy + y));
  }
}

void ImageCanvas::CopyWhole(const ImageCanvas& src) {
  const int w = img_.width(), h = img_.height();
  constexpr int kCols = 1 << TileStamps::kColsLog2, kRows = 1 << TileStamps::kRowsLog2;
  uchar* to = img_.bits();  // one detach check
  const uchar* from = src.img_.constBits();
  const qsizetype stride = img_.bytesPerLine(), fromStride = src.img_.bytesPerLine();
  TileStamps::Equalize(src.changes_, changes_, [&](int tx, int ty) {
    const int x = tx * kCols, n = std::min(kCols, w - x) * 4;
    for (int y = ty * kRows; y < std::min(h, (ty + 1) * kRows); ++y)
      std::memcpy(to + y * stride + x * 4, from + y * fromStride + x * 4, n);
  });
}

void ImageCanvas::StretchFrom(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy,
                              int dw, int dh) {
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  changes_.ChangedRect(dx, dy - top_, dx + dw - 1, dy - top_ + dh - 1);
  // Another image is read where it lies: a thumbnail of a poster must not copy the poster. Only
  // a stretch within this canvas, or from a canvas of another kind, reads a copy.
  auto* image = dynamic_cast<const ImageCanvas*>(&src);
  QImage from;
  if (image == this) {
    from = img_.copy(sx, sy - top_, sw, sh);
  } else if (!image) {
    from = QImage(sw, sh, QImage::Format_RGB32);
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x) from.setPixel(x, y, ToQRgb(src.Point(sx + x, sy + y)));
  }
  const QImage& rows = image && image != this ? image->img_ : from;
  // The source's row y and column x of the stretch; outside the image, the background as copy()
  // would give it (0).
  const int x0 = image && image != this ? sx : 0,
            y0 = image && image != this ? sy - image->top_ : 0;
  for (int y = std::max(top_ - dy, 0); y < dh && dy + y < Bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(Row(dy + y));
    const int ry = y0 + int(std::int64_t(y) * sh / dh);
    const QRgb* line = ry >= 0 && ry < rows.height()
                           ? reinterpret_cast<const QRgb*>(rows.constScanLine(ry))
                           : nullptr;
    for (int x = std::max(0, -dx); x < dw && dx + x < Width(); ++x) {
      const int rx = x0 + int(std::int64_t(x) * sw / dw);
      const QRgb v = line && rx >= 0 && rx < rows.width() ? line[rx] : 0;
      row[dx + x] = v | 0xff000000u;
    }
  }
}

}  // namespace kx
