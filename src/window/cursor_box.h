// The cursor box and the precision cursor: invert-mode overlays with their read-outs, the box
// placement, grid snapping and the box buttons.
#pragma once

#include <cstdint>

namespace kx {

struct Model;
class Host;

// mode 0 removes the overlay where it was last drawn, 1 moves it, 2 draws it.
void DrawTheBox(Model& m, Host& host, int mode);
void DrawPrecCursor(Model& m, Host& host, int mode);
// A fresh box: one tick square near the upper-left corner with "Re-space on Zoom", otherwise
// the middle half of the window. Not drawn.
void PickNewBoxCoords(Model& m, Host& host);

// To the nearest multiple of half a tick spacing, counted from the first grid line.
double SnapX(const Model& m, double v);
double SnapY(const Model& m, double v);
bool SnapAllowed(Model& m);
bool SnapFree(Model& m);

void cmdHideShowBox_Click(Model& m, Host& host);
void cmdResetBox_Click(Model& m, Host& host);

// What a mouse move on the picture leaves to the commands of other subsystems: the orbit
// restarts after the precision cursor moved; a plane page shows the orbit of the mouse point
// over the clean picture.
enum class MouseFollowUp { None, PrecCursorMoved, PlaneOrbit };

// The drawing window's part of the mouse on picMainDraw (the commands are in
// params/picture_commands.h): button 1 left, 2 right; shift 1 Shift, 2 Ctrl, 4 Alt; canvas pixels.
void PictureMouseDown(Model& m, Host& host, int button, int shift, double px, double py);
MouseFollowUp PictureMouseMove(Model& m, Host& host, int button, int shift, double px, double py);
void PictureMouseUp(Model& m, Host& host, int button, int shift, double px, double py);

// floor(v * 10^-e) * 10^e for step = 10^e: a position cut down to a multiple of its step.
double CutToStep(double v, double step);

}  // namespace kx
