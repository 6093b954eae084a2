// The Lorenz system, its Runge-Kutta step, the perspective view and the depth shade: plain
// inline arithmetic, shared by the plot and its tests.
#pragma once

#include <algorithm>
#include <cmath>

namespace kx {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

inline constexpr double kSigma = 10, kRho = 28, kBeta = 8.0 / 3.0;

// dx/dt, dy/dt, dz/dt at (x, y, z).
inline Vec3 LorenzRates(const Vec3& s) {
  return {kSigma * (s.y - s.x), kRho * s.x - s.x * s.z - s.y, s.x * s.y - kBeta * s.z};
}

// One classical fourth-order Runge-Kutta step of size h.
inline Vec3 LorenzStep(const Vec3& s, double h) {
  const Vec3 r1 = LorenzRates(s);
  const Vec3 k1{h * r1.x, h * r1.y, h * r1.z};
  const Vec3 r2 = LorenzRates({s.x + k1.x / 2, s.y + k1.y / 2, s.z + k1.z / 2});
  const Vec3 k2{h * r2.x, h * r2.y, h * r2.z};
  const Vec3 r3 = LorenzRates({s.x + k2.x / 2, s.y + k2.y / 2, s.z + k2.z / 2});
  const Vec3 k3{h * r3.x, h * r3.y, h * r3.z};
  const Vec3 r4 = LorenzRates({s.x + k3.x, s.y + k3.y, s.z + k3.z});
  const Vec3 k4{h * r4.x, h * r4.y, h * r4.z};
  return {s.x + (k1.x + 2 * k2.x + 2 * k3.x + k4.x) / 6,
          s.y + (k1.y + 2 * k2.y + 2 * k3.y + k4.y) / 6,
          s.z + (k1.z + 2 * k2.z + 2 * k3.z + k4.z) / 6};
}

// The view: two rotations (degrees), a translation, a scale and the eye parameter. The cosines
// and sines are worked out once per plot.
struct View {
  double c1 = 1, s1 = 0, c2 = 1, s2 = 0;
  double tx = 0, ty = 0, tz = 0, squish = 1, eye = 0;
  bool stereo = false;  // also the second view, turned -0.1 radian about z
};

// A projected point: screen (u, v), the distance from the eye (0: behind the eye, not drawn)
// and the second view (uR, vR) when the view is stereo.
struct Projected {
  double u = 0, v = 0, dist = 0, uR = 0, vR = 0;
};

inline View MakeView(double thetaDeg, double phiDeg, double squish, double tx, double ty, double tz,
                     double eye, bool stereo, double pi) {
  View w;
  w.c1 = std::cos(pi * thetaDeg / 180), w.s1 = std::sin(pi * thetaDeg / 180);
  w.c2 = std::cos(pi * phiDeg / 180), w.s2 = std::sin(pi * phiDeg / 180);
  w.tx = tx, w.ty = ty, w.tz = tz, w.squish = squish, w.eye = eye, w.stereo = stereo;
  return w;
}

[[gnu::always_inline]] inline Projected ProjectPoint(const View& w, double x, double y, double z) {
  const double p1x = w.c1 * x + w.s1 * y, p1y = -w.s1 * x + w.c1 * y, p1z = z;
  double p2x = w.c2 * p1x + w.s2 * p1z, p2y = p1y, p2z = -w.s2 * p1x + w.c2 * p1z;
  p2x = (p2x - w.tx) * w.squish;
  p2y = (p2y - w.ty) * w.squish;
  p2z = (p2z - w.tz) * w.squish;
  Projected p;
  const double k = (w.eye - 1) / (p2x - 1);
  p.u = k * p2y;
  p.v = k * p2z;
  p.dist = std::sqrt((p2x - 1) * (p2x - 1) + p2y * p2y + p2z * p2z);
  if (w.stereo) {
    const double c = std::cos(-0.1), s = std::sin(-0.1);
    const double p3x = c * p2x + s * p2y, p3y = -s * p2x + c * p2y;
    const double k3 = (w.eye - 1) / (p3x - 1);
    p.uR = k3 * p3y;
    p.vR = k3 * p2z;
  }
  if (p2x > 1) p.dist = 0;
  return p;
}

// 255 at minDist and nearer, 0 at maxDist and farther; a shade that is not a number (minDist
// equal to maxDist at exactly that distance) is 0.
inline double ShadeOf(double dist, double minDist, double maxDist) {
  const double s = 255 * (1 - (dist - minDist) / (maxDist - minDist));
  return s >= 0 ? std::min(s, 255.0) : 0.0;
}

}  // namespace kx
