// Grid lines, axes and their labels; the tick-spacing guard and the spacing read-outs.
#pragma once

#include <cstdint>

namespace kx {

struct Model;
class Host;

// Grid lines at multiples of xTICK and yTICK strictly inside the window, the lines through 0
// thicker, labels when chkLabelAxes(0) is on. Draws in copy mode; leaves the pen width at DS.
void AxesAndGrid(Model& m, Host& host);
// Re-derives a spacing that gives more than MaxGridLines or fewer than half an interval,
// tells the user, and stores the spacings into the current zoom level.
void CheckTickSpacing(Model& m, Host& host);
void ShowTickSpacing(Model& m);   // the tick spacings and their count
void ShowWindowRanges(Model& m);  // x, X, y, Y

// The smallest multiple of tick strictly greater than edge.
double FirstGridLine(double edge, double tick);
// "Tidy Labels": the decimal places that show multiples of tick exactly, at most three
// significant digits of it and at most 12; 0 for a spacing that is not positive and finite.
std::uint8_t TidyPlaces(double tick);

void cmdPlotAxes_Click(Model& m, Host& host);
void cmdMoreTicks_Click(Model& m);
void cmdFewerTicks_Click(Model& m);
void cmdTryThisSpacing_Click(Model& m, Host& host);

}  // namespace kx
