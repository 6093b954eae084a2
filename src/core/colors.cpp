#include "core/colors.h"

namespace kx {

Rgb PeriodColor(int p) {
  static constexpr Rgb kByPeriod[] = {RGB(255, 255, 0), RGB(255, 150, 0), RGB(0, 150, 255),
                                      RGB(255, 0, 0),   RGB(50, 200, 50), RGB(0, 90, 170),
                                      RGB(30, 170, 20), RGB(150, 0, 0),   RGB(0, 90, 100)};
  if (p >= 1 && p <= 9) return kByPeriod[p - 1];
  return p == 16 ? RGB(100, 0, 0) : RGB(100, 75, 50);
}

Rgb GraphDotColor(int scheme, int N, Rgb odColor) {
  switch (scheme) {
    case 1:
      return odColor;
    case 2:
      return PeriodColor(N);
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
