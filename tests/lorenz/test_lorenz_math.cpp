// The Lorenz arithmetic: the Runge-Kutta step, the view, the depth shade and the blend rules.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/canvas.h"
#include "lorenz/lorenz_math.h"
#include "lorenz/shaded_segment.h"

namespace kx {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The classical method written out on its own: f(s) = (10(y-x), 28x - xz - y, xy - 8z/3).
TEST(LorenzStep, MatchesTheClassicalMethodWrittenOut) {
  const double cases[][4] = {{1, 1, 1, 0.01}, {-8, 7, 27, 0.005}, {15, -3, 40, 0.02}};
  for (const auto& c : cases) {
    const double x = c[0], y = c[1], z = c[2], h = c[3];
    auto fx = [](double x, double y, double) { return 10 * (y - x); };
    auto fy = [](double x, double y, double z) { return 28 * x - x * z - y; };
    auto fz = [](double x, double y, double z) { return x * y - 8.0 / 3.0 * z; };
    const double a1 = h * fx(x, y, z), b1 = h * fy(x, y, z), c1 = h * fz(x, y, z);
    const double a2 = h * fx(x + a1 / 2, y + b1 / 2, z + c1 / 2),
                 b2 = h * fy(x + a1 / 2, y + b1 / 2, z + c1 / 2),
                 c2 = h * fz(x + a1 / 2, y + b1 / 2, z + c1 / 2);
    const double a3 = h * fx(x + a2 / 2, y + b2 / 2, z + c2 / 2),
                 b3 = h * fy(x + a2 / 2, y + b2 / 2, z + c2 / 2),
                 c3 = h * fz(x + a2 / 2, y + b2 / 2, z + c2 / 2);
    const double a4 = h * fx(x + a3, y + b3, z + c3), b4 = h * fy(x + a3, y + b3, z + c3),
                 c4 = h * fz(x + a3, y + b3, z + c3);
    const Vec3 s = LorenzStep({x, y, z}, h);
    EXPECT_NEAR(s.x, x + (a1 + 2 * a2 + 2 * a3 + a4) / 6, 1e-12);
    EXPECT_NEAR(s.y, y + (b1 + 2 * b2 + 2 * b3 + b4) / 6, 1e-12);
    EXPECT_NEAR(s.z, z + (c1 + 2 * c2 + 2 * c3 + c4) / 6, 1e-12);
  }
}

// On the attractor the trajectory stays bounded, switches lobes, and its z maxima lie near 40
// (between about 30 and 48 for these parameters).
TEST(LorenzStep, StaysOnTheAttractorWithZMaximaNearForty) {
  Vec3 s{6 * std::sqrt(2.0) - 1, 6 * std::sqrt(2.0) - 1, 27};
  for (int i = 0; i < 4000; ++i) s = LorenzStep(s, 0.005);  // the start-up dies away
  double zPrev = s.z, zPrevPrev = s.z, sumMax = 0;
  int maxima = 0, positive = 0, negative = 0;
  for (int i = 0; i < 40000; ++i) {
    s = LorenzStep(s, 0.005);
    ASSERT_LT(std::fabs(s.x), 25);
    ASSERT_LT(std::fabs(s.y), 35);
    ASSERT_GT(s.z, 0);
    ASSERT_LT(s.z, 50);
    (s.x > 0 ? positive : negative)++;
    if (zPrev > zPrevPrev && zPrev > s.z) {
      EXPECT_GT(zPrev, 28);
      EXPECT_LT(zPrev, 49);
      sumMax += zPrev, ++maxima;
    }
    zPrevPrev = zPrev, zPrev = s.z;
  }
  ASSERT_GT(maxima, 100);
  EXPECT_NEAR(sumMax / maxima, 40, 3);
  EXPECT_GT(positive, 10000);  // both lobes visited
  EXPECT_GT(negative, 10000);
}

// Known rotations: theta turns about z, phi about y; the translation and squish follow, and
// the eye at 0 divides by 1 - x.
TEST(ProjectPoint, KnownRotations) {
  struct Case {
    double theta, phi, x, y, z;  // view and point; squish 0.1, no translation, eye 0
    double u, v;                 // expected screen point
  };
  const Case cases[] = {
      {0, 0, 0, 5, 3, 0.5, 0.3},  // no rotation: u = y, v = z (scaled), x = 0
      {90, 0, 5, 0, 0, -0.5, 0},  // x turned onto -y
      {0, 90, 0, 0, 5, 0.5 / (-0.5) * 0, 0},
      {0, 0, -10, 2, 4, 0.1, 0.2},  // x = -1 scaled: k = 1/2
  };
  for (const Case& c : cases) {
    const View w = MakeView(c.theta, c.phi, 0.1, 0, 0, 0, 0, false, kPi);
    const Projected p = ProjectPoint(w, c.x, c.y, c.z);
    EXPECT_NEAR(p.u, c.u, 1e-12) << c.theta << " " << c.phi;
    EXPECT_NEAR(p.v, c.v, 1e-12) << c.theta << " " << c.phi;
    EXPECT_GT(p.dist, 0);
  }
  // phi 90 turns z onto x: (0, 0, 5) lies at x = 0.5 in front of the eye, (0, 2, 0) stays.
  const View w = MakeView(0, 90, 0.1, 0, 0, 0, 0, false, kPi);
  EXPECT_NEAR(ProjectPoint(w, 0, 0, 5).dist, 0.5, 1e-12);
  EXPECT_NEAR(ProjectPoint(w, 0, 2, 0).u, 0.2, 1e-12);
}

TEST(ProjectPoint, BehindTheEyeHasNoDistance) {
  const View w = MakeView(0, 0, 0.1, 0, 0, 0, 0, false, kPi);
  EXPECT_EQ(ProjectPoint(w, 11, 0, 0).dist, 0);  // scaled x 1.1 > 1
  EXPECT_GT(ProjectPoint(w, 9, 0, 0).dist, 0);
}

// The second view of a stereo pair is the first turned -0.1 radian about z before the divide.
TEST(ProjectPoint, StereoViewIsTurnedAboutZ) {
  const View w = MakeView(0, 0, 0.1, 0, 0, 0, 0, true, kPi);
  const Projected p = ProjectPoint(w, -5, 3, 2);
  const double px = -0.5, py = 0.3;
  const double qx = std::cos(0.1) * px - std::sin(0.1) * py;
  const double qy = std::sin(0.1) * px + std::cos(0.1) * py;
  EXPECT_NEAR(p.uR, -1 / (qx - 1) * qy, 1e-12);
  EXPECT_NEAR(p.vR, -1 / (qx - 1) * 0.2, 1e-12);
  EXPECT_NE(p.uR, p.u);
}

TEST(Shade, FullAtMinDistNoneAtMaxDistClampedBeyond) {
  const double cases[][4] = {
      // dist, min, max, shade
      {0.5, 0.5, 3, 255},    {0.1, 0.5, 3, 255}, {3, 0.5, 3, 0}, {9, 0.5, 3, 0},
      {1.75, 0.5, 3, 127.5}, {1, 1, 1, 0},  // min = max: not a number, taken as 0
      {2, 1, 1, 0},          {0.5, 1, 1, 255}};
  for (const auto& c : cases) EXPECT_EQ(ShadeOf(c[0], c[1], c[2]), c[3]) << c[0];
}

// Mono: a pixel only ever gets darker. Stereo: each view raises only its own channel and keeps
// the other's.
TEST(Blend, NeverLighterOverDarkerAndEachChannelItsOwn) {
  struct Case {
    Rgb old, c;
    Blend rule;
    Rgb result;
  };
  const Case cases[] = {
      {0xffffff, 0x808080, Blend::Darker, 0x808080},
      {0x404040, 0x808080, Blend::Darker, 0x404040},  // lighter over darker: kept
      {0x808080, 0x808080, Blend::Darker, 0x808080},
      // Compared as red + 256 green + 65536 blue: grey over pure red is not darker.
      {0xff0000, 0x808080, Blend::Darker, 0xff0000},
      {0x0000ff, 0x808080, Blend::Darker, 0x808080},
      {0x0000c0, 0xc00000, Blend::Darker, 0xc00000},
      {0x000000, 0x000080, Blend::MoreBlue, 0x000080},
      {0x800040, 0x000080, Blend::MoreBlue, 0x800080},  // red kept
      {0x8000c0, 0x000080, Blend::MoreBlue, 0x8000c0},  // dimmer blue: kept
      {0x000000, 0x800000, Blend::MoreRed, 0x800000},
      {0x4000c0, 0x800000, Blend::MoreRed, 0x8000c0},  // blue kept
      {0xc00010, 0x800000, Blend::MoreRed, 0xc00010},
  };
  for (const Case& c : cases) EXPECT_EQ(Blended(c.old, c.c, c.rule), c.result) << c.old;
  EXPECT_EQ(ShadeColor(255, Blend::Darker), RGB(0, 0, 0));  // nearest: black on white
  EXPECT_EQ(ShadeColor(0, Blend::Darker), RGB(255, 255, 255));
  EXPECT_EQ(ShadeColor(127.6, Blend::MoreBlue), RGB(0, 0, 128));
  EXPECT_EQ(ShadeColor(255, Blend::MoreRed), RGB(255, 0, 0));
}

// Two dots on one pixel, one after the other, leave it as the stronger of them alone does:
// any pixel, any two colours, every rule (green kept or cleared alike).
TEST(LorenzMath, TheStrongerDotAloneBlendsAsBoth) {
  std::mt19937 rng(5);
  // Few levels a channel, so that equal levels come up often.
  auto colour = [&] {
    const Rgb levels[] = {0x00, 0x01, 0x80, 0xfe, 0xff};
    return levels[rng() % 5] | levels[rng() % 5] << 8 | levels[rng() % 5] << 16;
  };
  for (Blend rule : {Blend::Darker, Blend::MoreBlue, Blend::MoreRed}) {
    for (int i = 0; i < 20000; ++i) {
      const Rgb old = colour(), a = colour(), b = colour();
      ASSERT_EQ(Blended(Blended(old, a, rule), b, rule), Blended(old, Stronger(a, b, rule), rule))
          << std::hex << old << " " << a << " " << b << " rule " << int(rule);
    }
  }
}

}  // namespace
}  // namespace kx
