// A canvas for engine tests: it keeps the calls made, as text, and the state they set.
#pragma once

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/canvas.h"

namespace kx::test {

// Records each drawing call as a text line: the call name, its arguments, the draw mode when it is
// invert or mask, and the pen width. The getters return whatever state the setters stored.
class RecordingCanvas : public Canvas {
 public:
  std::vector<std::string> calls;
  // Keyed by the pixel nearest each blended dot.
  std::map<std::pair<int, int>, Rgb> pixels;  // the pixels blended dots set
  int width, height;
  bool keepsImage = true;  // false: a canvas that would save a blank picture without AutoRedraw

  // 481 by 481 unless given.
  RecordingCanvas(int w = 481, int h = 481) : width(w), height(h) {}

  int Width() const override { return width; }
  int Height() const override { return height; }
  void Resize(int w, int h) override { width = w, height = h, Log("Resize", w, h); }
  bool KeepsImage() const override { return keepsImage; }

  void SetPenWidth(int pixels) override { pen_ = pixels; }
  int PenWidth() const override { return pen_; }
  void SetDrawMode(DrawMode mode) override { mode_ = mode; }
  DrawMode Mode() const override { return mode_; }
  void SetForeColor(Rgb c) override { fore_ = c; }
  Rgb ForeColor() const override { return fore_; }
  void SetBackColor(Rgb c) override { back_ = c; }
  Rgb BackColor() const override { return back_; }

  void Dot(double x, double y, Rgb c) override { Log("Dot", x, y, c); }
  // Recorded as the Dot calls it stands for.
  void DotColumn(double x, const double* ys, int n, Rgb c) override {
    // A NaN y marks a missing point and is skipped. Each kept point is logged as a Dot call.
    for (int i = 0; i < n; ++i)
      if (!std::isnan(ys[i])) Dot(x, ys[i], c);
  }
  void DotRows(double x, const PixelRows& r, Rgb c) override {
    // Rows are read every stride entries, and a negative row marks a missing point.
    for (int i = 0; i < r.n; ++i)
      if (r.rows[i * r.stride] >= 0) Dot(x, r.rows[i * r.stride], c);
  }
  void Dots(const double* xs, const double* ys, int n, Rgb c) override {
    for (int i = 0; i < n; ++i)
      if (!std::isnan(ys[i])) Dot(xs[i], ys[i], c);
  }
  // Blended dots land in pixels (which Point reads back), not in calls.
  void BlendDots(const double* xs, const double* ys, const Rgb* cs, int n, Blend rule) override {
    for (int i = 0; i < n; ++i) {
      const auto at = std::make_pair(int(xs[i] + 0.5), int(ys[i] + 0.5));
      const auto it = pixels.find(at);
      // A pixel not yet set blends with the background colour.
      pixels[at] = Blended(it == pixels.end() ? back_ : it->second, cs[i], rule);
    }
  }
  void Line(double x1, double y1, double x2, double y2, Rgb c) override {
    Log("Line", x1, y1, x2, y2, c);
  }
  void Rect(double x1, double y1, double x2, double y2, Rgb c) override {
    Log("Rect", x1, y1, x2, y2, c);
  }
  void FillRect(double x1, double y1, double x2, double y2, Rgb c) override {
    Log("FillRect", x1, y1, x2, y2, c);
  }
  void Arc(double cx, double cy, double r, double a, double b, double aspect, Rgb c) override {
    Log("Arc", cx, cy, r, a, b, aspect, c);
  }
  // Only blended dots are seen here; logged Dot calls never reach pixels.
  Rgb Point(double x, double y) const override {
    const auto it = pixels.find(std::make_pair(int(x + 0.5), int(y + 0.5)));
    return it == pixels.end() ? back_ : it->second;
  }

  void SetFontSize(int points) override { font_ = points; }
  int FontSize() const override { return font_; }
  void SetCurrentXY(double x, double y) override { x_ = x, y_ = y; }
  double CurrentX() const override { return x_; }
  double CurrentY() const override { return y_; }
  void Print(const std::string& text) override {
    calls.push_back("Print \"" + text + "\" at " + Num(x_) + " " + Num(y_) + " " + Hex(fore_));
    // Moves to the start of the next text line, 16 down, matching TextHeight.
    x_ = 0, y_ += 16;
  }
  // A fixed 8 pixels per character, so tests can predict text layout.
  double TextWidth(const std::string& text) const override { return 8.0 * text.size(); }
  double TextHeight(const std::string&) const override { return 16; }

  // Clears the blended pixels too and logs the background colour in use.
  void Cls() override { pixels.clear(), Log("Cls", back_); }
  void CopyFrom(const Canvas&, int sx, int sy, int w, int h, int dx, int dy) override {
    Log("CopyFrom", sx, sy, w, h, dx, dy);
  }
  void StretchFrom(const Canvas&, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
                   int dh) override {
    Log("StretchFrom", sx, sy, sw, sh, dx, dy, dw, dh);
  }

  // The recorded calls whose text starts with prefix.
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

  // Six significant digits, so expected call texts must use this rounding.
  static std::string Num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
  }

 private:
  static std::string Hex(Rgb c) {
    char buf[16];
    // Lower-case six-digit form such as "#ff0000", which tests search for.
    std::snprintf(buf, sizeof buf, "#%06x", unsigned(c));
    return buf;
  }
  template <class... V>
  void Log(const char* what, V... values) {
    std::string s = what;
    ((s += ' ', s += Arg(values)), ...);
    if (mode_ == DrawMode::Invert) s += " invert";
    if (mode_ == DrawMode::MaskPen) s += " mask";
    // The pen width always comes last, so tests matching " mask " find it between the arguments
    // and the width.
    s += " w";
    s += std::to_string(pen_);
    calls.push_back(s);
  }
  static std::string Arg(double v) { return Num(v); }
  static std::string Arg(int v) { return std::to_string(v); }
  static std::string Arg(Rgb c) { return Hex(c); }

  int pen_ = 1, font_ = 12;
  DrawMode mode_ = DrawMode::CopyPen;
  Rgb fore_ = 0, back_ = 0xffffff;
  double x_ = 0, y_ = 0;
};

}  // namespace kx::test
