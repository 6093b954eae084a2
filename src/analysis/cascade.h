// The period-doubling cascade: the superstable parameters c_n where the critical point has
// period P0 * 2^n, each found by Newton's method in C (dual numbers give d/dC) from the
// extrapolation of the ones before, and the ratios delta_n of their spacings.
#pragma once

#include <string>
#include <vector>

#include "core/user_fn.h"

namespace kx {

struct Model;
class Host;

struct CascadeSetup {
  int bif = 0;  // 0..4 built in, 5 the user's function (slot 1, critical point from slot 3)
  double Pi = 0;
  FnSlotCode map, crit;
  FnConsts k;
};
CascadeSetup CascadeSetupOf(const Model& m);

// g(C) = f_C^P(crit(C)) - crit(C) and dg/dC. False when the orbit fails (beyond 1e50, a
// domain error), the map has no known critical point (X + C sin(2 pi X)), or STOP came.
bool CriticalReturn(const CascadeSetup& s, double C, long P, double& g, double& dg);

struct CascadeRow {
  int n = 0;
  long period = 0;
  double c = 0;
  double delta = 0;  // (c_{n-1} - c_{n-2}) / (c_n - c_{n-1}); NaN for n < 2
};

struct CascadeResult {
  std::vector<CascadeRow> rows;
  std::string end;  // why the cascade ended
};

// The cascade from period P0 (1 or 3), c_0 found by Newton from C0. Ends when consecutive
// c_n come closer than 64 units in the last place (the spacing of doubles leaves nothing to
// resolve), when Newton fails, or when the period would pass 2^24.
CascadeResult FindCascade(const CascadeSetup& s, double C0, long P0);

// "Cascade": the table in the statistics box, ticks at the c_n on the picture, the table kept
// for export. Runs under the stop window.
void cmdCascade_Click(Model& m, Host& host);

}  // namespace kx
