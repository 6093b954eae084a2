/*
 * Scalar versions of each plot's inner loop, writing straight into a Raster's pixel buffer. All
 * plotted rows go through Store, which rounds through float and drops pixels off the raster.
 * Column and row coordinates advance by repeated addition, so each column sees the same rounded C
 * as the plots do. The escape-time loops return the total number of map steps taken, so callers
 * can compare work as well as time.
 */
#include "reference_loops.h"

#include <cmath>
#include <utility>
#include <vector>

namespace bench {

namespace {

// The row is rounded to the nearest pixel by adding 0.5 in float and flooring: row 2.6 gives
// floor(3.1) = 3, row -0.6 gives -1 and is dropped. Anything outside the raster is skipped
// silently.
void Store(Raster r, int px, double row, std::uint32_t color) {
  const int py = int(std::floor(float(row) + 0.5f));
  if (px >= 0 && px < r.width && py >= 0 && py < r.height) r.pixels[py * r.width + px] = color;
}

}  // namespace

namespace {

// Map is a template argument so the choice of map is fixed per instantiation rather than tested
// every step: 1 is (C*x)*(1 - x), anything else is x*x + C.
template <int Map>
void OrbitColumns(Raster r, double left, double step, int columns, double z, int h, int d,
                  double top, double yscale) {
  double C = left;
  for (int i = 0; i < columns; ++i, C = C + step) {
    double x = z;
    // k runs 0..h+d and only k > h is drawn, so exactly d points show when the orbit stays within
    // 1e50. For example, h = 2 and d = 3 draw k = 3, 4, 5. An orbit beyond 1e50 stops drawing at
    // once.
    for (int k = 0; k <= h + d && std::fabs(x) <= 1e50; ++k) {
      if (k > h) Store(r, i, (x - top) * yscale, 0xffff0000u);
      x = Map == 1 ? (C * x) * (1 - x) : x * x + C;
    }
  }
}

}  // namespace

void OrbitDiagramLoop(Raster r, double left, double step, int columns, double z, int h, int d,
                      double top, double yscale, int map) {
  if (map == 1)
    OrbitColumns<1>(r, left, step, columns, z, h, d, top, yscale);
  else
    OrbitColumns<0>(r, left, step, columns, z, h, d, top, yscale);
}

void GraphLoop(Raster r, double left, double step, int columns, double C, int n, double top,
               double yscale) {
  double x = left;
  for (int i = 0; i < columns; ++i, x = x + step) {
    double y = x;
    // ok is sticky: once any iterate leaves 1e50 the column is skipped, but all n steps are still
    // computed.
    bool ok = true;
    for (int k = 0; k < n; ++k) {
      y = y * y + C;
      ok = ok && std::fabs(y) <= 1e50;
    }
    if (ok) Store(r, i, (y - top) * yscale, 0xff000000u);
  }
}

void BifurcationLoop(Raster r, double left, double step, int columns, double bottom, double top,
                     double dy, int N, double Y, double yscale) {
  // prev and cur each hold iterates 0..N of one sample. Swapping them reuses the lower sample's
  // orbit instead of recomputing it.
  std::vector<double> prev(N + 1), cur(N + 1);
  double C = left;
  for (int i = 0; i < columns; ++i, C = C + step) {
    auto orbit = [&](std::vector<double>& o, double x0) {
      o[0] = x0;
      for (int k = 1; k <= N; ++k) {
        o[k] = o[k - 1] * o[k - 1] + C;
        if (std::fabs(o[k]) > 1e50) return false;
      }
      return true;
    };
    // The extra sample bottom - dy makes bottom the upper member of the first pair.
    bool prevOk = orbit(prev, bottom - dy);
    for (double x = bottom; x < top; x = x + dy) {
      const bool curOk = orbit(cur, x);
      if (prevOk && curOk) {
        int p = 0;
        // p is the first k at which f^k(x) - x changes sign or touches zero between the two
        // samples. Only pairs whose first change is at k = N are drawn.
        for (int k = 1; k <= N && p == 0; ++k) {
          if ((cur[k] - cur[0]) * (prev[k] - prev[0]) <= 0) p = k;
        }
        if (p == N) {
          const double s = (cur[p] - prev[p]) / dy;
          const std::uint32_t color = s < -1  ? 0xff0000ffu
                                      : s < 0 ? 0xff8080ffu
                                      : s < 1 ? 0xffffff00u
                                              : 0xffff0000u;
          // The member with the smaller |f^N(x) - x| is plotted. On a tie, or when prev's is
          // smaller, the lower sample x - dy is chosen.
          const bool lower = !(std::fabs(cur[p] - cur[0]) < std::fabs(prev[p] - prev[0]));
          Store(r, i, ((lower ? x - dy : x) - Y) * yscale, color);
        }
      }
      // When cur failed, prev is left unchanged, but prevOk becomes false, so the next pair is
      // skipped as well.
      if (curOk) std::swap(prev, cur);
      prevOk = curOk;
    }
  }
}

void UserFnLoop(const double* X, const double* C, int n, double* out, bool* err) {
  for (int i = 0; i < n; ++i) {
    const double divisor = X[i] * X[i] + C[i];
    const double v = 1 / divisor;
    out[i] = v;
    // v - v == 0 is false for infinities and NaN, so the flag marks a zero divisor or a non-finite
    // result.
    err[i] = (divisor == 0) | !(v - v == 0);
  }
}

// rows is laid out row after row: iterate k of lane l is at k*lanes + l, so it needs (M+1)*lanes
// doubles. bad accumulates by OR across all steps.
void UserFnOrbitLoop(const double* x0, double C, int lanes, int M, double* rows,
                     std::int64_t* bad) {
  for (int l = 0; l < lanes; ++l) rows[l] = x0[l], bad[l] = 0;
  for (int k = 1; k <= M; ++k) {
    const double* x = rows + std::size_t(k - 1) * lanes;
    double* y = rows + std::size_t(k) * lanes;
    for (int l = 0; l < lanes; ++l) {
      const double divisor = x[l] * x[l] + C;
      const double v = 1 / divisor;
      y[l] = v;
      bad[l] |= std::int64_t(divisor == 0) | std::int64_t(!(v - v == 0)) | std::int64_t(v > 1e50) |
                std::int64_t(v < -1e50);
    }
  }
}

double LorenzLoop(int steps, double h, double x, double y, double z) {
  const double pi = 3.14159265358979323846;
  const double c1 = std::cos(pi * 10 / 180), s1 = std::sin(pi * 10 / 180);
  const double c2 = std::cos(pi * 5 / 180), s2 = std::sin(pi * 5 / 180);
  const double b = 8.0 / 3.0;
  double sum = 0;
  for (int i = 0; i < steps; ++i) {
    // One classical Runge-Kutta step of the Lorenz equations with 10, 28 and 8/3. The projected
    // coordinates are summed so none of the work is unused.
    const double a1 = h * (10 * (y - x)), b1 = h * (28 * x - x * z - y), d1 = h * (x * y - b * z);
    double px = x + a1 / 2, py = y + b1 / 2, pz = z + d1 / 2;
    const double a2 = h * (10 * (py - px)), b2 = h * (28 * px - px * pz - py),
                 d2 = h * (px * py - b * pz);
    px = x + a2 / 2, py = y + b2 / 2, pz = z + d2 / 2;
    const double a3 = h * (10 * (py - px)), b3 = h * (28 * px - px * pz - py),
                 d3 = h * (px * py - b * pz);
    px = x + a3, py = y + b3, pz = z + d3;
    const double a4 = h * (10 * (py - px)), b4 = h * (28 * px - px * pz - py),
                 d4 = h * (px * py - b * pz);
    x += (a1 + 2 * a2 + 2 * a3 + a4) / 6;
    y += (b1 + 2 * b2 + 2 * b3 + b4) / 6;
    z += (d1 + 2 * d2 + 2 * d3 + d4) / 6;
    const double rx = c1 * x + s1 * y, ry = -s1 * x + c1 * y;
    const double qx = (c2 * rx + s2 * z - 10) * 0.03, qy = (ry - 0) * 0.03,
                 qz = (-s2 * rx + c2 * z - 20) * 0.03;
    const double k = -1 / (qx - 1);
    const double dist = std::sqrt((qx - 1) * (qx - 1) + qy * qy + qz * qz);
    sum += k * qy + k * qz + (qx > 1 ? 0 : dist);
  }
  return sum;
}

long long PeriodMapLoop(Raster r, double left, double du, double top, double dv, int h) {
  long long steps = 0;
  double u = left;
  for (int i = 0; i < r.width; ++i, u = u + du) {
    double v = top;
    for (int k = 0; k < r.height; ++k, v = v - dv) {
      // orbit keeps iterates h..h+64. n reaches h + 64 only when no iterate escaped.
      double x = 0, orbit[65];
      int n = 0;
      for (; n < h + 64 && std::fabs(x) <= 1e50; ++n) {
        if (n >= h) orbit[n - h] = x;
        x = x * x + u + v * x;
      }
      steps += n;
      std::uint32_t colour = 0;
      if (n == h + 64) {
        orbit[64] = x;
        int q = 1;
        while (q <= 64 && !(std::fabs(orbit[q] - orbit[0]) <= 1e-3)) ++q;
        // q is the first return within 1e-3 of x(h). An orbit with no such return gets a fixed
        // grey; escaped orbits stay 0.
        colour = q <= 64 ? std::uint32_t(q * 0x030201) : 0xA0A0A0;
      }
      r.pixels[std::size_t(k) * r.width + i] = colour;
    }
  }
  return steps;
}

long long MandelbrotLoop(Raster r, const std::uint32_t* palette, double left, double right,
                         double du, double top, double bottom, double dv, int M, int family) {
  long long steps = 0;
  int i = 0;
  for (double u = left; u < right && i < r.width; u = u + du, ++i) {
    int k = 0;
    for (double v = top; v > bottom && k < r.height; v = v - dv, ++k) {
      double zx = 0, zy = 0;
      if (family == 1) {
        // For family 1 the seed is a fourth root of C: three square roots of |C| give |C|^(1/4).
        // atan(1) adds pi/4 to theta when u < 0, because atan alone covers only half the plane.
        const double rho = std::sqrt(std::sqrt(std::sqrt(u * u + v * v)));
        double theta = std::atan(u == 0 ? (v > 0 ? HUGE_VAL : -HUGE_VAL) : v / u) / 4;
        if (u < 0) theta = theta + std::atan(1.0);
        zx = rho == 0 ? 0 : rho * std::cos(theta);
        zy = rho == 0 ? 0 : rho * std::sin(theta);
      }
      double zx2 = zx * zx, zy2 = zy * zy;
      int n = 0;
      while (zx2 + zy2 < 4 && n < M) {
        if (family == 0) {
          zy = 2 * zx * zy + v;
          zx = zx2 - zy2 + u;
        } else {
          const double s = zx2 - zy2, t = zx * zy, r4 = (zx2 + zy2) * (zx2 + zy2);
          if (r4 == 0) {
            // n = M - 1 plus the ++n below ends the loop with n == M, so the point is drawn black.
            n = M - 1;
          } else {
            zx = (u * s + 2 * v * t) / r4 + s;
            zy = (v * s - 2 * u * t) / r4 + 2 * t;
          }
        }
        zx2 = zx * zx, zy2 = zy * zy;
        ++n;
      }
      steps += n;
      // palette must hold at least 201 entries, since (20n) mod 201 ranges over 0..200.
      r.pixels[k * r.width + i] = n == M ? 0xff000000u : palette[(20 * n) % 201];
    }
  }
  return steps;
}

}  // namespace bench
