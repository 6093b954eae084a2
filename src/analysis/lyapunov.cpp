/*
 * Computes Lyapunov exponents for up to kFnLanes values of C at once. StartLanes seeds each lane,
 * a burn-in of h steps runs without slopes, and then d steps record |f'(x)| in blocks of
 * kSlopeBlock. AddSlopeLogs folds each block into one running sum per lane. Built-in maps step
 * through a template inlined for each instruction set and map. The user's function uses the
 * batched evaluator for the burn-in and dual numbers for the slopes. Each lane carries an ok mask:
 * a lane that fails keeps stepping with the others, and its result becomes NaN at the end.
 */
#include "analysis/lyapunov.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/controls.h"
#include "core/map_derivatives.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/simd.h"
#include "core/user_fn_dual.h"

namespace kx {

namespace {

constexpr int kLanes = kFnLanes;
constexpr int kBlock = kSlopeBlock;
constexpr int kStopCheck = 4096;  // steps between two looks at SweepStopping

// Lane state of a block of columns.
struct Lanes {
  int n = 0;
  double x[kLanes], C[kLanes], sum[kLanes];
  // ok is all-or-nothing per lane and is only ever cleared by &=, so one failed step marks the
  // lane for good.
  std::int64_t ok[kLanes];
};

template <int Map>
[[gnu::always_inline]] inline void StepLanes(Lanes& L, double Pi, double* slope) {
  for (int i = 0; i < kLanes; ++i) {
    const double x = L.x[i], C = L.C[i];
    if (slope) slope[i] = std::fabs(BuiltinMapDx(Map, x, C, Pi));
    const double v = BuiltinMap(Map, x, C, Pi);
    // v - v == 0 is false for an infinity or NaN. Together with the two range tests, this clears
    // ok once the orbit leaves ±kHuge or stops being finite.
    L.ok[i] &= std::int64_t(!(v > kHuge)) & std::int64_t(!(v < -kHuge)) & std::int64_t(v - v == 0);
    L.x[i] = v;
  }
}

// The built-in map Map: h hidden steps, then d steps with their slopes. False on STOP.
template <int Map>
[[gnu::always_inline]] inline bool BuiltinLanes(const LyapunovSetup& s, Lanes& L) {
  for (std::int64_t k = 0; k < s.hidden;) {
    // The hidden steps run in slices of at most 4096, with a STOP check after each slice.
    const std::int64_t to = std::min(s.hidden, k + kStopCheck);
    for (; k < to; ++k) StepLanes<Map>(L, s.Pi, nullptr);
    if (SweepStopping()) return false;
  }
  double slope[kBlock][kLanes];
  for (std::int64_t k = 0; k < s.steps;) {
    // The last block may be short. For example, d = 40 steps in blocks of 16 gives blocks of 16,
    // 16 and 8.
    const int block = int(std::min<std::int64_t>(kBlock, s.steps - k));
    for (int j = 0; j < block; ++j) StepLanes<Map>(L, s.Pi, slope[j]);
    AddSlopeLogs(slope, block, L.n, L.sum);
    k += block;
    // Full 16-step blocks reach each multiple of 4096, so STOP is checked about that often.
    if (k % kStopCheck == 0 && SweepStopping()) return false;
  }
  return true;
}

// Built-in maps: one instance per instruction set and map, the map's step inlined.
bool BuiltinAny(const LyapunovSetup& s, Lanes& L) {
  bool done = false;
  DispatchIsa([&](auto) KX_INLINE {
    DispatchMap(s.bif, [&](auto map) KX_INLINE {
      // Map numbers of 5 or more are instantiated as map 4. This gives every DispatchMap case a
      // built-in to compile, and LyapunovColumns sends only bif other than 5 here.
      constexpr int kMap = decltype(map)::value < 5 ? decltype(map)::value : 4;
      done = BuiltinLanes<kMap>(s, L);
    });
  });
  return done;
}

// The user's function: the hidden steps by the batched evaluator, then dual numbers for the
// slopes. The iterates have the bits of the built-in steps for a function typed as a built-in
// map, and so has every slope.
bool UserLanes(const LyapunovSetup& s, Lanes& L) {
  // Lanes past n are marked not ok, so garbage in them never counts.
  for (int i = L.n; i < kLanes; ++i) L.ok[i] = 0;
  for (std::int64_t k = 0; k < s.hidden;) {
    const int piece = int(std::min<std::int64_t>(s.hidden - k, kStopCheck));
    IterateCode(s.map, s.k, L.C, piece, L.x, 0, L.ok, nullptr);
    k += piece;
    if (SweepStopping()) return false;
  }
  // slope starts zeroed. The lanes past n therefore stay at 0, and AddSlopeLogs does not add them
  // to any sum.
  double slope[kBlock][kLanes] = {}, ones[kLanes], zeros[kLanes] = {}, v[kLanes], d[kLanes];
  bool err[kLanes];
  std::fill(ones, ones + kLanes, 1.0);
  for (std::int64_t k = 0; k < s.steps;) {
    const int block = int(std::min<std::int64_t>(kBlock, s.steps - k));
    for (int j = 0; j < block; ++j) {
      // x is seeded with derivative 1 and C with derivative 0, so d[i] is f'(x) at the current
      // iterate.
      EvalCodeDualBatch(s.map, s.k, L.x, ones, L.C, zeros, L.n, v, d, err);
      for (int i = 0; i < L.n; ++i) {
        slope[j][i] = std::fabs(d[i]);
        L.ok[i] &= std::int64_t(!err[i] && !IsHuge(v[i]));
        L.x[i] = v[i];
      }
    }
    AddSlopeLogs(slope, block, L.n, L.sum);
    k += block;
    // 256 is a multiple of the block size 16, so full blocks hit it every 256 steps.
    if (k % 256 == 0 && SweepStopping()) return false;
  }
  return true;
}

}  // namespace

LyapunovSetup LyapunovSetupOf(Model& m) {
  LyapunovSetup s;
  s.bif = m.map.BIF;
  s.hidden = std::max(m.p.h, 0);
  s.steps = m.p.d;
  s.useCrit = m.ctl(Ctl::chkUseCritFn).value == 1;
  s.z = m.p.z;
  s.Pi = m.map.Pi;
  s.map = m.fn.slot[1];
  s.crit = m.fn.slot[3];
  s.k = FnConstsOf(m);
  return s;
}

void StartLanes(const LyapunovSetup& s, double* c, int n, double* x, double* sum,
                std::int64_t* ok) {
  std::fill(sum, sum + kLanes, 0.0);
  std::fill(ok, ok + kLanes, 1);
  std::fill(x, x + kLanes, s.z);
  if (s.useCrit) {
    bool err[kLanes];
    EvalCodeBatch(s.crit, s.k, c, c, n, x, err, nullptr);
    // A failed critical-value seed clears ok at the start, and that lane ends as NaN.
    for (int i = 0; i < n; ++i) ok[i] = std::int64_t(!err[i]);
  }
}

void LyapunovColumns(const LyapunovSetup& s, const double* C, int n, double* lambda) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Lanes L;
  L.n = n;
  std::fill(L.C, L.C + kLanes, 0.0);
  std::copy(C, C + n, L.C);
  StartLanes(s, L.C, n, L.x, L.sum, L.ok);
  // With d < 1, no stepping runs and every column becomes NaN.
  const bool done = s.steps >= 1 && (s.bif == 5 ? UserLanes(s, L) : BuiltinAny(s, L));
  for (int i = 0; i < n; ++i) {
    // Example: a sum of -69.3 over d = 100 steps gives λ = -0.693.
    lambda[i] = done && L.ok[i] ? L.sum[i] / double(s.steps) : nan;
  }
}

void AddSlopeLogs(const double (&slope)[kSlopeBlock][kFnLanes], int steps, int n, double* sum) {
  double prod[kFnLanes];
  std::fill(prod, prod + kFnLanes, 1.0);
  for (int s = 0; s < steps; ++s) {
    // All kFnLanes lanes are multiplied, but only the first n are added to their sums.
    for (int i = 0; i < kFnLanes; ++i) prod[i] = prod[i] * std::fabs(slope[s][i]);
  }
  for (int i = 0; i < n; ++i) {
    // A product that underflows, overflows or hits 0 falls back to one logarithm per step. For
    // example, 16 slopes of 1e-30 multiply to below the smallest double, while their logs still
    // sum to 16·ln(1e-30) ≈ -1105.3.
    if (std::isnormal(prod[i])) {
      sum[i] = sum[i] + std::log(prod[i]);
    } else {
      for (int s = 0; s < steps; ++s) sum[i] = sum[i] + std::log(std::fabs(slope[s][i]));
    }
  }
}

double LyapunovAt(const LyapunovSetup& s, double C) {
  double lambda = 0;
  // One lane of the batched routine gives the value of a single column.
  LyapunovColumns(s, &C, 1, &lambda);
  return lambda;
}

}  // namespace kx
