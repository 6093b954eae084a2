// The 48 zoom levels: each keeps its window, tick spacings, h and d, and cursor box.
#pragma once

namespace kx {

struct Model;
class Host;

// The drawing window's part of a zoom: mode 0 new level from the box, 1 one level down, 2 one
// level up, 3 a new history with the current window, 4 back off (the current window goes in
// front), 5 new level with x range = y range. Other modes only rescale and redraw. The whole
// command, which also restarts the orbit and shows h, d and z, is Zoom (params/picture_commands.h).
// False, with nothing changed, where the stack ends or the new window could not be drawn (then
// the user is told why).
bool ZoomWindow(Model& m, Host& host, int mode);

void StoreWindow(Model& m, int level);
void StoreBox(Model& m, int level);
void StoreTicks(Model& m);  // xTICK, yTICK, h and d into the current level

}  // namespace kx
