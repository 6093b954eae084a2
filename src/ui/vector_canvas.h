// The window's main canvas: an ImageCanvas that also keeps what was drawn on it as lines,
// outlines, arcs and text since it was last cleared, so that the picture can be written as a
// drawing (those as vector elements over its pixels).
#pragma once

#include <string>
#include <vector>

#include "ui/image_canvas.h"

namespace kx {

// One element of a drawing, in canvas pixels as the canvas placed it.
struct VectorItem {
  enum Kind { Line, Rect, Arc, Text } kind;
  int x1, y1, x2, y2;   // line ends; rectangle corners; arc box (left, top, width, height);
                        // text's top-left corner
  int start16, span16;  // an arc's angles in 1/16 degree
  int pen;              // pen width; the font size in points for text
  Rgb color;
  std::string text;
};

// At most this many elements are kept; later ones live in the pixels only.
inline constexpr std::size_t kMostVectorItems = std::size_t(1) << 18;

class VectorCanvas : public ImageCanvas {
 public:
  using ImageCanvas::ImageCanvas;

  const std::vector<VectorItem>& Items() const { return items_; }

  void Resize(int width, int height) override;
  void Line(double x1, double y1, double x2, double y2, Rgb c) override;
  void Rect(double x1, double y1, double x2, double y2, Rgb c) override;
  void Arc(double cx, double cy, double radius, double start, double end, double aspect,
           Rgb c) override;
  void Print(const std::string& text) override;
  void Cls() override;

 private:
  // Kept only in copy mode: inverted shapes are the cursor overlays, not the picture.
  bool Keeps() const { return Mode() == DrawMode::CopyPen && items_.size() < kMostVectorItems; }
  // A line's ends or a rectangle's corners, kept when the canvas keeps elements.
  void KeepCorners(VectorItem::Kind kind, double x1, double y1, double x2, double y2, Rgb c);
  std::vector<VectorItem> items_;
};

}  // namespace kx
