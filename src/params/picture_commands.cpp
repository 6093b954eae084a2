/*
 * Links the zoom buttons, the Lorenz AutoSet buttons and the mouse on the drawing window to the
 * zoom and cursor code, then does the follow-up work those calls leave to the caller. Each zoom
 * here goes through Zoom, which shows the orbit-diagram labels and resets the orbit once the
 * window has really changed; a zoom button may then replay the last whole picture. The mouse-move
 * handler acts on the follow-up result returned by the cursor code, restarting the orbit or
 * drawing a plane orbit, and then always updates the Julia preview.
 */
#include "params/picture_commands.h"

#include <cstdlib>
#include <string>

#include "complex/julia_preview.h"
#include "core/model.h"
#include "params/commands.h"
#include "orbits/orbit_plot.h"
#include "params/labels.h"
#include "params/plane_orbits.h"
#include "window/cursor_box.h"
#include "window/scale.h"
#include "window/zoom.h"

namespace kx {

// A refused zoom returns at once and leaves the labels and the orbit untouched.
bool Zoom(Model& m, Host& host, int mode) {
  if (!ZoomWindow(m, host, mode)) return false;
  ShowOrbitDiagramLabels(m);
  cmdStartOrbit_Click(m, host, 1);  // "Reset"
  return true;
}

namespace {

// "Back OFF!": a new first level twice as wide and tall, the old window as its box.
bool BackOff(Model& m, Host& host) {
  // Backing off is allowed only from the first level and only while ZoomMaxLevel is below 31.
  if (m.win.zoom.ZoomLevel != 1 || m.win.zoom.ZoomMaxLevel >= 31) return false;
  Params& p = m.p;
  CursorBox& b = m.win.box;
  // The window grows by half its size on each side about the same centre: x = -2, X = 2 gives w =
  // 4 and a new range of -4 to 4.
  const double w = p.X - p.x, v = p.Y - p.y;
  // The candidate is checked before any field changes, so a refused window leaves both the box and
  // the window as they were.
  if (!WindowAccepted(m, host, p.x - w / 2, p.X + w / 2, p.y - v / 2, p.Y + v / 2)) return false;
  // The box must take the old edges before the next line overwrites them.
  b.BoxLeft = p.x, b.BoxRight = p.X, b.BoxTop = p.Y, b.BoxBottom = p.y;
  p.x -= w / 2, p.X += w / 2, p.Y += v / 2, p.y -= v / 2;
  return Zoom(m, host, 4);
}

void RedrawLastPicture(Model& m, Host& host) {
  const std::string& last = m.session.LastWindowPicture;
  if (!m.ctl.IsChecked(Ctl::chkRedrawAfterZoom) || last.empty()) return;
  const std::size_t open = last.find('(');  // a button of an array: "name(index)"
  // "name(3)" gives the name "name" and index 3; without a parenthesis, substr(0, npos) keeps the
  // whole text and the index is -1.
  const int index = open == std::string::npos ? -1 : std::atoi(last.c_str() + open + 1);
  Click(m, host, last.substr(0, open), index);
}

}  // namespace

// Button order differs from mode order: button 1 ("Up One") uses mode 2 and button 2 ("Down One")
// uses mode 1; other indexes do nothing.
void cmdZoomHow_Click(Model& m, Host& host, int index) {
  bool zoomed = false;
  switch (index) {
    case 0:
      zoomed = Zoom(m, host, 0);
      break;
    case 1:
      zoomed = Zoom(m, host, 2);
      break;
    case 2:
      zoomed = Zoom(m, host, 1);
      break;
    case 3:
      zoomed = BackOff(m, host);
      break;
    case 4:
      zoomed = Zoom(m, host, 5);
      break;
    default:
      break;
  }
  if (zoomed) RedrawLastPicture(m, host);
}

void cmdNiceWindow_Click(Model& m, Host& host, int index) {
  Params& p = m.p;
  // Index 0 gives a 40 by 40 square with ticks of 5; any other index gives 100 wide by 14 tall
  // with ticks of 10 and 1.
  if (index == 0) {
    p.x = -20, p.X = 20, p.y = -20, p.Y = 20, p.xTICK = p.yTICK = 5;
  } else {
    p.x = 50, p.X = 150, p.y = -7, p.Y = 7, p.xTICK = 10, p.yTICK = 1;
  }
  // Scales follow the new edges before mode 3 starts a new history with this window.
  SetScales(m, host);
  Zoom(m, host, 3);
}

void picMainDraw_MouseDown(Model& m, Host& host, int button, int shift, double px, double py) {
  PictureMouseDown(m, host, button, shift, px, py);
}

void picMainDraw_MouseMove(Model& m, Host& host, int button, int shift, double px, double py) {
  switch (PictureMouseMove(m, host, button, shift, px, py)) {
    case MouseFollowUp::PrecCursorMoved:
      cmdStartOrbit_Click(m, host, 1);  // "Reset"
      break;
    case MouseFollowUp::PlaneOrbit:
      ShowPlaneOrbit(m, host, m.win.box.mouseX, m.win.box.mouseY);
      break;
    case MouseFollowUp::None:
      break;
  }
  // The preview runs on every move, after any follow-up, at the mouse position the cursor code
  // stored.
  JuliaPreviewOnMove(m, host, button, shift, m.win.box.mouseX, m.win.box.mouseY);
}

void picMainDraw_MouseUp(Model& m, Host& host, int button, int shift, double px, double py) {
  PictureMouseUp(m, host, button, shift, px, py);
}

}  // namespace kx
