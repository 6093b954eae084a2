// The drawing window's part of the mouse on picMainDraw: corner drags, Shift moves, the Alt
// precision cursor, and the clean picture under the right-button orbits of the plane pages.
#include <cmath>

#include "core/host.h"
#include "core/keys.h"
#include "core/model.h"
#include "core/text_output.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"
#include "window/small_window.h"

namespace kx {

namespace {

constexpr int kLeft = 1, kRight = 2;

void CopyMainTo(Model& m, Host& host, CanvasId from, CanvasId to) {
  host.GetCanvas(to).CopyFrom(host.GetCanvas(from), 0, 0, m.pic.PicWidthPx, m.pic.PicHeightPx, 0, 0);
}

// Moves the corner of the mouse's quadrant to the mouse, snapped where snapping applies, unless
// the pointer is within 20 pixels of the opposite edges.
void MoveCorner(Model& m, CursorBox& b, double wx, double wy) {
  const double L = b.BoxLeft, R = b.BoxRight, T = b.BoxTop, B = b.BoxBottom;
  const double cx = (L + R) / 2, cy = (B + T) / 2;
  const int q = wy > cy ? (wx < cx ? 0 : 1) : (wx < cx ? 2 : 3);
  const double minW = 20 * m.win.scale.xincr, minH = 20 * m.win.scale.yincr;
  const bool free = SnapFree(m);
  const double sx = free ? wx : SnapX(m, wx), sy = free ? wy : SnapY(m, wy);
  const bool movesX = (q == 0 || q == 2) ? wx < R - minW : wx > L + minW;
  const bool movesY = (q == 0 || q == 1) ? wy > B + minH : wy < T - minH;
  if (!movesX || !movesY) return;
  if (!m.page.PlaneMouseFlag) {
    (q == 0 || q == 2 ? b.BoxLeft : b.BoxRight) = sx;
    (q == 0 || q == 1 ? b.BoxTop : b.BoxBottom) = sy;
    return;
  }
  // Plane pages: width and height change together.
  switch (q) {
    case 0:
      if (R - wx < wy - B)
        b.BoxTop = sy, b.BoxLeft = R - (b.BoxTop - B);
      else
        b.BoxLeft = sx, b.BoxTop = B + (R - b.BoxLeft);
      break;
    case 1:
      if (wx - L >= wy - B)
        b.BoxTop = sy, b.BoxRight = L + (b.BoxTop - B);
      else
        b.BoxRight = sx, b.BoxTop = B + (b.BoxRight - L);
      break;
    case 2:
      if (wx - L >= wy - B)
        b.BoxBottom = sy, b.BoxLeft = L + (b.BoxBottom - B);
      else
        b.BoxLeft = sx, b.BoxBottom = B + (b.BoxLeft - L);
      break;
    default:
      if (R - wx >= wy - B)
        b.BoxRight = sx, b.BoxBottom = B + (R - b.BoxRight);
      else
        b.BoxBottom = sy, b.BoxRight = R + (B - b.BoxBottom);
      break;
  }
}

// A corner drag. A step that would leave a side shorter than 20 pixels is ignored, also when
// snapping alone would do it: a snapped corner can land on the opposite edge.
void DragCorner(Model& m, double wx, double wy) {
  CursorBox& box = m.win.box;
  CursorBox b = box;
  MoveCorner(m, b, wx, wy);
  const double minW = 20 * m.win.scale.xincr, minH = 20 * m.win.scale.yincr;
  if (b.BoxRight - b.BoxLeft >= minW && b.BoxTop - b.BoxBottom >= minH) box = b;
}

void MoveBox(Model& m, Host& host, double wx, double wy) {
  CursorBox& b = m.win.box;
  const bool inside = wx > b.BoxLeft && wx < b.BoxRight && wy > b.BoxBottom && wy < b.BoxTop;
  if (!inside && !b.BoxDragActive) return;
  b.BoxLeft += float(wx - b.moveLastX);
  b.BoxTop += float(wy - b.moveLastY);
  double sx = 0, sy = 0;
  if (SnapAllowed(m)) {
    sx = float(b.BoxLeft - SnapX(m, b.BoxLeft));
    sy = float(b.BoxTop - SnapY(m, b.BoxTop));
    b.BoxLeft -= sx;
    b.BoxTop -= sy;
  }
  b.BoxRight = b.BoxLeft + b.moveWidth;
  b.BoxBottom = b.BoxTop - b.moveHeight;
  DrawTheBox(m, host, 1);
  b.moveLastX = wx - sx;  // the pointer keeps its offset from the snapped box
  b.moveLastY = wy - sy;
  b.BoxDragActive = true;
}

}  // namespace

void PictureMouseDown(Model& m, Host& host, int button, int shift, double px, double py) {
  CursorBox& b = m.win.box;
  b.pressX = b.mouseX = WorldX(m, px);
  b.pressY = b.mouseY = WorldY(m, py);
  if (button == kLeft && (shift & kShift)) {
    b.moveLastX = b.mouseX;
    b.moveLastY = b.mouseY;
    b.moveWidth = b.BoxRight - b.BoxLeft;
    b.moveHeight = b.BoxTop - b.BoxBottom;
  }
  if (button == kRight && m.page.PlanePageFlag) {
    DrawTheBox(m, host, 0);
    DrawPrecCursor(m, host, 0);
    CopyMainTo(m, host, CanvasId::Main, CanvasId::Copy);
  }
}

MouseFollowUp PictureMouseMove(Model& m, Host& host, int button, int shift, double px, double py) {
  CursorBox& b = m.win.box;
  const double wx = WorldX(m, px), wy = WorldY(m, py);
  b.mouseX = wx;
  b.mouseY = wy;
  m.ctl(Ctl::txtCursorLoc).text = ReadoutNum(wx, 16, 14) + kCrLf + ReadoutNum(wy, 16, 14);

  if ((shift & kAlt) && button == 0) {
    SmallPreview(m, host, wx, wy);
    m.win.small.SmallLastX = wx;
    m.win.small.SmallLastY = wy;
  }
  MouseFollowUp next = MouseFollowUp::None;
  if (button & kLeft) {
    if (shift & kAlt) {
      b.PrecCursorX = CutToStep(wx, m.win.scale.PrecStepX);
      b.PrecCursorY = CutToStep(wy, m.win.scale.PrecStepY);
      next = MouseFollowUp::PrecCursorMoved;
      DrawPrecCursor(m, host, 1);
      m.win.small.SmallLastX = b.PrecCursorX;
      m.win.small.SmallLastY = b.PrecCursorY;
      SmallPreview(m, host, wx, wy);
    } else if (shift == 0) {
      DragCorner(m, wx, wy);
      DrawTheBox(m, host, 1);
      b.BoxDragActive = true;
    } else if (shift & kShift) {
      MoveBox(m, host, wx, wy);
    }
  }
  if ((button & kRight) && m.page.PlanePageFlag) {
    CopyMainTo(m, host, CanvasId::Copy, CanvasId::Main);
    next = MouseFollowUp::PlaneOrbit;
  }
  return next;
}

void PictureMouseUp(Model& m, Host& host, int button, int, double, double) {
  m.win.box.BoxDragActive = false;
  if (button == kRight && m.page.PlanePageFlag) {
    CopyMainTo(m, host, CanvasId::Copy, CanvasId::Main);
    DrawTheBox(m, host, 2);
    DrawPrecCursor(m, host, 2);
  }
  CopyPicture(m, host);
}

}  // namespace kx
