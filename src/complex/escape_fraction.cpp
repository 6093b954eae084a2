#include "complex/escape_fraction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/plot_engine.h"
#include "core/simd.h"

namespace kx {

namespace {

using V = VecOf<8>::D;
using I = decltype(V{} < V{});
constexpr int kWidth = 8;
constexpr int kGroup = 4;
constexpr I kLaneIndex = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int kMostExtraSteps = 200;  // from |z| >= 2 to the large radius takes a handful

[[gnu::always_inline]] inline bool AnyLane(I a) {
  std::int64_t any = 0;
  for (int l = 0; l < kWidth; ++l) any |= a[l];
  return any != 0;
}

// log2 x for finite x > 0 in every lane, to about 1e-9: the exponent, and the mantissa m
// within [sqrt(1/2), sqrt(2)) by the series of ln m = 2 atanh((m - 1) / (m + 1)). Plain
// operations, so every instruction set gets the same bits.
[[gnu::always_inline]] inline void Log2(const V& x, V& out) {
  const I bits = __builtin_bit_cast(I, x);
  I e = ((bits >> 52) & 0x7FF) - 1023;
  V m = __builtin_bit_cast(V, (bits & 0x000FFFFFFFFFFFFF) | 0x3FF0000000000000);
  const I big = m > 1.4142135623730951;
  m = big ? m * 0.5 : m;
  e -= big;  // true is -1
  const V t = (m - 1.0) / (m + 1.0), t2 = t * t;
  V sum = V{} + 1.0 / 13;
  for (double c : {1.0 / 11, 1.0 / 9, 1.0 / 7, 1.0 / 5, 1.0 / 3, 1.0}) sum = sum * t2 + c;
  V ev;
  for (int l = 0; l < kWidth; ++l) ev[l] = double(e[l]);
  out = ev + 2.0 * t * sum * 1.4426950408889634;  // 1 / ln 2
}

// The orbit state of eight lanes: z, its squares, C and the derivative d.
struct Lanes {
  V zx, zy, zx2, zy2, cx, cy, dx, dy;
};

// One step of every lane where go is set, the derivative first (it needs the old z). The z step
// is the count lanes' own, operation for operation.
template <int Family, bool Julia, bool Deriv>
[[gnu::always_inline]] inline void Step(Lanes& L, I go) {
  const V two = V{} + 2.0, one = V{} + 1.0;
  V nzx, nzy, ndx = L.dx, ndy = L.dy;
  if constexpr (Family == 0) {
    if constexpr (Deriv) {  // d' = 2 z d (+ 1 for dz/dC)
      ndx = two * (L.zx * L.dx - L.zy * L.dy) + (Julia ? V{} : one);
      ndy = two * (L.zx * L.dy + L.zy * L.dx);
    }
    nzx = L.zx2 - L.zy2 + L.cx;
    nzy = two * L.zx * L.zy + L.cy;
  } else {
    const V r = L.zx2 + L.zy2;
    const V sq = L.zx2 - L.zy2, t = L.zx * L.zy, r4 = r * r;
    if constexpr (Deriv) {                         // d' = (2z - 2C/z^3) d (+ 1/z^2 for dz/dC)
      const V wx = sq / r4, wy = -(two * t) / r4;  // 1/z^2
      const V qx = L.cx * wx - L.cy * wy, qy = L.cx * wy + L.cy * wx;              // C/z^2
      const V ux = (qx * L.zx + qy * L.zy) / r, uy = (qy * L.zx - qx * L.zy) / r;  // C/z^3
      const V fx = two * (L.zx - ux), fy = two * (L.zy - uy);
      ndx = fx * L.dx - fy * L.dy + (Julia ? V{} : wx);
      ndy = fx * L.dy + fy * L.dx + (Julia ? V{} : wy);
    }
    nzx = (L.cx * sq + two * L.cy * t) / r4 + sq;
    nzy = (L.cy * sq - two * L.cx * t) / r4 + two * t;
  }
  L.zx = go ? nzx : L.zx;
  L.zy = go ? nzy : L.zy;
  L.zx2 = L.zx * L.zx, L.zy2 = L.zy * L.zy;
  if constexpr (Deriv) L.dx = go ? ndx : L.dx, L.dy = go ? ndy : L.dy;
}

// The start of kGroup * kWidth lanes, i < n of them samples (u, v[i]): z0 and C as the count
// lanes have them, d0 = 1 for dz/dz0, 0 for dz/dC, and z0 / (4C) for the seed z0 = C^(1/4) of
// z^2+C/z^2. Written to arrays and loaded whole: a vector filled lane by lane waits on its
// stores.
template <int Family, bool Julia>
[[gnu::always_inline]] inline void Start(const EscapeSetup& s, double u, const double* v, int n,
                                         Lanes* L) {
  constexpr int kLanes = kGroup * kWidth;
  double y[kLanes] = {}, zx[kLanes] = {}, zy[kLanes] = {}, dx[kLanes] = {}, dy[kLanes] = {};
  for (int i = 0; i < n; ++i) y[i] = v[i];
  if (!Julia && Family == 1) {
    for (int i = 0; i < n; ++i) {
      CritPointOf(u, y[i], zx[i], zy[i]);
      const double c2 = u * u + y[i] * y[i];
      if (c2 > 0) {
        dx[i] = (zx[i] * u + zy[i] * y[i]) / (4 * c2);
        dy[i] = (zy[i] * u - zx[i] * y[i]) / (4 * c2);
      }
    }
  }
  for (int g = 0; g < kGroup; ++g) {
    V vy;
    __builtin_memcpy(&vy, y + g * kWidth, sizeof vy);
    Lanes& x = L[g];
    if (Julia) {
      x.zx = V{} + u, x.zy = vy, x.dx = V{} + 1.0, x.dy = V{};
      x.cx = V{} + s.cx, x.cy = V{} + s.cy;
    } else {
      __builtin_memcpy(&x.zx, zx + g * kWidth, sizeof x.zx);
      __builtin_memcpy(&x.zy, zy + g * kWidth, sizeof x.zy);
      __builtin_memcpy(&x.dx, dx + g * kWidth, sizeof x.dx);
      __builtin_memcpy(&x.dy, dy + g * kWidth, sizeof x.dy);
      x.cx = V{} + u, x.cy = vy;
    }
    x.zx2 = x.zx * x.zx, x.zy2 = x.zy * x.zy;
  }
}

// Up to kGroup * kWidth lanes in kGroup vectors stepped side by side, so that their steps
// overlap in the pipelines (one vector alone waits on its own chain of operations).
template <int Family, bool Julia, bool Deriv>
[[gnu::always_inline]] inline void Group(const EscapeSetup& s, double u, const double* v,
                                         const int* count, int n, double* nu, double* dist) {
  Lanes L[kGroup];
  Start<Family, Julia>(s, u, v, n, L);
  std::int64_t steps[kGroup * kWidth] = {};
  for (int i = 0; i < n; ++i) steps[i] = count[i];
  I target[kGroup], extra[kGroup] = {}, go[kGroup];
  int most[kGroup] = {}, longest = 0;  // the most steps of a vector's lanes, and of all
  for (int g = 0; g < kGroup; ++g) {
    __builtin_memcpy(&target[g], steps + g * kWidth, sizeof target[g]);
    go[g] = I{} + g * kWidth + kLaneIndex < n;  // lanes past n stay where they are
    for (int l = 0; l < kWidth; ++l) most[g] = std::max(most[g], int(steps[g * kWidth + l]));
    longest = std::max(longest, most[g]);
  }
  // Exactly count[i] steps: the escaped point as the count lanes left it. A vector whose lanes
  // are all done sits out.
  for (int k = 0; k < longest; ++k) {
    if (k % 4096 == 4095 && SweepAbandoning()) break;  // STOP gave up this column
#pragma GCC unroll 4
    for (int g = 0; g < kGroup; ++g) {
      if (k < most[g]) Step<Family, Julia, Deriv>(L[g], I{} + k < target[g]);
    }
  }
  // On to the large radius, counting the further steps; vectors past n sit out.
  const V big = V{} + kFractionRadius2;
  const int vectors = (n + kWidth - 1) / kWidth;
  for (int k = 0; k < kMostExtraSteps; ++k) {
    I any{};
    for (int g = 0; g < kGroup; ++g) {
      if (g >= vectors) break;
      go[g] &= L[g].zx2 + L[g].zy2 < big;
      Step<Family, Julia, Deriv>(L[g], go[g]);
      extra[g] -= go[g];
      any |= go[g];
    }
    if (!AnyLane(any)) break;
  }
  // nu = N + 1 - log2(ln|z|) = N + 2 - log2(ln 2) - log2(log2 |z|^2).
  constexpr double kLog2Ln2 = -0.52876637294971156;
  double fnu[kGroup * kWidth], fdist[kGroup * kWidth];
  for (int g = 0; g * kWidth < n; ++g) {
    const V r = L[g].zx2 + L[g].zy2;
    V log2r, loglog;
    Log2(r, log2r);
    Log2(log2r, loglog);
    const V frac = 2.0 - kLog2Ln2 - loglog;
    const V nuv = __builtin_convertvector(target[g] + extra[g], V) + frac;
    __builtin_memcpy(fnu + g * kWidth, &nuv, sizeof nuv);
    if (Deriv) {
      const V lnz = 0.5 * 0.69314718055994531 * log2r;  // ln |z|
      V d = L[g].dx * L[g].dx + L[g].dy * L[g].dy, rr = r;
      for (int l = 0; l < kWidth; ++l) rr[l] = std::sqrt(rr[l]), d[l] = std::sqrt(d[l]);
      const V e = rr * lnz / d;
      const V dv = e == e ? e : V{};
      __builtin_memcpy(fdist + g * kWidth, &dv, sizeof dv);
    }
  }
  for (int i = 0; i < n; ++i) nu[i] = fnu[i];
  for (int i = 0; Deriv && i < n; ++i) dist[i] = fdist[i];
}

template <int Family, bool Julia, bool Deriv>
[[gnu::always_inline]] inline void Column(const EscapeSetup& s, double u, const double* v,
                                          const int* count, int n, double* nu, double* dist) {
  for (int b = 0; b < n; b += kGroup * kWidth) {
    Group<Family, Julia, Deriv>(s, u, v + b, count + b, std::min(kGroup * kWidth, n - b), nu + b,
                                dist ? dist + b : nullptr);
  }
}

template <bool Deriv>
[[gnu::always_inline]] inline void Body(const EscapeSetup& s, double u, const double* v,
                                        const int* count, int n, double* nu, double* dist) {
  if (s.family == 0) {
    if (s.julia)
      Column<0, true, Deriv>(s, u, v, count, n, nu, dist);
    else
      Column<0, false, Deriv>(s, u, v, count, n, nu, dist);
  } else {
    if (s.julia)
      Column<1, true, Deriv>(s, u, v, count, n, nu, dist);
    else
      Column<1, false, Deriv>(s, u, v, count, n, nu, dist);
  }
}

}  // namespace

void EscapeFractionColumn(const EscapeSetup& s, double u, const double* v, const int* count, int n,
                          double* nu, double* dist) {
  DispatchIsa([&](auto) KX_INLINE {
    if (dist)
      Body<true>(s, u, v, count, n, nu, dist);
    else
      Body<false>(s, u, v, count, n, nu, dist);
  });
}

}  // namespace kx
