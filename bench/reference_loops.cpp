#include "reference_loops.h"

#include <cmath>
#include <utility>
#include <vector>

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

void BifurcationLoop(Raster r, double left, double step, int columns, double bottom, double top,
                     double dy, int N, double Y, double yscale) {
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
    bool prevOk = orbit(prev, bottom - dy);
    for (double x = bottom; x < top; x = x + dy) {
      const bool curOk = orbit(cur, x);
      if (prevOk && curOk) {
        int p = 0;
        for (int k = 1; k <= N && p == 0; ++k) {
          if ((cur[k] - cur[0]) * (prev[k] - prev[0]) <= 0) p = k;
        }
        if (p == N) {
          const double s = (cur[p] - prev[p]) / dy;
          const std::uint32_t color = s < -1  ? 0xff0000ffu
                                      : s < 0 ? 0xff8080ffu
                                      : s < 1 ? 0xffffff00u
                                              : 0xffff0000u;
          const bool lower = !(std::fabs(cur[p] - cur[0]) < std::fabs(prev[p] - prev[0]));
          Store(r, i, ((lower ? x - dy : x) - Y) * yscale, color);
        }
      }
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
    err[i] = (divisor == 0) | !(v - v == 0);
  }
}

}  // namespace bench
