// What the smooth, histogram and distance colourings need of an escaped point beyond its count:
// the continuous count and the exterior distance estimate. The escape counts stay those of the
// count lanes (escape_lanes.h); here each escaped point's orbit is taken again for exactly its
// count, with the same operations, so z_n is the same bits, and then on to a much larger
// radius that only serves the fraction. Reads only the setup: any thread may call it.
#pragma once

#include "complex/escape_lanes.h"

namespace kx {

// |z|^2 the orbit is taken on to after its escape, for the fraction only.
inline constexpr double kFractionRadius2 = 1e20;

// Samples (u, v[i]), i < n <= 64, whose orbits escaped after count[i] steps (count[i] < M; the
// caller passes only escaped points). nu[i] = N + 1 - log2(ln|z_N|), N the steps to
// |z|^2 >= kFractionRadius2: continuous in the point, about count[i] + 1 - log2(ln 2).
// With dist non-null, dist[i] is the estimate |z_N| ln|z_N| / |dz_N| (dz/dC for Mandelbrot
// sets, dz/dz0 for Julia sets) in world units: the true distance to the set lies between half
// and twice it. An overflowing derivative gives 0.
void EscapeFractionColumn(const EscapeSetup& s, double u, const double* v, const int* count, int n,
                          double* nu, double* dist);

}  // namespace kx
