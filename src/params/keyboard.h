// The letter, digit, comma, full stop, Alt and arrow keys of the main window.
#pragma once

namespace kx {

struct Model;
class Host;

// Key codes: letters 65..90 whatever the case, digits 48..57, arrows 37 left, 38 up, 39 right,
// 40 down, Alt 18, comma 188, full stop 190. shift: 1 Shift, 2 Ctrl, 4 Alt, and sums.
void Form_KeyDown(Model& m, Host& host, int keyCode, int shift);
void Form_KeyUp(Model& m, Host& host, int keyCode, int shift);

// 0 upper-left, 1 upper-right, 2 lower-left, 3 lower-right of the box's centre.
int BoxQuadrant(const Model& m, double wx, double wy);

}  // namespace kx
