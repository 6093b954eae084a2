// The canvas of the program: a QImage. Width-1 dots, lines and rectangles are written straight
// into the scan lines; QPainter draws wider lines, arcs and text. Invert mode inverts each pixel
// of a shape exactly once, so drawing an overlay twice restores the picture.
#pragma once

#include <QFont>
#include <QImage>
#include <functional>

#include "core/canvas.h"
#include "ui/tile_stamps.h"

class QPainter;

namespace kx {

class ImageCanvas : public Canvas {
 public:
  ImageCanvas(int width, int height, Rgb back = RGB(255, 255, 255));

  // The pixels kept: the whole canvas, or the band's rows (the first row is row Top()).
  const QImage& image() const { return img_; }

  // Makes this a canvas of width x height pixels that keeps rows top .. top + rows - 1 only,
  // cleared to the background; drawing elsewhere is lost and reading elsewhere gives the
  // background. Every pixel kept comes out as on a whole canvas. False when there is no memory
  // for the band.
  bool Band(int width, int height, int top, int rows);
  int Top() const { return top_; }

  int Width() const override { return img_.width(); }
  int Height() const override { return height_; }
  void Resize(int width, int height) override;
  void KeptRows(int& first, int& count) const override { first = top_, count = img_.height(); }

  void SetPenWidth(int pixels) override { pen_ = pixels < 1 ? 1 : pixels; }
  int PenWidth() const override { return pen_; }
  void SetDrawMode(DrawMode mode) override { mode_ = mode; }
  DrawMode Mode() const override { return mode_; }
  void SetForeColor(Rgb c) override { fore_ = c; }
  Rgb ForeColor() const override { return fore_; }
  void SetBackColor(Rgb c) override { back_ = c; }
  Rgb BackColor() const override { return back_; }

  void Dot(double x, double y, Rgb c) override;
  void DotColumn(double x, const double* ys, int n, Rgb c) override;
  void ColorColumn(double x, const double* ys, const Rgb* cs, int n) override;
  void Dots(const double* xs, const double* ys, int n, Rgb c) override;
  void DotRows(double x, const PixelRows& r, Rgb c) override;
  void BlendDots(const double* xs, const double* ys, const Rgb* cs, int n, Blend rule) override;
  void Line(double x1, double y1, double x2, double y2, Rgb c) override;
  void Rect(double x1, double y1, double x2, double y2, Rgb c) override;
  void FillRect(double x1, double y1, double x2, double y2, Rgb c) override;
  void Arc(double cx, double cy, double radius, double start, double end, double aspect,
           Rgb c) override;
  Rgb Point(double x, double y) const override;

  void SetFontSize(int points) override;
  int FontSize() const override;
  void SetCurrentXY(double x, double y) override { curX_ = x, curY_ = y; }
  double CurrentX() const override { return curX_; }
  double CurrentY() const override { return curY_; }
  void Print(const std::string& text) override;
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;

  void Cls() override;
  void CopyFrom(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy) override;
  void StretchFrom(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
                   int dh) override;

 private:
  // The pixel after the pen of colour c lands on old in drawing mode mode.
  static QRgb PenOf(DrawMode mode, QRgb old, QRgb c) {
    switch (mode) {
      case DrawMode::Invert:
        return old ^ 0x00ffffffu;
      case DrawMode::MaskPen:
        return old & c;
      case DrawMode::CopyPen:
        break;
    }
    return c;
  }
  QRgb Pen(QRgb old, QRgb c) const { return PenOf(mode_, old, c); }
  void Plot(int x, int y, Rgb c);  // one pixel in the drawing mode, clipped
  void Span(int x1, int x2, int y, Rgb c);
  void ThinLineInto(QPoint a, QPoint b, Rgb c);  // a width-1 line between pixel centres
  // Paints a shape within bounds: straight into the image in copy mode, through a mask in
  // invert mode.
  void Paint(QRect bounds, Rgb c, const std::function<void(QPainter&, const QColor&)>& draw);

  int Bottom() const { return top_ + img_.height(); }  // one past the last row kept
  // Sets the kept pixel (x, y) (canvas rows) to v, noting the change when there is one.
  void Set(QRgb& pixel, QRgb v, int x, int y, std::uint64_t now) {
    if (pixel == v) return;
    pixel = v;
    changes_.Changed(x, y - top_, now);
  }
  // The whole picture, copied from a picture of its size: only what changed on either side.
  void CopyWhole(const ImageCanvas& src);
  uchar* Row(int y) { return img_.scanLine(y - top_); }
  const uchar* Row(int y) const { return img_.constScanLine(y - top_); }

  QImage img_;
  TileStamps changes_;
  int top_ = 0;     // the first row kept
  int height_ = 1;  // the canvas's height; img_ holds rows top_ .. Bottom() - 1 of it
  QFont font_;
  int pen_ = 1;
  DrawMode mode_ = DrawMode::CopyPen;
  Rgb fore_ = RGB(0, 0, 0);
  Rgb back_;
  double curX_ = 0, curY_ = 0;
};

// A real position on the pixel grid: through single precision, rounded to the nearest pixel,
// held within +-1e7 (far outside any canvas).
int PixelOf(double v);

}  // namespace kx
