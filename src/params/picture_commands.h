// The drawing window's commands that reach beyond it: a zoom restarts the orbit and shows the
// orbit-diagram labels; the mouse restarts the orbit and shows orbits on the plane pages.
#pragma once

namespace kx {

struct Model;
class Host;

// The zoom levels: mode 0 new level from the box, 1 one level down, 2 one level up, 3 a new
// history with the current window, 4 back off, 5 new level with x range = y range (see
// ZoomWindow); then the orbit restarts and the labels of h, d and z are shown. False where
// the window did not change.
bool Zoom(Model& m, Host& host, int mode);
// 0 "New ", 1 "Up One", 2 "Down One", 3 "Back OFF!", 4 "X's = Y's". With "Redraw After
// Zoom" checked, the last whole picture is drawn again in the new window.
void cmdZoomHow_Click(Model& m, Host& host, int index);
// "AutoSet" on the Lorenz pages: 0 the 3-D window, 1 the return-map window.
void cmdNiceWindow_Click(Model& m, Host& host, int index);

// Mouse on picMainDraw: button 1 left, 2 right; shift 1 Shift, 2 Ctrl, 4 Alt; canvas pixels.
void picMainDraw_MouseDown(Model& m, Host& host, int button, int shift, double px, double py);
void picMainDraw_MouseMove(Model& m, Host& host, int button, int shift, double px, double py);
void picMainDraw_MouseUp(Model& m, Host& host, int button, int shift, double px, double py);

}  // namespace kx
