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

}  // namespace bench
