// Mandelbrot and Julia pictures against a plain one-point loop written here: every pixel, both
// families, a Julia set with trapped points, the distance picture, on one thread and on
// several, at every instruction-set level.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "complex/mj_color_schemes.h"
#include "complex/mj_plots.h"
#include "complex/plane_points.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "params/plane_orbits.h"
#include "params/startup.h"
#include "support/isa_levels.h"
#include "ui/image_host.h"
#include "window/scale.h"

namespace kx {
namespace {

enum class Pic { Mandelbrot, Julia, Distance };

struct End {
  int n;
  double zx, zy;
};

// The escape loop as the description reads, one point at a time.
End Escape(int family, bool julia, int M, double R2, double cx, double cy, double zx, double zy,
           double ax, double ay) {
  double zx2 = zx * zx, zy2 = zy * zy;
  int n = 0;
  for (;;) {
    const bool out = zx2 + zy2 >= R2 || n >= M;
    const bool near = julia && (zx - ax) * (zx - ax) + (zy - ay) * (zy - ay) <= 1e-5;
    if (out || near) break;
    if (family == 0) {
      const double nx = zx2 - zy2 + cx;
      zy = 2 * zx * zy + cy;
      zx = nx;
    } else {
      const double s = zx2 - zy2, t = zx * zy, r4 = (zx2 + zy2) * (zx2 + zy2);
      if (r4 == 0) {
        n = M - 1;
      } else {
        zx = (cx * s + 2 * cy * t) / r4 + s;
        zy = (cy * s - 2 * cx * t) / r4 + 2 * t;
      }
    }
    zx2 = zx * zx, zy2 = zy * zy;
    ++n;
  }
  return {n, zx, zy};
}

// The seed of z^2+C/z^2: a fourth root of C; on the imaginary axis the angle is +-pi/8.
void Seed(double u, double v, double& x, double& y) {
  const double rho = std::sqrt(std::sqrt(std::sqrt(u * u + v * v)));
  if (rho == 0) {
    x = y = 0;
    return;
  }
  double theta =
      u == 0 ? (v > 0 ? std::atan(HUGE_VAL) : std::atan(-HUGE_VAL)) / 4 : std::atan(v / u) / 4;
  if (u < 0) theta = theta + std::atan(1.0);
  x = rho * std::cos(theta), y = rho * std::sin(theta);
}

// The picture drawn by the plain loop onto `c`, column after column; returns the number of
// trapped points.
int Reference(Model& m, Canvas& c, Pic pic) {
  const int family = m.plane.MJFunction, G = m.p.G, M = m.p.M;
  const bool julia = pic != Pic::Mandelbrot;
  const double R2 = julia && family == 1 ? 1000.0 : 4.0;
  const double ax = m.plane.AnchorRe, ay = m.plane.AnchorIm;
  const double T = m.p.E == 0 ? 1.0 : m.p.E;
  int trapped = 0;
  c.SetPenWidth(1);
  for (double u = m.p.x; u < m.p.X; u = u + G * m.win.scale.xincr) {
    for (double v = m.p.Y; v > m.p.y; v = v - G * m.win.scale.yincr) {
      double x0 = u, y0 = v;
      if (!julia) {
        x0 = y0 = 0;
        if (family == 1) Seed(u, v, x0, y0);
      }
      const double cx = julia ? m.p.j : u, cy = julia ? m.p.J : v;
      const End e = Escape(family, julia, M, R2, cx, cy, x0, y0, ax, ay);
      Rgb col = 0;
      if (!julia) {
        col = e.n == M ? 0 : EscapeColor(m, e.n);
      } else if ((e.zx - ax) * (e.zx - ax) + (e.zy - ay) * (e.zy - ay) < 1e-5) {
        col = TrappedColor(m, e.n), ++trapped;
      } else if (e.zx * e.zx + e.zy * e.zy > R2) {
        col = EscapeColor(m, e.n);
      }
      if (pic == Pic::Distance) {
        const double d = std::fabs(e.zx - u) + std::fabs(e.zy - v);
        const int level = d < T ? int(std::sqrt((2 * T - d) * d) * (256 / T)) : 255;
        col = RGB(255 - level, 255 - level, 255 - level);
      }
      const double px = (u - m.p.x) * m.win.scale.xscale, py = (v - m.p.Y) * m.win.scale.yscale;
      const double nudge = julia ? 0.01 : 0;
      if (G == 1 || pic == Pic::Distance) {
        c.Dot(px + nudge, py + nudge, col);
      } else {
        const double ix = std::nearbyint(px), iy = std::nearbyint(py), h = G / 2;
        c.FillRect(ix - h, iy - h, ix + h, iy + h, col);
      }
    }
  }
  return trapped;
}

struct Case {
  int family;
  Pic pic;
  int G;
};

TEST(MandelbrotJuliaPixels, EqualThePlainLoopOnAnyThreadsAndIsa) {
  const Case cases[] = {{0, Pic::Mandelbrot, 1}, {1, Pic::Mandelbrot, 2}, {0, Pic::Julia, 1},
                        {1, Pic::Julia, 3},      {0, Pic::Distance, 2},   {1, Pic::Distance, 1}};
  for (const Case& c : cases) {
    Model m;
    test::ImageHost host;
    Form_Load(m, host);
    m.plane.MJFunction = c.family;
    m.plane.MJWhichSet = c.pic == Pic::Mandelbrot ? 0 : 1;
    m.p.M = 150, m.p.G = c.G;
    m.p.j = -0.122561, m.p.J = 0.744862;  // an attracting 3-cycle
    FindAnchorPoint(m, host);
    ASSERT_EQ(m.plane.CycleLength, 3);
    gMakeTRAPPEDColorScheme(m, 1);
    cmdSW_Click(m, host);
    if (c.pic != Pic::Mandelbrot) cmdSW_Click(m, host);  // the Julia square of 1.25
    const int w = host.imgMain.Width(), h = host.imgMain.Height();
    ImageCanvas blank(w, h), expected(w, h);
    blank.CopyFrom(host.imgMain, 0, 0, w, h, 0, 0);
    expected.CopyFrom(blank, 0, 0, w, h, 0, 0);
    const int trapped = Reference(m, expected, c.pic);
    if (c.family == 0 && c.pic == Pic::Julia) {
      EXPECT_GT(trapped, 1000);  // the anchor traps points
    }
    for (int threads : {1, 3}) {
      SetPlotThreads(threads);
      test::ForEachIsa([&] {
        host.imgMain.CopyFrom(blank, 0, 0, w, h, 0, 0);
        if (c.pic == Pic::Mandelbrot) PlotMandelbrot(m, host, false);
        if (c.pic == Pic::Julia) PlotJulia(m, host, false);
        if (c.pic == Pic::Distance) PlotJuliaDistance(m, host, false);
        EXPECT_TRUE(host.imgMain.image() == expected.image())
            << "family " << c.family << " picture " << int(c.pic) << " threads " << threads;
      });
    }
  }
  SetPlotThreads(2);
}

// The Mandelbrot set of z^2+C, whose proved interior points skip their steps, on views across
// the boundary of the cardioid and the disc: the same pixels as stepping every point.
TEST(MandelbrotJuliaPixels, InteriorShortcutDrawsWhatTheStepsDraw) {
  const struct {
    double x, X, y, Y;
    int M;
  } views[] = {
      {-2, 0.5, -1.25, 1.25, 300},    // the whole set
      {0.2, 0.3, -0.05, 0.05, 1000},  // the cusp at 1/4
      {0.25 - 1e-6, 0.25 + 1e-6, -1e-6, 1e-6, 1000},
      {-0.8, -0.7, -0.05, 0.05, 1000},  // the neck at -3/4
      {-0.75 - 1e-5, -0.75 + 1e-5, -1e-5, 1e-5, 1000},
  };
  for (const auto& view : views) {
    Model m;
    test::ImageHost host;
    Form_Load(m, host);
    m.plane.MJFunction = 0, m.plane.MJWhichSet = 0;
    m.p.M = view.M, m.p.G = 4;
    m.p.x = view.x, m.p.X = view.X, m.p.y = view.y, m.p.Y = view.Y;
    SetScales(m, host);
    const int w = host.imgMain.Width(), h = host.imgMain.Height();
    ImageCanvas blank(w, h), expected(w, h);
    blank.CopyFrom(host.imgMain, 0, 0, w, h, 0, 0);
    expected.CopyFrom(blank, 0, 0, w, h, 0, 0);
    Reference(m, expected, Pic::Mandelbrot);
    for (int threads : {1, 3}) {
      SetPlotThreads(threads);
      test::ForEachIsa([&] {
        host.imgMain.CopyFrom(blank, 0, 0, w, h, 0, 0);
        PlotMandelbrot(m, host, false);
        EXPECT_TRUE(host.imgMain.image() == expected.image())
            << "view " << view.x << ".." << view.X << " threads " << threads;
      });
    }
  }
  SetPlotThreads(2);
}

}  // namespace
}  // namespace kx
