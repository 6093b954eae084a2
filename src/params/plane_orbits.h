// Orbits in the complex plane over a finished Mandelbrot or Julia picture (the right-button
// drag and the Alt+arrow keys of the plane pages), and the page buttons of single points.
#pragma once

namespace kx {

struct Model;
class Host;

// The orbit of the plane point (a, b): the Julia orbit when the Julia set is chosen, the
// Mandelbrot orbit otherwise.
void ShowPlaneOrbit(Model& m, Host& host, double a, double b);
// The keyboard form: the orbit of the precision cursor over the picture saved at the first
// press since Alt went down.
void PlaneOrbitAtCursor(Model& m, Host& host);

// "Find A": the anchor search, then the page-8 labels.
void cmdFindAnchorPoint_Click(Model& m, Host& host);
// "(ShowCP)": the critical point and C as dots.
void cmdShowCP_Click(Model& m, Host& host);
// "SW": the Mandelbrot window, or for Julia sets the next of the squares 2, 1.25, 1.5 about 0.
void cmdSW_Click(Model& m, Host& host);
// "Get C = j + i J": C of the Julia set from the precision cursor.
void cmdGetC_Click(Model& m);

}  // namespace kx
