/*
 * Writes a picture to SVG or PDF as a pixel layer with its vector items drawn on top. WriteDrawing
 * picks the format from the file's extension and writes through a QSaveFile. SvgOf renders into a
 * memory buffer and then inserts the set-up as metadata. WritePdf sizes a single page in points
 * from the image's resolution. Both formats draw with Paint, and the file is committed only when
 * the whole output succeeded.
 */
#include "ui/drawing_file.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "params/data_export.h"

namespace kx {

namespace {

// Splits a packed 0xRRGGBB value into its channels, for example 0x336699 gives (0x33, 0x66, 0x99),
// with full alpha.
QColor ColorOf(Rgb c) {
  return QColor(int((c >> 16) & 0xff), int((c >> 8) & 0xff), int(c & 0xff));
}

// The elements over the pixels, placed as the canvas placed them.
void DrawItems(QPainter& p, const std::vector<VectorItem>& items, const QImage& picture) {
  // One font serves every text item; only its point size changes, and it is never below 1.
  QFont font;
  for (const VectorItem& it : items) {
    const QColor color = ColorOf(it.color);
    switch (it.kind) {
      case VectorItem::Line:
        p.setPen(QPen(color, it.pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawLine(QPoint(it.x1, it.y1), QPoint(it.x2, it.y2));
        break;
      case VectorItem::Rect:
        p.setPen(QPen(color, it.pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(it.x1, it.y1), QPoint(it.x2, it.y2)).normalized());
        break;
      case VectorItem::Arc:
        p.setPen(QPen(color, it.pen, Qt::SolidLine, Qt::FlatCap));
        // For arcs, x2 and y2 are the box's width and height rather than its far corner, and the
        // angles are in sixteenths of a degree.
        p.drawArc(QRect(it.x1, it.y1, it.x2, it.y2), it.start16, it.span16);
        break;
      case VectorItem::Text: {
        font.setPointSize(std::max(it.pen, 1));
        p.setFont(font);
        p.setPen(color);
        // Adding the ascent puts the item's y1 at the top of the text, because drawText places the
        // baseline at the given point.
        const QFontMetricsF fm(font, &picture);  // the metrics the canvas printed with
        p.drawText(QPointF(it.x1, it.y1 + fm.ascent()), QString::fromStdString(it.text));
        break;
      }
    }
  }
}

void Paint(QPainter& p, const QImage& picture, const std::vector<VectorItem>& items) {
  // The image is drawn before the half-pixel shift, so its pixels stay on whole device pixels.
  p.drawImage(QRect(0, 0, picture.width(), picture.height()), picture);
  // The canvas puts a point at (x, y) on the pixel whose corner that is: centred on it there.
  p.translate(0.5, 0.5);
  DrawItems(p, items, picture);
}

// The SVG with the set-up as its metadata, right after the opening <svg ...> tag.
QByteArray SvgOf(const QImage& picture, const std::vector<VectorItem>& items,
                 const std::string& setUp) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(picture.size());
  svg.setViewBox(QRect(QPoint(0, 0), picture.size()));
  svg.setResolution(picture.logicalDpiX());
  svg.setTitle("Kestrix picture");
  {
    // The scope ends the painter before the buffer is read, because the generator writes the
    // closing SVG tags when painting ends.
    QPainter p(&svg);
    Paint(p, picture, items);
  }
  QByteArray text = buffer.data();
  const qsizetype open = text.indexOf("<svg");
  const qsizetype end = open < 0 ? -1 : text.indexOf('>', open);
  // Output with no <svg tag or no closing '>' yields an empty array, which WriteDrawing treats as
  // a failure.
  if (end < 0) return {};
  const std::string metadata = "\n<metadata>" + SvgEscaped(setUp) + "</metadata>";
  text.insert(end + 1, QByteArray(metadata.data(), qsizetype(metadata.size())));
  return text;
}

bool WritePdf(QSaveFile& out, const QImage& picture, const std::vector<VectorItem>& items) {
  QPdfWriter pdf(&out);
  const double dpi = picture.logicalDpiX();
  pdf.setResolution(int(dpi));
  // At 96 dpi, a 960-pixel-wide picture becomes a 720-point page, which is 10 inches.
  const QSizeF points(picture.width() * 72.0 / dpi, picture.height() * 72.0 / dpi);
  pdf.setPageSize(QPageSize(points, QPageSize::Point, "Kestrix", QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setTitle("Kestrix picture");
  pdf.setCreator("Kestrix");
  QPainter p;
  if (!p.begin(&pdf)) return false;
  // Maps picture pixels onto the writer's device pixels and absorbs any rounding in the page size.
  p.scale(double(pdf.width()) / picture.width(), double(pdf.height()) / picture.height());
  Paint(p, picture, items);
  return p.end();
}

}  // namespace

bool WriteDrawing(const QImage& picture, const std::vector<VectorItem>& items,
                  const std::string& file, const std::string& setUp) {
  const ExportKind kind = ExportKindOf(file);
  // Any other extension fails before the file is touched.
  if (kind != ExportKind::Svg && kind != ExportKind::Pdf) return false;
  QSaveFile out(QString::fromStdString(file));  // the old file stays until the new one is complete
  if (!out.open(QIODevice::WriteOnly)) return false;
  bool written = false;
  if (kind == ExportKind::Svg) {
    const QByteArray svg = SvgOf(picture, items, setUp);
    // A short write counts as a failure.
    written = !svg.isEmpty() && out.write(svg) == svg.size();
  } else {
    written = WritePdf(out, picture, items);
  }
  if (!written) {
    // Discards the partial output, so any existing file of that name is left as it was.
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

}  // namespace kx
