/*
 * Draws orbits of z^2+C and z^2+C/z^2 as polylines over the main picture, searches the attracting
 * cycle of z^2+C for its anchor point, and computes and marks the critical point. Step advances
 * one iterate of either family and is shared by both orbit plots and the anchor search. LongOrbit
 * wraps an orbit whose step limit M is large in BeginPlot/EndPlot and polls for STOP between
 * steps.
 */
#include "complex/plane_points.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "complex/escape_lanes.h"
#include "core/host.h"
#include "core/model.h"
#include "core/plot_protocol.h"
#include "window/scale.h"

namespace kx {

namespace {

constexpr int kSettle = 1000000, kReturn = 25, kMaxRounds = 100;

// One step of the chosen family; false for z = 0 in z^2+C/z^2 (no next point).
bool Step(int family, double& zx, double& zy, double cx, double cy) {
  const double zx2 = zx * zx, zy2 = zy * zy;
  if (family == 0) {
    const double nx = zx2 - zy2 + cx;
    zy = 2 * zx * zy + cy;
    zx = nx;
    return true;
  }
  // z^2 = s + 2it, and C/z^2 = C·conj(z^2) / |z|^4, so r4 = |z|^4 is the only divisor; it is zero
  // only for z = 0.
  const double s = zx2 - zy2, t = zx * zy, r = zx2 + zy2, r4 = r * r;
  if (r4 == 0) return false;
  zx = (cx * s + 2 * cy * t) / r4 + s;
  zy = (cy * s - 2 * cx * t) / r4 + 2 * t;
  return true;
}

// Choice 1 is white, 2 grey, any other value black; choice 0 never reaches here, since the caller
// colours by step then.
Rgb FixedOrbitColor(int choice) {
  return choice == 1 ? RGB(255, 255, 255) : choice == 2 ? RGB(128, 128, 128) : RGB(0, 0, 0);
}

}  // namespace

// Green falls 10 a step and blue rises 5 a step from step 10: n = 10 gives (255, 155, 0), n = 26
// gives (255, 0, 80), and from n = 61 on blue stays clamped at 255.
Rgb OrbitStepColor(int n) {
  const long k = std::max(n, 0);
  return RGB(255, int(std::max(0L, 255 - 10 * k)), int(std::clamp(5 * k - 50, 0L, 255L)));
}

namespace {

// Orbits of kLongOrbit steps or more may take minutes: they run under the stop window, with a
// poll every kOrbitPoll steps. Shorter ones follow the mouse without it.
class LongOrbit {
 public:
  // Only an orbit limit of at least 65536 steps opens a plot; the destructor closes it on every
  // way out of the orbit loop.
  LongOrbit(Model& m, Host& host) : m_(m), host_(host), on_(m.p.M >= kLongOrbit) {
    if (on_) BeginPlot(m_, host_);
  }
  ~LongOrbit() {
    if (on_) EndPlot(m_, host_, PlotKind::Other);
  }
  LongOrbit(const LongOrbit&) = delete;
  LongOrbit& operator=(const LongOrbit&) = delete;
  // After step n: STOP pressed.
  bool Stopped(int n) {
    // True for n = 4095, 8191, …, so the stop window is polled once every 4096 steps.
    if (!on_ || n % kOrbitPoll != kOrbitPoll - 1) return false;
    PlotPoll(m_, host_);
    return m_.run.gStopPlot;
  }

 private:
  static constexpr int kLongOrbit = 1 << 16, kOrbitPoll = 1 << 12;
  Model& m_;
  Host& host_;
  bool on_;
};

}  // namespace

void PlotJuliaOrbit(Model& m, Host& host, double a, double b) {
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  const int family = m.plane.MJFunction == 0 ? 0 : 1;
  const double R2 = family == 0 ? 4.0 : 1000.0;
  const int choice = m.plane.JOrbitColor;
  double zx = a, zy = b, px = ColOf(m, zx), py = RowOf(m, zy);
  c.Dot(px, py, RGB(255, 255, 255));
  LongOrbit orbit(m, host);
  // Stopped is the last test, so it runs only while the orbit is still inside R2 and below M.
  for (int n = 0; !(zx * zx + zy * zy >= R2) && n < m.p.M && !orbit.Stopped(n); ++n) {
    if (!Step(family, zx, zy, m.p.j, m.p.J)) break;
    const double nx = ColOf(m, zx), ny = RowOf(m, zy);
    // The loop ends before a segment to a screen point 2000 or more pixels from the origin is
    // drawn.
    if (family == 1 && (std::fabs(nx) >= 2000 || std::fabs(ny) >= 2000)) break;
    c.Line(px, py, nx, ny, choice == 0 ? OrbitStepColor(n) : FixedOrbitColor(choice));
    px = nx, py = ny;
  }
}

void PlotMandelbrotOrbit(Model& m, Host& host, double a, double b) {
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  const int family = m.plane.MJFunction == 0 ? 0 : 1;
  double zx = 0, zy = 0;
  // For z^2+C the seed stays 0; for z^2+C/z^2 it is the point CritPointOf gives for C = a + ib.
  if (family == 1) CritPointOf(a, b, zx, zy);
  double px = ColOf(m, zx), py = RowOf(m, zy);
  c.Dot(px, py, RGB(255, 255, 255));
  LongOrbit orbit(m, host);
  for (int n = 0; !(zx * zx + zy * zy >= 4) && n < m.p.M && !orbit.Stopped(n); ++n) {
    if (!Step(family, zx, zy, a, b)) break;
    const double scale = family == 1 ? 5 : 1;
    const double nx = ColOf(m, zx / scale), ny = RowOf(m, zy / scale);
    c.Line(px, py, nx, ny, OrbitStepColor(n));
    px = nx, py = ny;
  }
}

void FindAnchorPoint(Model& m, Host& host) {
  const double cx = m.p.j, cy = m.p.J;
  double zx = 0, zy = 0;
  long n = 0, settled = 0;
  auto step = [&] {
    Step(0, zx, zy, cx, cy);  // z*z + C
    ++n;
    return zx * zx + zy * zy > 4;
  };
  for (int round = 1;; ++round) {
    bool escaped = false, met = false;
    settled += kSettle;
    while (n < settled && !escaped) escaped = step();
    const double sx = zx, sy = zy;
    // The orbit's point after settling is kept in (sx, sy), and up to 25 further steps look for a
    // return to it within 1e-15 (sum of both coordinate gaps).
    while (n < settled + kReturn && !escaped && !met) {
      escaped = step();
      met = std::fabs(zx - sx) + std::fabs(zy - sy) < 1e-15;
    }
    if (escaped) {
      host.StdMsgBox("Kestrix", "Orbit has escaped to infinity. No Anchor Point", MsgIcon::None);
      return;
    }
    if (met) {
      host.StdMsgBox("Kestrix", "Anchor Point found", MsgIcon::None);
      m.plane.AnchorRe = sx, m.plane.AnchorIm = sy;
      // n stops on the returning step, so a 3-cycle gives n = settled + 3 and CycleLength 3.
      m.plane.CycleLength = int(n - settled);
      return;
    }
    const std::string text =
        "Anchor not found after " + std::to_string(n) + " iterates. Keep Searching?";
    if (round == kMaxRounds) {
      host.StdMsgBox("Kestrix", text, MsgIcon::None);
      return;
    }
    if (!host.StdMsgBoxOkCancel("Kestrix", text, MsgIcon::None)) return;
    // Searching on: the orbit goes on from where it is, and the cycle counts from the new
    // settled point.
  }
}

void ComputeCritPoint(Model& m) {
  CritPointOf(m.p.j, m.p.J, m.plane.CritPointX, m.plane.CritPointY);
}

void ShowCritPoint(Model& m, Host& host) {
  // Computed afresh so that the blue dot follows the current j and J.
  ComputeCritPoint(m);
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  c.Dot(ColOf(m, m.plane.CritPointX), RowOf(m, m.plane.CritPointY), RGB(0, 0, 255));
  c.Dot(ColOf(m, m.p.j), RowOf(m, m.p.J), RGB(255, 0, 0));
}

}  // namespace kx
