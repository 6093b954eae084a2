#include "complex/escape_lanes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/plot_engine.h"
#include "core/simd.h"

namespace kx {

namespace {

// Eight lanes a vector; kGroup vectors run side by side so that their steps overlap in the
// pipelines. A group runs until every lane of it has stopped, tested every kCheck steps.
using V = VecOf<8>::D;
using I = decltype(V{} < V{});
constexpr int kWidth = 8;
constexpr int kGroup = 4;
constexpr int kGroupLanes = kWidth * kGroup;
constexpr int kCheck = 4;
constexpr int kStopCheck = 4096;  // steps between two looks at STOP

[[gnu::always_inline]] inline bool AnyLane(const I* a) {
  I all = a[0];
  for (int g = 1; g < kGroup; ++g) all |= a[g];
  std::int64_t any = 0;
  for (int l = 0; l < kWidth; ++l) any |= all[l];
  return any != 0;
}

// One group of at most kGroupLanes samples. Lanes past n start stopped. Julia lanes keep their
// last iterate (a stopped lane no longer changes); Mandelbrot lanes only need the count, so
// they step on regardless and the stopping mask alone keeps the count right.
// Kept in one piece (about 70 lines): the group's six vectors of state stay in registers from
// the set-up through the steps to the results.
template <int Family, bool Julia, bool Near>
[[gnu::always_inline]] inline void Group(const EscapeSetup& s, double u, const double* v, int n,
                                         int* count, double* ozx, double* ozy) {
  V zx[kGroup], zy[kGroup], zx2[kGroup], zy2[kGroup], cx[kGroup], cy[kGroup];
  I act[kGroup], cnt[kGroup];
  for (int g = 0; g < kGroup; ++g) {
    for (int l = 0; l < kWidth; ++l) {
      const int i = g * kWidth + l;
      const double vi = i < n ? v[i] : 0;
      double x0 = 0, y0 = 0;
      if (Julia) {
        x0 = u, y0 = vi;
      } else if (Family == 1 && i < n) {
        CritPointOf(u, vi, x0, y0);
      }
      zx[g][l] = x0, zy[g][l] = y0;
      cx[g][l] = Julia ? s.cx : u;
      cy[g][l] = Julia ? s.cy : vi;
      act[g][l] = i < n ? -1 : 0;
      cnt[g][l] = 0;
    }
    zx2[g] = zx[g] * zx[g], zy2[g] = zy[g] * zy[g];
  }
  const V R2 = V{} + s.R2, two = V{} + 2.0, ax = V{} + s.ax, ay = V{} + s.ay;
  const V nearBound = V{} + 1e-5;
  const I M = I{} + s.M;
  for (int step = 0; step < s.M; step += kCheck) {
    // A huge M makes one column last minutes: the interface stays alive, and a column STOP
    // came into is finished unless that takes too long (then none of it is drawn).
    if (step % kStopCheck == 0 && step > 0 && SweepAbandoning()) break;
    const int k = std::min(kCheck, s.M - step);
    for (int j = 0; j < k; ++j) {
#pragma GCC unroll 4
      for (int g = 0; g < kGroup; ++g) {
        const V r = zx2[g] + zy2[g];
        I go = act[g] & ~(r >= R2);
        if constexpr (Near) {
          const V dx = zx[g] - ax, dy = zy[g] - ay;
          go &= ~(dx * dx + dy * dy <= nearBound);
        }
        V nzx, nzy;
        if constexpr (Family == 0) {
          nzx = zx2[g] - zy2[g] + cx[g];
          nzy = two * zx[g] * zy[g] + cy[g];
        } else {
          const V sq = zx2[g] - zy2[g], t = zx[g] * zy[g], r4 = r * r;
          const I zero = go & (r4 == 0);  // z = 0: the count goes to M and the point stops
          cnt[g] = zero ? M : cnt[g];
          go &= ~zero;
          nzx = (cx[g] * sq + two * cy[g] * t) / r4 + sq;
          nzy = (cy[g] * sq - two * cx[g] * t) / r4 + two * t;
        }
        if constexpr (Julia) {
          zx[g] = go ? nzx : zx[g];
          zy[g] = go ? nzy : zy[g];
        } else {
          zx[g] = nzx, zy[g] = nzy;
        }
        zx2[g] = zx[g] * zx[g], zy2[g] = zy[g] * zy[g];
        cnt[g] -= go;  // true is -1
        act[g] = go;
      }
    }
    if (!AnyLane(act)) break;
  }
  for (int i = 0; i < n; ++i) {
    count[i] = int(cnt[i / kWidth][i % kWidth]);
    if (Julia) ozx[i] = zx[i / kWidth][i % kWidth], ozy[i] = zy[i / kWidth][i % kWidth];
  }
}

// The interior test on doubles or on vectors of them (true is all bits set in a lane).
// Cardioid: with w = sqrt(1 - 4C) (real part >= 0) the fixed point's multiplier is 1 - w, and
// |1 - w|^2 = 1 - 2 Re w + |1 - 4C|. Disc: the 2-cycle's multiplier is 4 (C + 1). The margin
// stays clear of the boundary also at the cusp C = 1/4 and the neck C = -3/4, where the
// orbits converge slowest.
constexpr double kMultiplier = 1 - 1e-4;
[[gnu::always_inline]] inline void Sqrt(double& x) {
  x = std::sqrt(x);
}
[[gnu::always_inline]] inline void Sqrt(V& x) {
  for (int l = 0; l < kWidth; ++l) x[l] = std::sqrt(x[l]);
}
template <class T, class Mask>
[[gnu::always_inline]] inline void InteriorMask(const T& x, const T& y, Mask& inside) {
  const T a = 1.0 - 4.0 * x, b = 4.0 * y;
  T r = a * a + b * b;
  Sqrt(r);
  T w = (r + a) * 0.5;
  Sqrt(w);  // Re sqrt(1 - 4C); NaN (not inside) if r + a < 0
  const T d = x + 1.0;
  inside = (1.0 - 2.0 * w + r <= kMultiplier * kMultiplier) |
           (d * d + y * y <= kMultiplier * kMultiplier / 16);
}

template <int Family, bool Julia, bool Near>
[[gnu::always_inline]] inline void Column(const EscapeSetup& s, double u, const double* v, int n,
                                          int* count, double* zx, double* zy) {
  for (int b = 0; b < n; b += kGroupLanes) {
    Group<Family, Julia, Near>(s, u, v + b, std::min(kGroupLanes, n - b), count + b,
                               Julia ? zx + b : nullptr, Julia ? zy + b : nullptr);
  }
}

// A Julia point within 1e-5 of an anchor far outside the escape circle has escaped anyway, so
// the anchor test can only matter for an anchor near the circle.
bool AnchorMatters(const EscapeSetup& s) {
  const double reach = std::sqrt(s.R2) + 1;
  return !(s.ax * s.ax + s.ay * s.ay > reach * reach);
}

// Mandelbrot points of z^2+C: the proved interior ones take M, the rest run in the lanes
// packed together, so no lane idles on an interior point.
[[gnu::always_inline]] inline void ColumnSkippingInterior(const EscapeSetup& s, double u,
                                                          const double* v, int n, int* count) {
  for (int b = 0; b < n; b += kSweepLanes) {
    const int k = std::min(kSweepLanes, n - b);
    double at[kSweepLanes + kWidth] = {}, rest[kSweepLanes];
    std::int64_t inside[kSweepLanes + kWidth];
    for (int i = 0; i < k; ++i) at[i] = v[b + i];
    const V x = V{} + u;
    for (int i = 0; i < k; i += kWidth) {
      V y;
      __builtin_memcpy(&y, at + i, sizeof y);
      I mask;
      InteriorMask(x, y, mask);
      __builtin_memcpy(inside + i, &mask, sizeof mask);
    }
    int left = 0, where[kSweepLanes], got[kSweepLanes];
    for (int i = 0; i < k; ++i) {
      count[b + i] = s.M;
      if (!inside[i]) rest[left] = at[i], where[left++] = b + i;
    }
    Column<0, false, false>(s, u, rest, left, got, nullptr, nullptr);
    for (int j = 0; j < left; ++j) count[where[j]] = got[j];
  }
}

[[gnu::always_inline]] inline void Body(const EscapeSetup& s, double u, const double* v, int n,
                                        int* count, double* zx, double* zy) {
  if (s.family == 0 && !s.julia && s.interiorShortcut && s.R2 >= 4) {
    ColumnSkippingInterior(s, u, v, n, count);
    return;
  }
  const bool near = s.julia && AnchorMatters(s);
  if (s.family == 0) {
    if (!s.julia)
      Column<0, false, false>(s, u, v, n, count, zx, zy);
    else if (near)
      Column<0, true, true>(s, u, v, n, count, zx, zy);
    else
      Column<0, true, false>(s, u, v, n, count, zx, zy);
  } else {
    if (!s.julia)
      Column<1, false, false>(s, u, v, n, count, zx, zy);
    else if (near)
      Column<1, true, true>(s, u, v, n, count, zx, zy);
    else
      Column<1, true, false>(s, u, v, n, count, zx, zy);
  }
}

}  // namespace

bool ProvedInterior(double u, double v) {
  bool inside = false;
  InteriorMask(u, v, inside);
  return inside;
}

void CritPointOf(double u, double v, double& zx, double& zy) {
  const double rho = std::sqrt(std::sqrt(std::sqrt(u * u + v * v)));
  if (rho == 0) {
    zx = zy = 0;
    return;
  }
  // On u = 0 the quotient is taken as infinite with the sign of v (not of the zero).
  const double q = u == 0 ? (v > 0 ? HUGE_VAL : -HUGE_VAL) : v / u;
  double theta = std::atan(q) / 4;
  if (u < 0) theta = theta + std::atan(1.0);  // pi/4
  zx = rho * std::cos(theta);
  zy = rho * std::sin(theta);
}

void EscapeColumn(const EscapeSetup& s, double u, const double* v, int n, int* count, double* zx,
                  double* zy) {
  DispatchIsa([&](auto) KX_INLINE { Body(s, u, v, n, count, zx, zy); });
}

}  // namespace kx
