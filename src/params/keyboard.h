// The letter, digit, comma, full stop, Alt and arrow keys of the main window.
#pragma once

#include "core/keys.h"

namespace kx {

struct Model;
class Host;

// keyCode and shift as core/keys.h gives them.
void Form_KeyDown(Model& m, Host& host, int keyCode, int shift);
void Form_KeyUp(Model& m, Host& host, int keyCode, int shift);

// 0 upper-left, 1 upper-right, 2 lower-left, 3 lower-right of the box's centre.
int BoxQuadrant(const Model& m, double wx, double wy);

}  // namespace kx
