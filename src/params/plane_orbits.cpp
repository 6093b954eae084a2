/*
 * Draws orbits of plane points over a finished Mandelbrot or Julia picture and handles the
 * plane-page buttons that set the window or C or show single points. The keyboard path keeps a
 * clean copy of the picture on the Copy canvas; OrbitBackdropSaved gates a one-time save with the
 * box and cursor drawn in mode 0, and each call then restores that copy, redraws the precision
 * cursor and plots the orbit.
 */
#include "params/plane_orbits.h"

#include "complex/plane_points.h"
#include "core/host.h"
#include "core/model.h"
#include "params/labels.h"
#include "params/picture_commands.h"
#include "window/cursor_box.h"
#include "window/scale.h"

namespace kx {

void ShowPlaneOrbit(Model& m, Host& host, double a, double b) {
  if (m.plane.MJWhichSet == 1)
    PlotJuliaOrbit(m, host, a, b);
  else
    PlotMandelbrotOrbit(m, host, a, b);
}

void PlaneOrbitAtCursor(Model& m, Host& host) {
  Canvas& picture = host.GetCanvas(CanvasId::Main);
  Canvas& copy = host.GetCanvas(CanvasId::Copy);
  if (!m.plane.OrbitBackdropSaved) {
    DrawTheBox(m, host, 0);
    DrawPrecCursor(m, host, 0);
    copy.CopyFrom(picture, 0, 0, m.pic.PicWidthPx, m.pic.PicHeightPx, 0, 0);
    m.plane.OrbitBackdropSaved = true;
  }
  picture.CopyFrom(copy, 0, 0, m.pic.PicWidthPx, m.pic.PicHeightPx, 0, 0);
  DrawPrecCursor(m, host, 2);
  m.plane.OrbitBackdropRestored = false;
  ShowPlaneOrbit(m, host, m.win.box.PrecCursorX, m.win.box.PrecCursorY);
}

void cmdFindAnchorPoint_Click(Model& m, Host& host) {
  FindAnchorPoint(m, host);
  ShowMJLabels(m);
}

void cmdShowCP_Click(Model& m, Host& host) {
  ShowCritPoint(m, host);
}

void cmdSW_Click(Model& m, Host& host) {
  Params& p = m.p;
  if (m.plane.MJWhichSet == 0) {
    p.x = -2, p.X = 0.5, p.y = -1.25, p.Y = 1.25;
  } else {
    // The current left edge picks the next half-width: -2 gives 1.25, -1.25 gives 1.5, and
    // anything else gives 2.
    const double half = p.x == -2 ? 1.25 : p.x == -1.25 ? 1.5 : 2;
    p.x = p.y = -half;
    p.X = p.Y = half;
  }
  p.xTICK = p.yTICK = 0.5;
  SetScales(m, host);
  Zoom(m, host, 3);
}

void cmdGetC_Click(Model& m) {
  m.p.j = m.win.box.PrecCursorX;
  m.p.J = m.win.box.PrecCursorY;
  ShowMJLabels(m);
}

}  // namespace kx
