/*
 * Draws the Julia set for a fixed C into the small canvas, treating each pixel as a start point
 * z0. JuliaPreview builds the setup and the row coordinates once, then walks the pixel columns. It
 * cuts each column into stretches of at most kSweepLanes samples, and PreviewColumn runs
 * EscapeColumn on each stretch and dots the escaped points. The whole sweep runs under RunWithin
 * with the preview budget, and an overrun clears the canvas. JuliaPreviewOnMove only decides
 * whether a mouse move should redraw the preview.
 */
#include "complex/julia_preview.h"

#include <algorithm>
#include <vector>

#include "complex/escape_coloring.h"
#include "complex/escape_lanes.h"
#include "core/host.h"
#include "core/keys.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "window/small_window.h"

namespace kx {

namespace {

constexpr double kPreviewHalfWidth = 2;  // the square shown: [-2, 2] each way

// One stretch of a column of the preview: the samples v[0..n) at u, drawn at canvas column px
// from row py on.
void PreviewColumn(Model& m, Canvas& c, const EscapeSetup& s, double u, const double* v, int n,
                   int px, int py) {
  // Sized for one stretch: callers pass n no larger than kSweepLanes.
  int count[kSweepLanes];
  double zx[kSweepLanes], zy[kSweepLanes];
  EscapeColumn(s, u, v, n, count, zx, zy);
  const PlaneState& p = m.plane;
  for (int i = 0; i < n; ++i) {
    // Julia lanes keep their last iterate, so a modulus beyond R2 marks an escape; a point that
    // used all M steps stays inside.
    const bool escaped = zx[i] * zx[i] + zy[i] * zy[i] > s.R2;
    const Rgb col = escaped ? p.EscapeColors[SmoothIndex(p.EscapeScheme, s.M, count[i])] : 0;
    // Colour 0 is skipped because Cls already painted the background black.
    if (col != 0) c.Dot(px, py + i, col);
  }
}

}  // namespace

bool JuliaPreview(Model& m, Host& host, double cx, double cy) {
  Canvas& c = host.GetCanvas(CanvasId::Small);
  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(1);
  c.SetBackColor(RGB(0, 0, 0));
  c.Cls();
  const int w = c.Width(), h = c.Height();
  if (w <= 0 || h <= 0) return true;
  EscapeSetup s;
  s.family = m.plane.MJFunction == 0 ? 0 : 1;
  s.julia = true;
  s.M = std::max(m.p.M, 0);
  s.R2 = s.family == 1 ? 1000.0 : 4.0;
  s.cx = cx, s.cy = cy;
  // An anchor this far out fails AnchorMatters, so the lanes never test it.
  s.ax = s.ay = 1e300;  // no anchor: nothing is trapped
  // The step comes from the shorter side, so the square fits and the longer side shows more. For w
  // = 200 and h = 100 the step is 0.04: rows span v from 2 down, and columns span u from -4 to
  // 3.96.
  const double step = 2 * kPreviewHalfWidth / std::min(w, h);
  std::vector<double> v(static_cast<std::size_t>(h));
  for (int py = 0; py < h; ++py) v[py] = (h / 2.0 - py) * step;
  const bool done = RunWithin(kPreviewBudget, [&] {
    for (int px = 0; px < w && !SweepStopping(); ++px) {
      const double u = (px - w / 2.0) * step;
      for (int j = 0; j < h; j += kSweepLanes) {
        PreviewColumn(m, c, s, u, v.data() + j, std::min(kSweepLanes, h - j), px, j);
      }
    }
  });
  // A sweep that ran out of time is wiped rather than left half drawn.
  if (!done) c.Cls();
  return done;
}

void JuliaPreviewOnMove(Model& m, Host& host, int button, int shift, double cx, double cy) {
  if (!m.page.PlanePageFlag || m.plane.MJWhichSet != 0 || button != 0 || (shift & kAlt)) return;
  if (!m.ctl.IsChecked(Ctl::chkPreviewJulia)) return;
  JuliaPreview(m, host, cx, cy);
}

}  // namespace kx
