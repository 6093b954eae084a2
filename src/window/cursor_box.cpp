/*
 * Draws the cursor box and the precision cross as invert-mode overlays, so drawing one twice at
 * the same pixels removes it. Each overlay remembers the pixels it was last drawn at (drawnBox*,
 * drawnCursor*). Mode 0 erases there, mode 2 draws at the current world position, and mode 1 does
 * both. A 0 must therefore be paired with a later 2, or a stray mark stays in the picture. The
 * placement and snapping helpers work in world coordinates and measure in tick spacings.
 */
#include "window/cursor_box.h"

#include <cmath>

#include "core/host.h"
#include "core/model.h"
#include "core/text_output.h"
#include "window/axes.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {

namespace {

const Rgb kBoxColor = RGB(0, 255, 255);

// The two numbers are joined by kCrLf so that one text box shows them on two lines.
std::string TwoLines(double a, double b, int width, int places) {
  return ReadoutNum(a, std::uint8_t(width), std::uint8_t(places)) + kCrLf +
         ReadoutNum(b, std::uint8_t(width), std::uint8_t(places));
}

void DrawCross(Canvas& c, double col, double row) {
  const Rgb fore = c.ForeColor();
  c.Line(col - 6, row, col + 6, row, fore);
  c.Line(col, row - 6, col, row + 6, fore);
}

}  // namespace

double CutToStep(double v, double step) {
  // e is rounded, so only powers of ten cut as intended: for step 0.01, e = -2 and v = 1.2345
  // gives floor(123.45) = 123, so 1.23; v = -1.2345 gives -124, so -1.24 (always downward).
  const double e = std::round(std::log10(step));  // step = 10^e
  return std::floor(v * std::pow(10.0, -e)) * std::pow(10.0, e);
}

void DrawTheBox(Model& m, Host& host, int mode) {
  CursorBox& b = m.win.box;
  // While the box is hidden nothing is drawn and the read-outs keep their text.
  if (!b.BoxVisible) return;
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::Invert);
  c.SetPenWidth(m.p.GDS + 1);
  // The erase uses the stored pixels rather than recomputing them, because the scale may have
  // changed since the box was drawn.
  if (mode == 0 || mode == 1) c.Rect(b.drawnBoxL, b.drawnBoxT, b.drawnBoxR, b.drawnBoxB, kBoxColor);
  if (mode == 1 || mode == 2) {
    b.drawnBoxL = ColOf(m, b.BoxLeft);
    b.drawnBoxT = RowOf(m, b.BoxTop);
    b.drawnBoxR = ColOf(m, b.BoxRight);
    b.drawnBoxB = RowOf(m, b.BoxBottom);
    c.Rect(b.drawnBoxL, b.drawnBoxT, b.drawnBoxR, b.drawnBoxB, kBoxColor);
  }
  c.SetDrawMode(DrawMode::CopyPen);
  if (mode == 0) {
    m.ctl(Ctl::txtUpperBox).text.clear();
    m.ctl(Ctl::txtLowerBox).text.clear();
    m.ctl(Ctl::txtBoxSize).text.clear();
  } else {
    m.ctl(Ctl::txtUpperBox).text = TwoLines(b.BoxLeft, b.BoxTop, 14, 12);
    m.ctl(Ctl::txtLowerBox).text = TwoLines(b.BoxRight, b.BoxBottom, 14, 12);
    // The size is in pixels: a world width of 0.5 with xincr 0.01 reads 50.
    const double w = std::nearbyint((b.BoxRight - b.BoxLeft) / m.win.scale.xincr);
    const double h = std::nearbyint((b.BoxTop - b.BoxBottom) / m.win.scale.yincr);
    m.ctl(Ctl::txtBoxSize).text = TwoLines(w, h, 3, 0);
  }
}

void DrawPrecCursor(Model& m, Host& host, int mode) {
  CursorBox& b = m.win.box;
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetPenWidth(1);
  c.SetDrawMode(DrawMode::Invert);
  if (mode == 0 || mode == 1) DrawCross(c, b.drawnCursorCol, b.drawnCursorRow);
  if (mode == 1 || mode == 2) {
    b.drawnCursorCol = ColOf(m, b.PrecCursorX);
    b.drawnCursorRow = RowOf(m, b.PrecCursorY);
    DrawCross(c, b.drawnCursorCol, b.drawnCursorRow);
  }
  c.SetDrawMode(DrawMode::CopyPen);
  // Unlike the box, the cross has no visibility flag here and is always drawn.
  m.ctl(Ctl::txtPrecCursor).text = mode == 0 ? "" : TwoLines(b.PrecCursorX, b.PrecCursorY, 18, 14);
}

void PickNewBoxCoords(Model& m, Host& host) {
  // The spacing is checked first so that the snapped box uses any readjusted tick.
  CheckTickSpacing(m, host);
  CursorBox& b = m.win.box;
  const Params& p = m.p;
  if (m.ctl(Ctl::chkAutoSpaceOnZoom).value == 1) {
    // Example: for x = -2 and xTICK 0.5, SnapX gives -2, so the box spans -1.5 to -1.
    b.BoxLeft = SnapX(m, p.x) + p.xTICK;
    b.BoxRight = b.BoxLeft + p.xTICK;
    b.BoxTop = SnapY(m, p.Y) - p.yTICK;
    b.BoxBottom = b.BoxTop - p.yTICK;
  } else {
    // The middle half: for x -2 and X 2 the box spans -1 to 1.
    b.BoxLeft = p.x + (p.X - p.x) / 4;
    b.BoxRight = p.X - (p.X - p.x) / 4;
    b.BoxTop = p.Y - (p.Y - p.y) / 4;
    b.BoxBottom = p.y + (p.Y - p.y) / 4;
  }
}

namespace {

double Snap(double v, double edge, double tick) {
  const double g0 = FirstGridLine(edge, tick);
  const double h = tick * 0.5;
  // Example: for edge 0 and tick 1, g0 is 1 and h is 0.5; v = 0.3 gives nearbyint(-1.4) = -1,
  // which lands on 0.5.
  return g0 + h * std::nearbyint((v - g0) / h);
}

}  // namespace

double SnapX(const Model& m, double v) {
  return Snap(v, m.p.x, m.p.xTICK);
}
double SnapY(const Model& m, double v) {
  return Snap(v, m.p.y, m.p.yTICK);
}

bool SnapAllowed(Model& m) {
  // Requires half of each range to exceed its tick. When half a range equals the tick exactly,
  // both this and SnapFree return false.
  return m.ctl(Ctl::chkSnapToGrid).value == 1 && (m.p.X - m.p.x) / 2 > m.p.xTICK &&
         (m.p.Y - m.p.y) / 2 > m.p.yTICK;
}

bool SnapFree(Model& m) {
  return m.ctl(Ctl::chkSnapToGrid).value == 0 || (m.p.X - m.p.x) / 2 < m.p.xTICK ||
         (m.p.Y - m.p.y) / 2 < m.p.yTICK;
}

void cmdHideShowBox_Click(Model& m, Host& host) {
  // The box is erased before the flag clears, because DrawTheBox does nothing once BoxVisible is
  // false.
  if (m.win.box.BoxVisible) {
    DrawTheBox(m, host, 0);
    m.ctl(Ctl::cmdHideShowBox).text = "Show";
    m.win.box.BoxVisible = false;
  } else {
    // The flag is set first for the same reason.
    m.win.box.BoxVisible = true;
    DrawTheBox(m, host, 2);
    m.ctl(Ctl::cmdHideShowBox).text = "Hide";
  }
  // Keeps the picture without overlays, with the new overlay state drawn again.
  CopyPicture(m, host);
}

void cmdResetBox_Click(Model& m, Host& host) {
  if (!m.win.box.BoxVisible) {
    m.win.box.BoxVisible = true;
    // Mode 2 sets the drawn positions, so the mode-1 call that follows erases a box that is really
    // on screen.
    DrawTheBox(m, host, 2);
    m.ctl(Ctl::cmdHideShowBox).text = "Hide";
  }
  PickNewBoxCoords(m, host);
  DrawTheBox(m, host, 1);
  CopyPicture(m, host);
}

}  // namespace kx
