// Loading and arranging the main window's state at start-up.
#pragma once

namespace kx {

struct Model;
class Host;

// The start-up sequence of the main window, in its order.
void Form_Load(Model& m, Host& host);
// The initial control state beyond the control table's start-up values: dot sizes and places
// through their buttons, the width choice "649" (it sizes and clears the canvas), the pages.
void SetUpControls(Model& m, Host& host);

}  // namespace kx
