/*
 * Sets a started program's window edges and tick spacings, then rescales it through SetScales.
 */
#include "support/window_fixture.h"

#include "window/scale.h"

namespace kx::test {

void Started::Window(double x, double X, double y, double Y, double xTick, double yTick) {
  m.p.x = x, m.p.X = X, m.p.y = y, m.p.Y = Y;
  m.p.xTICK = xTick, m.p.yTICK = yTick;
  SetScales(m, host);
}

}  // namespace kx::test
