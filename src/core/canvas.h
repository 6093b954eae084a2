// A drawing surface: the main drawing window, the small window, the two hidden copies and the
// magnifier. Positions are real values in pixels; the canvas places them on its pixel grid.
#pragma once

#include <cstdint>
#include <string>

#include "core/params.h"

namespace kx {

// CopyPen paints the colour, Invert flips every bit of the pixel, MaskPen keeps the bits the
// colour and the pixel have in common (a red pen over blue gives black).
enum class DrawMode { CopyPen = 13, Invert = 6, MaskPen = 9 };

// How a blended dot meets the pixel already there (depth-shaded pictures):
// Darker: painted only when its colour, as the 24-bit value red + 256 green + 65536 blue, is
// below the pixel's;
// MoreBlue / MoreRed: painted only when its blue (red) level is above the pixel's, keeping the
// pixel's red (blue) level.
enum class Blend { Darker, MoreBlue, MoreRed };

// A colour as the value red + 256 green + 65536 blue, the order the depth rule compares in.
constexpr Rgb RedLowValue(Rgb c) {
  return ((c & 0xff) << 16) | (c & 0xff00) | ((c >> 16) & 0xff);
}

// The pixel after a blended dot of colour c lands on old.
constexpr Rgb Blended(Rgb old, Rgb c, Blend rule) {
  switch (rule) {
    case Blend::Darker:
      return RedLowValue(c) < RedLowValue(old) ? c : old;
    case Blend::MoreBlue:
      return (c & 0xff) > (old & 0xff) ? (old & 0xff0000) | (c & 0xff) : old;
    case Blend::MoreRed:
      return (c & 0xff0000) > (old & 0xff0000) ? (c & 0xff0000) | (old & 0xff) : old;
  }
  return old;
}

// Rows of a column of dots on the pixel grid: rows[i * stride] for i < n, canvas row numbers,
// negative where there is no dot; every dot's row lies within first..last (none: first > last).
struct PixelRows {
  const std::int32_t* rows = nullptr;
  int n = 0, stride = 1;
  int first = 0, last = -1;
};

// Of two blended dots on one pixel, one after the other, the one that alone leaves the pixel
// as the two do: Blended(Blended(old, a, rule), b, rule) == Blended(old, Stronger(a, b, rule),
// rule).
constexpr Rgb Stronger(Rgb a, Rgb b, Blend rule) {
  switch (rule) {
    case Blend::Darker:
      return RedLowValue(b) < RedLowValue(a) ? b : a;
    case Blend::MoreBlue:
      return (b & 0xff) > (a & 0xff) ? b : a;
    case Blend::MoreRed:
      return (b & 0xff0000) > (a & 0xff0000) ? b : a;
  }
  return a;
}

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Size in pixels (one scale unit a pixel). Resizing keeps what fits and fills the rest with
  // the background colour.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Resize(int width, int height) = 0;
  // The rows first .. first + count - 1 that the canvas keeps: all of them, unless it holds one
  // band of a picture drawn in bands. Drawing elsewhere is lost, so a plot may skip that work.
  virtual void KeptRows(int& first, int& count) const { first = 0, count = Height(); }
  // Whether what is drawn stays in an image that can be saved even without AutoRedraw; a canvas
  // that drew to the screen only would save a blank picture.
  virtual bool KeepsImage() const { return true; }

  virtual void SetPenWidth(int pixels) = 0;  // dots are this many pixels across; lines as wide
  virtual int PenWidth() const = 0;
  virtual void SetDrawMode(DrawMode mode) = 0;  // Invert ignores colours: it inverts
  virtual DrawMode Mode() const = 0;
  virtual void SetForeColor(Rgb c) = 0;
  virtual Rgb ForeColor() const = 0;
  virtual void SetBackColor(Rgb c) = 0;
  virtual Rgb BackColor() const = 0;

  virtual void Dot(double x, double y, Rgb c) = 0;
  // n dots at (x, ys[i]) or at (xs[i], ys[i]) in one colour, in order: the same picture as n
  // calls of Dot, at a fraction of the cost. A NaN height is no dot (the orbit diagram and the
  // graph mark the rows they do not draw so).
  virtual void DotColumn(double x, const double* ys, int n, Rgb c) = 0;
  // n dots at (x, ys[i]) of colours cs[i], in order: DotColumn for each run of one colour. A
  // canvas that writes its pixels itself takes the whole column at once.
  virtual void ColorColumn(double x, const double* ys, const Rgb* cs, int n) {
    for (int i = 0, j = 0; i < n; i = j) {
      while (j < n && cs[j] == cs[i]) ++j;
      DotColumn(x, ys + i, j - i, cs[i]);
    }
  }
  virtual void Dots(const double* xs, const double* ys, int n, Rgb c) = 0;
  // The dots of a column in one colour, in order, their rows already on the pixel grid: as
  // calls of Dot (x, row) for each row of r that is not negative.
  virtual void DotRows(double x, const PixelRows& r, Rgb c) = 0;
  // n width-1 dots at (xs[i], ys[i]) of colours cs[i], each blended by rule, in order.
  virtual void BlendDots(const double* xs, const double* ys, const Rgb* cs, int n, Blend rule) = 0;
  virtual void Line(double x1, double y1, double x2, double y2, Rgb c) = 0;
  virtual void Rect(double x1, double y1, double x2, double y2, Rgb c) = 0;  // outline
  virtual void FillRect(double x1, double y1, double x2, double y2, Rgb c) = 0;
  // An arc of the ellipse about (cx, cy) from angle start to end (radians, counter-clockwise
  // from 3 o'clock). radius is the larger half-axis: aspect < 1 flattens it vertically,
  // aspect > 1 horizontally (half-axes radius and radius / aspect).
  virtual void Arc(double cx, double cy, double radius, double start, double end, double aspect,
                   Rgb c) = 0;
  // The colour of a pixel; outside the canvas the background colour.
  virtual Rgb Point(double x, double y) const = 0;

  // Text: printed with its top-left corner at the text position in the foreground colour; the
  // position then moves to the start of the next line.
  virtual void SetFontSize(int points) = 0;
  virtual int FontSize() const = 0;  // the size the canvas really uses (fonts come in steps)
  virtual void SetCurrentXY(double x, double y) = 0;
  virtual double CurrentX() const = 0;
  virtual double CurrentY() const = 0;
  virtual void Print(const std::string& text) = 0;
  virtual double TextWidth(const std::string& text) const = 0;
  virtual double TextHeight(const std::string& text) const = 0;

  virtual void Cls() = 0;  // clear to the background colour; text position (0, 0)

  // Plain copy of the w x h pixels at (sx, sy) of src to (dx, dy); parts outside either
  // canvas are left out.
  virtual void CopyFrom(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy) = 0;
  // Shrinking (or stretching) copy of a source rectangle onto a destination rectangle.
  virtual void StretchFrom(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy,
                           int dw, int dh) = 0;
};

}  // namespace kx
