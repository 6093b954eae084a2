#include "reference_loops.h"

#include <cmath>

namespace bench {

namespace {

void Store(Raster r, int px, double row, std::uint32_t color) {
  const int py = int(std::floor(float(row) + 0.5f));
  if (px >= 0 && px < r.width && py >= 0 && py < r.height) r.pixels[py * r.width + px] = color;
}

}  // namespace

void OrbitDiagramLoop(Raster r, double left, double step, int columns, double z, int h, int d,
                      double top, double yscale) {
  double C = left;
  for (int i = 0; i < columns; ++i, C = C + step) {
    double x = z;
    for (int k = 0; k <= h + d && std::fabs(x) <= 1e50; ++k) {
      if (k > h) Store(r, i, (x - top) * yscale, 0xffff0000u);
      x = x * x + C;
    }
  }
}

void GraphLoop(Raster r, double left, double step, int columns, double C, int n, double top,
               double yscale) {
  double x = left;
  for (int i = 0; i < columns; ++i, x = x + step) {
    double y = x;
    bool ok = true;
    for (int k = 0; k < n; ++k) {
      y = y * y + C;
      ok = ok && std::fabs(y) <= 1e50;
    }
    if (ok) Store(r, i, (y - top) * yscale, 0xff000000u);
  }
}

void UserFnLoop(const double* X, const double* C, int n, double* out, bool* err) {
  for (int i = 0; i < n; ++i) {
    const double divisor = X[i] * X[i] + C[i];
    const double v = 1 / divisor;
    out[i] = v;
    err[i] = (divisor == 0) | !(v - v == 0);
  }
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
      r.pixels[k * r.width + i] = n == M ? 0xff000000u : palette[(20 * n) % 201];
    }
  }
  return steps;
}

}  // namespace bench
