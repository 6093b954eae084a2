// The diagram colours (0xRRGGBB).
#pragma once

#include "core/params.h"

namespace kx {

struct DiagramColors {
  Rgb LM1Color = RGB(0, 0, 255);         // slope below -1
  Rgb M1to0Color = RGB(128, 128, 255);   // slope from -1 up to 0
  Rgb ZeroToP1Color = RGB(255, 255, 0);  // slope from 0 up to +1
  Rgb GP1Color = RGB(255, 0, 0);         // slope +1 or more
  Rgb ODColor = RGB(255, 0, 0);          // orbit-diagram dots
  int greyA = 130;                       // the grey swatch of the four slope rows, 10..250
  int greyB = 180;                       // the grey swatch of the orbit-diagram row
};

// The dot size of the period labels, 1..25.
struct PeriodLabelStyle {
  std::uint8_t PerLblDotSize = 6;
};

}  // namespace kx
