#include "diagrams/bifurcation_columns.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/map_family.h"
#include "core/plot_engine.h"
#include "core/simd.h"
#include "diagrams/crossing_lanes.h"

namespace kx {

namespace {

constexpr int kLanes = kFnLanes;          // samples whose orbits run side by side
constexpr int kFirst = 8;                 // lane of the block's first sample (aligned)
constexpr int kStride = kFirst + kLanes;  // a row of the orbit table; kFirst - 1 is carried
constexpr int kCheckEvery = 8;            // steps between two looks for a block all done

// The table of a block: row k holds iterate k of every lane, lane kFirst - 1 the sample before
// the block (the previous orbit of the block's first pair).
struct Block {
  double* tab;
  alignas(64) std::int64_t ok[kStride];
  alignas(64) double div[kStride];
  double* Row(int k) { return tab + std::size_t(k) * kStride; }
};

// Eight vectors of eight lanes, kept in registers through the hot loops.
using V = VecOf<8>::D;
using VI = VecOf<8>::I;
constexpr int kV = kLanes / 8;

// Loads as macros: a function returning a 64-byte vector would change the baseline ABI.
#define KX_LOAD(v, p) std::memcpy(&(v), (p), sizeof(v))

// x*x + C without the divergence test (see Orbits): the iterates stay in registers and each row
// is only stored. Every kCheckEvery steps, whether any orbit is still below kHuge.
[[gnu::always_inline]] inline bool BareQuadratic(double C, int M, Block& b) {
  V x[kV], c;
  for (int j = 0; j < 8; ++j) c[j] = C;
  for (int v = 0; v < kV; ++v) KX_LOAD(x[v], b.Row(0) + kFirst + 8 * v);
  for (int k = 1; k <= M; ++k) {
    double* r = b.Row(k) + kFirst;
#pragma GCC unroll 8
    for (int v = 0; v < kV; ++v) {
      x[v] = x[v] * x[v] + c;
      std::memcpy(r + 8 * v, &x[v], sizeof x[v]);
    }
    if (k % kCheckEvery == 0 && k < M) {
      std::int64_t any = 0;
      for (int l = 0; l < kLanes; ++l) any |= std::int64_t(std::fabs(r[l]) <= kHuge);
      if (!any) return false;
    }
  }
  return true;
}

// Iterates 1..M of the lanes kFirst .. kFirst + n - 1, and which orbits stay valid (no iterate
// beyond kHuge, no failed step); for the user function also the last divisor of each orbit.
template <int Map>
[[gnu::always_inline]] inline void Orbits(const BifSetup& s, double C, int M, int n, Block& b) {
  std::int64_t* ok = b.ok + kFirst;
  for (int l = 0; l < kLanes; ++l) ok[l] = l < n;
  if constexpr (Map <= 4) {
    // x*x + C: an iterate beyond kHuge stays beyond it while |C| <= kHuge, so the last iterate
    // decides and the steps run without the test.
    const bool bare = Map == 0 && std::fabs(C) <= kHuge;
    if (bare) {
      const bool any = BareQuadratic(C, M, b);
      const double* r = b.Row(M) + kFirst;
      for (int l = 0; l < kLanes; ++l)
        ok[l] &= std::int64_t(any) & std::int64_t(std::fabs(r[l]) <= kHuge);
      return;
    }
    for (int k = 1; k <= M; ++k) {
      const double* a = b.Row(k - 1) + kFirst;
      double* r = b.Row(k) + kFirst;
      for (int l = 0; l < kLanes; ++l) r[l] = BuiltinMap(Map, a[l], C, s.Pi);
      std::int64_t any = 0;
      for (int l = 0; l < kLanes; ++l) {
        ok[l] &= std::int64_t(std::fabs(r[l]) <= kHuge);
        any |= ok[l];
      }
      if (!any) return;  // every orbit of the block failed: nothing left to test
    }
  } else {
    double Cs[kLanes];
    std::fill(Cs, Cs + kLanes, C);
    std::fill(b.div + kFirst, b.div + kStride, 1.0);
    IterateCode(s.map, s.k, Cs, M, b.Row(0) + kFirst, kStride, ok, b.div + kFirst);
  }
}

// The crossing test with T = 0 for the pairs (lane l - 1, lane l) marked in live: the index at
// which the test stopped (0: it never did) and the crossings counted on the way.
[[gnu::always_inline]] inline void CrossingsT0(const BifSetup& s, int N, Block& b,
                                               const std::int64_t* live, std::int64_t* stop,
                                               std::int64_t* count) {
  const double* r0 = b.Row(0) + kFirst;
  V c0[kV], p0[kV];
  VI open[kV], st[kV], cnt[kV];
  for (int v = 0; v < kV; ++v) {
    KX_LOAD(c0[v], r0 + 8 * v);
    KX_LOAD(p0[v], r0 + 8 * v - 1);
    KX_LOAD(open[v], live + 8 * v);  // lanes still to decide: -1
    open[v] = -open[v];
    st[v] = open[v] & 0, cnt[v] = st[v];
  }
  for (int i = 1; i <= N; ++i) {
    const double* r = b.Row(i) + kFirst;
    const std::int64_t stops = s.mode != 1 || N % i == 0 ? -1 : 0;
#pragma GCC unroll 8
    for (int v = 0; v < kV; ++v) {
      V cur, prev;
      KX_LOAD(cur, r + 8 * v);
      KX_LOAD(prev, r + 8 * v - 1);
      const V prod = (cur - c0[v]) * (prev - p0[v]);
      const VI cross = (prod <= 0) & open[v];
      cnt[v] -= cross;
      const VI now = cross & stops;
      st[v] = (now & i) | (~now & st[v]);
      open[v] &= ~now;
    }
    if (i % kCheckEvery != 0) continue;
    VI any = open[0];
    for (int v = 1; v < kV; ++v) any |= open[v];
    std::int64_t anyOpen = 0;
    for (int j = 0; j < 8; ++j) anyOpen |= any[j];
    if (!anyOpen) break;
  }
  for (int v = 0; v < kV; ++v) {
    std::memcpy(stop + 8 * v, &st[v], sizeof st[v]);
    std::memcpy(count + 8 * v, &cnt[v], sizeof cnt[v]);
  }
}

// A sign change of a difference across the pair, for T > 0: the product is negative.
bool Changes(double cur, double prev) {
  return cur * prev < 0;
}

// The test with T > 0 for the pair at lane l. Returns acceptance; diff is the last difference
// compared (current, previous).
bool TestWithTransients(const BifSetup& s, int N, Block& b, int l, BifColumn& out, double& dc,
                        double& dp) {
  const int T = s.T;
  auto diff = [&](int a, int c, int lane) { return b.Row(a)[lane] - b.Row(c)[lane]; };
  auto changes = [&](int a, int c) {
    dc = diff(a, c, l), dp = diff(a, c, l - 1);
    return Changes(dc, dp);
  };
  ++out.c1;
  if (s.algorithm) {
    if (!changes(T, T + N)) return ++out.c3, false;
    ++out.c2;
    for (int j = 0; j < T; ++j)
      if (changes(j, j + N)) return false;
    for (int d = 1; d < N; ++d)
      if (N % d == 0 && changes(T, T + d)) return false;
    return true;
  }
  for (int j = 0; j < T; ++j)
    if (changes(j, j + N)) return false;
  ++out.c2;
  for (int d = 1; d < N; ++d)
    if (changes(T, T + d)) return false;
  ++out.c3;
  return changes(T, T + N);
}

// The samples of the next block into x[0..n), n returned (0 when none are left): the column's
// own, or those of s.samples from index base; more false when these were the last.
[[gnu::always_inline]] inline int NextSamples(const BifSetup& s, ColumnSamples& samples, long base,
                                              double* x, bool& more) {
  int n = 0;
  if (s.samples.empty()) {
    while (n < kLanes && (more = samples.Next(x[n]))) ++n;
  } else {
    n = int(std::min<long>(kLanes, long(s.samples.size()) - base));
    std::copy(s.samples.begin() + base, s.samples.begin() + base + n, x);
    more = base + n < long(s.samples.size());
  }
  return n;
}

// The block's last sample (of n) is the previous one of the next block's first pair.
[[gnu::always_inline]] inline void CarryLastSample(Block& b, int M, int n) {
  const int last = kFirst + n - 1;
  for (int k = 0; k <= M; ++k) b.Row(k)[kFirst - 1] = b.Row(k)[last];
  b.ok[kFirst - 1] = b.ok[last];
  b.div[kFirst - 1] = b.div[last];
}

namespace cl = crossing_lanes;

// The samples of the next lane block into b.x0 from lane 0, which repeats the last sample of
// the previous block of `last` lanes (0: this is the column's first block); the lanes filled.
[[gnu::always_inline]] inline int NextLanes(const BifSetup& s, ColumnSamples& samples, long base,
                                            int last, cl::Block& b) {
  int n = 0;
  if (!s.samples.empty()) {
    n = int(std::min<long>(cl::kBlock, long(s.samples.size()) - base));
    std::copy(s.samples.begin() + base, s.samples.begin() + base + n, b.x0);
  } else {
    if (last > 0) b.x0[0] = b.x0[last - 1], n = 1;
    while (n < cl::kBlock && samples.Next(b.x0[n])) ++n;
  }
  std::fill(b.x0 + n, b.x0 + cl::kBlock, 0.0);
  for (int l = 0; l < cl::kBlock; ++l) b.open[l] = -std::int64_t(l >= 1 && l < n);
  return n;
}

// The pairs (l - 1, l) of a block after its steps: counters and accepted points in row order.
[[gnu::always_inline]] inline void LanePoints(const BifSetup& s, int N, long base, int n,
                                              const cl::Block& b, BifColumn& out) {
  long c1 = 0, c2 = 0;
  for (int l = 1; l < n; ++l) {
    if (!(b.ok[l] & b.ok[l - 1])) continue;
    ++c1;
    c2 += b.count[l];
    const int p = int(b.stop[l]);
    if (p <= 0 || (s.mode == 0 && p != N)) continue;
    const double xc = b.x0[l], slope = (b.x[l] - b.xb[l]) / s.dy;
    out.points.push_back({std::fabs(b.d[l]) < std::fabs(b.db[l]) ? xc : xc - s.dy, slope, p});
    if (base + l == 1) ++out.firstCrossings;
  }
  out.c1 += c1, out.c2 += c2;
}

// A column of a built-in map with T = 0: the orbits in registers, block by block (crossing_lanes).
template <int Map>
[[gnu::always_inline]] inline void LaneColumnOf(const BifSetup& s, double C, int N,
                                                BifColumn& out) {
  const bool bare = Map == 0 && std::fabs(C) <= kHuge;
  cl::Block b;
  ColumnSamples samples{s.bottom, s.top, s.dy, true};
  long base = 0;  // the index of the block's lane 0
  for (int n = 0; !SweepStopping(); base += n - 1) {
    n = NextLanes(s, samples, base, n, b);
    if (n < 2) break;
    if (s.mode == 0)
      cl::Orbits<Map, true>(s, C, N, bare, b);
    else
      cl::Orbits<Map, false>(s, C, N, bare, b);
    LanePoints(s, N, base, n, b, out);
  }
}

// One column of the diagram: the samples' orbits block by block, and the crossings found.
// Kept in one piece (about 60 lines): the block and its lane flags stay in one frame across the
// lane loops of each block.
template <int Map>
[[gnu::always_inline]] inline void ColumnOf(const BifSetup& s, double C, BifColumn& out) {
  const int N = s.varyN ? VaryN(C) : s.N;
  const int M = N + s.T;
  out.N = N;
  out.points.clear();
  out.c1 = out.c2 = out.c3 = out.firstCrossings = 0;
  if constexpr (Map <= 4) {
    if (s.T == 0) return LaneColumnOf<Map>(s, C, N, out);
  }
  // The table is kept from column to column on each thread: only lanes written for this
  // block are ever read.
  thread_local std::vector<double> table;
  table.resize(std::max(table.size(), std::size_t(M + 1) * kStride));
  Block b;
  b.tab = table.data();
  std::fill(b.ok, b.ok + kStride, 0);
  std::fill(b.div, b.div + kStride, 1.0);
  alignas(64) std::int64_t live[kStride] = {}, stop[kStride], count[kStride];
  bool pole[kStride] = {};
  ColumnSamples samples{s.bottom, s.top, s.dy, true};
  long base = 0;        // the index of the block's first sample
  long c1 = 0, c2 = 0;  // of the pairs tested with T = 0
  // A block is kLanes orbits of at most a few thousand steps: STOP is looked for between
  // blocks, so a column of long orbits of a slow function never holds the plot up for long.
  for (bool more = true; more && !SweepStopping();) {
    double* x = b.Row(0) + kFirst;
    const int n = NextSamples(s, samples, base, x, more);
    if (n == 0) break;
    std::fill(x + n, x + kLanes, 0.0);
    Orbits<Map>(s, C, M, n, b);
    // The pairs to test: both orbits valid, the first sample excepted, poles set apart.
    for (int l = kFirst; l < kFirst + n; ++l) {
      live[l] = b.ok[l] & b.ok[l - 1] & std::int64_t(base + (l - kFirst) >= 1);
      pole[l] = live[l] && s.checkAsymptotes && b.div[l] * b.div[l - 1] < 0;
      if (pole[l]) live[l] = 0;
    }
    for (int l = kFirst + n; l < kStride; ++l) live[l] = 0;
    if (s.T == 0) CrossingsT0(s, N, b, live + kFirst, stop + kFirst, count + kFirst);
    for (int l = kFirst; l < kFirst + n; ++l) {
      if (pole[l]) out.points.push_back({x[l - kFirst], 0, N, true});
      if (!live[l]) continue;
      int p;
      double dc, dp, slope;
      if (s.T == 0) {
        ++c1;
        c2 += count[l];
        p = int(stop[l]);
        if (p <= 0 || (s.mode == 0 && p != N)) continue;
        dc = b.Row(p)[l] - b.Row(0)[l], dp = b.Row(p)[l - 1] - b.Row(0)[l - 1];
        slope = (b.Row(p)[l] - b.Row(p)[l - 1]) / s.dy;
      } else {
        p = s.T;
        if (!TestWithTransients(s, N, b, l, out, dc, dp)) continue;
        const double v = b.Row(s.T)[l];
        slope = ((v + s.dy) * (v + s.dy) - v * v) / s.dy;
      }
      const double xc = x[l - kFirst];
      out.points.push_back({std::fabs(dc) < std::fabs(dp) ? xc : xc - s.dy, slope, p, false});
      if (base + (l - kFirst) == 1) ++out.firstCrossings;
    }
    CarryLastSample(b, M, n);
    base += n;
  }
  out.c1 += c1, out.c2 += c2;
}

template <int Map>
[[gnu::always_inline]] inline void ReturnOf(const BifSetup& s, double C, ReturnColumn& out) {
  const int N = s.N;
  const double b = 255.0 / N, k = -b / 0.5, norm = (double(N) * (N + 1) / 2) / N;
  out.rows.clear();
  out.distance.clear();
  out.blue.clear();
  ColumnSamples samples{s.bottom, s.top, s.dy, false};
  double x0[kLanes], x[kLanes], y[kLanes], acc[kLanes], Cs[kLanes];
  std::int64_t alive[kLanes];
  bool err[kLanes] = {};
  std::fill(Cs, Cs + kLanes, C);
  for (bool more = true; more && !SweepStopping();) {
    int n = 0;
    while (n < kLanes && (more = samples.Next(x0[n]))) ++n;
    if (n == 0) break;
    std::fill(x0 + n, x0 + kLanes, 0.0);
    for (int l = 0; l < kLanes; ++l) x[l] = x0[l], acc[l] = 0, alive[l] = l < n;
    for (int i = 1; i <= N; ++i) {
      if constexpr (Map <= 4) {
        for (int l = 0; l < kLanes; ++l) y[l] = BuiltinMap(Map, x[l], C, s.Pi);
      } else {
        EvalCodeBatch(s.map, s.k, x, Cs, n, y, err, nullptr);
      }
      std::int64_t any = 0;
      for (int l = 0; l < kLanes; ++l) {
        alive[l] &= std::int64_t(!err[l]) & std::int64_t(std::fabs(y[l]) <= kHuge);
        const double d = (y[l] - x0[l]) * (y[l] - x0[l]);
        const double add = double(i) * (k * d + b);
        acc[l] = alive[l] & std::int64_t(d < 0.5) ? acc[l] + add : acc[l];
        x[l] = y[l];
        any |= alive[l];
      }
      if (!any) break;
    }
    for (int l = 0; l < n; ++l) {
      out.rows.push_back(x0[l]);
      out.distance.push_back(acc[l] / norm);
      out.blue.push_back(std::uint8_t(std::clamp(std::nearbyint(acc[l] / norm), 0.0, 255.0)));
    }
  }
}

}  // namespace

std::vector<double> SampleTable(double bottom, double top, double dy, long most) {
  std::vector<double> out;
  ColumnSamples samples{bottom, top, dy, true};
  for (double x; samples.Next(x);) {
    if (long(out.size()) == most) return {};
    out.push_back(x);
  }
  return out;
}

int VaryN(double C) {
  if (C < -1.8929) return 9;
  if (C < -1.8) return 11;
  if (C < -1.6833) return 12;
  if (C < -1.6) return 13;
  if (C < -1.54368) return 14;
  return 16;
}

void ComputeBifColumn(const BifSetup& s, double C, BifColumn& out) {
  DispatchIsa([&](auto) KX_INLINE {
    DispatchMap(s.bif, [&](auto map) KX_INLINE { ColumnOf<decltype(map)::value>(s, C, out); });
  });
}

void ComputeReturnColumn(const BifSetup& s, double C, ReturnColumn& out) {
  DispatchIsa([&](auto) KX_INLINE {
    DispatchMap(s.bif, [&](auto map) KX_INLINE { ReturnOf<decltype(map)::value>(s, C, out); });
  });
}

}  // namespace kx
