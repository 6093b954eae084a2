// The crossing test with T = 0 of the built-in maps, with the orbits kept in registers: blocks
// of kBlock samples side by side, whose first lane repeats the previous block's last sample, and
// each lane's pair partner the lane below it (a lane shift). Included only by
// bifurcation_columns.cpp: everything is inlined into each instruction set's instance.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/map_family.h"
#include "core/simd.h"
#include "core/user_fn.h"
#include "diagrams/bifurcation_columns.h"

namespace kx::crossing_lanes {

using V = VecOf<8>::D;
using VI = VecOf<8>::I;
constexpr int kV = 4;           // vectors of 8 lanes
constexpr int kBlock = 8 * kV;  // samples a block, lane 0 the last of the block before

// A block: its samples, which lanes end a pair to test, and what the steps leave for each lane
// at the step its test stopped (with a prime period, at step N): the iterate, its distance from
// the sample, and the same two of the lane below.
struct Block {
  alignas(64) double x0[kBlock], x[kBlock], d[kBlock], xb[kBlock], db[kBlock];
  alignas(64) std::int64_t open[kBlock];   // -1: a pair to test
  alignas(64) std::int64_t ok[kBlock];     // -1: the orbit stays valid
  alignas(64) std::int64_t stop[kBlock];   // the step the test stopped at, 0 if it never did
  alignas(64) std::int64_t count[kBlock];  // crossings counted until then
};

// Lane l of out takes lane l - 1 of v, lane 0 lane 7 of before.
[[gnu::always_inline]] inline void Below(const V& v, const V& before, V& out) {
  out = __builtin_shuffle(before, v, VI{7, 8, 9, 10, 11, 12, 13, 14});
}

// -1 where |x| <= kHuge (not for NaN), 0 elsewhere.
#define KX_WITHIN(x) (((x) <= kHuge) & ((x) >= -kHuge))

template <int Map>
[[gnu::always_inline]] inline void Step(V& x, const V& c, double C, double Pi) {
  if constexpr (Map == 0) {
    x = x * x + c;
  } else {
    for (int j = 0; j < 8; ++j) x[j] = BuiltinMap(Map, x[j], C, Pi);
  }
}

// Whether any lane of the four vectors is above zero (a NaN is not).
[[gnu::always_inline]] inline bool AnyAboveZero(const V* v) {
  V m = v[0] > v[1] ? v[0] : v[1];
  const V n = v[2] > v[3] ? v[2] : v[3];
  m = m > n ? m : n;
  V h = __builtin_shuffle(m, VI{4, 5, 6, 7, 0, 1, 2, 3});
  m = m > h ? m : h;
  h = __builtin_shuffle(m, VI{2, 3, 0, 1, 4, 5, 6, 7});
  m = m > h ? m : h;
  return m[0] > 0 || m[1] > 0;
}

// Whether any lane of the four vectors is not zero.
[[gnu::always_inline]] inline bool AnyOf(const VI* v) {
  const VI a = (v[0] | v[1]) | (v[2] | v[3]);
  std::int64_t any = 0;
  for (int j = 0; j < 8; ++j) any |= a[j];
  return any != 0;
}

// Steps i .. N of the orbits once every test is decided, for their validity alone; stops early
// when every orbit has failed.
template <int Map>
[[gnu::always_inline]] inline void RunOut(const BifSetup& s, double C, int N, int i, bool bare,
                                          const V& c, V* x, VI* ok) {
  for (; i <= N; ++i) {
    for (int v = 0; v < kV; ++v) {
      Step<Map>(x[v], c, C, s.Pi);
      if (!bare) ok[v] &= KX_WITHIN(x[v]);
    }
    if (i % 8 != 0) continue;
    VI valid[kV];
    for (int v = 0; v < kV; ++v) valid[v] = bare ? KX_WITHIN(x[v]) : ok[v];
    if (!AnyOf(valid)) return;
  }
}

// The orbits of the block's samples, N steps, with the crossing test of every open pair on the
// way. Bare: x*x + C with |C| <= kHuge, where the last iterate alone decides validity (an
// iterate beyond kHuge stays beyond it); otherwise every step is checked. Prime: the first
// crossing stops a test and only one at step N is accepted, so only step N's values matter.
template <int Map, bool Prime>
[[gnu::always_inline]] inline void Orbits(const BifSetup& s, double C, int N, bool bare, Block& b) {
  V x[kV], x0[kV], d[kV], c, xs[kV], ds[kV], xbs[kV], dbs[kV];
  VI open[kV], start[kV], ok[kV], st[kV], cnt[kV];
  V least[kV];
  for (int j = 0; j < 8; ++j) c[j] = C;
  for (int v = 0; v < kV; ++v) {
    std::memcpy(&x0[v], b.x0 + 8 * v, sizeof x0[v]);
    std::memcpy(&open[v], b.open + 8 * v, sizeof open[v]);
    x[v] = x0[v], d[v] = x0[v] - x0[v], start[v] = open[v];
    ok[v] = open[v] | -1, st[v] = open[v] & 0, cnt[v] = st[v];
    xs[v] = d[v], ds[v] = d[v], xbs[v] = d[v], dbs[v] = d[v];
    least[v] = open[v] != 0 ? d[v] + HUGE_VAL : d[v] - HUGE_VAL;  // lanes not tested: closed
  }
  int i = 1;
  for (bool more = true; more && i <= N; ++i) {
    for (int v = 0; v < kV; ++v) {
      Step<Map>(x[v], c, C, s.Pi);
      d[v] = x[v] - x0[v];
      if (!bare) ok[v] &= KX_WITHIN(x[v]);
    }
    const std::int64_t stops = Prime || s.mode != 1 || N % i == 0 ? -1 : 0;
    for (int v = kV - 1; v >= 0; --v) {
      V below;
      Below(d[v], d[v == 0 ? 0 : v - 1], below);
      const V prod = d[v] * below;
      if constexpr (Prime) {
        // The least product so far (a NaN never taken): a sign change up to step i exactly
        // where it is <= 0. One at step N is accepted when none came before.
        if (i == N) st[v] = ((prod <= 0) & (least[v] > 0)) & N;
        least[v] = prod < least[v] ? prod : least[v];
      } else {
        const VI cross = (prod <= 0) & open[v];
        cnt[v] -= cross;
        const VI now = cross & stops;
        st[v] = (now & i) | (~now & st[v]);
        V xb;
        Below(x[v], x[v == 0 ? 0 : v - 1], xb);
        xs[v] = now != 0 ? x[v] : xs[v];
        ds[v] = now != 0 ? d[v] : ds[v];
        xbs[v] = now != 0 ? xb : xbs[v];
        dbs[v] = now != 0 ? below : dbs[v];
        open[v] &= ~now;
      }
    }
    if (i % 8 != 0) continue;
    if constexpr (Prime)
      more = AnyAboveZero(least);
    else
      more = AnyOf(open);
  }
  RunOut<Map>(s, C, N, i, bare, c, x, ok);
  for (int v = 0; v < kV; ++v) {
    if (bare) ok[v] = KX_WITHIN(x[v]);
    if constexpr (Prime) {
      cnt[v] = start[v] & (least[v] <= 0) & 1;
      xs[v] = x[v], ds[v] = x[v] - x0[v];
    }
  }
  if constexpr (Prime) {
    for (int v = kV - 1; v >= 0; --v) {
      Below(xs[v], xs[v == 0 ? 0 : v - 1], xbs[v]);
      Below(ds[v], ds[v == 0 ? 0 : v - 1], dbs[v]);
    }
  }
  const V* values[] = {xs, ds, xbs, dbs};
  double* const to[] = {b.x, b.d, b.xb, b.db};
  const VI* flags[] = {ok, st, cnt};
  std::int64_t* const flagsTo[] = {b.ok, b.stop, b.count};
  for (int v = 0; v < kV; ++v) {
    for (int k = 0; k < 4; ++k) std::memcpy(to[k] + 8 * v, &values[k][v], sizeof(V));
    for (int k = 0; k < 3; ++k) std::memcpy(flagsTo[k] + 8 * v, &flags[k][v], sizeof(VI));
  }
}

#undef KX_WITHIN

}  // namespace kx::crossing_lanes
