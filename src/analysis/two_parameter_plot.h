// The two-parameter pictures across the window, C across and A upwards: "Periods C×A" colours
// each pixel by its attracting period, "λ C×A" by its Lyapunov exponent, forced by the letters
// of txtLyapunovSequence when it holds any (then r_A across and r_B upwards). Each pixel of the
// canvas is one lane of the plot engine's pixel grid. Unless stopped, the statistics box gets
// a summary and the values are kept for export (C,A,period or C,A,lambda).
#pragma once

#include "core/colors.h"

namespace kx {

struct Model;
class Host;

inline constexpr Rgb kChaoticGrey = RGB(160, 160, 160);
inline constexpr Rgb kEscapedBlack = RGB(0, 0, 0);
// Pictures with more pixels than this draw but keep no values for export.
inline constexpr long kMostExportPixels = 1L << 22;

// A period's colour: PeriodColor for 1..64, grey for chaotic or longer, black for escaped.
Rgb PeriodPixelColor(int period);
// Blue for lambda < 0 and red for lambda > 0, paler towards 0 (white), full at +-infinity;
// black where there is no value (NaN).
Rgb LyapunovPixelColor(double lambda);

void PlotPeriodMap(Model& m, Host& host);
void PlotLyapunovMap(Model& m, Host& host);
void cmdPlotPeriodMap_Click(Model& m, Host& host);
void cmdPlotLyapunovMap_Click(Model& m, Host& host);

}  // namespace kx
