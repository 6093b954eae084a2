// Pictures larger than any canvas: the picture is drawn once for each band of rows, on a canvas
// that keeps only that band, and each finished band is handed on (to a picture file) in order.
// Memory is one band, whatever the picture's size.
#pragma once

#include <cstddef>
#include <functional>

namespace kx {

struct Model;
class Host;
class Canvas;

// Where the bands come from and go: the platform's side.
class BandTarget {
 public:
  virtual ~BandTarget() = default;
  // A canvas of width x height pixels that keeps rows top .. top + rows - 1 only (drawing
  // elsewhere is lost, reading elsewhere gives the background); good until the next call.
  virtual Canvas& Band(int width, int height, int top, int rows) = 0;
  // The rows of the band drawn last, in order; false when they could not be written.
  virtual bool Put() = 0;
};

// Rows of a band of a picture width pixels wide, so that a band stays near budget bytes of
// 32-bit pixels: at least 16, at most height.
int BandRows(int width, int height, std::size_t budget = std::size_t(64) << 20);

// Draws the picture of m.pic.PicWidthPx x m.pic.PicHeightPx in bands of bandRows rows: for each
// band, draw(copy of m, host whose main canvas is the band and whose other canvases keep
// nothing). Afterwards m is the model the last band left. False when the target failed or
// STOP was pressed (then m.run.gStopPlot is set).
bool DrawInBands(Model& m, Host& host, BandTarget& target, int bandRows,
                 const std::function<void(Model&, Host&)>& draw);

}  // namespace kx
