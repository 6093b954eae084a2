/*
 * Draws the small window's preview of the map's iterates and manages its zoom history and the
 * magnifier over the main picture. Mouse moves on the small canvas record the world point under
 * the pointer, which ZoomSO uses as the centre for zooming in. ZoomSO then rescales through
 * SetScales and redraws with the last parameters SmallPreview was given. SmallPreview paints a
 * frame, then the iterate graphs and white marks under a time budget, clearing the canvas if the
 * budget runs out. Both iterate helpers use ForEachIterate, which feeds each iterate to a callback
 * until it goes huge, fails or is refused.
 */
#include "window/small_window.h"

#include <algorithm>
#include <cmath>

#include "core/host.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/text_output.h"
#include "window/scale.h"

namespace kx {

namespace {

// Side in pixels of the square region copied from the main canvas into the magnifier.
constexpr int kSnoopSize = 480;
// Bit for Ctrl in the mouse handlers' shift argument.
constexpr int kShiftCtrl = 2;

void SetSmallRect(Model& m, const WorldRect& r) {
  Scale& s = m.win.scale;
  s.SmallLeft = r.left, s.SmallRight = r.right, s.SmallTop = r.top, s.SmallBottom = r.bottom;
}

WorldRect SmallRect(const Model& m) {
  const Scale& s = m.win.scale;
  return {s.SmallLeft, s.SmallTop, s.SmallRight, s.SmallBottom};
}

// The iterates k = 1..n of x under f with C = a, each passed to mark(k, value) until a value
// was huge, the function failed, or mark says stop.
template <class Mark>
void ForEachIterate(Model& m, double x, double a, int n, Mark mark) {
  double v = x;
  for (int k = 1; k <= n; ++k) {
    const MapStep st = MapValueAt(m, v, a);
    // IsHuge tests the value fed in, not st.y, so a huge iterate still reaches mark once and the
    // loop ends on the next step.
    if (IsHuge(v) || m.fn.FnError) return;
    if (!mark(k, st.y)) return;
    v = st.y;
  }
}

}  // namespace

void ZoomSO(Model& m, Host& host, int mode) {
  SmallWindow& w = m.win.small;
  Scale& s = m.win.scale;
  // Zoom in stops at level 48; the rect halves about the mouse centre: -2.2..2.2 with centre x 1
  // becomes -0.1..2.1.
  if (mode == 0 && w.SmallZoomLevel < kZoomLevels) {
    w.SmallZoomLevel += 1;
    const double wd = s.SmallRight - s.SmallLeft, ht = s.SmallTop - s.SmallBottom;
    SetSmallRect(m, {w.SmallCentreX - wd / 4, w.SmallCentreY + ht / 4, w.SmallCentreX + wd / 4,
                     w.SmallCentreY - ht / 4});
    // Saved so a later zoom out can return to this rect.
    w.SmallZoomLevels[w.SmallZoomLevel] = SmallRect(m);
  } else if (mode == 2 && w.SmallZoomLevel > 1) {
    w.SmallZoomLevel -= 1;
    // Zoom out restores the saved rect of the level below; level 1 is the floor.
    SetSmallRect(m, w.SmallZoomLevels[w.SmallZoomLevel]);
  } else if (mode == 3) {
    w.SmallZoomLevel = 1;
    // WorldRect order is left, top, right, bottom: a square over the main window's vertical range.
    SetSmallRect(m, {m.p.y, m.p.Y, m.p.Y, m.p.y});
    w.SmallZoomLevels[1] = SmallRect(m);
  }
  // The small window's scales depend on the rect just set.
  SetScales(m, host);
  SmallPreview(m, host, w.SmallLastX, w.SmallLastY);
}

namespace {

// The preview's background: black, the axes in grey, the diagonal in blue and the mouse's
// parameter b as a yellow line.
void DrawSmallFrame(Model& m, Canvas& c, double b) {
  const Scale& s = m.win.scale;
  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(1);
  c.SetBackColor(RGB(0, 0, 0));
  c.SetForeColor(RGB(100, 100, 100));
  c.Cls();
  auto col = [&](double wx) { return SmallColOf(m, wx); };
  auto row = [&](double wy) { return SmallRowOf(m, wy); };
  // Axes are drawn only when zero lies strictly inside the range.
  if (s.SmallBottom < 0 && 0 < s.SmallTop) c.Line(0, row(0), c.Width(), row(0), c.ForeColor());
  if (s.SmallLeft < 0 && 0 < s.SmallRight) c.Line(col(0), 0, col(0), c.Height(), c.ForeColor());
  // The diagonal y = x runs over the overlap of the x and y ranges and is skipped when they do not
  // overlap.
  const double lo = std::max(s.SmallLeft, s.SmallBottom), hi = std::min(s.SmallRight, s.SmallTop);
  if (lo < hi) c.Line(col(lo), row(lo), col(hi), row(hi), RGB(0, 0, 255));
  c.Line(col(b), row(s.SmallBottom), col(b), row(s.SmallTop), RGB(255, 255, 0));
}

// The iterates 1..n of the checked ones (plotThis[1..16]): iterate k shows in k of every n
// consecutive columns.
void DrawSmallIterates(Model& m, Canvas& c, double a, int n, const bool* plotThis) {
  const Scale& s = m.win.scale;
  // n samples per pixel column.
  const double step = s.SmallXincr / n;
  int start = 1;
  for (double x = s.SmallLeft; x <= s.SmallRight && n > 0 && !SweepStopping(); x = x + step) {
    // start cycles 2, 3, ..., n, 1, so over n samples iterate k passes start <= k on k of them,
    // and the last iterate n on all.
    start = start == n ? 1 : start + 1;
    ForEachIterate(m, x, a, n, [&](int k, double y) {
      if (start <= k && k <= 16 && plotThis[k] && s.SmallBottom < y && y < s.SmallTop) {
        // Colour priority: iterate T orange first, then the last iterate yellow, the rest purple.
        const Rgb color = k == m.p.T ? RGB(255, 150, 0)
                          : k == n   ? RGB(225, 225, 0)
                                     : RGB(150, 100, 150);
        c.Dot(SmallColOf(m, x), SmallRowOf(m, y), color);
      }
      return true;
    });
    // Ends the sweep when step is too small to move x, which would otherwise loop forever.
    if (x + step == x) break;
  }
}

// White marks: every 40 pixels a burst of n columns, 2 pixels apart; column j marks the
// iterates from j on.
void DrawSmallMarks(Model& m, Canvas& c, double a, int n, const bool* plotThis) {
  const Scale& s = m.win.scale;
  double t = s.SmallLeft;
  int mark = 1;
  for (double x = s.SmallLeft; x < s.SmallRight && n > 0 && !SweepStopping();) {
    if (x >= t) {
      // After n marks the next burst starts 40 pixel widths after the previous one; continue
      // leaves x where it is. With n = 3: marks at left, left + 2 and left + 4 pixels, the next
      // burst at left + 40.
      if (mark > n) {
        t = t + 40 * s.SmallXincr;
        mark = 1;
        continue;
      }
      ForEachIterate(m, x, a, n, [&](int k, double y) {
        if (mark <= k && k <= 16 && plotThis[k] && s.SmallBottom < y && y < s.SmallTop) {
          const double col = SmallColOf(m, x), row = SmallRowOf(m, y);
          c.FillRect(col, row, col + 1, row + 1, RGB(255, 255, 255));
        }
        // The chain stops once an iterate exceeds 10000 in size.
        return std::fabs(y) <= 10000;
      });
      mark = mark + 1;
    }
    const double next = x + 2 * s.SmallXincr;
    if (next == x) break;
    x = next;
  }
}

}  // namespace

void SmallPreview(Model& m, Host& host, double a, double b) {
  SmallWindow& w = m.win.small;
  w.SmallLastX = a;
  w.SmallLastY = b;
  // Cleared so an error left by an earlier evaluation does not cut this preview short.
  m.fn.FnError = false;
  // The graphs run to N + T iterates.
  const int n = m.p.N + m.p.T;
  Canvas& c = host.GetCanvas(CanvasId::Small);
  DrawSmallFrame(m, c, b);
  // Index 0 stays unused; checkboxes 1..16 map to iterates 1..16.
  bool plotThis[17] = {};
  for (int k = 1; k <= 16; ++k) plotThis[k] = m.ctl(Ctl::chkPlotThis, k).value == 1;
  // A preview follows the mouse: one that can't be drawn within its budget (a series that
  // runs long) is dropped rather than waited for.
  const bool done = RunWithin(kPreviewBudget, [&] {
    DrawSmallIterates(m, c, a, n, plotThis);
    DrawSmallMarks(m, c, a, n, plotThis);
  });
  // Blanks the frame too, so no partial preview stays on screen.
  if (!done) c.Cls();
}

SnoopOrigin MagnifierOrigin(const Model& m, double px, double py) {
  const int W = m.pic.PicWidthPx, H = m.pic.PicHeightPx;
  // The small canvas is taken as 150 pixels across: sw and sh are the magnifier's size in
  // small-window pixels, used to centre the region on the pointer.
  const double sw = double(kSnoopSize) / W * 150, sh = double(kSnoopSize) / H * 150;
  int sx = int(std::nearbyint((px - sw / 2) * W / 150));
  int sy = int(std::nearbyint((py - sh / 2) * H / 150));
  // Clamped so the origin is never negative and never past the bound set from the far edges.
  sx = std::max(std::min(sx, W - 475), 0);
  sy = std::max(std::min(sy, H - 475), 0);
  return {sx, sy};
}

void picSmallOne_MouseDown(Model& m, Host& host, int button, int shift, double, double) {
  if (button != 1) return;
  // A plain left click zooms in and a Ctrl left click zooms out; other modifier combinations do
  // nothing.
  if (shift == 0)
    ZoomSO(m, host, 0);
  else if (shift & kShiftCtrl)
    ZoomSO(m, host, 2);
}

void picSmallOne_MouseMove(Model& m, Host& host, int button, int, double px, double py) {
  const Scale& s = m.win.scale;
  // The same mapping as WorldX and WorldY, with the small window's scale.
  const double wx = px / s.SmallXscale + s.SmallLeft, wy = py / s.SmallYscale + s.SmallTop;
  m.ctl(Ctl::txtCursorLoc).text = ReadoutNum(wx, 16, 14) + kCrLf + ReadoutNum(wy, 16, 14);
  // The point under the pointer becomes ZoomSO's zoom-in centre.
  m.win.small.SmallCentreX = wx;
  m.win.small.SmallCentreY = wy;
  // While the right button is held, the magnifier shows the main canvas region near the pointer.
  if (button & 2) {
    const SnoopOrigin o = MagnifierOrigin(m, px, py);
    Canvas& snoop = host.GetCanvas(CanvasId::Snoop);
    snoop.CopyFrom(host.GetCanvas(CanvasId::Main), o.sx, o.sy, kSnoopSize, kSnoopSize, 0, 0);
    m.ctl(Ctl::picMainDrawSnoop).visible = true;
  }
}

void picSmallOne_MouseUp(Model& m, Host&, int, int, double, double) {
  m.ctl(Ctl::picMainDrawSnoop).visible = false;
}

}  // namespace kx
