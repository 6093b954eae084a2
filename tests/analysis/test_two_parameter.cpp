#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/lyapunov.h"
#include "analysis/two_parameter.h"
#include "analysis/two_parameter_plot.h"
#include "core/plot_engine.h"
#include "core/user_fn.h"
#include "params/data_export.h"
#include "support/window_fixture.h"
#include "window/scale.h"

namespace kx {
namespace {

class TwoParameter : public test::Started {
 protected:
  void TypeMap(const std::string& text) {
    m.fn.FnSlot = 1;
    m.fn.slot[1].FnText = text;
    ASSERT_TRUE(ParseFn(m, host));
    m.map.BIF = 5;
  }
  // A canvas of width x (width - 1) * pct / 100 + 1 pixels.
  void Canvas(int width, int pct) {
    m.p.W = width, m.p.Pct = pct;
    optWIDTH_Click(m, host, 7);
  }
  void Sequence(const std::string& letters) { m.ctl(Ctl::txtLyapunovSequence).text = letters; }
  const PixelValues& Pixels() {
    EXPECT_TRUE(m.analysis.last.pixels);
    return *m.analysis.last.pixels;
  }
};

// x*x + A*x + C on the row A = 0 of C in [-2, 0.25] x A in [-1, 1], h = 1000: the periods of
// the quadratic map's cascade, at most one wrong column at each end of an interval.
TEST_F(TwoParameter, PeriodsAlongTheRowAZero) {
  TypeMap("X X * C + A X * +");
  Canvas(1001, 1);  // 1001 x 11: the row A = 1 - 5 * 0.2 = 0 is row 5
  Window(-2, 0.25, -1, 1, 0.25, 0.5);
  m.p.h = 1000, m.p.z = 0;
  PlotPeriodMap(m, host);
  const PixelValues& p = Pixels();
  ASSERT_EQ(p.up.size(), 11u);
  ASSERT_EQ(p.up[5], 0.0);
  EXPECT_EQ(m.analysis.last.header, "C,A,period");
  const std::size_t W = p.across.size();
  auto period = [&](std::size_t col) { return int(p.values[col * 11 + 5]); };
  struct Interval {
    double lo, hi;
    int period;
  };
  const Interval intervals[] = {{-0.75, 0.25, 1}, {-1.25, -0.75, 2}, {-1.3681, -1.25, 4}};
  for (const Interval& in : intervals) {
    std::vector<std::size_t> cols;
    for (std::size_t c = 0; c < W; ++c) {
      if (in.lo < p.across[c] && p.across[c] < in.hi) cols.push_back(c);
    }
    ASSERT_GT(cols.size(), 10u);
    for (std::size_t i = 0; i < cols.size(); ++i) {
      const bool end = i == 0 || i + 1 == cols.size();
      if (!end) {
        EXPECT_EQ(period(cols[i]), in.period) << "C = " << p.across[cols[i]];
      }
    }
  }
  std::size_t nearest = 0;
  for (std::size_t c = 0; c < W; ++c) {
    if (std::fabs(p.across[c] + 1.76) < std::fabs(p.across[nearest] + 1.76)) nearest = c;
  }
  EXPECT_EQ(period(nearest), 3) << p.across[nearest];
  EXPECT_EQ(period(0), kPeriodChaotic);  // C = -2: the orbit of 0 lands on the repelling point 2
  EXPECT_NE(m.ctl(Ctl::txtStatBox).text.find("period 3:"), std::string::npos);
}

// The forced exponent of the logistic map over r_A, r_B in [2, 4]: ln 2 at (4, 4); on the
// diagonal r_A = r_B it is lambda(C) of the unforced map, bit for bit.
TEST_F(TwoParameter, ForcedLogisticExponents) {
  m.map.BIF = 1;
  Canvas(21, 100);
  Window(2, 4, 2, 4, 0.5, 0.5);
  m.p.h = 1000, m.p.d = 100000, m.p.z = 0.3;
  Sequence("AB");
  PlotLyapunovMap(m, host);
  const PixelValues& p = Pixels();
  ASSERT_EQ(p.across.back(), 4.0);
  ASSERT_EQ(p.up.front(), 4.0);
  const std::size_t W = p.across.size();
  EXPECT_NEAR(p.values[(W - 1) * W], std::log(2.0), 5e-3);  // the top of the last column
  EXPECT_EQ(m.analysis.last.header, "C,A,lambda");
  const LyapunovSetup unforced = LyapunovSetupOf(m);
  for (std::size_t i = 0; i < W; i += 5) {
    const std::size_t row = W - 1 - i;  // A = 2 + i * 0.1 on the row counted from the top
    ASSERT_EQ(p.up[row], p.across[i]);
    const double l = p.values[i * W + row];
    EXPECT_EQ(l, LyapunovAt(unforced, p.across[i])) << p.across[i];
  }
  // Forced by "AABB", (r_A, r_B) = (3.4, 2.6) and (2.6, 3.4) are the same orbit shifted.
  Sequence("aab b");
  PlotLyapunovMap(m, host);
  EXPECT_NE(m.ctl(Ctl::txtStatBox).text.find("forced by AABB"), std::string::npos);
}

// Over C x A with A = 0 the typed quadratic gives lambda(C) of the built-in map.
TEST_F(TwoParameter, UnforcedExponentOnTheRowAZeroIsLambdaOfC) {
  m.map.BIF = 0;
  m.p.h = 500, m.p.d = 5000, m.p.z = 0.1;
  const LyapunovSetup builtin = LyapunovSetupOf(m);
  TypeMap("X X * C + A X * +");
  const TwoParameterSetup s = TwoParameterSetupOf(m, "");
  for (double C : {-1.9, -1.76, -1.3, -0.5, 0.2}) {
    const double A[2] = {0, 0.5};
    double l[2];
    LyapunovMapColumn(s, C, A, 2, l);
    EXPECT_EQ(l[0], LyapunovAt(builtin, C)) << C;
    // x*x + x/2 + C is conjugate to y*y + C + 1/4 - 1/16.
    const double shifted = LyapunovAt(builtin, C + 0.25 - 0.0625);
    if (!std::isnan(shifted)) {
      EXPECT_NEAR(l[1], shifted, 0.05) << C;
    }
  }
}

// One thread and two draw the same pictures and keep the same values.
TEST_F(TwoParameter, SameForAnyThreadCount) {
  TypeMap("X X * C + A X * +");
  Canvas(61, 50);
  Window(-2, 0.25, -1, 1, 0.25, 0.5);
  m.p.h = 300, m.p.d = 300, m.p.z = 0;
  for (int pic = 0; pic < 2; ++pic) {
    std::vector<std::string> calls[2];
    std::vector<double> values[2];
    for (int threads = 1; threads <= 2; ++threads) {
      SetPlotThreads(threads);
      host.main.calls.clear();
      pic == 0 ? PlotPeriodMap(m, host) : PlotLyapunovMap(m, host);
      calls[threads - 1] = host.main.calls;
      values[threads - 1] = Pixels().values;
    }
    EXPECT_EQ(calls[0], calls[1]);
    EXPECT_EQ(values[0].size(), 61u * 31u);
    for (std::size_t i = 0; i < values[0].size(); ++i) {
      EXPECT_EQ(std::memcmp(&values[0][i], &values[1][i], sizeof(double)), 0) << i;
    }
  }
  SetPlotThreads(2);
}

// Each pixel's period as a plain loop finds it, step after step with the scalar evaluation:
// h + 64 steps of the map (escaped when a step fails or leaves 1e50), then the period test on
// the last 65 iterates. The column's lanes, taking pixel after pixel and reading the orbits on
// cycles of floating-point values off their rows, give the same. The window mixes escaping,
// periodic and chaotic pixels, and orbits that escape just after the last step looked at.
TEST_F(TwoParameter, ColumnsGiveThePeriodsOfAPlainLoop) {
  struct Case {
    const char* map;
    int h;
  };
  const Case cases[] = {{"X X * C + A X * +", 1000}, {"X X * C + A X * +", 37},
                        {"X A + X * C +", 200},      {"X A + X * C +", 0},
                        {"X X * C + A X * +", 64}};
  const double across[] = {-2.3, -2, -1.9, -1.76, -1.4, -1, -0.3, 0.25, 0.2505, 0.252, 0.27};
  constexpr int kRows = 150;  // lanes take two or three pixels each
  std::vector<double> A(kRows);
  for (int i = 0; i < kRows; ++i) A[i] = 1 - i * (2.0 / (kRows - 1));
  for (const Case& c : cases) {
    TypeMap(c.map);
    m.p.h = c.h, m.p.z = 0;
    const TwoParameterSetup s = TwoParameterSetupOf(m, "");
    int seen[kLongestMapPeriod + 2] = {};
    for (double C : across) {
      std::vector<int> period(kRows);
      PeriodColumn(s, C, A.data(), kRows, period.data());
      for (int i = 0; i < kRows; ++i) {
        FnConsts k = s.lyapunov.k;
        k.A = A[i];
        double x = 0, divisor = 0, orbit[kLongestMapPeriod + 1];
        bool failed = false;
        for (int t = 1; t <= c.h + kLongestMapPeriod && !failed; ++t) {
          bool err = false;
          x = EvalCode(m.fn.slot[1], k, x, C, err, divisor);
          failed = err || !(std::fabs(x) <= kHuge);
          if (t >= c.h) orbit[t - c.h] = x;
        }
        if (c.h == 0) orbit[0] = 0;
        const int want = failed ? kPeriodEscaped : PeriodOfOrbit(s, C, A[i], orbit);
        EXPECT_EQ(period[i], want) << c.map << " h " << c.h << " C " << C << " A " << A[i];
        ++seen[std::clamp(want, kPeriodEscaped, kLongestMapPeriod) + 1];
      }
    }
    EXPECT_GT(seen[kPeriodEscaped + 1], 0) << c.map;
    EXPECT_GT(seen[kPeriodChaotic + 1], 0) << c.map;
    EXPECT_GT(seen[2] + seen[3] + seen[5], 0) << c.map;  // periods 1, 2 and 4
  }
}

// export writes C,A,period a pixel a line after the set-up comments.
TEST_F(TwoParameter, ExportWritesAPixelALine) {
  TypeMap("X X * C + A X * +");
  Canvas(11, 50);
  Window(-2, 0.25, -1, 1, 0.25, 0.5);
  m.p.h = 200;
  PlotPeriodMap(m, host);
  m.session.LastPicture = Ctl::cmdPlotPeriodMap.text;
  const std::string file =
      (std::filesystem::temp_directory_path() / "kx_two_parameter.csv").string();
  ASSERT_EQ(ExportPicture(m, host, file), "");
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line[0] != '#') lines.push_back(line);
  }
  std::filesystem::remove(file);
  ASSERT_EQ(lines.size(), 1u + 11u * 6u);
  EXPECT_EQ(lines[0], "C,A,period");
  EXPECT_EQ(lines[1].substr(0, 5), "-2,1,");  // the top left pixel first, then down
  EXPECT_EQ(lines.back(), "0.25,-1,1");       // (x - 1/2)^2: the fixed point 1/2
}

// Bad input: a built-in map over A, letters other than A and B; nothing is drawn.
TEST_F(TwoParameter, RefusesWhatItCannotDraw) {
  m.map.BIF = 0;
  PlotPeriodMap(m, host);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("needs a user function that reads A"), std::string::npos);
  TypeMap("X X * C +");
  PlotLyapunovMap(m, host);
  EXPECT_EQ(host.messages.size(), 2u);
  Sequence("ABX");
  PlotLyapunovMap(m, host);
  ASSERT_EQ(host.messages.size(), 3u);
  EXPECT_NE(host.messages[2].find("only the letters A and B"), std::string::npos);
  EXPECT_TRUE(m.analysis.last.header.empty());
  std::string error;
  EXPECT_FALSE(ParseSequence(std::string(300, 'A'), error));
  EXPECT_EQ(ParseSequence(" a B ", error).value_or(""), "AB");
  EXPECT_EQ(PeriodPixelColor(kPeriodEscaped), kEscapedBlack);
  EXPECT_EQ(PeriodPixelColor(kPeriodChaotic), kChaoticGrey);
  EXPECT_EQ(PeriodPixelColor(3), PeriodColor(3));
  EXPECT_EQ(LyapunovPixelColor(-INFINITY), RGB(0, 0, 255));
  EXPECT_EQ(LyapunovPixelColor(0.0), RGB(255, 255, 255));
  EXPECT_EQ(LyapunovPixelColor(NAN), kEscapedBlack);
}

}  // namespace
}  // namespace kx
