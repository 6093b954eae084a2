// The derivatives of the built-in maps (bif 0..4), beside BuiltinMap: f'_C(x) = df/dx and
// df/dC, and the critical point each map's cascade starts from. The orders of operations are
// those forward-mode dual numbers take through the maps' postfix forms ("X X * C +",
// "C X * 1 X - *"), so a user function typed that way gives the same bits.
#pragma once

#include <cmath>

namespace kx {

// df/dx of map bif at (x, C).
inline double BuiltinMapDx(int bif, double x, double C, double Pi) {
  switch (bif) {
    case 0:
      return x + x;
    case 1:
      return C * (1 - x) - C * x;
    case 2:
      return C * std::cos(x);
    case 3:
      return -(C * std::sin(x));
    default: {
      const double w = Pi + Pi;
      return C * (std::cos(w * x) * w) + 1;
    }
  }
}

// df/dC of map bif at (x, C).
inline double BuiltinMapDC(int bif, double x, double Pi) {
  switch (bif) {
    case 0:
      return 1;
    case 1:
      return x * (1 - x);
    case 2:
      return std::sin(x);
    case 3:
      return std::cos(x);
    default:
      return std::sin((Pi + Pi) * x);
  }
}

// A point where df/dx = 0 for every C != 0: 0 for x*x + C, 1/2 for C*x*(1-x), pi/2 for
// C*sin(x), 0 for C*cos(x); false for X + C*sin(2 pi X), whose critical points move with C.
inline bool BuiltinCriticalPoint(int bif, double Pi, double& x) {
  switch (bif) {
    case 0:
    case 3:
      x = 0;
      return true;
    case 1:
      x = 0.5;
      return true;
    case 2:
      x = Pi / 2;
      return true;
    default:
      return false;
  }
}

}  // namespace kx
