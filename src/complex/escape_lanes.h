// Escape counts of the Mandelbrot and Julia pictures, many sample points side by side in vector
// lanes. Each lane takes exactly the steps of the one-point loop, so the counts and last
// iterates are those of that loop bit for bit. Reads only the setup: any thread may call it.
#pragma once

namespace kx {

struct EscapeSetup {
  int family = 0;         // 0 z^2+C, 1 z^2+C/z^2
  bool julia = false;     // z0 = u + iv with C = (cx, cy); otherwise C = u + iv, z0 its seed
  int M = 0;              // the most steps a point takes
  double R2 = 4;          // escape when zx^2 + zy^2 >= R2
  double cx = 0, cy = 0;  // C of a Julia set
  double ax = 0, ay = 0;  // the anchor point (Julia sets only)
  // Mandelbrot sets of z^2+C with R2 >= 4: a point ProvedInterior takes the count M without
  // a step (the same count the steps give). Off only to compare.
  bool interiorShortcut = true;
};

// True when C = u + iv lies well inside the main cardioid or the period-2 disc of z^2+C: the
// multiplier of its attracting fixed point or 2-cycle is at most 1 - 1e-4 in modulus. Its
// orbit from 0 then stays within |z| < 2 for ever, also as rounded doubles (the margin leaves
// room for the rounding), so iterating it never escapes. False for NaN and infinite input.
bool ProvedInterior(double u, double v);

// The seed of the Mandelbrot orbit of z^2+C/z^2 for C = u + iv: a fourth root of C, angle
// atan(v/u)/4 (plus pi/4 when u < 0), radius |C|^(1/4). On u = 0 the angle is pi/8 or -pi/8 by
// the sign of v (atan of an infinite quotient), so it stays a root; C = 0 gives 0.
void CritPointOf(double u, double v, double& zx, double& zy);

// The samples (u, v[i]), i < n <= 64: count[i] the steps taken, and for Julia sets the last
// iterate (zx[i], zy[i]). For Mandelbrot sets zx and zy may be null and are not written.
void EscapeColumn(const EscapeSetup& s, double u, const double* v, int n, int* count, double* zx,
                  double* zy);

}  // namespace kx
