#include "analysis/two_parameter.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/controls.h"
#include "core/map_derivatives.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/simd.h"
#include "core/text_output.h"
#include "core/user_fn_dual.h"

namespace kx {

namespace {

constexpr int kLanes = kFnLanes;
constexpr int kPiece = kLongestMapPeriod;  // steps of one batched call: the history kept
constexpr int kBlock = kSlopeBlock;
constexpr int kStopCheck = 4096;           // steps between two looks at SweepStopping

FnSlotCode Traded(const FnSlotCode& f) {
  FnSlotCode t = f;
  for (int i = 0; i <= t.FnLastToken && i < kFnMaxTokens; ++i) {
    if (t.FnCode[i] == kA)
      t.FnCode[i] = kC;
    else if (t.FnCode[i] == kC)
      t.FnCode[i] = kA;
  }
  return t;
}

bool Reads(const FnSlotCode& f, std::uint8_t token) {
  for (int i = 0; i <= f.FnLastToken && i < kFnMaxTokens; ++i) {
    if (f.FnCode[i] == token) return true;
  }
  return false;
}

// ---- Periods ----

// Rows of kLanes iterates, row j the j-th step of a piece.
using Rows = double[kPiece + 1][kLanes];

// Where the lanes stand in the hidden steps. Every lane saves its iterate at the same steps
// (0, 2, 4, 8, ...), so the test of a step is one comparison a lane, in vector lanes.
struct HiddenState {
  std::int64_t h = 0, savedAt = 0, nextSave = 2;
  std::uint64_t saved[kLanes];
  std::int64_t active[kLanes];
};

// Steps k0 + 1 .. k0 + M in cur (row j step k0 + j; old holds the kPiece steps before): a lane
// whose iterate repeats the bits saved at most kPiece steps before is on a cycle of
// floating-point values, and its h-th iterate is read off the rows into x.
void FindCycles(HiddenState& H, const Rows& cur, const Rows& old, std::int64_t k0, int M,
                double* x) {
  for (int j = 1; j <= M; ++j) {
    const std::int64_t step = k0 + j, p = step - H.savedAt;
    std::int64_t hit[kLanes], any = 0;
    for (int l = 0; l < kLanes; ++l) {
      hit[l] = H.active[l] & -std::int64_t(std::bit_cast<std::uint64_t>(cur[j][l]) == H.saved[l]);
      any |= hit[l];
    }
    if (any && p <= kPiece) {
      const std::int64_t i = step - p + (H.h - step) % p - k0;  // -kPiece < i < M
      for (int l = 0; l < kLanes; ++l) {
        if (!hit[l]) continue;
        x[l] = i >= 0 ? cur[i][l] : old[kPiece + i][l];
        H.active[l] = 0;
      }
    }
    if (step == H.nextSave) {
      for (int l = 0; l < kLanes; ++l) H.saved[l] = std::bit_cast<std::uint64_t>(cur[j][l]);
      H.savedAt = step, H.nextSave = step * 2;
    }
  }
}

// The h-th iterates x of the lanes wanted in alive, by the traded map; a lane that leaves for
// infinity or fails is cleared in alive. A lane that falls on a cycle of floating-point values
// is not iterated further (FindCycles). False on STOP.
bool HiddenSteps(const TwoParameterSetup& s, const FnConsts& k, const double* a, double* x,
                 std::int64_t* alive) {
  static thread_local Rows buffers[2];
  Rows* cur = &buffers[0];
  Rows* old = &buffers[1];
  HiddenState H;
  H.h = s.lyapunov.hidden;
  for (int l = 0; l < kLanes; ++l) {
    (*cur)[0][l] = x[l];
    H.saved[l] = std::bit_cast<std::uint64_t>(x[l]);
    H.active[l] = alive[l] ? -1 : 0;
  }
  for (std::int64_t k0 = 0; k0 < H.h;) {
    const int M = int(std::min<std::int64_t>(kPiece, H.h - k0));
    std::int64_t want[kLanes], any = 0;
    for (int l = 0; l < kLanes; ++l) want[l] = H.active[l] & 1, any |= H.active[l];
    if (!any) break;
    IterateCode(s.tradedMap, k, a, M, &(*cur)[0][0], kLanes, want, nullptr);
    for (int l = 0; l < kLanes; ++l) {
      if (H.active[l] && !want[l]) alive[l] = 0, H.active[l] = 0;  // the orbit ended here
    }
    FindCycles(H, *cur, *old, k0, M, x);
    k0 += M;
    if (k0 == H.h) {
      for (int l = 0; l < kLanes; ++l) {
        if (H.active[l]) x[l] = (*cur)[M][l];
      }
    }
    std::swap(cur, old);
    for (int l = 0; l < kLanes; ++l) (*cur)[0][l] = (*old)[kPiece][l];
    if (SweepStopping()) return false;
  }
  return true;
}

// One step of the traded map at a lane's A, with f'(x): false when it fails or leaves.
struct LaneMap {
  const FnSlotCode& f;
  const FnConsts& k;
  double a;
  bool Step(double& x, double& slope) const {
    bool err = false;
    const Dual r = EvalCodeDual(f, k, {x, 1}, {a, 0}, err);
    if (err || !(std::fabs(r.v) <= kHuge) || !std::isfinite(r.d)) return false;
    x = r.v, slope = r.d;
    return true;
  }
};

// Newton's method for f^q(x) = x from x; false when it does not settle.
bool CycleNear(const LaneMap& f, int q, double& x) {
  for (int it = 0; it < 20; ++it) {
    double z = x, product = 1, slope = 0;
    for (int i = 0; i < q; ++i) {
      if (!f.Step(z, slope)) return false;
      product *= slope;
    }
    const double g = z - x, dg = product - 1;
    if (g == 0) return true;
    if (dg == 0 || !std::isfinite(dg)) return false;
    const double dx = g / dg;
    x -= dx;
    if (!std::isfinite(x)) return false;
    if (std::fabs(dx) <= 1e-13 * std::max(1.0, std::fabs(x))) return true;
  }
  return false;
}

// The least period d (a divisor of q) of the q-cycle through x, and the cycle's multiplier.
bool LeastPeriod(const LaneMap& f, int q, double x, int& d, double& multiplier) {
  double z[kPiece + 1], slope[kPiece];
  z[0] = x;
  for (int i = 0; i < q; ++i) {
    z[i + 1] = z[i];
    if (!f.Step(z[i + 1], slope[i])) return false;
  }
  const double tolerance = 1e-9 * std::max(1.0, std::fabs(x));
  for (d = 1; d < q; ++d) {
    if (q % d == 0 && std::fabs(z[d] - x) <= tolerance) break;
  }
  multiplier = 1;
  for (int i = 0; i < d; ++i) multiplier *= slope[i];
  return true;
}

// The attracting period of the orbit y[0..kPiece] (after the hidden steps).
int PeriodOf(const LaneMap& f, const double* y) {
  const double tolerance = 1e-3 * std::max(1.0, std::fabs(y[0]));
  for (int q = 1; q <= kPiece; ++q) {
    if (!(std::fabs(y[q] - y[0]) <= tolerance)) continue;
    bool steady = true;
    for (int j = 1; j + q <= kPiece && steady; ++j)
      steady = std::fabs(y[j + q] - y[j]) <= tolerance;
    if (!steady) continue;
    double x = y[0];
    if (y[q] != y[0] && !CycleNear(f, q, x)) continue;
    int d = q;
    double multiplier = 0;
    if (LeastPeriod(f, q, x, d, multiplier) && std::fabs(multiplier) <= 1) return d;
  }
  return kPeriodChaotic;
}

// The seeds of the lanes: z, or the critical-value function at the pixel.
void Seeds(const TwoParameterSetup& s, const FnConsts& k, const double* a, double* x,
           std::int64_t* alive) {
  std::fill(x, x + kLanes, s.lyapunov.z);
  if (!s.lyapunov.useCrit) return;
  bool err[kLanes];
  EvalCodeBatch(s.tradedCrit, k, a, a, kLanes, x, err, nullptr);
  for (int l = 0; l < kLanes; ++l) alive[l] &= std::int64_t(!err[l]);
}

// ---- Forced exponents ----

struct ForcedLanes {
  int n = 0;
  double x[kLanes], rA[kLanes], rB[kLanes], sum[kLanes];
  std::int64_t ok[kLanes];
  std::size_t letter = 0;  // the letter of the next step
  const double* Next(const std::string& sequence) {
    const double* r = sequence[letter] == 'A' ? rA : rB;
    letter = letter + 1 == sequence.size() ? 0 : letter + 1;
    return r;
  }
};

// h hidden steps, then d steps with their slopes, each step by step(slope or null). False on STOP.
template <class Step>
[[gnu::always_inline]] inline bool ForcedSteps(const LyapunovSetup& s, ForcedLanes& L, Step&& step,
                                               int stopEvery) {
  for (std::int64_t k = 0; k < s.hidden;) {
    const std::int64_t to = std::min(s.hidden, k + stopEvery);
    for (; k < to; ++k) step(nullptr);
    if (SweepStopping()) return false;
  }
  double slope[kBlock][kLanes] = {};
  for (std::int64_t k = 0; k < s.steps;) {
    const int block = int(std::min<std::int64_t>(kBlock, s.steps - k));
    for (int j = 0; j < block; ++j) step(slope[j]);
    AddSlopeLogs(slope, block, L.n, L.sum);
    k += block;
    if (k % stopEvery == 0 && SweepStopping()) return false;
  }
  return true;
}

template <int Map>
[[gnu::always_inline]] inline bool ForcedBuiltin(const TwoParameterSetup& s, ForcedLanes& L) {
  const double Pi = s.lyapunov.Pi;
  auto step = [&](double* slope) KX_INLINE {
    const double* r = L.Next(s.sequence);
    for (int i = 0; i < kLanes; ++i) {
      const double x = L.x[i], c = r[i];
      if (slope) slope[i] = BuiltinMapDx(Map, x, c, Pi);
      const double v = BuiltinMap(Map, x, c, Pi);
      L.ok[i] &=
          std::int64_t(!(v > kHuge)) & std::int64_t(!(v < -kHuge)) & std::int64_t(v - v == 0);
      L.x[i] = v;
    }
  };
  return ForcedSteps(s.lyapunov, L, step, kStopCheck);
}

bool ForcedUser(const TwoParameterSetup& s, ForcedLanes& L) {
  const LyapunovSetup& ls = s.lyapunov;
  double ones[kLanes], zeros[kLanes] = {}, v[kLanes], d[kLanes];
  bool err[kLanes];
  std::fill(ones, ones + kLanes, 1.0);
  auto step = [&](double* slope) {
    const double* r = L.Next(s.sequence);
    EvalCodeDualBatch(ls.map, ls.k, L.x, ones, r, zeros, L.n, v, d, err);
    for (int i = 0; i < L.n; ++i) {
      if (slope) slope[i] = d[i];
      L.ok[i] &= std::int64_t(!err[i] && !IsHuge(v[i]));
      L.x[i] = v[i];
    }
  };
  return ForcedSteps(ls, L, step, 256);
}

void ForcedColumn(const TwoParameterSetup& s, double C, const double* A, int n, double* lambda) {
  const LyapunovSetup& ls = s.lyapunov;
  ForcedLanes L;
  L.n = n;
  std::fill(L.rA, L.rA + kLanes, C);
  std::fill(L.rB, L.rB + kLanes, C);
  std::copy(A, A + n, L.rB);
  std::fill(L.sum, L.sum + kLanes, 0.0);
  std::fill(L.ok, L.ok + kLanes, 1);
  std::fill(L.x, L.x + kLanes, ls.z);
  if (ls.useCrit) {
    bool err[kLanes];
    EvalCodeBatch(ls.crit, ls.k, L.rA, L.rA, n, L.x, err, nullptr);
    for (int i = 0; i < n; ++i) L.ok[i] = std::int64_t(!err[i]);
  }
  bool done = false;
  if (ls.steps >= 1 && ls.bif == 5) {
    done = ForcedUser(s, L);
  } else if (ls.steps >= 1) {
    DispatchIsa([&](auto) KX_INLINE {
      DispatchMap(ls.bif, [&](auto map) KX_INLINE {
        constexpr int kMap = decltype(map)::value < 5 ? decltype(map)::value : 4;
        done = ForcedBuiltin<kMap>(s, L);
      });
    });
  }
  for (int i = 0; i < n; ++i) {
    lambda[i] =
        done && L.ok[i] ? L.sum[i] / double(ls.steps) : std::numeric_limits<double>::quiet_NaN();
  }
}

}  // namespace

TwoParameterSetup TwoParameterSetupOf(Model& m, const std::string& sequence) {
  TwoParameterSetup s;
  s.lyapunov = LyapunovSetupOf(m);
  s.tradedMap = Traded(s.lyapunov.map);
  s.tradedCrit = Traded(s.lyapunov.crit);
  s.sequence = sequence;
  return s;
}

std::optional<std::string> ParseSequence(const std::string& text, std::string& error) {
  std::string letters;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    if (c != 'A' && c != 'B' && c != 'a' && c != 'b') {
      error = "? The sequence may hold only the letters A and B";
      return std::nullopt;
    }
    letters += char(std::toupper(static_cast<unsigned char>(c)));
  }
  if (letters.size() > std::size_t(kLongestSequence)) {
    error = "? The sequence may hold at most " + std::to_string(kLongestSequence) + " letters";
    return std::nullopt;
  }
  return letters;
}

std::string TwoParameterMapProblem(const Model& m) {
  const FnSlotCode& f = m.fn.slot[1];
  if (m.map.BIF != 5 || !f.valid || !Reads(f, kA)) {
    return "? A picture over C and A needs a user function that reads A" + std::string(kCrLf) +
           "(choose Fn 5, for example X X * C + A X * +)";
  }
  if (HasSeries(f)) return "? TSEXP and TSROOT take their term count from A: not over A";
  return "";
}

void PeriodColumn(const TwoParameterSetup& s, double C, const double* A, int n, int* period) {
  FnConsts k = s.lyapunov.k;
  k.A = C;
  double a[kLanes], x[kLanes];
  std::int64_t alive[kLanes];
  for (int l = 0; l < kLanes; ++l) a[l] = A[std::min(l, n - 1)], alive[l] = l < n ? 1 : 0;
  Seeds(s, k, a, x, alive);
  if (!HiddenSteps(s, k, a, x, alive)) {
    std::fill(period, period + n, kPeriodEscaped);
    return;
  }
  static thread_local Rows y;
  for (int l = 0; l < kLanes; ++l) y[0][l] = x[l];
  IterateCode(s.tradedMap, k, a, kPiece, &y[0][0], kLanes, alive, nullptr);
  for (int l = 0; l < n; ++l) {
    if (!alive[l] || SweepStopping()) {  // after STOP the column is thrown away
      period[l] = kPeriodEscaped;
      continue;
    }
    double orbit[kPiece + 1];
    for (int j = 0; j <= kPiece; ++j) orbit[j] = y[j][l];
    period[l] = PeriodOf(LaneMap{s.tradedMap, k, a[l]}, orbit);
  }
}

void LyapunovMapColumn(const TwoParameterSetup& s, double C, const double* A, int n,
                       double* lambda) {
  if (!s.sequence.empty()) {
    ForcedColumn(s, C, A, n, lambda);
    return;
  }
  LyapunovSetup traded = s.lyapunov;
  traded.bif = 5;
  traded.map = s.tradedMap;
  traded.crit = s.tradedCrit;
  traded.k.A = C;
  LyapunovColumns(traded, A, n, lambda);
}

}  // namespace kx
