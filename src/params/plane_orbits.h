// Orbits in the complex plane over a finished Mandelbrot or Julia picture: the right-button drag
// and the Alt+arrow keys of the plane pages come here.
#pragma once

namespace kx {

struct Model;
class Host;

// The orbit of the plane point (a, b): the Julia orbit when the Julia set is chosen, the
// Mandelbrot orbit otherwise. Not built yet: it says so through MissingFeature.
void ShowPlaneOrbit(Model& m, Host& host, double a, double b);
// The keyboard form: the orbit of the precision cursor over the saved picture. Not built yet:
// it says so through MissingFeature.
void PlaneOrbitAtCursor(Model& m, Host& host);

}  // namespace kx
