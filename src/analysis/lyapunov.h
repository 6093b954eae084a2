// The Lyapunov exponent of the current map along C: after h hidden steps from the seed, the
// average of ln|f'(x_k)| over d steps. Columns run side by side in lanes on any thread, reading
// only what the setup holds, and a column's value does not depend on its neighbours.
#pragma once

#include <cstdint>

#include "core/user_fn.h"

namespace kx {

struct Model;

struct LyapunovSetup {
  int bif = 0;                         // 0..4 built in, 5 the user's function (slot 1)
  std::int64_t hidden = 0, steps = 0;  // h and d
  bool useCrit = false;                // seed from the critical-value function (slot 3)
  double z = 0, Pi = 0;
  FnSlotCode map, crit;
  FnConsts k;
};

// h, d, z, BIF, the slots and chkUseCritFn as they stand.
LyapunovSetup LyapunovSetupOf(Model& m);

// lambda[i] of the columns C[0..n), n <= kFnLanes: a finite value, -infinity when some f'(x_k)
// is exactly 0 (a superattracting orbit), or NaN when there is none: the orbit left the range
// (beyond 1e50), the map or its derivative failed (the user's function: a domain error, ABS at
// 0, ...), d < 1, or STOP came (SweepStopping) while it ran.
void LyapunovColumns(const LyapunovSetup& s, const double* C, int n, double* lambda);

// The start of n <= kFnLanes orbits whose parameter is c[i]: sum[i] = 0 and x[i] = z, or the
// critical-value function at c[i] when it is used; ok[i] is 0 where that failed, else 1. Lanes
// n.. are filled as lane 0 would be, so whole vectors may be stepped.
void StartLanes(const LyapunovSetup& s, double* c, int n, double* x, double* sum, std::int64_t* ok);

// One column.
double LyapunovAt(const LyapunovSetup& s, double C);

// Slopes multiplied together before one logarithm.
inline constexpr int kSlopeBlock = 16;

// Adds ln of the product of |slope[k][i]| over k < steps to sum[i], i < n: one logarithm for
// the block while the product is a normal number, else one per step (a slope of exactly 0 gives
// -infinity, the limit the product would reach anyway).
void AddSlopeLogs(const double (&slope)[kSlopeBlock][kFnLanes], int steps, int n, double* sum);

}  // namespace kx
