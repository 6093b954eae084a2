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
// map 1 is the logistic map (C*x)*(1 - x) instead.
void OrbitDiagramLoop(Raster r, double left, double step, int columns, double z, int h, int d,
                      double top, double yscale, int map = 0);
// The graph of f^n of x*x + C at `columns` points x = left, left + step, ...
void GraphLoop(Raster r, double left, double step, int columns, double C, int n, double top,
               double yscale);
// The Mandelbrot set of z*z + C (family 0) or z*z + C/z*z (family 1, seeded at a fourth root of
// C): C = u + iv for u = left, left + du, ... < right and v = top, top - dv, ... > bottom, at
// most M steps a point, escape at |z|^2 >= 4. Inside black, outside palette[(20 n) mod 201].
// Returns the steps taken.
long long MandelbrotLoop(Raster r, const std::uint32_t* palette, double left, double right,
                         double du, double top, double bottom, double dv, int M, int family);
// The period picture of x*x + C + A*x: C = left, left + du, ... across and A = top, top - dv,
// ... down; from 0, h steps, then the least q <= 64 with |x(h + q) - x(h)| <= 1e-3, stored as
// a colour (escaped orbits black). Returns the steps taken.
long long PeriodMapLoop(Raster r, double left, double du, double top, double dv, int h);
// The bifurcation diagram of x*x + C, prime period N (T = 0): for each of `columns` columns
// C = left, left + step, ..., the orbits of N steps of the samples bottom - dy, bottom,
// bottom + dy, ... below top; a pair whose first sign change of f^i(x) - x is at i = N is a
// point, stored in the colour of its slope.
void BifurcationLoop(Raster r, double left, double step, int columns, double bottom, double top,
                     double dy, int N, double Y, double yscale);
// 1 / (X*X + C) with the error flag of the evaluator: division by zero or a result that is not
// finite.
void UserFnLoop(const double* X, const double* C, int n, double* out, bool* err);

// M steps of the orbits of "1 X X * C + /" from the lanes x0 (lanes of them), row k of rows (k =
// 1..M, `lanes` apart) the k-th iterates; bad[l] set where an iterate failed or left 1e50.
void UserFnOrbitLoop(const double* x0, double C, int lanes, int M, double* rows, std::int64_t* bad);

// The same loops eight lanes to an AVX-512 register: the same pixels (results) as the loops
// above, as fast as this machine computes them. MandelbrotLanes is family 0 only.
void OrbitDiagramLanes(Raster r, double left, double step, int columns, double z, int h, int d,
                       double top, double yscale, int map = 0);
void GraphLanes(Raster r, double left, double step, int columns, double C, int n, double top,
                double yscale);
long long MandelbrotLanes(Raster r, const std::uint32_t* palette, double left, double right,
                          double du, double top, double bottom, double dv, int M);
void UserFnLanes(const double* X, const double* C, int n, double* out, bool* err);

// `steps` Runge-Kutta steps of size h of the Lorenz system from (x, y, z), each projected
// through the default view of the Lorenz page (theta 10, phi 5 degrees, squish 0.03, translate
// (10, 0, 20), eye 0) with no drawing; the sum of the screen coordinates, so that none is left
// out.
double LorenzLoop(int steps, double h, double x, double y, double z);

}  // namespace bench
