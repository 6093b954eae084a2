// Single points and orbits in the complex plane: the orbits drawn over a Mandelbrot or Julia
// picture, the anchor point of an attracting cycle, and the critical point of z^2+C/z^2.
#pragma once

#include "core/colors.h"

namespace kx {

struct Model;
class Host;

// The colour of orbit step n: yellow at 0, through orange and red to magenta from 61 on.
Rgb OrbitStepColor(int n);

// Polylines from a white dot at the start, one segment a step, on the main picture.
// Julia: the orbit of z0 = a + ib under C = j + iJ, in the JOrbitColor colour (0: by step).
void PlotJuliaOrbit(Model& m, Host& host, double a, double b);
// Mandelbrot: the orbit of the seed for C = a + ib, coloured by step. For z^2+C/z^2 the
// segments go to the points divided by 5, the start at full scale.
void PlotMandelbrotOrbit(Model& m, Host& host, double a, double b);

// Searches the attracting cycle of z^2 + C, C = j + iJ, from 0: a million steps to settle, then
// up to 25 for the orbit to come back. Reports the outcome in a message box; on success the
// anchor (AnchorRe, AnchorIm) is the settled point and CycleLength the steps back to it. When
// the orbit neither escaped nor came back, the user may search another round (at most 100).
void FindAnchorPoint(Model& m, Host& host);

// CritPointX/Y: the fourth root of C = j + iJ that seeds the Mandelbrot orbits of z^2+C/z^2.
void ComputeCritPoint(Model& m);
// A blue dot at the critical point and a red one at C, in the dot size of the window.
void ShowCritPoint(Model& m, Host& host);

}  // namespace kx
