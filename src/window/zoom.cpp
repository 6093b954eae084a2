/*
 * Keeps the 48-level zoom history of the main window and moves through it. ZoomWindow checks a
 * step with ZoomAllowed, changes the stack and the parameters in m.p with StepZoomStack, then
 * rescales, picks or stores the cursor box and clears the picture in ShowZoomLevel. That order
 * matters because the new box and the precision cursor depend on the new scale. Each level record
 * holds the window edges, tick spacings, h, d and the box, and the zoom buttons' enabled states
 * follow the position in the stack.
 */
#include "window/zoom.h"

#include <algorithm>

#include "core/host.h"
#include "core/model.h"
#include "core/text_output.h"
#include "window/axes.h"
#include "window/cursor_box.h"
#include "window/scale.h"
#include "window/small_window.h"

namespace kx {

void StoreWindow(Model& m, int level) {
  ZoomLevelRecord& r = m.win.zoom.ZoomLevels[level];
  // top is Y and bottom is y: records keep the main window's upper and lower edges.
  r.left = m.p.x, r.right = m.p.X, r.top = m.p.Y, r.bottom = m.p.y;
  r.xTick = m.p.xTICK, r.yTick = m.p.yTICK;
  r.hidden = m.p.h, r.displayed = m.p.d;
}

void StoreBox(Model& m, int level) {
  ZoomLevelRecord& r = m.win.zoom.ZoomLevels[level];
  const CursorBox& b = m.win.box;
  r.boxRight = b.BoxRight, r.boxLeft = b.BoxLeft, r.boxBottom = b.BoxBottom, r.boxTop = b.BoxTop;
}

void StoreTicks(Model& m) {
  ZoomLevelRecord& r = m.win.zoom.ZoomLevels[m.win.zoom.ZoomLevel];
  r.xTick = m.p.xTICK, r.yTick = m.p.yTICK;
  r.hidden = m.p.h, r.displayed = m.p.d;
}

namespace {

// withBox false keeps the current box; this is used for the deepest level, whose box ShowZoomLevel
// picks anew.
void RestoreLevel(Model& m, int level, bool withBox) {
  const ZoomLevelRecord& r = m.win.zoom.ZoomLevels[level];
  m.p.x = r.left, m.p.X = r.right, m.p.Y = r.top, m.p.y = r.bottom;
  m.p.xTICK = r.xTick, m.p.yTICK = r.yTick;
  m.p.h = r.hidden, m.p.d = r.displayed;
  if (withBox) {
    CursorBox& b = m.win.box;
    b.BoxRight = r.boxRight, b.BoxLeft = r.boxLeft, b.BoxBottom = r.boxBottom, b.BoxTop = r.boxTop;
  }
}

void Enable(Model& m, int index, bool on) {
  m.ctl(Ctl::cmdZoomHow, index).enabled = on;
}

}  // namespace

namespace {

// Whether a step of this mode may be taken: the buttons are disabled where a step would leave
// the stack, and a script meets the same wall; a new window must pass the window checks.
bool ZoomAllowed(Model& m, Host& host, int mode) {
  const ZoomStack& z = m.win.zoom;
  const Params& p = m.p;
  const CursorBox& b = m.win.box;
  // Mode 4 needs a free slot above ZoomMaxLevel for its shift; mode 3 and unlisted modes are never
  // blocked.
  const bool blocked = ((mode == 0 || mode == 5) && z.ZoomLevel >= kZoomLevels) ||
                       (mode == 1 && z.ZoomLevel >= z.ZoomMaxLevel) ||
                       (mode == 2 && z.ZoomLevel <= 1) ||
                       (mode == 4 && z.ZoomMaxLevel >= kZoomLevels);
  if (blocked) return false;
  if (mode == 0 && !WindowAccepted(m, host, b.BoxLeft, b.BoxRight, b.BoxBottom, b.BoxTop))
    return false;
  // Mode 5 checks the square window built from the vertical range.
  return mode != 5 || WindowAccepted(m, host, p.y, p.Y, p.y, p.Y);
}

// Mode 0 (the box) or 5 (the square over the vertical range): a new deepest level.
void PushZoomLevel(Model& m, int mode) {
  ZoomStack& z = m.win.zoom;
  Params& p = m.p;
  const CursorBox& b = m.win.box;
  // The box of the level being left is saved so that stepping back restores it.
  StoreBox(m, z.ZoomLevel);
  z.ZoomLevel += 1;
  // Levels above the new one are dropped from the history.
  z.ZoomMaxLevel = z.ZoomLevel;
  if (mode == 0) {
    p.x = b.BoxLeft, p.X = b.BoxRight, p.Y = b.BoxTop, p.y = b.BoxBottom;
    if (m.ctl(Ctl::chkAutoSpaceOnZoom).value == 1) {
      // Example: a box 0.5 wide with TickSpaces 10 gives xTICK 0.05.
      p.yTICK = (p.Y - p.y) / m.win.axes.TickSpaces;
      p.xTICK = (p.X - p.x) / m.win.axes.TickSpaces;
    }
  } else {
    // Mode 5: the x range and tick copy the vertical ones.
    p.x = p.y, p.X = p.Y, p.xTICK = p.yTICK;
  }
  StoreWindow(m, z.ZoomLevel);
  if (z.ZoomLevel == kZoomLevels) Enable(m, 0, false);
  Enable(m, 1, true);
  Enable(m, 2, false);
}

// Moves on the stack as the mode says, with the buttons' enabled states.
void StepZoomStack(Model& m, Host& host, int mode) {
  ZoomStack& z = m.win.zoom;
  switch (mode) {
    case 0:
    case 5:
      PushZoomLevel(m, mode);
      break;
    case 1:
      z.ZoomLevel += 1;
      // The box is restored only below the deepest level.
      RestoreLevel(m, z.ZoomLevel, z.ZoomLevel < z.ZoomMaxLevel);
      if (z.ZoomLevel == z.ZoomMaxLevel) Enable(m, 2, false);
      Enable(m, 1, true);
      break;
    case 2:
      z.ZoomLevel -= 1;
      RestoreLevel(m, z.ZoomLevel, true);
      if (z.ZoomLevel == 1) Enable(m, 1, false);
      Enable(m, 2, true);
      break;
    case 3:
      z.ZoomLevel = z.ZoomMaxLevel = 1;
      Enable(m, 1, false);
      Enable(m, 2, false);
      StoreWindow(m, 1);
      StoreBox(m, 1);
      ZoomSO(m, host, 3);
      break;
    case 4:
      // Shifts levels 1..ZoomMaxLevel up one slot: with ZoomMaxLevel 3, levels 1, 2, 3 move to 2,
      // 3, 4, and level 1 then receives the current window and box.
      std::copy_backward(z.ZoomLevels.begin() + 1, z.ZoomLevels.begin() + z.ZoomMaxLevel + 1,
                         z.ZoomLevels.begin() + z.ZoomMaxLevel + 2);
      z.ZoomMaxLevel += 1;
      StoreWindow(m, 1);
      StoreBox(m, 1);
      ZoomSO(m, host, 3);
      Enable(m, 1, false);
      Enable(m, 2, true);
      break;
    default:
      break;
  }
  // "New" comes back once the user climbs below the last level.
  if (z.ZoomLevel < kZoomLevels) Enable(m, 0, true);
  // Button 3 is enabled only at level 1 and with fewer than 31 levels.
  Enable(m, 3, z.ZoomMaxLevel < 31 && z.ZoomLevel == 1);
}

// The window of the new level: scales, labels, a new box where one is due, the cleared picture.
void ShowZoomLevel(Model& m, Host& host, int mode) {
  ZoomStack& z = m.win.zoom;
  // Scales come first: PickNewBoxCoords and the precision steps below depend on them.
  SetScales(m, host);
  ShowWindowRanges(m);
  ShowTickSpacing(m);

  const bool deepest = z.ZoomLevel >= z.ZoomMaxLevel;
  // A new box for new levels and resets, and for mode 1 only on reaching the deepest level; modes
  // 2 and 4 keep the restored or current box.
  if (mode != 2 && mode != 4 && (mode != 1 || deepest)) PickNewBoxCoords(m, host);
  if (mode != 2 && (mode != 1 || deepest)) StoreBox(m, z.ZoomLevel);

  CursorBox& box = m.win.box;
  // The precision cursor sits two thirds of the way across the box: a box from 0 to 3 gives 2,
  // which is then cut to the precision step.
  box.PrecCursorX = CutToStep((2 * box.BoxRight + box.BoxLeft) / 3, m.win.scale.PrecStepX);
  box.PrecCursorY = CutToStep((2 * box.BoxTop + box.BoxBottom) / 3, m.win.scale.PrecStepY);
  ClearItAll(m, host, m.ctl(Ctl::chkAutoAxes).value);
  m.lblArray(Lbl::ZoomLevel).text =
      "Level " + NumStr(z.ZoomLevel, 2, 0) + " of " + NumStr(z.ZoomMaxLevel, 2, 0);
}

}  // namespace

bool ZoomWindow(Model& m, Host& host, int mode) {
  // A refused step changes nothing.
  if (!ZoomAllowed(m, host, mode)) return false;
  StepZoomStack(m, host, mode);
  ShowZoomLevel(m, host, mode);
  return true;
}

}  // namespace kx
