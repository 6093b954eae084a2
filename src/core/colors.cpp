/*
 * Maps the numbers chosen in the interface to colours: fixed colours for periods, graph dots and
 * diagonals, and 512-entry palettes built from linear ramps. Ramp writes one channel of a span and
 * leaves the other two, so Spectrumish builds its bands by layering red, green and blue ramps over
 * a zeroed palette.
 */
#include "core/colors.h"

#include <cmath>

namespace kx {

Rgb PeriodColor(int p) {
  static constexpr Rgb kByPeriod[] = {RGB(255, 255, 0), RGB(255, 150, 0), RGB(0, 150, 255),
                                      RGB(255, 0, 0),   RGB(50, 200, 50), RGB(0, 90, 170),
                                      RGB(30, 170, 20), RGB(150, 0, 0),   RGB(0, 90, 100)};
  // Periods 1..9 index the table from 0. Period 16 gets dark red, and any other value, zero and
  // negatives included, gets the brown.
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

void Ramp(Palette& p, int channel, int i0, int i1, int c0, int c1) {
  // Channel 1 is the top byte of 0xRRGGBB, 2 the middle byte and 3 the low byte.
  const int shift = channel == 1 ? 16 : channel == 2 ? 8 : 0;
  // An out-of-range channel or index, or an empty or reversed span, leaves the palette untouched.
  if (channel < 1 || channel > 3 || i0 < 0 || i1 >= kPaletteSize || i1 <= i0) return;
  for (int i = i0; i <= i1; ++i) {
    const double product = double(i - i0) * double(c1 - c0);
    // The product is computed in double so it cannot overflow int, and floor rounds down on
    // falling ramps. With i0 0, i1 85, c0 255 and c1 0, entry 43 gets floor(-129) + 255 = 126.
    const int value = int(std::floor(product / double(i1 - i0))) + c0;
    // Clears the channel's byte, then puts the value's low byte into it.
    p[i] = (p[i] & ~(Rgb(0xFF) << shift)) | (Rgb(value & 0xFF) << shift);
  }
}

namespace {

// Black, then red rising over the first half and a second channel over the other half.
Palette RedThen(int secondShift) {
  Palette p{};
  for (int i = 0; i < 256; ++i) p[i] = RGB(i, 0, 0);
  // Entry 300 is red 255 plus 44 in the second channel: green when the shift is 8, blue when it is
  // 0.
  for (int i = 256; i < kPaletteSize; ++i) p[i] = RGB(255, 0, 0) | Rgb(i - 256) << secondShift;
  return p;
}

Palette Spectrumish() {
  Palette p{};
  Ramp(p, 1, 342, 426, 0, 255);
  Ramp(p, 1, 427, 511, 255, 255);
  Ramp(p, 1, 0, 85, 255, 255);
  Ramp(p, 1, 86, 170, 255, 0);
  Ramp(p, 2, 0, 85, 0, 255);
  Ramp(p, 2, 86, 255, 255, 255);
  Ramp(p, 2, 256, 341, 255, 0);
  Ramp(p, 3, 171, 255, 0, 255);
  Ramp(p, 3, 256, 341, 255, 255);
  Ramp(p, 3, 342, 511, 255, 0);
  return p;
}

}  // namespace

Palette EscapePalette(int scheme) {
  switch (scheme) {
    case 0:
      return RedThen(8);
    case 1:
      return Spectrumish();
    case 2: {
      Palette p{};
      // Reversed grey: k = 0 makes entry 511 black, and k = 511 makes entry 0 grey 255.
      for (int k = 0; k < kPaletteSize; ++k) p[511 - k] = RGB(k / 2, k / 2, k / 2);
      return p;
    }
    default:
      return Palette{};
  }
}

Palette TrappedPalette(int scheme) {
  switch (scheme) {
    case 0:
      return RedThen(0);
    case 1:
      return Spectrumish();
    default:
      return Palette{};
  }
}

}  // namespace kx
