/*
 * Converts between world coordinates and pixels on the main and small windows, checks and applies
 * window edges, and sizes, clears and frames the main canvas. SetScales derives the pixel steps
 * and their inverses from the edges in m.p and the canvas sizes in m.pic, so it must run again
 * after either changes; ResizeDrawWindow does that after resizing. ClearItAll repaints the
 * background, axes and overlays and then refreshes the picture copy, which the click handlers rely
 * on to restore the canvas.
 */
#include "window/scale.h"

#include <algorithm>
#include <cmath>

#include "core/host.h"
#include "core/model.h"
#include "core/text_output.h"
#include "window/axes.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"

namespace kx {

// Column 0 is the left edge x: with x = 0, X = 2 and 481 columns, xscale is 240, so wx = 1 gives
// column 240.
double ColOf(const Model& m, double wx) {
  return (wx - m.p.x) * m.win.scale.xscale;
}
// Measured from the top edge Y with a negative yscale: with y = -2, Y = 2 and 481 rows, wy = 0
// gives (0 - 2) * -120 = row 240.
double RowOf(const Model& m, double wy) {
  return (wy - m.p.Y) * m.win.scale.yscale;
}
// WorldX and WorldY invert ColOf and RowOf; fractional pixels map to world points between pixel
// centres.
double WorldX(const Model& m, double col) {
  return col / m.win.scale.xscale + m.p.x;
}
double WorldY(const Model& m, double row) {
  return row / m.win.scale.yscale + m.p.Y;
}
double SmallColOf(const Model& m, double wx) {
  return (wx - m.win.scale.SmallLeft) * m.win.scale.SmallXscale;
}
double SmallRowOf(const Model& m, double wy) {
  return (wy - m.win.scale.SmallTop) * m.win.scale.SmallYscale;
}

// Example: v = 0.004 gives floor(-2.39...) = -3, so 0.001; v = 100 gives 100.
double PrecStep(double v) {
  if (v > 1) v = v * 1.00000000001;
  return std::pow(10.0, std::floor(std::log(v) / std::log(10.0)));
}

std::string WindowProblem(const Model& m, double x, double X, double y, double Y) {
  if (!std::isfinite(x) || !std::isfinite(X) || !std::isfinite(y) || !std::isfinite(Y))
    return "? the window edges must be finite numbers ";
  if (!(x < X && y < Y)) return "? the window would be empty ";
  // One less than the pixel count because both edges are pixel centres: 481 columns span 480
  // steps.
  const double xincr = (X - x) / (m.pic.PicWidthPx - 1), yincr = (Y - y) / (m.pic.PicHeightPx - 1);
  if (!std::isfinite(xincr) || !std::isfinite(yincr)) return "? the window would be too wide ";
  // A span so small that its step is zero or subnormal has an infinite inverse, which SetScales
  // would store as the scale.
  if (!std::isfinite(1 / xincr) || !std::isfinite(1 / yincr))
    return "? the window would be too narrow ";
  return "";
}

bool WindowAccepted(Model& m, Host& host, double x, double X, double y, double Y) {
  const std::string problem = WindowProblem(m, x, X, y, Y);
  // The message is shown only on failure; an empty problem string means the window is accepted.
  if (!problem.empty()) ShowMsgBox(m, host, problem + kCrLf + "The window stays as it was.");
  return problem.empty();
}

void SetScales(Model& m, Host& host) {
  Scale& s = m.win.scale;
  s.xincr = (m.p.X - m.p.x) / (m.pic.PicWidthPx - 1);
  s.yincr = (m.p.Y - m.p.y) / (m.pic.PicHeightPx - 1);
  if (s.xincr < 1e-12) {
    ShowMsgBox(m, host,
               NumStr(s.xincr, 18, 15) +
                   "WARNING: running out of double precision resolution HORIZONTALLY!");
  }
  if (s.yincr < 1e-12) {
    ShowMsgBox(m, host, "WARNING: running out of double precision resolution VERTICALLY!");
  }
  // yscale is negated so rows grow downwards from the top edge.
  s.xscale = 1 / s.xincr;
  s.yscale = -1 / s.yincr;

  s.SmallScaleWidth = host.GetCanvas(CanvasId::Small).Width();
  s.SmallXincr = (s.SmallRight - s.SmallLeft) / s.SmallScaleWidth;
  s.SmallYincr = (s.SmallTop - s.SmallBottom) / s.SmallScaleWidth;
  s.SmallXscale = 1 / s.SmallXincr;
  s.SmallYscale = -1 / s.SmallYincr;

  auto v = [](double value) { return NumStr(value, 20, 15) + kCrLf; };
  AppendStats(m, std::string("MAIN Window Info: ") + kCrLf + "  LEFT :    " + v(m.p.x) +
                     "  RIGHT:     " + v(m.p.X) + "  DIFF :    " + v(m.p.X - m.p.x) +
                     "  xincr:    " + v(s.xincr) + kCrLf + "  TOP:      " + v(m.p.Y) +
                     "  BOTTOM:   " + v(m.p.y) + "  DIFF :    " + v(m.p.Y - m.p.y) +
                     "  yincr:    " + v(s.yincr) + kCrLf + "SMALL Window Info: " + kCrLf +
                     "  LEFT :    " + v(s.SmallLeft) + "  RIGHT:     " + v(s.SmallRight) + kCrLf +
                     "  TOP:      " + v(s.SmallTop) + "  BOTTOM:   " + v(s.SmallBottom));

  // Computed last, from the new steps; ShowZoomLevel reads them to cut the precision cursor.
  s.PrecStepX = PrecStep(s.xincr);
  s.PrecStepY = PrecStep(s.yincr);
}

int HeightForWidth(const Model& m, int width) {
  // Example: Pct 100 and width 481 give 480 + 1 = 481 rows; Pct 50 gives 241.
  return int(std::nearbyint(m.p.Pct * 0.01 * (width - 1))) + 1;
}

void ResizeDrawWindow(Model& m, Host& host) {
  // Height first: SetScales, called below, reads both sizes.
  m.pic.PicHeightPx = HeightForWidth(m, m.pic.PicWidthPx);
  Canvas& main = host.GetCanvas(CanvasId::Main);
  main.Resize(m.pic.PicWidthPx, m.pic.PicHeightPx);
  // The copy always matches the picture, big or not: a copy narrower than the picture would
  // leave its right part unrestored after a message window or an overlay. The temporary copy
  // is matched when "TC" or "RC" uses it (a poster must not hold a third picture for nothing).
  host.GetCanvas(CanvasId::Copy).Resize(m.pic.PicWidthPx, m.pic.PicHeightPx);
  AppendDebug(m, "pic size: height, width, scaleH, scaleW, scaleMODE");
  AppendDebug(m, std::to_string((m.pic.PicHeightPx + 4) * 15));
  AppendDebug(m, std::to_string((m.pic.PicWidthPx + 4) * 15));
  AppendDebug(m, std::to_string(main.Height()));
  AppendDebug(m, std::to_string(main.Width()));
  AppendDebug(m, "0");

  // Order matters: scales from the new size, the font from the new width, then the clear draws
  // axes and overlays at the new scale.
  SetScales(m, host);
  SetDrawFontSize(m, host);
  ClearItAll(m, host, 1);
  // ClearItAll has already copied the picture; a picture below 1001 pixels each way is copied
  // again.
  m.win.scale.gBigPicture = m.pic.PicHeightPx >= 1001 || m.pic.PicWidthPx >= 1001;
  if (!m.win.scale.gBigPicture) CopyPicture(m, host);
}

int WidthChoicePx(const Model& m, int index) {
  constexpr int kWidths[] = {241, 481, 649, 1001, 2001, 2561, 301};
  // Index 7 and any index outside 0..6 fall back to the user width W.
  return index >= 0 && index < 7 ? kWidths[index] : m.p.W;
}

void optWIDTH_Click(Model& m, Host& host, int index) {
  m.ctl.SelectOption(Ctl::optWIDTH, index);
  m.pic.PicWidthPx = WidthChoicePx(m, index);
  ResizeDrawWindow(m, host);
}

void SetDrawFontSize(Model& m, Host& host) {
  Scale& s = m.win.scale;
  if (m.p.altP != 0) {
    // The font scales with picture width: width 960, F 12 and altP 12 give 960 / 96 = 10.
    const double size = std::nearbyint(m.pic.PicWidthPx / 96.0 * m.p.F / m.p.altP);
    // NaN maps to 0, and the result is clamped to 0..255 to fit the byte.
    s.DrawFontSize = std::uint8_t(std::clamp(std::isnan(size) ? 0.0 : size, 0.0, 255.0));
  } else {
    s.DrawFontSize = std::uint8_t(std::clamp(m.p.F, 0, 255));
  }
  Canvas& main = host.GetCanvas(CanvasId::Main);
  main.SetFontSize(s.DrawFontSize);
  AppendDebug(m, "Actual Font Size" + std::to_string(main.FontSize()));
}

void ClearItAll(Model& m, Host& host, int withAxes) {
  Canvas& main = host.GetCanvas(CanvasId::Main);
  main.SetBackColor(m.pic.BackColor);
  main.Cls();
  // Only 1 draws axes; any other value clears without them.
  if (withAxes == 1) AxesAndGrid(m, host);
  DrawTheBox(m, host, 2);
  DrawPrecCursor(m, host, 2);
  // Refreshes the copy so later restores bring back the cleared picture, not the old one.
  CopyPicture(m, host);
  // Remembers the dot size in force at this clear.
  m.run.LastDotSizeClear = m.p.GDS;
}

void cmdClearPic_Click(Model& m, Host& host) {
  // The auto-axes checkbox value is passed straight through, so axes appear only when it is 1.
  ClearItAll(m, host, m.ctl(Ctl::chkAutoAxes).value);
}

void chkAutoRedraw_Click(Model& m, Host& host) {
  m.win.scale.AutoRedrawOn = m.ctl(Ctl::chkAutoRedraw).value == 1;
  // Turning auto-redraw off leaves the picture as it is; turning it on clears it at once.
  if (m.win.scale.AutoRedrawOn) ClearItAll(m, host, m.ctl(Ctl::chkAutoAxes).value);
}

void cmdFrameIt_Click(Model& m, Host& host) {
  Canvas& main = host.GetCanvas(CanvasId::Main);
  main.SetDrawMode(DrawMode::CopyPen);
  main.SetPenWidth(m.p.DS);
  // Frames the whole canvas in the current fore colour with pen width DS.
  main.Rect(0, 0, m.pic.PicWidthPx, m.pic.PicHeightPx, main.ForeColor());
  // Copied so the frame survives a later restore from the copy.
  CopyPicture(m, host);
}

}  // namespace kx
