// The escape-time view the benches share: the Mandelbrot set of z*z + C (family 0) or
// z*z + C/z*z (family 1) over -2..0.5 x -1.25..1.25 at 1000 x 1000 pixels, M = 1000, G = 1.
#pragma once

#include "core/model.h"
#include "params/plane_orbits.h"
#include "params/startup.h"
#include "window/scale.h"

namespace bench {

inline void MandelbrotView(kx::Model& m, kx::Host& host, int family = 0) {
  kx::Form_Load(m, host);
  m.p.W = 1000, m.p.Pct = 100;
  kx::optWIDTH_Click(m, host, 7);  // the user's width W
  m.plane.MJWhichSet = 0;
  m.plane.MJFunction = family;
  kx::cmdSW_Click(m, host);
  m.p.M = 1000, m.p.G = 1;
}

}  // namespace bench
