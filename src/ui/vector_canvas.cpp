/*
 * Records each line, outline, arc and printed text as a VectorItem, then passes the same call on
 * to ImageCanvas. The pixels are drawn whether or not the element is recorded. A shape is recorded
 * only when Keeps() allows it and its numbers are finite, so invert-mode overlays and elements
 * past the cap reach the pixels only. Resize and Cls empty the list together with the pixels.
 */
#include "ui/vector_canvas.h"

#include <cmath>

namespace kx {

namespace {

// True only when neither value is NaN or infinite; shapes failing this are drawn but not recorded.
bool Finite(double a, double b) {
  return std::isfinite(a) && std::isfinite(b);
}

}  // namespace

void VectorCanvas::Resize(int width, int height) {
  // Emptied before the base resizes, so elements placed on the old picture never describe the new
  // one.
  items_.clear();
  ImageCanvas::Resize(width, height);
}

void VectorCanvas::Cls() {
  items_.clear();
  ImageCanvas::Cls();
}

void VectorCanvas::KeepCorners(VectorItem::Kind kind, double x1, double y1, double x2, double y2,
                               Rgb c) {
  // The arc angle slots stay 0 and the text empty for lines and rectangles.
  if (Keeps() && Finite(x1, y1) && Finite(x2, y2)) {
    items_.push_back(
        {kind, PixelOf(x1), PixelOf(y1), PixelOf(x2), PixelOf(y2), 0, 0, PenWidth(), c, {}});
  }
}

void VectorCanvas::Line(double x1, double y1, double x2, double y2, Rgb c) {
  KeepCorners(VectorItem::Line, x1, y1, x2, y2, c);
  ImageCanvas::Line(x1, y1, x2, y2, c);
}

void VectorCanvas::Rect(double x1, double y1, double x2, double y2, Rgb c) {
  KeepCorners(VectorItem::Rect, x1, y1, x2, y2, c);
  ImageCanvas::Rect(x1, y1, x2, y2, c);
}

void VectorCanvas::Arc(double cx, double cy, double radius, double start, double end, double aspect,
                       Rgb c) {
  // aspect must be positive because rx divides by it: radius 10 with aspect 0.5 gives rx 10, ry 5,
  // and with aspect 2 gives rx 5, ry 10.
  if (Keeps() && Finite(cx, cy) && Finite(radius, aspect) && Finite(start, end) && aspect > 0) {
    // The box and angles the image canvas draws with.
    const double rx = aspect < 1 ? radius : radius / aspect;
    const double ry = aspect < 1 ? radius * aspect : radius;
    constexpr double kTwoPi = 6.283185307179586;
    double span = end - start;
    // A non-positive span wraps once: start 3π/2, end π/2 gives span -π, stored as π; equal angles
    // give a full circle.
    if (span <= 0) span += kTwoPi;
    // Arcs with a half-axis of 1e7 or more are still drawn but are not recorded.
    if (rx < 1e7 && ry < 1e7) {
      items_.push_back({VectorItem::Arc,
                        PixelOf(cx - rx),
                        PixelOf(cy - ry),
                        PixelOf(2 * rx) + 1,
                        PixelOf(2 * ry) + 1,
                        int(std::lround(start * 180 / M_PI * 16)),
                        int(std::lround(span * 180 / M_PI * 16)),
                        PenWidth(),
                        c,
                        {}});
    }
  }
  ImageCanvas::Arc(cx, cy, radius, start, end, aspect, c);
}

void VectorCanvas::Print(const std::string& text) {
  if (Keeps()) {
    // Text is placed at the current position, with the font size stored in the pen slot.
    items_.push_back({VectorItem::Text, PixelOf(CurrentX()), PixelOf(CurrentY()), 0, 0, 0, 0,
                      FontSize(), ForeColor(), text});
  }
  ImageCanvas::Print(text);
}

}  // namespace kx
