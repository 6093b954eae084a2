#include "analysis/two_parameter.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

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
constexpr int kStopCheck = 4096;  // steps between two looks at SweepStopping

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

// The lanes of a column at work. A lane follows one pixel at a time from its seed through the
// h hidden steps and kPiece more, kPiece steps a batched call, and takes the column's next
// pixel as soon as its own is done: no lane idles while the others run on. Row j of cur holds
// step base + j of the lane's orbit, old the kPiece steps before (where the orbit has them).
//
// A lane whose last row repeats the bits of a row q <= kPiece before it is on a q-cycle of
// floating-point values (q least when it is the nearest such row): the rest of its orbit is
// read off the rows, the same bits as every step run.
struct PeriodLanes {
  Rows rows[2];
  Rows* cur = &rows[0];
  Rows* old = &rows[1];
  double a[kLanes];
  int pixel[kLanes];  // -1: no pixel left for the lane
  std::int64_t base[kLanes];
  std::int64_t hunting[kLanes];                 // -1 while repeats are looked for
  std::int64_t cycleAt[kLanes], cycle[kLanes];  // the step t that ends a q-cycle, and q
  double Row(int l, std::int64_t step) const {
    const std::int64_t j = step - base[l];
    return j >= 0 ? (*cur)[j][l] : (*old)[kPiece + j][l];
  }
};

std::uint64_t Bits(double v) {
  return std::bit_cast<std::uint64_t>(v);
}

// The cycles the piece just run reached: for each hunting lane the nearest row before the last
// that repeats it.
void FindCycles(PeriodLanes& L, std::int64_t h) {
  std::int64_t nearest[kLanes];
  DispatchIsa([&](auto) KX_INLINE {
    for (int l = 0; l < kLanes; ++l) nearest[l] = 0;
    for (int q = kPiece; q >= 1; --q) {
      for (int l = 0; l < kLanes; ++l) {
        const bool same = Bits((*L.cur)[kPiece - q][l]) == Bits((*L.cur)[kPiece][l]);
        nearest[l] = same ? q : nearest[l];
      }
    }
  });
  for (int l = 0; l < kLanes; ++l) {
    if (!L.hunting[l]) continue;
    if (nearest[l]) L.cycleAt[l] = L.base[l] + kPiece, L.cycle[l] = nearest[l];
    if (nearest[l] || L.base[l] + kPiece >= h) L.hunting[l] = 0;
  }
}

// Whether lane l's steps after row 0 up to step h + kPiece all succeed, one by one: its last
// piece went beyond them and failed somewhere.
bool LastStepsHold(const TwoParameterSetup& s, const FnConsts& k, const PeriodLanes& L, int l) {
  double x = (*L.cur)[0][l], divisor = 0;
  for (std::int64_t t = L.base[l] + 1; t <= s.lyapunov.hidden + kPiece; ++t) {
    bool err = false;
    x = EvalCode(s.tradedMap, k, x, L.a[l], err, divisor);
    if (err || !(x <= kHuge && x >= -kHuge)) return false;
  }
  return true;
}

// One step of the traded map at a lane's A, with f'(x): false when it fails or leaves.
struct LaneMap {
  const DualFn& f;
  double a;
  bool Step(double& x, double& slope) const {
    bool err = false;
    const Dual r = f({x, 1}, {a, 0}, err);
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

// The orbit after the hidden steps, y[0..kPiece]: held whole (period 0), or as its first
// `period` values where it repeats them bit for bit.
struct Orbit {
  const double* values;
  int period = 0;
  double operator[](int i) const {
    return period == 0 || i < period ? values[i] : values[i % period];
  }
};

// The q in from..to whose iterate y[q] returns within tolerance of y[0], as bit q - 1: found
// without a branch each.
std::uint64_t Near(const Orbit& y, int from, int to, double tolerance) {
  std::uint64_t near = 0;
  if (y.period == 0) {  // the whole orbit: in vectors
    const double* v = y.values;
    DispatchIsa([&](auto) KX_INLINE {
      for (int q = from; q <= to; ++q)
        near |= std::uint64_t(std::fabs(v[q] - v[0]) <= tolerance) << (q - 1);
    });
    return near;
  }
  for (int q = from; q <= to; ++q)
    near |= std::uint64_t(std::fabs(y[q] - y[0]) <= tolerance) << (q - 1);
  return near;
}

// Whether y[j + q] stays within tolerance of y[j] for every j >= 1: always where q is a
// multiple of the period y repeats with, and else looked at for one period of j (the pairs
// repeat with it).
bool Steady(const Orbit& y, int q, double tolerance) {
  if (y.period != 0 && q % y.period == 0) return true;
  const int last = y.period != 0 ? std::min(kPiece - q, y.period) : kPiece - q;
  for (int j = 1; j <= last; ++j) {
    if (!(std::fabs(y[j + q] - y[j]) <= tolerance)) return false;
  }
  return true;
}

// The attracting period of the orbit y.
int PeriodOf(const LaneMap& f, const Orbit& y) {
  const double tolerance = 1e-3 * std::max(1.0, std::fabs(y[0]));
  // The q in order; those up to the period first, where it most often ends.
  for (int from = 1, to = y.period > 0 ? y.period : kPiece; from <= kPiece;
       from = to + 1, to = kPiece) {
    for (std::uint64_t near = Near(y, from, to, tolerance); near != 0; near &= near - 1) {
      const int q = std::countr_zero(near) + 1;
      if (!Steady(y, q, tolerance)) continue;
      double x = y[0];
      if (y[q] != y[0] && !CycleNear(f, q, x)) continue;
      int d = q;
      double multiplier = 0;
      if (LeastPeriod(f, q, x, d, multiplier) && std::fabs(multiplier) <= 1) return d;
    }
  }
  return kPeriodChaotic;
}

// The constants of the traded map in the column of C: A is C.
FnConsts ColumnConsts(const TwoParameterSetup& s, double C) {
  FnConsts k = s.lyapunov.k;
  k.A = C;
  return k;
}

// A column's pixels and what is known of them.
struct PeriodWork {
  const TwoParameterSetup& s;
  FnConsts k;  // A the column's C (the traded map)
  DualFn map;  // the traded map under k, for the period tests
  const double* A;
  int n;
  int* period;
  std::vector<double> seed;        // z, or the critical-value function at the pixel
  std::unique_ptr<bool[]> failed;  // the critical-value function failed: escaped
  int next = 0;
  PeriodWork(const TwoParameterSetup& s, double C, const double* A, int n, int* period)
      : s(s),
        k(ColumnConsts(s, C)),
        map(s.tradedMap, k),
        A(A),
        n(n),
        period(period),
        seed(n, s.lyapunov.z),
        failed(new bool[n]()) {
    if (s.lyapunov.useCrit)
      EvalCodeBatch(s.tradedCrit, k, A, A, n, seed.data(), failed.get(), nullptr);
  }
};

// Lane l takes the column's next pixel with a seed (none left: pixel -1).
void Take(PeriodLanes& L, int l, PeriodWork& w) {
  while (w.next < w.n && w.failed[w.next]) w.period[w.next++] = kPeriodEscaped;
  L.pixel[l] = w.next < w.n ? w.next++ : -1;
  if (L.pixel[l] < 0) return;
  const double x = w.seed[L.pixel[l]];
  L.a[l] = w.A[L.pixel[l]];
  (*L.cur)[0][l] = x;
  L.base[l] = 0;
  L.hunting[l] = w.s.lyapunov.hidden > 0 ? -1 : 0;
  L.cycleAt[l] = -1;
}

// After a piece: true, with the pixel's period written, when lane l's pixel is done. failed:
// a step of the piece failed.
bool Settle(PeriodLanes& L, int l, PeriodWork& w, bool failed) {
  const std::int64_t h = w.s.lyapunov.hidden;
  int& period = w.period[L.pixel[l]];
  if (failed && (L.base[l] < h || !LastStepsHold(w.s, w.k, L, l))) {
    period = kPeriodEscaped;
    return true;
  }
  const std::int64_t t = L.cycleAt[l], q = L.cycle[l];
  if (t < 0 && L.base[l] < h) return false;
  // Steps h .. h + kPiece: step u after t has the value of step t - q + (u - t) mod q, and
  // once the cycle holds from h on, y repeats its first q values: only those are taken.
  double y[kPiece + 1];
  std::int64_t r = t < 0 ? 0 : (std::max(h, t + 1) - t) % q;
  const int looked = t >= 0 && h >= t - q ? int(q) : kPiece + 1;
  for (int i = 0; i < looked; ++i) {
    std::int64_t u = h + i;
    if (t >= 0 && u > t) u = t - q + r, r = r + 1 == q ? 0 : r + 1;
    y[i] = L.Row(l, u);
  }
  period = PeriodOf(LaneMap{w.map, L.a[l]}, Orbit{y, looked <= kPiece ? looked : 0});
  return true;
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
  StartLanes(ls, L.rA, n, L.x, L.sum, L.ok);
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
  PeriodWork w(s, C, A, n, period);
  static thread_local PeriodLanes L;
  for (int l = 0; l < kLanes; ++l) L.a[l] = 0, (*L.cur)[0][l] = 0, Take(L, l, w);
  for (;;) {
    std::int64_t want[kLanes], any = 0;
    for (int l = 0; l < kLanes; ++l) want[l] = L.pixel[l] >= 0, any |= want[l];
    if (!any) return;
    IterateCode(s.tradedMap, w.k, L.a, kPiece, &(*L.cur)[0][0], kLanes, want, nullptr);
    if (SweepStopping()) {  // the column is thrown away
      std::fill(period, period + n, kPeriodEscaped);
      return;
    }
    for (int l = 0; l < kLanes; ++l) L.hunting[l] &= -want[l];  // a failed orbit has no cycle
    FindCycles(L, s.lyapunov.hidden);
    bool done[kLanes];
    for (int l = 0; l < kLanes; ++l) done[l] = L.pixel[l] >= 0 && Settle(L, l, w, !want[l]);
    std::swap(L.cur, L.old);
    for (int l = 0; l < kLanes; ++l) {
      (*L.cur)[0][l] = (*L.old)[kPiece][l];
      L.base[l] += kPiece;
      if (done[l]) Take(L, l, w);
    }
  }
}

int PeriodOfOrbit(const TwoParameterSetup& s, double C, double A, const double* orbit) {
  const FnConsts k = ColumnConsts(s, C);
  return PeriodOf(LaneMap{DualFn(s.tradedMap, k), A}, Orbit{orbit});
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
