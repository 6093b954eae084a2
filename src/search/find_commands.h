// The "Find Good Stuff" page: the searches behind cmdFind, the P-curve slope, the Q-curve
// derivative table, the reference lines for C and S, and the "???" curves.
#pragma once

namespace kx {

struct Model;
class Host;

// 0 bifurcation value, 1 average slope of a P-curve, 2 and 3 explain where the slopes of
// Q-curves and of f^N are reported, 4 periodic point on the box's left edge. Focus back to the
// picture afterwards.
void cmdFind_Click(Model& m, Host& host, int index);
// The periodic points on the left and right edges of the box and the chord slope between them;
// a message when either search fails.
void FindPCurveSlope(Model& m, Host& host);
// Q_k, its difference quotient and its exact derivative in C for k = 1..16 at C = -1, into the
// debug text box (replacing what was there).
void GetQInfo(Model& m);
void cmdGetQInfo_Click(Model& m);
// arcsin x for |x| < 1, as atan(x / sqrt(1 - x * x)); 0 when 1 - x * x <= 0.
double ArcSine(double x);
// A yellow line through C (vertical) or S (horizontal) when it lies inside the window.
void cmdShowC_Click(Model& m, Host& host);
void cmdShowS_Click(Model& m, Host& host);
// "???": five curves of arcsines drawn in canvas coordinates.
void cmdSpecial_Click(Model& m, Host& host);

}  // namespace kx
