// The 48 zoom levels: each keeps its window, tick spacings, h and d, and cursor box.
#pragma once

namespace kx {

struct Model;
class Host;

// mode 0 new level from the box, 1 one level down, 2 one level up, 3 a new history with the
// current window, 4 back off (the current window goes in front), 5 new level with x range = y
// range. Other modes only rescale and redraw.
void Zoom(Model& m, Host& host, int mode);
// 0 "New ", 1 "Up One", 2 "Down One", 3 "Back OFF!", 4 "X's = Y's".
void cmdZoomHow_Click(Model& m, Host& host, int index);
// "AutoSet" on the Lorenz pages: 0 the 3-D window, 1 the return-map window.
void cmdNiceWindow_Click(Model& m, Host& host, int index);

void StoreWindow(Model& m, int level);
void StoreBox(Model& m, int level);
void StoreTicks(Model& m);  // xTICK, yTICK, h and d into the current level

}  // namespace kx
