// The small window: its own zoom history, the preview of the iterates at a point of the main
// window, and the magnifier.
#pragma once

#include <chrono>

namespace kx {

struct Model;
class Host;

// 0 zoom in about the last mouse point, 2 zoom out, 3 reset to [y, Y] x [y, Y]; then rescale
// and redraw the preview.
void ZoomSO(Model& m, Host& host, int mode);
// The graphs of f, f^2, ..., f^(N+T) with C = a, the line x = b, and the white marks. Graphs
// that take longer than kPreviewBudget are dropped: the window is left blank.
inline constexpr std::chrono::milliseconds kPreviewBudget{250};
void SmallPreview(Model& m, Host& host, double a, double b);

void picSmallOne_MouseDown(Model& m, Host& host, int button, int shift, double px, double py);
void picSmallOne_MouseMove(Model& m, Host& host, int button, int shift, double px, double py);
void picSmallOne_MouseUp(Model& m, Host& host, int button, int shift, double px, double py);

// The top-left pixel of the magnifier's 480 x 480 region for small-window position (px, py).
struct SnoopOrigin {
  int sx, sy;
};
SnoopOrigin MagnifierOrigin(const Model& m, double px, double py);

}  // namespace kx
