// Plain scalar loops, compiled for this machine, that the plots are measured against. They
// store into a raw buffer: what any plot must at least do. Columns advance by repeated
// addition, as the plots' do, so that they compute the same values.
#pragma once

#include <cstdint>

namespace bench {

struct Raster {
  std::uint32_t* pixels;
  int width, height;
};

// The orbit diagram of x*x + C: for each of `columns` columns C = left, left + step, ..., h
// hidden and d drawn iterates of the seed z, rows (x - top) * yscale.
void OrbitDiagramLoop(Raster r, double left, double step, int columns, double z, int h, int d,
                      double top, double yscale);
// The graph of f^n of x*x + C at `columns` points x = left, left + step, ...
void GraphLoop(Raster r, double left, double step, int columns, double C, int n, double top,
               double yscale);
// The bifurcation diagram of x*x + C, prime period N (T = 0): for each of `columns` columns
// C = left, left + step, ..., the orbits of N steps of the samples bottom - dy, bottom,
// bottom + dy, ... below top; a pair whose first sign change of f^i(x) - x is at i = N is a
// point, stored in the colour of its slope.
void BifurcationLoop(Raster r, double left, double step, int columns, double bottom, double top,
                     double dy, int N, double Y, double yscale);
// 1 / (X*X + C) with the error flag of the evaluator: division by zero or a result that is not
// finite.
void UserFnLoop(const double* X, const double* C, int n, double* out, bool* err);

}  // namespace bench
