/*
 * Steps N within 1..128 or T within 0..16 by one per click, ignoring the index, then refreshes the
 * bifurcation and function labels even when the value stayed at its bound.
 */
#include "params/parameter_buttons.h"

#include "core/model.h"
#include "params/labels.h"

namespace kx {

namespace {

void Refreshed(Model& m) {
  ShowBifurcationLabels(m);
  ShowFunctionLabels(m);
}

}  // namespace

void cmdIncreaseN_Click(Model& m, int) {
  if (m.p.N < 128) ++m.p.N;
  Refreshed(m);
}

void cmdDecreaseN_Click(Model& m, int) {
  if (m.p.N > 1) --m.p.N;
  Refreshed(m);
}

void cmdIncreaseT_Click(Model& m, int) {
  if (m.p.T < 16) ++m.p.T;
  Refreshed(m);
}

void cmdDecreaseT_Click(Model& m, int) {
  if (m.p.T > 0) --m.p.T;
  Refreshed(m);
}

}  // namespace kx
