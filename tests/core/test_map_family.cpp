/*
 * Checks the map family that the program iterates. MapValue takes one step of the map chosen by
 * BIF, IterateN runs a serial orbit that stops at the first failed or huge step, and IterateBlock
 * runs many points with their own C at once. BIF 5 is the user function of the current slot. The
 * fixture loads the start-up state through Form_Load, so every test begins from the loaded map,
 * parameters and function slots. The block test holds the batched kernels to the serial orbits bit
 * for bit at every instruction-set level that ForEachIsa runs, with NaN marking a lane whose orbit
 * ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "core/map_family.h"
#include "core/model.h"
#include "params/startup.h"
#include "support/isa_levels.h"
#include "support/scripted_host.h"

namespace kx {
namespace {

class MapFamily : public ::testing::Test {
 protected:
  // Form_Load leaves BIF at 0 and slot 1 holding "1 X X * C + /", which the user-function test
  // relies on.
  MapFamily() { Form_Load(m, host); }
  Model m;
  test::ScriptedHost host;
};

TEST_F(MapFamily, OrbitOfTheParabola) {
  m.p.C = -2;
  double x = 0;
  // With C = -2, x^2 + C sends 0 to -2, then -2 to 2, then 2 to 2 again: a fixed point in two
  // steps, exact in doubles, so EXPECT_EQ can hold.
  const double expected[] = {-2, 2, 2, 2};
  for (double e : expected) {
    const MapStep s = MapValue(m, x);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.y, e);
    x = s.y;
  }
}

TEST_F(MapFamily, DivergenceEndsTheOrbitAtStepTen) {
  m.p.C = 1;
  // From 0 with C = 1 the orbit runs 1, 2, 5, 26, 677, each term about the square of the last, so
  // the tenth passes the bound of IsHuge.
  const IterateResult r = IterateN(m, 0, 20);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.steps, 9);  // nine good steps; the tenth iterate is about 3.79e90
  EXPECT_NEAR(r.x / 1.95e45, 1, 0.01);
  // A run of exactly nine steps ends ok at the same value, so the failed run kept its last good
  // iterate rather than the huge one.
  const IterateResult nine = IterateN(m, 0, 9);
  EXPECT_TRUE(nine.ok);
  EXPECT_EQ(nine.x, r.x);
}

TEST_F(MapFamily, IsHugeIsStrict) {
  // The bound is on the magnitude and strict: 1e50 itself is not huge in either sign, while
  // anything beyond it is, infinity included.
  EXPECT_FALSE(IsHuge(1e50));
  EXPECT_FALSE(IsHuge(-1e50));
  EXPECT_TRUE(IsHuge(-1.0000001e50));
  EXPECT_TRUE(IsHuge(std::numeric_limits<double>::infinity()));
}

TEST_F(MapFamily, BuiltInMapsAtKnownPoints) {
  const double Pi = m.map.Pi;
  for (double C : {-3.0, 0.5, 4.0}) {
    EXPECT_EQ(BuiltinMap(1, 0, C, Pi), 0);
    EXPECT_EQ(BuiltinMap(1, 1, C, Pi), 0);
  }
  for (double x : {-1.3, 0.0, 0.25, 7.0}) EXPECT_EQ(BuiltinMap(4, x, 0, Pi), x);
  EXPECT_EQ(BuiltinMap(2, Pi / 2, 3, Pi), 3);
  EXPECT_EQ(BuiltinMap(3, 0, 3, Pi), 3);
  // C*X*(1-X) at X = 0.5 with C = 4 is 4 * 0.5 * 0.5 = 1.
  EXPECT_EQ(BuiltinMap(1, 0.5, 4, Pi), 1);
}

TEST_F(MapFamily, UserFunctionAndItsFailures) {
  m.map.BIF = 5;
  EXPECT_EQ(CurrentFnName(m), "1 X X * C + /");
  m.p.C = 1;
  MapStep s = MapValue(m, 1);
  EXPECT_TRUE(s.ok);
  EXPECT_EQ(s.y, 0.5);
  m.p.C = -1;  // 1 / (1 - 1): a domain error ends the orbit like divergence
  s = MapValue(m, 1);
  EXPECT_FALSE(s.ok);
  const IterateResult r = IterateN(m, 0, 5);  // 0 -> -1 -> 1/0
  EXPECT_FALSE(r.ok);
  // The step to -1 counts as good and is kept; the failing division is not counted.
  EXPECT_EQ(r.steps, 1);
  EXPECT_EQ(r.x, -1);
}

TEST_F(MapFamily, NonFiniteStepIsNotOk) {
  m.map.BIF = 2;
  m.p.C = 2;
  EXPECT_FALSE(MapValue(m, std::numeric_limits<double>::infinity()).ok);  // sin(inf) is NaN
}

TEST_F(MapFamily, BlocksOfPointsGiveTheBitsOfTheSerialIterates) {
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> xs(-3, 3), cs(-2.5, 4);
  const int count = 300;  // blocks of lanes and a ragged end
  std::vector<double> x(count), C(count), y(count);
  for (int i = 0; i < count; ++i) x[i] = xs(rng), C[i] = cs(rng);
  x[7] = 1, C[7] = -1;    // 1 / (1 - 1): the user function fails at once
  test::ForEachIsa([&] {  // every instance of the kernels
    for (int bif = 0; bif <= 5; ++bif) {
      m.map.BIF = std::int16_t(bif);
      // Each point takes sixteen steps. y gets the last iterate, or NaN where the orbit failed,
      // which the loop below matches against r.ok.
      IterateBlock(m, x.data(), C.data(), count, 16, y.data());
      int good = 0;
      for (int i = 0; i < count; ++i) {
        m.p.C = C[i];
        const IterateResult r = IterateN(m, x[i], 16);
        ASSERT_EQ(!std::isnan(y[i]), r.ok) << "map " << bif << " point " << i;
        if (r.ok) {
          // memcmp rather than == makes the two results agree bit for bit, the sign of zero
          // included.
          ASSERT_EQ(std::memcmp(&y[i], &r.x, sizeof(double)), 0) << "map " << bif << " point " << i;
          ++good;
        }
      }
      EXPECT_GT(good, 0) << bif;
      if (bif == 0 || bif == 1 || bif == 5) {
        // For these maps the random starts must lose some orbits, so a count below the total shows
        // that failed lanes are dropped.
        EXPECT_LT(good, count) << bif;  // the masks work
      }
    }
  });
}

TEST_F(MapFamily, NamesForLabelsChooserAndSetupFile) {
  EXPECT_STREQ(MapLabel(4), "X + C*sin(2 pi X)");
  EXPECT_STREQ(MapChooserCaption(1), "C*X*(1-X)");
  EXPECT_STREQ(MapSetupComment(0), "x^2+C");
  EXPECT_STREQ(MapChooserCaption(5), "User Defined Function :");
}

}  // namespace
}  // namespace kx
