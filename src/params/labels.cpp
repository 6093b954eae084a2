/*
 * Fills the parameter status labels from the model. Each refresher writes one group of labels
 * through Set, which puts a caption before NumStr's formatting of the value. Copy then mirrors a
 * label that is already set into its twin. ShowAllLabels runs every group plus the window ranges
 * and tick spacing, so it suits a moment when many parameters change at once.
 */
#include "params/labels.h"

#include <cmath>
#include <string>

#include "core/map_family.h"
#include "core/model.h"
#include "core/text_output.h"
#include "window/axes.h"

namespace kx {

namespace {

// width and places reach NumStr narrowed to bytes; every call in this file passes 15 or less.
void Set(Model& m, Lbl n, const std::string& caption, double v, int width, int places) {
  m.lblArray(n).text = caption + NumStr(v, std::uint8_t(width), std::uint8_t(places));
}

// A copy label takes the caption of the label it copies.
void Copy(Model& m, Lbl copy, Lbl of) {
  m.lblArray(copy).text = m.lblArray(of).text;
}

}  // namespace

void ShowFunctionLabels(Model& m) {
  m.lblArray(Lbl::FunctionName).text = CurrentFnName(m);
  Set(m, Lbl::FnN, "N: ", m.p.N, 1, 0);
  Set(m, Lbl::FnH, "H: ", m.p.H, 8, 5);
  Set(m, Lbl::A, "A: ", m.p.A, 15, 8);
  Set(m, Lbl::B, "B: ", m.p.B, 15, 8);
  Set(m, Lbl::C, "C: ", m.p.C, 15, 8);
  Set(m, Lbl::D, "D: ", m.p.D, 15, 8);
  Set(m, Lbl::E, "E: ", m.p.E, 15, 8);
  Set(m, Lbl::ECopy, "E: ", m.p.E, 15, 8);
}

void ShowOrbitDiagramLabels(Model& m) {
  Set(m, Lbl::d, "d: ", m.p.d, 1, 0);
  Set(m, Lbl::h, "h: ", m.p.h, 1, 0);
  Set(m, Lbl::z, "z: ", m.p.z, 10, 5);
  Set(m, Lbl::OdH, "H: ", m.p.H, 8, 5);
}

void ShowWindowSizeLabels(Model& m) {
  Set(m, Lbl::W, "W: ", m.p.W, 1, 0);
  Set(m, Lbl::Pct, "%: ", m.p.Pct, 1, 0);
  Set(m, Lbl::altP, "altP: ", m.p.altP, 4, 2);
  Set(m, Lbl::F, "F: ", m.p.F, 1, 0);
}

void ShowBifurcationLabels(Model& m) {
  Set(m, Lbl::BifN, "N: ", m.p.N, 1, 0);
  // Copy takes the label's text, not the value, so it must follow the Set of the label it copies
  // or it would show the old caption.
  Copy(m, Lbl::BifNCopy, Lbl::BifN);
  Set(m, Lbl::BifT, "T: ", m.p.T, 1, 0);
  Copy(m, Lbl::BifTCopy, Lbl::BifT);
  Set(m, Lbl::BifH, "H: ", m.p.H, 8, 5);
  Set(m, Lbl::BifV, "V: ", m.p.V, 8, 5);
}

void ShowMJLabels(Model& m) {
  Set(m, Lbl::M, "M: ", m.p.M, 1, 0);
  Copy(m, Lbl::MCopy, Lbl::M);
  Set(m, Lbl::G, "G: ", m.p.G, 1, 0);
  Copy(m, Lbl::GCopy, Lbl::G);
  Set(m, Lbl::j, "j (ReC): ", m.p.j, 12, 7);
  Set(m, Lbl::J, "J (ImC): ", m.p.J, 12, 7);
  const bool near = std::fabs(m.plane.AnchorRe) <= 10;  // both labels follow the real part
  // For example, AnchorRe = 3.5 gives width 15 and 12 places to both parts, while AnchorRe = -250
  // gives width 1 and no places even when AnchorIm is small.
  Set(m, Lbl::AnchorRe, "a: ", m.plane.AnchorRe, near ? 15 : 1, near ? 12 : 0);
  Set(m, Lbl::AnchorIm, "A: ", m.plane.AnchorIm, near ? 15 : 1, near ? 12 : 0);
  Set(m, Lbl::CycleLength, "C: ", m.plane.CycleLength, 1, 0);
}

void ShowSeedLabels(Model& m) {
  m.lblArray(Lbl::S).text = "S: " + NumStr(m.p.S, 12, 8);
  m.ctl(Ctl::optOrbitOption, 1).text = "at S = " + ShortNum(m.p.S);  // the starting value
}

void ShowAllLabels(Model& m) {
  ShowTickSpacing(m);
  ShowWindowRanges(m);
  ShowFunctionLabels(m);
  ShowOrbitDiagramLabels(m);
  ShowWindowSizeLabels(m);
  ShowBifurcationLabels(m);
  ShowMJLabels(m);
  ShowSeedLabels(m);
  // P is joined as text, without NumStr's width and places.
  m.lblArray(Lbl::P).text = "P: " + m.p.P;
}

}  // namespace kx
