#include "diagrams/orbit_columns.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/map_family.h"
#include "core/plot_engine.h"
#include "core/simd.h"
#include "diagrams/orbit_diagram.h"

namespace kx {

namespace {

constexpr int kLanes = kSweepLanes;  // columns whose orbits run side by side
constexpr int kBurst = 32;           // steps of a burst: STOP is looked at between bursts
constexpr int kStopCheck = 4096;     // hidden steps between two looks at SweepStopping

// The next iterate of every lane of the maps that are not evaluated inline; err[i] set where
// the step failed.
void NextOutOfLine(const OrbitSetup& s, const double* x, const double* C, int n, std::int64_t step,
                   double* next, bool* err) {
  if (s.bif == 5) {
    EvalCodeBatch(s.map, s.k, x, C, n, next, err, nullptr);
    return;
  }
  for (int i = 0; i < n; ++i) {  // backward
    next[i] = x[i];
    err[i] = !BackwardStep(next[i], C[i], s.signs, int(step));  // step <= the signs' count
  }
}

// Lane state of a block of columns while it runs, and where its rows go.
struct Lanes {
  int n = 0;
  bool stopped = false;  // SweepStopping() ended the piece
  double x[kLanes], C[kLanes], last[kLanes];
  std::int64_t ok[kLanes], ran[kLanes];
  std::int32_t* row = nullptr;                   // the rows of the piece (OrbitRows)
  std::int32_t lowest[kLanes], highest[kLanes];  // the rows drawn lie within them
  double* value = nullptr;
  std::int64_t firstDrawn = 0;  // the step of the piece's first row
};

// The rows of drawn step `step` of every lane: the pixel row of the iterate's canvas height as
// the canvas places it (through single precision, to the nearest pixel), kNoRow where the
// lane's orbit ended, the height is not within the picture's or the pixel lies above row 0.
// A plain store for every lane, no count carried from lane to lane; with keepValues the
// iterates too, NaN where the height is not within the picture's.
template <int N>
[[gnu::always_inline]] inline void KeepRows(const OrbitSetup& s, Lanes& L,
                                            const std::int64_t* alive, std::int64_t step) {
  const int n = N ? N : L.n;
  const std::size_t at = std::size_t(step - L.firstDrawn) * std::size_t(n);
  std::int32_t* row = L.row + at;
  constexpr float kFarRow = 1e9f;  // far below any canvas, still a 32-bit row
  for (int i = 0; i < n; ++i) {
    const double h = (L.x[i] - s.Y) * s.yscale;
    const float g = float(h) + 0.5f;
    const bool on = alive[i] & std::int64_t(std::fabs(h) < s.height) & std::int64_t(g >= 0.0f) &
                    std::int64_t(g < kFarRow);
    const std::int32_t r = std::int32_t(on ? g : float(kNoRow));
    row[i] = r;
    L.lowest[i] = std::min(L.lowest[i], on ? r : INT32_MAX);
    L.highest[i] = std::max(L.highest[i], r);
  }
  if (!s.keepValues) return;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int i = 0; i < n; ++i) {
    const double h = (L.x[i] - s.Y) * s.yscale;
    L.value[at + i] = alive[i] & std::int64_t(std::fabs(h) < s.height) ? L.x[i] : nan;
  }
}

// Steps from..to-1 of every lane in lockstep, exactly as the serial loop takes them: while the
// iterate is not huge and the map did not fail, an iterate past the hidden ones is a row, the
// iterate is remembered as the last one and the step is taken. A lane whose orbit ended stops
// changing. Returns the step reached (below to when every orbit ended or STOP came).
// N: the number of lanes when known at compile time (a whole block), else 0.
template <int Map, int N>
[[gnu::always_inline]] inline std::int64_t CheckedLanes(const OrbitSetup& s, Lanes& L,
                                                        std::int64_t from, std::int64_t to) {
  const int n = N ? N : L.n;
  std::int64_t alive[kLanes];
  double next[kLanes];
  bool err[kLanes];
  // A user function may be slow: every burst looks at STOP; the built-in maps every 16.
  constexpr int kBurstsPerCheck = Map <= 4 ? kStopCheck / (kBurst * 8) : 1;
  int bursts = 0;
  std::int64_t step = from;
  while (step < to) {
    if (++bursts % kBurstsPerCheck == 0 && SweepStopping()) {
      L.stopped = true;
      return step;
    }
    const std::int64_t end = std::min<std::int64_t>(to, step + kBurst);
    for (; step < end; ++step) {
      std::int64_t anyAlive = 0;
      for (int i = 0; i < n; ++i) {
        alive[i] = L.ok[i] & std::int64_t(!(L.x[i] > kHuge) & !(L.x[i] < -kHuge));
        anyAlive |= alive[i];
      }
      if (!anyAlive) return step;
      if (step > s.hidden) KeepRows<N>(s, L, alive, step);
      for (int i = 0; i < n; ++i) L.last[i] = alive[i] ? L.x[i] : L.last[i];
      if (step == 0) {
        for (int i = 0; i < n; ++i) L.ran[i] = alive[i];
      }
      if constexpr (Map <= 4) {
        for (int i = 0; i < n; ++i) {
          const double v = BuiltinMap(Map, L.x[i], L.C[i], s.Pi);
          L.x[i] = alive[i] ? v : L.x[i];
        }
      } else {
        NextOutOfLine(s, L.x, L.C, n, step + 1, next, err);
        for (int i = 0; i < n; ++i) {
          L.x[i] = alive[i] ? next[i] : L.x[i];
          L.ok[i] = alive[i] ? std::int64_t(!err[i]) : L.ok[i];
        }
      }
    }
  }
  return step;
}

// CheckedLanes with the lane count fixed for a whole block of the built-in maps.
template <int Map>
[[gnu::always_inline]] inline std::int64_t Checked(const OrbitSetup& s, Lanes& L, std::int64_t from,
                                                   std::int64_t to) {
  if (Map <= 4 && L.n == kLanes) return CheckedLanes<Map, kLanes>(s, L, from, to);
  return CheckedLanes<Map, 0>(s, L, from, to);
}

// How the hidden steps ran without the per-step test.
enum class Bare { kExact, kRedo, kStopped };

// One step of map Map (0 or 1) on vector x; with Track, big gets the largest |x| so far (a NaN
// left out: it does not end an orbit).
template <int Map, bool Track, class V>
[[gnu::always_inline]] inline void BareStep(V& x, const V& c, V& big) {
  if constexpr (Track) {
    using I = typename VecOf<int(sizeof(V)) / 8>::I;
    const V a = (V)((I)x & std::numeric_limits<std::int64_t>::max());  // |x| by its bits
    big = a > big ? a : big;
  }
  if constexpr (Map == 0) x = x * x + c;
  if constexpr (Map == 1) x = (c * x) * (1.0 - x);
}

// Steps 0..hidden of every lane without the per-step test, in vectors kept in registers: x the
// iterates after them, prev the last hidden one. False when STOP came (looked at every
// kStopCheck steps).
template <int Map, bool Track, class V, int kV>
[[gnu::always_inline]] inline bool BareSteps(const OrbitSetup& s, V (&x)[kV], const V (&c)[kV],
                                             V (&prev)[kV], V (&big)[kV]) {
  for (std::int64_t step = 0; step < s.hidden;) {
    const std::int64_t stop = std::min<std::int64_t>(s.hidden, step + kStopCheck);
    for (; step < stop; ++step) {
#pragma GCC unroll 8
      for (int k = 0; k < kV; ++k) BareStep<Map, Track>(x[k], c[k], big[k]);
    }
    if (SweepStopping()) return false;
  }
#pragma GCC unroll 8
  for (int k = 0; k < kV; ++k) prev[k] = x[k], BareStep<Map, Track>(x[k], c[k], big[k]);
  return true;
}

// Steps 0..hidden of every lane without the per-step test, where that gives the very iterates
// the tested loop would. An iterate beyond kHuge stays beyond it for x*x + C while |C| <= kHuge,
// and for the logistic map while |C| >= 1: then the first drawn iterate tells whether any
// hidden one was huge. Otherwise (the logistic map) the largest hidden iterate is kept. kRedo
// when some orbit ended among the hidden steps: those lanes need the test at every step.
template <int Map>
[[gnu::always_inline]] inline Bare BareVectors(const OrbitSetup& s, Lanes& L) {
  using V = VecOf<8>::D;
  constexpr int kV = kLanes / 8;
  bool stays = true;  // huge stays huge
  for (int i = 0; i < L.n; ++i)
    stays &= Map == 0 ? std::fabs(L.C[i]) <= kHuge : std::fabs(L.C[i]) >= 1;
  if (Map == 0 && !stays) return Bare::kRedo;
  V x[kV], c[kV], prev[kV], big[kV];
  double xs[kLanes] = {}, cs[kLanes] = {}, ps[kLanes], bs[kLanes];
  std::copy(L.x, L.x + L.n, xs);
  std::copy(L.C, L.C + L.n, cs);
  std::memcpy(x, xs, sizeof xs);
  std::memcpy(c, cs, sizeof cs);
  for (int k = 0; k < kV; ++k) big[k] = V{};
  const bool ran =
      stays ? BareSteps<Map, false>(s, x, c, prev, big) : BareSteps<Map, true>(s, x, c, prev, big);
  if (!ran) return Bare::kStopped;
  std::memcpy(xs, x, sizeof xs);
  std::memcpy(ps, prev, sizeof ps);
  std::memcpy(bs, big, sizeof bs);
  std::int64_t exact = 1;
  for (int i = 0; i < L.n; ++i) {
    const bool small = stays ? std::fabs(xs[i]) <= kHuge : bs[i] <= kHuge;
    exact &= std::int64_t(!L.ok[i] | small);
  }
  if (!exact) return Bare::kRedo;
  for (int i = 0; i < L.n; ++i) {
    L.x[i] = L.ok[i] ? xs[i] : L.x[i];
    L.last[i] = L.ok[i] ? ps[i] : L.last[i];
    L.ran[i] = L.ok[i];
  }
  return Bare::kExact;
}

// The same for the maps with a sine, lane by lane (the sine is a call): the largest hidden
// iterate tells whether an orbit ended.
template <int Map>
[[gnu::always_inline]] inline Bare BareLanes(const OrbitSetup& s, Lanes& L) {
  double x[kLanes], prev[kLanes], big[kLanes] = {};
  std::copy(L.x, L.x + L.n, x);
  for (std::int64_t step = 0; step <= s.hidden;) {
    const std::int64_t stop = std::min<std::int64_t>(s.hidden + 1, step + kStopCheck / 8);
    for (; step < stop; ++step) {
      for (int i = 0; i < L.n; ++i) {
        const double a = std::fabs(x[i]);
        big[i] = a > big[i] ? a : big[i];
        prev[i] = x[i];
        x[i] = BuiltinMap(Map, x[i], L.C[i], s.Pi);
      }
    }
    if (SweepStopping()) return Bare::kStopped;
  }
  for (int i = 0; i < L.n; ++i)
    if (L.ok[i] && !(big[i] <= kHuge)) return Bare::kRedo;
  for (int i = 0; i < L.n; ++i) {
    L.x[i] = L.ok[i] ? x[i] : L.x[i];
    L.last[i] = L.ok[i] ? prev[i] : L.last[i];
    L.ran[i] = L.ok[i];
  }
  return Bare::kExact;
}

// The user's function: the hidden steps as whole orbits of the evaluator (IterateCode), which
// marks a lane whose step failed or whose iterate left kHuge; STOP looked at every kStopCheck
// steps.
inline Bare BareUserFn(const OrbitSetup& s, Lanes& L) {
  if (s.hidden < 1) return Bare::kRedo;
  double x[kFnLanes] = {}, C[kFnLanes] = {};
  std::int64_t alive[kFnLanes] = {};
  std::copy(L.x, L.x + L.n, x);
  std::copy(L.C, L.C + L.n, C);
  for (int i = 0; i < L.n; ++i) {
    alive[i] = L.ok[i];
    if (L.ok[i] && IsHuge(x[i])) return Bare::kRedo;  // the seed itself ends the orbit
  }
  for (std::int64_t step = 0; step < s.hidden; step += kStopCheck) {
    const int steps = int(std::min<std::int64_t>(kStopCheck, s.hidden - step));
    IterateCode(s.map, s.k, C, steps, x, 0, alive, nullptr);
    if (SweepStopping()) return Bare::kStopped;
    for (int i = 0; i < L.n; ++i)
      if (alive[i] != L.ok[i]) return Bare::kRedo;
  }
  for (int i = 0; i < L.n; ++i) {
    L.x[i] = L.ok[i] ? x[i] : L.x[i];
    L.ran[i] = L.ok[i];
  }
  return Bare::kExact;
}

// The hidden steps without the per-step test where the map allows it (see the Bare kinds),
// then the rest with it.
template <int Map>
[[gnu::always_inline]] inline std::int64_t Run(const OrbitSetup& s, Lanes& L, std::int64_t from,
                                               std::int64_t to) {
  if (from != 0 || s.hidden < 0 || to <= s.hidden + 1) return Checked<Map>(s, L, from, to);
  Bare bare;
  if constexpr (Map <= 1)
    bare = BareVectors<Map>(s, L);
  else if constexpr (Map <= 4)
    bare = BareLanes<Map>(s, L);
  else
    bare = s.bif == 5 ? BareUserFn(s, L) : Bare::kRedo;
  if (bare == Bare::kStopped) {
    L.stopped = true;
    return from;
  }
  if (bare == Bare::kRedo) return Checked<Map>(s, L, from, to);
  const std::int64_t next = Map <= 4 ? s.hidden + 1 : s.hidden;
  return Checked<Map>(s, L, next, to);
}

// Advances cols[0..n) (all at the same step) by one piece, its rows kept in rows; inlined into
// one instance per instruction set below, with the map steps.
[[gnu::always_inline]] inline void RunPieceBody(const OrbitSetup& s, OrbitColumn* cols, int n,
                                                OrbitRows& rows) {
  Lanes L;
  L.n = n;
  const std::int64_t from = cols[0].next;
  for (int i = 0; i < n; ++i) {
    L.x[i] = cols[i].x, L.C[i] = cols[i].C, L.last[i] = cols[i].last;
    L.ok[i] = cols[i].ok, L.ran[i] = cols[i].ran;
    L.lowest[i] = INT32_MAX, L.highest[i] = -1;
  }
  L.firstDrawn = std::max(from, s.hidden + 1);
  const std::int64_t to = std::min(s.total + 1, L.firstDrawn + kRowsPerPiece);
  const std::int64_t steps = std::max<std::int64_t>(1, to - L.firstDrawn);
  rows.Start(std::size_t(steps) * std::size_t(n), s.keepValues);
  L.row = rows.row.get(), L.value = rows.value.get();
  const std::int64_t reached = DispatchMap(
      s.bif, [&](auto map) KX_INLINE { return Run<decltype(map)::value>(s, L, from, to); });
  const int count = int(std::clamp<std::int64_t>(reached - L.firstDrawn, 0, kRowsPerPiece));
  for (int i = 0; i < n; ++i) {
    cols[i].x = L.x[i], cols[i].last = L.last[i], cols[i].ok = L.ok[i];
    cols[i].ran = L.ran[i] != 0;
    cols[i].next = reached;
    cols[i].done = L.stopped || reached < to || to > s.total;
    cols[i].rows = {L.row + i, count, n, L.lowest[i], L.highest[i]};
    cols[i].value = s.keepValues ? L.value + i : nullptr;
  }
}

}  // namespace

void RunPiece(const OrbitSetup& s, OrbitColumn& col) {
  DispatchIsa([&](auto) KX_INLINE { RunPieceBody(s, &col, 1, col.own); });
}

// The first piece of n columns: seeds, then the orbits.
void StartColumns(const OrbitSetup& s, const double* C, int n, OrbitColumn* cols) {
  double seed[kLanes];
  bool err[kLanes];
  if (s.useCrit) EvalCodeBatch(s.crit, s.k, C, C, n, seed, err, nullptr);
  for (int i = 0; i < n; ++i) {
    OrbitColumn& c = cols[i];
    c.C = C[i];
    c.x = s.useCrit ? seed[i] : s.z;
    c.ok = s.useCrit ? std::int64_t(!err[i]) : 1;
    c.last = 0, c.next = 0, c.ran = false, c.done = false;
  }
  DispatchIsa([&](auto) KX_INLINE { RunPieceBody(s, cols, n, cols[0].block); });
}

}  // namespace kx
