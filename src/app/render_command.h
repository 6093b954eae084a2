// `kestrix render`: a picture (or a sequence of frames) drawn without a window, any size.
#pragma once

#include "app/command_line.h"

namespace kx {

// Runs inside a QApplication on the offscreen platform. Exit status: 0 done, 1 the render
// failed (no partial file is left), 2 the set-up could not be read.
int RunRender(const RenderRequest& r);

}  // namespace kx
