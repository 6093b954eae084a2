// The orbit diagram: for every column C of the window or the box, h hidden and d drawn
// iterates of one seed; backward orbits of x*x + C by a sign sequence, density pictures, and
// the Q-curve slope when d = 1.
#pragma once

#include <string>

#include "core/params.h"

namespace kx {

struct Model;
class Host;

// Columns are computed in parallel blocks and drawn in order, so the picture, the density
// read-back and the statistics are those of a serial run.
void PlotOrbitDiagram(Model& m, Host& host, bool box);
void cmdPlotODFull_Click(Model& m, Host& host);
void cmdPlotODBox_Click(Model& m, Host& host);

// The visible piece of y = x in the small window: false when there is none.
bool FindSmallDiagonal(const Model& m, double& s, double& e);
// The small window during a plot: the graphs of f^T and f^(T+N) at the current C.
void AnimateSmallGraph(Model& m, Host& host);

// A density hit: blue a tenth of the way from the pixel's blue to 255 (halves to even).
Rgb DensityColor(Rgb under);

// One backward step of x*x + C by the sign sequence at 1-based position k: +sqrt(x - C) for
// "p", -sqrt(x - C) otherwise; false when x - C < 0.
bool BackwardStep(double& x, double C, const std::string& signs, int k);

}  // namespace kx
