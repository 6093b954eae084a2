#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "analysis/lyapunov.h"
#include "analysis/lyapunov_plot.h"
#include "core/plot_engine.h"
#include "core/text_output.h"
#include "core/user_fn.h"
#include "diagrams/orbit_diagram.h"
#include "support/window_fixture.h"
#include "window/scale.h"

namespace kx {
namespace {

class Lyapunov : public test::Started {
 protected:
  void Orbits(int bif, int h, int d, double z) {
    m.map.BIF = std::int16_t(bif);
    m.p.h = h, m.p.d = d, m.p.z = z;
  }
  void TypeMap(const std::string& text) {
    m.fn.FnSlot = 1;
    m.fn.slot[1].FnText = text;
    ASSERT_TRUE(ParseFn(m, host));
    m.map.BIF = 5;
  }
};

// x*x + C, h = 1000, d = 100000, seed 0.1, against known exponents: ln 2 on the full chaotic
// interval, ln|2x*| at the fixed point x* = (1 - sqrt(1 - 4C))/2, the period-4 cycle at -1.3.
TEST_F(Lyapunov, KnownExponentsOfTheQuadraticMap) {
  struct Case {
    double C, lambda, tolerance;
  };
  const Case cases[] = {
      {-2, std::log(2.0), 1e-3},
      {-1.3, -0.4279, 2e-3},
      {-0.5, std::log(std::fabs(1 - std::sqrt(3.0))), 1e-3},  // -0.3119
  };
  Orbits(0, 1000, 100000, 0.1);
  const LyapunovSetup s = LyapunovSetupOf(m);
  for (const Case& c : cases) EXPECT_NEAR(LyapunovAt(s, c.C), c.lambda, c.tolerance) << c.C;
  EXPECT_NEAR(-0.3119, std::log(std::fabs(1 - std::sqrt(3.0))), 1e-4);
}

// The map typed as a postfix function gives the built-in map's exponent, to the last bit.
TEST_F(Lyapunov, TypedQuadraticGivesTheBuiltInExponents) {
  const double Cs[] = {-2, -1.9, -1.7549, -1.3, -0.5, 0.2, 0.3};
  double builtin[7], typed[7];
  Orbits(0, 1000, 20000, 0.1);
  LyapunovColumns(LyapunovSetupOf(m), Cs, 7, builtin);
  TypeMap("X X * C +");
  LyapunovColumns(LyapunovSetupOf(m), Cs, 7, typed);
  for (int i = 0; i < 7; ++i) {
    if (std::isnan(builtin[i])) {
      EXPECT_TRUE(std::isnan(typed[i])) << Cs[i];
      continue;
    }
    EXPECT_NEAR(typed[i], builtin[i], 1e-12) << Cs[i];
    EXPECT_EQ(typed[i], builtin[i]) << Cs[i];
  }
  EXPECT_TRUE(std::isnan(builtin[6]));  // C = 0.3: the orbit leaves for infinity
}

// f'(x) = 0 on the orbit: -infinity, never NaN; no value where the derivative does not exist.
TEST_F(Lyapunov, SuperattractingAndUndefined) {
  Orbits(0, 10, 100, 0);
  EXPECT_EQ(LyapunovAt(LyapunovSetupOf(m), 0), -INFINITY);
  EXPECT_EQ(LyapunovAt(LyapunovSetupOf(m), -1), -INFINITY);
  TypeMap("X ABS C +");  // C = 0, seed 0: stays at the corner of |x|
  EXPECT_TRUE(std::isnan(LyapunovAt(LyapunovSetupOf(m), 0)));
  Orbits(0, 10, 0, 0);
  EXPECT_TRUE(std::isnan(LyapunovAt(LyapunovSetupOf(m), -1.5)));  // d = 0: nothing to average
}

TEST_F(Lyapunov, ReportGivesRangeSignChangesAndInfinity) {
  const std::vector<double> C = {-1, -0.5, 0, 0.5, 1};
  const std::vector<double> l = {0.25, NAN, -INFINITY, -0.125, 0.5};
  const std::string text = LyapunovReport(C, l);
  EXPECT_NE(text.find("lambda from -infinity to " + ReportNum(0.5)), std::string::npos) << text;
  EXPECT_NE(text.find("-infinity (superattracting) in 1 columns"), std::string::npos) << text;
  EXPECT_NE(text.find("between C = " + ReportNum(-1) + " and " + ReportNum(0)), std::string::npos);
  EXPECT_NE(text.find("between C = " + ReportNum(0.5) + " and " + ReportNum(1)), std::string::npos);
  EXPECT_EQ(LyapunovSignChanges(C, l).size(), 2u);
  EXPECT_EQ(LyapunovColor(-0.5, 7), RGB(0, 0, 255));
  EXPECT_EQ(LyapunovColor(0.5, 7), RGB(255, 0, 0));
  EXPECT_EQ(LyapunovColor(-0.01, 7), RGB(128, 128, 128));
  EXPECT_EQ(LyapunovColor(NAN, 7), 7u);
}

// Across the left edge of the period-3 window, C = -1.75: a sign change within one column.
TEST_F(Lyapunov, SignChangeBracketsThePeriodThreeWindow) {
  Window(-1.76, -1.74, -1, 1, 0.01, 0.5);
  Orbits(0, 1000, 100000, 0.1);
  m.p.H = 4;
  PlotLyapunov(m, host);
  ASSERT_FALSE(m.analysis.last.rows.empty());
  std::vector<double> C, l;
  for (const auto& row : m.analysis.last.rows) {
    C.push_back(std::stod(row[0]));
    l.push_back(std::stod(row[1]));
  }
  const double step = C[1] - C[0];
  bool bracketed = false;
  for (auto [a, b] : LyapunovSignChanges(C, l)) {
    bracketed |= a <= -1.75 && -1.75 <= b && b - a <= step * (1 + 1e-9);
  }
  EXPECT_TRUE(bracketed);
  EXPECT_EQ(m.analysis.last.header, "C,lambda");
  EXPECT_NE(m.ctl(Ctl::txtStatBox).text.find("changes sign"), std::string::npos);
}

// The picture and the report are those of one thread for any number of threads.
TEST_F(Lyapunov, SameForAnyThreadCount) {
  Window(-2, 0.25, -1.5, 1, 0.25, 0.5);
  Orbits(0, 500, 2000, 0.1);
  std::vector<std::string> calls[2], stats[2];
  for (int threads = 1; threads <= 2; ++threads) {
    SetPlotThreads(threads);
    host.main.calls.clear();
    m.ctl(Ctl::txtStatBox).text.clear();
    PlotLyapunov(m, host);
    calls[threads - 1] = host.main.calls;
    stats[threads - 1] = {m.ctl(Ctl::txtStatBox).text};
  }
  SetPlotThreads(2);
  EXPECT_GT(calls[0].size(), 400u);
  EXPECT_EQ(calls[0], calls[1]);
  EXPECT_EQ(stats[0], stats[1]);
}

// The orbit diagram's dots take the colour of their column's exponent: blue in the
// period-doubling region, red in the chaos near C = -2.
TEST_F(Lyapunov, OrbitDiagramColouredBySign) {
  Window(-2, -0.5, -2, 2, 0.25, 0.5);
  Orbits(0, 500, 50, 0.1);
  m.ctl(Ctl::chkColorByLyapunov).value = 1;
  host.main.calls.clear();
  PlotOrbitDiagram(m, host, false);
  int blue = 0, red = 0, wrong = 0;
  for (const std::string& call : host.main.Calls("Dot")) {
    std::istringstream in(call.substr(4));
    double col, row;
    std::string color;
    in >> col >> row >> color;
    const double C = WorldX(m, col);
    if (C > -1.2 && C < -0.8) (color == "#0000ff" ? blue : wrong)++;
    if (C < -1.99) (color == "#ff0000" ? red : wrong) += color != "#808080";
  }
  EXPECT_GT(blue, 1000);
  EXPECT_GT(red, 50);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace kx
