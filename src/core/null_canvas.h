// A canvas that keeps nothing: the small window and the copies while a picture is drawn in
// bands, where only the main picture counts.
#pragma once

#include "core/canvas.h"

namespace kx {

// Discards every drawing call but keeps the pen width, draw mode, colours, font size and text
// position, so code that sets them and reads them back sees its own values.
class NullCanvas : public Canvas {
 public:
  NullCanvas(int width, int height) : w_(width), h_(height) {}

  int Width() const override { return w_; }
  int Height() const override { return h_; }
  void Resize(int width, int height) override { w_ = width, h_ = height; }
  // A width below 1 is stored as 1, so 0 or a negative width reads back as 1.
  void SetPenWidth(int pixels) override { pen_ = pixels < 1 ? 1 : pixels; }
  int PenWidth() const override { return pen_; }
  void SetDrawMode(DrawMode mode) override { mode_ = mode; }
  DrawMode Mode() const override { return mode_; }
  void SetForeColor(Rgb c) override { fore_ = c; }
  Rgb ForeColor() const override { return fore_; }
  void SetBackColor(Rgb c) override { back_ = c; }
  Rgb BackColor() const override { return back_; }
  void Dot(double, double, Rgb) override {}
  void DotColumn(double, const double*, int, Rgb) override {}
  void DotRows(double, const PixelRows&, Rgb) override {}
  void Dots(const double*, const double*, int, Rgb) override {}
  void BlendDots(const double*, const double*, const Rgb*, int, Blend) override {}
  void Line(double, double, double, double, Rgb) override {}
  void Rect(double, double, double, double, Rgb) override {}
  void FillRect(double, double, double, double, Rgb) override {}
  void Arc(double, double, double, double, double, double, Rgb) override {}
  // Nothing is ever drawn, so every point reads back as the current background colour.
  Rgb Point(double, double) const override { return back_; }
  void SetFontSize(int points) override { font_ = points; }
  int FontSize() const override { return font_; }
  void SetCurrentXY(double x, double y) override { x_ = x, y_ = y; }
  double CurrentX() const override { return x_; }
  double CurrentY() const override { return y_; }
  // Printing returns the current x to 0 and leaves y alone; no text is measured, so widths and
  // heights are 0.
  void Print(const std::string&) override { x_ = 0; }
  double TextWidth(const std::string&) const override { return 0; }
  double TextHeight(const std::string&) const override { return 0; }
  // Clearing moves the text position back to (0, 0) and keeps the colours and the pen.
  void Cls() override { x_ = y_ = 0; }
  void CopyFrom(const Canvas&, int, int, int, int, int, int) override {}
  void StretchFrom(const Canvas&, int, int, int, int, int, int, int, int) override {}

 private:
  // The width and height have no defaults; only the constructor and Resize set them.
  int w_, h_, pen_ = 1, font_ = 12;
  DrawMode mode_ = DrawMode::CopyPen;
  Rgb fore_ = 0, back_ = 0xffffff;
  double x_ = 0, y_ = 0;
};

}  // namespace kx
