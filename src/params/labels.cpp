#include "params/labels.h"

#include <cmath>
#include <string>

#include "core/map_family.h"
#include "core/model.h"
#include "core/text_output.h"
#include "window/axes.h"

namespace kx {

namespace {

void Set(Model& m, int n, const std::string& caption, double v, int width, int places) {
  m.lblArray(n).text = caption + NumStr(v, std::uint8_t(width), std::uint8_t(places));
}

// A copy label takes the caption of the label it copies.
void Copy(Model& m, int copy, int of) {
  m.lblArray(copy).text = m.lblArray(of).text;
}

}  // namespace

void ShowFunctionLabels(Model& m) {
  m.lblArray(47).text = CurrentFnName(m);
  Set(m, 4, "N: ", m.p.N, 1, 0);
  Set(m, 3, "H: ", m.p.H, 8, 5);
  const double v[] = {m.p.A, m.p.B, m.p.C, m.p.D, m.p.E};
  const char* names[] = {"A: ", "B: ", "C: ", "D: ", "E: "};
  for (int i = 0; i < 5; ++i) Set(m, 30 + i, names[i], v[i], 15, 8);
  Set(m, 73, "E: ", m.p.E, 15, 8);
}

void ShowOrbitDiagramLabels(Model& m) {
  Set(m, 37, "d: ", m.p.d, 1, 0);
  Set(m, 36, "h: ", m.p.h, 1, 0);
  Set(m, 38, "z: ", m.p.z, 10, 5);
  Set(m, 35, "H: ", m.p.H, 8, 5);
}

void ShowWindowSizeLabels(Model& m) {
  Set(m, 21, "W: ", m.p.W, 1, 0);
  Set(m, 17, "%: ", m.p.Pct, 1, 0);
  Set(m, 19, "altP: ", m.p.altP, 4, 2);
  Set(m, 18, "F: ", m.p.F, 1, 0);
}

void ShowBifurcationLabels(Model& m) {
  Set(m, 8, "N: ", m.p.N, 1, 0);
  Copy(m, 70, 8);
  Set(m, 9, "T: ", m.p.T, 1, 0);
  Copy(m, 71, 9);
  Set(m, 10, "H: ", m.p.H, 8, 5);
  Set(m, 11, "V: ", m.p.V, 8, 5);
}

void ShowMJLabels(Model& m) {
  Set(m, 53, "M: ", m.p.M, 1, 0);
  Copy(m, 22, 53);
  Set(m, 54, "G: ", m.p.G, 1, 0);
  Copy(m, 72, 54);
  Set(m, 48, "j (ReC): ", m.p.j, 12, 7);
  Set(m, 49, "J (ImC): ", m.p.J, 12, 7);
  const bool near = std::fabs(m.plane.AnchorRe) <= 10;  // both labels follow the real part
  Set(m, 50, "a: ", m.plane.AnchorRe, near ? 15 : 1, near ? 12 : 0);
  Set(m, 51, "A: ", m.plane.AnchorIm, near ? 15 : 1, near ? 12 : 0);
  Set(m, 52, "C: ", m.plane.CycleLength, 1, 0);
}

void ShowAllLabels(Model& m) {
  ShowTickSpacing(m);
  ShowWindowRanges(m);
  ShowFunctionLabels(m);
  ShowOrbitDiagramLabels(m);
  ShowWindowSizeLabels(m);
  ShowBifurcationLabels(m);
  ShowMJLabels(m);
  m.lblArray(26).text = "S: " + NumStr(m.p.S, 12, 8);
  m.lblArray(59).text = "P: " + m.p.P;
}

}  // namespace kx
