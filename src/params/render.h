// Pictures of any size, drawn in bands by the same commands as the window's buttons, and
// sequences of them while one parameter or the window changes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/band_render.h"

namespace kx {

struct Model;
class Host;

// Opens the picture file a render writes: width x height pixels with setUp inside. Nothing when
// it cannot be opened. The file is complete only after the last band is put.
using PictureBands = std::function<std::unique_ptr<BandTarget>(
    const std::string& file, int width, int height, const std::string& setUp)>;

// The settings of a set-up text for a render: every line applied and the canvas size taken
// from W and %, without sizing the window's canvas (a poster's set-up names a huge one).
void ApplySetUpForRender(Model& m, Host& host, const std::string& text);

// Draws what the button command draws, at width x height pixels without the cursor box and
// precision cursor, into file (bands of bandRows rows; 0 chooses). m itself is left as it was.
// "" when done, else what went wrong.
std::string RenderPicture(const Model& m, Host& host, const std::string& command, int width,
                          int height, const std::string& file, const PictureBands& open,
                          int bandRows = 0);

// What changes from frame to frame: the number letter `letter` moves evenly from `from` to
// `to`; or, with letter "zoom", the window narrows about its centre by `factor` each frame.
struct FrameChange {
  std::string letter;
  double from = 0, to = 0, factor = 1;
};

// The name of frame i (0-based) of n: "out.png" gives out-0001.png, ...; a single frame keeps
// the name.
std::string FrameName(const std::string& file, int i, int n);
// Frame i of n applied to m (a copy of the first frame's model).
void ApplyFrame(Model& m, const FrameChange& change, int i, int n);

}  // namespace kx
