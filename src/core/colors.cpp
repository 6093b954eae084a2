#include "core/colors.h"

namespace kx {

Rgb GraphDotColor(int scheme, int N, Rgb odColor) {
  // Scheme 2: the colour of N = 1..9, then N = 16; any other N the last entry.
  static constexpr Rgb kByN[] = {RGB(255, 255, 0), RGB(255, 150, 0), RGB(0, 150, 255),
                                 RGB(255, 0, 0),   RGB(50, 200, 50), RGB(0, 90, 170),
                                 RGB(30, 170, 20), RGB(150, 0, 0),   RGB(0, 90, 100)};
  switch (scheme) {
    case 1:
      return odColor;
    case 2:
      if (N >= 1 && N <= 9) return kByN[N - 1];
      return N == 16 ? RGB(100, 0, 0) : RGB(100, 75, 50);
    case 3:
      return RGB(255, 0, 0);
    default:
      return RGB(0, 0, 0);
  }
}

Rgb DiagonalColor(int choice, Rgb odColor) {
  switch (choice) {
    case 0:
      return RGB(0, 0, 255);
    case 1:
      return RGB(100, 100, 100);
    case 3:
      return odColor;
    default:
      return RGB(0, 0, 0);
  }
}

}  // namespace kx
