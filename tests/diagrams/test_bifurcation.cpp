// The bifurcation diagram against known periodic points of x*x + C and against the plain serial
// scan written out below; the return distance, fat dots and the period labels.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "core/map_family.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "diagrams/bifurcation_columns.h"
#include "diagrams/bifurcation_diagram.h"
#include "diagrams/period_labels.h"
#include "support/isa_levels.h"
#include "support/window_fixture.h"
#include "window/scale.h"

namespace kx {
namespace {

// One recorded Dot call parsed back into column, row, colour and pen.
struct RecordedDot {
  double col, row;
  Rgb color;
  int pen;
};

// After "Dot ", the call holds column and row, then a colour token whose first character is
// skipped before hex digits, then a pen token whose first character is skipped before a decimal.
std::vector<RecordedDot> DotsOf(const test::RecordingCanvas& c) {
  std::vector<RecordedDot> out;
  for (const std::string& call : c.Calls("Dot ")) {
    std::istringstream in(call.substr(4));
    RecordedDot d{};
    std::string color, pen;
    in >> d.col >> d.row >> color >> pen;
    d.color = Rgb(std::stoul(color.substr(1), nullptr, 16));
    d.pen = std::stoi(pen.substr(1));
    out.push_back(d);
  }
  return out;
}

// The Print calls: text and position.
struct Printed {
  std::string text;
  double x, y;
};

// The text starts at offset 7 and runs to the next quote. The position is read starting 5
// characters after that quote.
std::vector<Printed> PrintsOf(const test::RecordingCanvas& c) {
  std::vector<Printed> out;
  for (const std::string& call : c.Calls("Print ")) {
    const auto q = call.find('"', 7);
    Printed p{call.substr(7, q - 7), 0, 0};
    std::istringstream in(call.substr(q + 5));
    in >> p.x >> p.y;
    out.push_back(p);
  }
  return out;
}

// Takes n steps of x*x + C, to check that a drawn point returns near itself after its period.
double Iterate(double x, double C, int n) {
  for (int i = 0; i < n; ++i) x = x * x + C;
  return x;
}

class Bifurcation : public test::Started {
 protected:
  // Mode and scheme are option indices of optSearchFor and optBDColorScheme.
  void Settings(int N, int mode, int scheme = 0) {
    m.p.N = N;
    m.ctl.SelectOption("optSearchFor", mode);
    m.ctl.SelectOption("optBDColorScheme", scheme);
  }
  // One column at C over the window's height.
  void PlotColumn(double C) {
    m.win.box.BoxLeft = C;
    // The box is half a column wide, so exactly one column, at C, is plotted.
    m.win.box.BoxRight = C + m.win.scale.xincr / 2;
    m.win.box.BoxBottom = m.p.y, m.win.box.BoxTop = m.p.Y;
    // The canvas log is cleared so that DotsOf sees only this plot.
    host.main.calls.clear();
    PlotBifurcationDiagram(m, host, true);
  }
  std::string Stats() { return m.ctl("txtStatBox").text; }
};

// N = 1: the fixed points (1 +- sqrt(1 - 4C)) / 2 in every column, coloured by the slope 2x.
TEST_F(Bifurcation, FixedPointsOfTheQuadraticAndTheirSlopeColours) {
  Settings(1, 0);
  host.main.calls.clear();
  PlotBifurcationDiagram(m, host, false);
  // The tolerance unit is dy = p.V times the world height of one row.
  const double dy = m.p.V * m.win.scale.yincr;
  std::map<int, int> perColumn;
  for (const RecordedDot& d : DotsOf(host.main)) {
    const double C = WorldX(m, d.col), h = WorldY(m, d.row);
    // Real fixed points exist only for 1 - 4C ≥ 0, that is C ≤ 0.25.
    ASSERT_LE(C, 0.25 + 1e-9);
    const double root = std::sqrt(1 - 4 * C);
    // Each dot is compared with whichever of the two roots is nearer to it.
    const double x = std::fabs(h - (1 + root) / 2) < std::fabs(h - (1 - root) / 2) ? (1 + root) / 2
                                                                                   : (1 - root) / 2;
    EXPECT_NEAR(h, x, 2 * dy) << C;
    ++perColumn[int(std::lround(d.col))];
    const double s = 2 * x;
    // Slopes within 0.05 of -1, 0 or 1 lie at a colour boundary, so their colour is not checked.
    if (std::fabs(s + 1) < 0.05 || std::fabs(s) < 0.05 || std::fabs(s - 1) < 0.05) continue;
    const Rgb want = s < -1  ? m.colors.LM1Color
                     : s < 0 ? m.colors.M1to0Color
                     : s < 1 ? m.colors.ZeroToP1Color
                             : m.colors.GP1Color;
    EXPECT_EQ(d.color, want) << "C " << C << " x " << x;
  }
  // Every column with C below 0.2 must hold exactly two dots, one per fixed point.
  for (int col = 0; ColOf(m, WorldX(m, col)) < m.pic.PicWidthPx && WorldX(m, col) < 0.2; ++col) {
    EXPECT_EQ(perColumn[col], 2) << WorldX(m, col);
  }
  // After the plot, C and N are back at their values from before the plot.
  EXPECT_EQ(m.p.C, -1.839286755214);
  EXPECT_EQ(m.p.N, 1);
  EXPECT_EQ(m.lblArray(Lbl::BifN).text, "N: 1");
}

// The search modes at one column, by the number of points of each period (scheme 2 colours them
// by period): x*x + C has 2 fixed points, a 2-cycle from C = -0.75, a 4-cycle from -1.25 and two
// 3-cycles from -1.75.
struct ModeCase {
  int N, mode;
  double C;
  std::map<int, int> perPeriod;
};

class Modes : public Bifurcation, public testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, FindThePeriodsOfTheirMode) {
  const ModeCase mc = GetParam();
  Settings(mc.N, mc.mode, 2);
  PlotColumn(mc.C);
  std::map<int, int> found;
  for (const RecordedDot& d : DotsOf(host.main)) {
    int p = 0;
    // The period is the q from 1 to 9 whose PeriodColor matches, with the last match winning. A
    // dot that matches none fails the test.
    for (int q = 1; q <= 9; ++q)
      if (PeriodColor(q) == d.color) p = q;
    ASSERT_GT(p, 0);
    ++found[p];
    const double x = WorldY(m, d.row);
    // The drawn height is a grid sample near the crossing, and p steps of the map can spread its
    // error, so the tolerance is loose.
    EXPECT_NEAR(Iterate(x, mc.C, p), x, 0.25) << "period " << p << " at " << x;
  }
  EXPECT_EQ(found, mc.perPeriod);
}

INSTANTIATE_TEST_SUITE_P(Quadratic, Modes,
                         testing::Values(ModeCase{2, 0, -1.0, {{2, 2}}},
                                         ModeCase{2, 2, -1.0, {{1, 2}, {2, 2}}},
                                         ModeCase{2, 1, -1.0, {{1, 2}, {2, 2}}},
                                         ModeCase{4, 0, -1.3, {{4, 4}}},
                                         ModeCase{4, 1, -1.3, {{1, 2}, {2, 2}, {4, 4}}},
                                         ModeCase{4, 1, -1.8, {{1, 2}, {2, 2}, {4, 4}}},
                                         ModeCase{4, 2, -1.8, {{1, 2}, {2, 2}, {3, 6}, {4, 4}}},
                                         ModeCase{1, 0, 0.5, {}}));

TEST(VaryN, ThresholdsBelongToTheNextN) {
  // Neighbouring values straddle each threshold: -1.89291 gives 9 but -1.8929 gives 11, and
  // -1.54369 gives 14 but -1.54368 gives 16.
  const std::pair<double, int> cases[] = {{-2, 9},        {-1.89291, 9},  {-1.8929, 11},
                                          {-1.8, 12},     {-1.6833, 13},  {-1.6, 14},
                                          {-1.54369, 14}, {-1.54368, 16}, {0.2, 16}};
  for (const auto& [C, N] : cases) EXPECT_EQ(VaryN(C), N) << C;
}

TEST_F(Bifurcation, VaryNRestoresNAndTheCaption) {
  Settings(3, 2);
  m.ctl("chkVaryN").value = 1;
  m.p.H = 20;
  // With Vary N checked, the plot must leave N at 3 and the checkbox caption as "~N?".
  PlotBifurcationDiagram(m, host, false);
  EXPECT_EQ(m.p.N, 3);
  EXPECT_EQ(m.ctl("chkVaryN").text, "~N?");
}

TEST_F(Bifurcation, AnEmptyBoxStillWritesZeroCounts) {
  // A zero-width box at C = -1 draws no dots, yet the statistics still begin with three zero
  // counters.
  m.win.box.BoxLeft = -1, m.win.box.BoxRight = -1;
  host.main.calls.clear();
  PlotBifurcationDiagram(m, host, true);
  EXPECT_TRUE(DotsOf(host.main).empty());
  const std::string want =
      "counters c1c2c3 \r\n0\r\n0\r\n0\r\nPlot Stats:\r\n0 first crossings\r\n";
  EXPECT_EQ(Stats().substr(0, want.size()), want);
}

// x + C sin(2 pi x) at C = 0 is the identity: every pair crosses, and with dy a power of two
// every slope is exactly 1. Scheme 5 draws nothing there; scheme 0 draws every pair.
TEST_F(Bifurcation, SchemeFiveSkipsSlopeExactlyOne) {
  m.map.BIF = 4;
  Window(-0.5, 0.5, -1, 1, 0.25, 0.5);
  // Starts from the quotient and steps V upward with nextafter until V times yincr rounds to
  // exactly 2^-7. This gives dy = 2^-7, and 2 / dy = 256 samples.
  double V = 0.0078125 / m.win.scale.yincr;
  while (V * m.win.scale.yincr != 0.0078125) V = std::nextafter(V, 1e9);
  m.p.V = V;
  Settings(1, 0, 5);
  PlotColumn(0);
  EXPECT_TRUE(DotsOf(host.main).empty());
  Settings(1, 0, 0);
  PlotColumn(0);
  const auto dots = DotsOf(host.main);
  EXPECT_EQ(dots.size(), 256u);  // -1, ..., 1 - dy
  for (const RecordedDot& d : dots) EXPECT_EQ(d.color, m.colors.GP1Color);
}

// 1/x: its fixed points +-1 are found; the pole at 0 is skipped or grey, never a point.
TEST_F(Bifurcation, APoleIsSkippedOrGreyNeverPeriodic) {
  // The user function 1/x is compiled into slot 1 and selected with BIF 5.
  m.fn.slot[1].FnText = "1 X /";
  ASSERT_TRUE(ParseFn(m, host));
  m.map.BIF = 5;
  Window(-1, 1, -2, 2, 0.5, 0.5);
  Settings(1, 0);
  const double dy = m.p.V * m.win.scale.yincr;
  // Option 0 draws one point near the pole. Option 1 draws one grey dot at 0 with pen DS + 2.
  // Option 2 draws nothing there.
  for (int option : {0, 1, 2}) {
    m.ctl.SelectOption("optAsymptote", option);
    PlotColumn(0.25);
    int nearPole = 0, grey = 0, fixed = 0;
    for (const RecordedDot& d : DotsOf(host.main)) {
      const double h = WorldY(m, d.row);
      if (d.color == kAsymptoteGrey) {
        EXPECT_EQ(d.pen, m.p.DS + 2);
        EXPECT_NEAR(h, 0, 2 * dy);
        ++grey;
      } else if (std::fabs(h) < 0.5) {
        ++nearPole;
      } else {
        EXPECT_NEAR(std::fabs(h), 1, 2 * dy);
        ++fixed;
      }
    }
    EXPECT_EQ(fixed, 2) << option;
    EXPECT_EQ(nearPole, option == 0 ? 1 : 0) << option;
    EXPECT_EQ(grey, option == 1 ? 1 : 0) << option;
  }
}

// The plain serial scan, step by step as written for one thread: the lanes must give exactly
// its points, slopes and counters.
BifColumn SerialColumn(Model& m, const BifSetup& s, double C) {
  BifColumn out;
  // Each orbit takes M = N + T steps, and o[0..M] holds x0 and its iterates.
  const int N = s.varyN ? VaryN(C) : s.N, M = N + s.T, T = s.T;
  out.N = N;
  // LastDivisor is reset to 1 before the orbit and read after it. Its sign is compared between
  // neighbouring orbits to detect a pole. Any failed step fails the whole orbit.
  auto orbit = [&](double x0, std::vector<double>& o, double& div) {
    o.assign(M + 1, 0);
    o[0] = x0;
    m.fn.LastDivisor = 1;
    for (int k = 1; k <= M; ++k) {
      const MapStep st = MapValueAt(m, o[k - 1], C);
      if (!st.ok) return false;
      o[k] = st.y;
    }
    div = m.fn.LastDivisor;
    return true;
  };
  std::vector<double> prev, cur;
  double pdiv = 1, cdiv = 1;
  // The first orbit starts one step below bottom, so the first sample, at bottom, already has a
  // neighbour.
  bool prevOk = orbit(s.bottom - s.dy, prev, pdiv);
  long j = 1;
  // x advances by repeated addition of dy, and the lanes must follow this exact rounding sequence.
  // j counts samples from 1.
  for (double x = s.bottom; x < s.top; x = x + s.dy, ++j) {
    const bool curOk = orbit(x, cur, cdiv);
    if (prevOk && curOk) {
      // Divisors of opposite sign across the pair mean a pole between them. The pole is recorded
      // at x with slope 0 and flagged as an asymptote.
      if (s.checkAsymptotes && pdiv * cdiv < 0) {
        out.points.push_back({x, 0, N, true});
      } else {
        bool accept = false;
        int p = T;
        double dc = 0, dp = 0;
        auto change = [&](int a, int b) {
          dc = cur[a] - cur[b], dp = prev[a] - prev[b];
          return dc * dp < 0;
        };
        // With T = 0, the test for each i from 1 to N is whether o[i] - o[0] changes sign between
        // neighbours. Mode 0 stops at the first crossing and accepts only if i == N. Mode 1 skips
        // crossings at non-divisors of N and accepts the first at a divisor. Mode 2 accepts the
        // first crossing.
        if (T == 0) {
          ++out.c1;
          for (int i = 1; i < N + 1; ++i) {
            const double gc = cur[i] - cur[0], gp = prev[i] - prev[0];
            if (gc * gp > 0) continue;
            ++out.c2;
            bool stop = true;
            if (s.mode == 0) accept = i == N;
            if (s.mode == 1) stop = accept = N % i == 0;
            if (s.mode == 2) accept = true;
            if (stop) {
              p = i, dc = gc, dp = gp;
              break;
            }
          }
        } else if (s.algorithm) {
          ++out.c1;
          if (!change(T, T + N)) {
            ++out.c3;
          } else {
            ++out.c2;
            accept = true;
            for (int q = 0; q < T && accept; ++q) accept = !change(q, q + N);
            for (int d = 1; d < N && accept; ++d) accept = !(N % d == 0 && change(T, T + d));
          }
        } else {
          ++out.c1;
          bool ok = true;
          for (int q = 0; q < T && ok; ++q) ok = !change(q, q + N);
          if (ok) ++out.c2;
          for (int d = 1; d < N && ok; ++d) ok = !change(T, T + d);
          if (ok) ++out.c3, accept = change(T, T + N);
        }
        if (accept) {
          const double v = cur[T];
          // With T = 0 the slope is the difference quotient of the p-th iterate across the pair.
          // Otherwise it is ((v + dy)² - v²) / dy, the quadratic's slope 2v + dy, whatever the
          // map. For example, v = 0.5 and dy = 0.01 give (0.2601 - 0.25) / 0.01 = 1.01.
          const double slope =
              T == 0 ? (cur[p] - prev[p]) / s.dy : ((v + s.dy) * (v + s.dy) - v * v) / s.dy;
          // The point takes the height of whichever neighbour had the smaller difference: x if
          // |dc| < |dp|, else x - dy.
          out.points.push_back({std::fabs(dc) < std::fabs(dp) ? x : x - s.dy, slope, p, false});
          // Acceptances at the very first sample, j == 1, are counted separately.
          if (j == 1) ++out.firstCrossings;
        }
      }
    }
    // Only a good orbit replaces prev. Since prevOk copies curOk, a failed orbit still blocks the
    // next pair.
    if (curOk) prev = cur, pdiv = cdiv;
    prevOk = curOk;
  }
  return out;
}

struct LaneCase {
  int bif;
  const char* fn;
  int N, T, mode;
  bool algorithm, varyN;
  double x, X, y, Y;
};

class Lanes : public test::Started, public testing::WithParamInterface<LaneCase> {};

TEST_P(Lanes, EqualTheSerialScanBitForBit) {
  const LaneCase lc = GetParam();
  m.map.BIF = std::int16_t(lc.bif);
  if (lc.fn[0]) {
    m.fn.slot[1].FnText = lc.fn;
    ASSERT_TRUE(ParseFn(m, host));
  }
  Window(lc.x, lc.X, lc.y, lc.Y, 0.5, 0.5);
  m.p.N = lc.N, m.p.T = lc.T;
  m.ctl.SelectOption("optSearchFor", lc.mode);
  m.ctl.SelectOption("optAsymptote", 1);
  // The setup spans the whole window height, and it also holds the table of samples that is
  // cleared further down.
  const BifSetup s = BifSetupOf(m, m.p.y, m.p.Y, lc.varyN, lc.algorithm);
  // The body runs once for each instruction-set level that ForEachIsa provides, so every lane
  // width is compared with the serial scan.
  test::ForEachIsa([&] {
    long accepted = 0;
    // Every seventh column is checked, to keep the run short.
    for (int col = 0; col < m.pic.PicWidthPx; col += 7) {
      const double C = WorldX(m, col);
      const BifColumn want = SerialColumn(m, s, C);
      BifColumn got;
      ComputeBifColumn(s, C, got);
      ASSERT_EQ(got.points.size(), want.points.size()) << C;
      for (std::size_t i = 0; i < want.points.size(); ++i) {
        EXPECT_EQ(got.points[i].height, want.points[i].height) << C;
        EXPECT_EQ(got.points[i].s, want.points[i].s) << C;
        EXPECT_EQ(got.points[i].p, want.points[i].p) << C;
        EXPECT_EQ(got.points[i].asymptote, want.points[i].asymptote) << C;
      }
      EXPECT_EQ(got.N, want.N);
      EXPECT_EQ(got.c1, want.c1) << C;
      EXPECT_EQ(got.c2, want.c2) << C;
      EXPECT_EQ(got.c3, want.c3) << C;
      EXPECT_EQ(got.firstCrossings, want.firstCrossings) << C;
      // Without the table of samples (a column of more than a million) the column works them
      // out itself, block by block: the same points and counters.
      BifSetup own = s;
      own.samples.clear();
      BifColumn again;
      ComputeBifColumn(own, C, again);
      ASSERT_EQ(again.points.size(), want.points.size()) << C;
      for (std::size_t i = 0; i < want.points.size(); ++i) {
        EXPECT_EQ(again.points[i].height, want.points[i].height) << C;
        EXPECT_EQ(again.points[i].s, want.points[i].s) << C;
      }
      EXPECT_EQ(again.c1, want.c1) << C;
      EXPECT_EQ(again.c2, want.c2) << C;
      EXPECT_EQ(again.firstCrossings, want.firstCrossings) << C;
      accepted += long(want.points.size());
    }
    // At least one point must be accepted over all columns, so the comparisons are not empty.
    EXPECT_GT(accepted, 0);
  });
}

// The cases cover each BIF from 0 to 5, all three modes, T > 0 with both algorithms, Vary N, N =
// 128, a huge C, and user functions with and without a pole.
INSTANTIATE_TEST_SUITE_P(
    Maps, Lanes,
    testing::Values(LaneCase{0, "", 4, 0, 0, false, false, -2.25, 0.375, -2.2, 2.2},
                    LaneCase{0, "", 6, 0, 1, false, false, -2.25, 0.375, -2.2, 2.2},
                    LaneCase{0, "", 5, 0, 2, false, false, -2.25, 0.375, -2.2, 2.2},
                    LaneCase{0, "", 128, 0, 0, false, false, -2.25, 0.375, -2.2, 2.2},
                    // C beyond 1e50 in all but the first columns: every step is checked
                    LaneCase{0, "", 3, 0, 2, false, false, -2.25, 1e53, -2.2, 2.2},
                    LaneCase{2, "", 5, 0, 0, false, false, 1, 3.2, -3.5, 3.5},
                    LaneCase{4, "", 4, 0, 1, false, false, 0, 1, -1, 2},
                    LaneCase{0, "", 3, 2, 0, true, false, -2.25, 0.375, -2.2, 2.2},
                    LaneCase{0, "", 3, 2, 0, false, false, -2.25, 0.375, -2.2, 2.2},
                    LaneCase{0, "", 1, 0, 2, false, true, -2.25, 0.375, -2.2, 2.2},
                    LaneCase{1, "", 4, 0, 2, false, false, 2.5, 4, -0.1, 1.1},
                    LaneCase{2, "", 3, 0, 2, false, false, 1, 3.2, -3.5, 3.5},
                    LaneCase{3, "", 2, 1, 1, true, false, 1, 3.2, -3.5, 3.5},
                    LaneCase{4, "", 2, 0, 2, false, false, 0, 1, -1, 2},
                    LaneCase{5, "1 X X * C + /", 2, 0, 2, false, false, -3, 1, -3, 3},
                    LaneCase{5, "X X * C +", 4, 0, 1, false, false, -2.25, 0.375, -2.2, 2.2}));

TEST_F(Bifurcation, InPlotLabelsOncePerTickColumnAndPeriod) {
  Settings(1, 0);
  m.ctl("chkLabelPCurves").value = 1;
  host.main.calls.clear();
  PlotBifurcationDiagram(m, host, false);
  const double ch = 16;  // the recording canvas's text height
  std::set<double> columns;
  for (const Printed& p : PrintsOf(host.main)) {
    EXPECT_EQ(p.text, " 1");
    // Each label is printed 0.75 ch + 10 + ch/2 pixels left of its curve's column, so adding that
    // offset recovers the column.
    const double cx = p.x + 0.75 * ch + 10 + ch / 2;
    const double C = WorldX(m, cx);
    const double tick = std::ceil(C / 0.5 - 1e-9) * 0.5;  // the tick at or just below C
    // The recovered C must lie within one column width above a multiple of 0.5.
    EXPECT_LT(C - std::floor(C / 0.5 + 1e-9) * 0.5, m.win.scale.xincr * 1.01) << C << tick;
    columns.insert(std::round(cx));
  }
  EXPECT_EQ(columns.size(), 5u);  // C = -2, -1.5, -1, -0.5, 0: two fixed points each
  EXPECT_EQ(PrintsOf(host.main).size(), 10u);
}

// Fat dots by DS: the square of offsets lo..hi, the plus at DS 1 (RGB), or nothing.
struct FatCase {
  int DS;
  int rgbLo, rgbHi;  // rgbLo > rgbHi: nothing; DS 1: the plus
  int fatLo, fatHi;
};

class FatDots : public test::Started, public testing::WithParamInterface<FatCase> {};

// Returns every offset pair with both coordinates in lo..hi. The set is empty when lo > hi, which
// the cases use for "nothing".
std::set<std::pair<int, int>> Square(int lo, int hi) {
  std::set<std::pair<int, int>> out;
  for (int i = lo; i <= hi; ++i)
    for (int j = lo; j <= hi; ++j) out.insert({i, j});
  return out;
}

TEST_P(FatDots, DrawTheirPatterns) {
  const FatCase fc = GetParam();
  m.p.DS = std::uint8_t(fc.DS);
  Canvas& c = host.main;
  // Pen width 4 is set beforehand so the test can check that both calls restore it.
  c.SetPenWidth(4);
  // The dot is centred at column 100, row 200, and offsets are measured from there.
  const double C = WorldX(m, 100), x = WorldY(m, 200);
  // Collects the offsets of the dots drawn since the last call, then clears the log for the next
  // one.
  auto offsets = [&] {
    std::set<std::pair<int, int>> out;
    for (const RecordedDot& d : DotsOf(host.main)) {
      out.insert({int(std::lround(d.col)) - 100, int(std::lround(d.row)) - 200});
    }
    host.main.calls.clear();
    return out;
  };
  host.main.calls.clear();
  PlotFatDotRGB(m, c, C, x, 10, 20, 30);
  const auto plus = std::set<std::pair<int, int>>{{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  EXPECT_EQ(offsets(), fc.DS == 1 ? plus : Square(fc.rgbLo, fc.rgbHi));
  PlotFatDot(m, c, C, x, RGB(1, 2, 3));
  EXPECT_EQ(offsets(), Square(fc.fatLo, fc.fatHi));
  EXPECT_EQ(c.PenWidth(), 4);  // restored
}

// DS 0 gives one RGB dot and no fat dot. DS 1 gives the plus and a single fat dot. DS 2 to 7 give
// growing squares. DS 8 and 10 give no RGB dot but a 7×7 fat square. DS 11 draws nothing.
INSTANTIATE_TEST_SUITE_P(Sizes, FatDots,
                         testing::Values(FatCase{0, 0, 0, 1, 0}, FatCase{1, 0, 0, 0, 0},
                                         FatCase{2, 0, 1, 0, 1}, FatCase{3, -1, 1, -1, 1},
                                         FatCase{4, -1, 2, -1, 2}, FatCase{5, -2, 2, -2, 2},
                                         FatCase{6, -2, 3, -2, 3}, FatCase{7, -3, 3, -3, 3},
                                         FatCase{8, 1, 0, -3, 3}, FatCase{10, 1, 0, -3, 3},
                                         FatCase{11, 1, 0, 1, 0}));

TEST_F(Bifurcation, FatDotRgbTakesANegativeRedAsAColour) {
  m.p.DS = 0;
  // A negative red argument is taken as the negated colour itself.
  PlotFatDotRGB(m, host.main, 0, 0, -int(RGB(1, 2, 3)), 0, 0);
  ASSERT_EQ(DotsOf(host.main).size(), 1u);
  EXPECT_EQ(DotsOf(host.main)[0].color, RGB(1, 2, 3));
}

// The identity returns exactly at every step (255); an orbit that runs away never (0).
TEST_F(Bifurcation, ReturnDistanceOfExactAndEscapingOrbits) {
  // The identity with N = 8 returns exactly, so every sample is blue (0, 0, 255), and the last dot
  // is the marker at row 0.
  m.p.N = 8;
  m.map.BIF = 4;
  m.win.box.BoxLeft = 0, m.win.box.BoxRight = m.win.scale.xincr / 2;
  m.win.box.BoxBottom = -1, m.win.box.BoxTop = 1;
  PlotReturnDistance(m, host, true);
  auto dots = DotsOf(host.main);
  ASSERT_GT(dots.size(), 100u);
  EXPECT_EQ(dots.back().color, kReturnMarker);
  EXPECT_EQ(dots.back().row, 0);
  dots.pop_back();
  for (const RecordedDot& d : dots) EXPECT_EQ(d.color, RGB(0, 0, 255));
  // The quadratic at C = 0 starting near 2 runs away, so every sample is black. The trailing
  // marker is dropped before checking.
  m.map.BIF = 0;
  m.win.box.BoxBottom = 1.9, m.win.box.BoxTop = 2.1;
  host.main.calls.clear();
  PlotReturnDistance(m, host, true);
  dots = DotsOf(host.main);
  dots.pop_back();
  for (const RecordedDot& d : dots) EXPECT_EQ(d.color, RGB(0, 0, 0)) << WorldY(m, d.row);
}

// The leader and text offsets of every placement choice, for w = 10, ch = 16, m = 2 (L = 26);
// lr -1: neither "L" nor "R" selected, as at start-up: right of the curve.
TEST_F(Bifurcation, LabelPlacementOfEveryChoice) {
  struct Case {
    int lr, umd;
    LabelPlacement want;
  };
  // The diagonal offsets, ±18.2, are 0.7 of L. A left placement shifts the text by -w = -10, and
  // up or down by ∓4.
  const Case cases[] = {{0, 0, {-18.2, -18.2, -10, -4}}, {0, 1, {-26, 0, -10, 0}},
                        {0, 2, {-18.2, 18.2, -10, 4}},   {1, 0, {18.2, -18.2, 0, -4}},
                        {1, 1, {26, 0, 0, 0}},           {1, 2, {18.2, 18.2, 0, 4}},
                        {-1, 0, {18.2, -18.2, 0, -4}},   {-1, 2, {18.2, 18.2, 0, 4}}};
  for (int i : {0, 1}) {
    // Neither left nor right is selected at start-up, which the lr -1 cases depend on.
    ASSERT_EQ(m.ctl("optLeftRight", i).value, 0) << "selected at start-up: " << i;
  }
  for (const Case& c : cases) {
    // Selects only button lr; with lr -1 both buttons are cleared.
    for (int i : {0, 1}) m.ctl("optLeftRight", i).value = i == c.lr;
    m.ctl.SelectOption("optUpMidDown", c.umd);
    const LabelPlacement at = PlaceLabel(m, 10, 16, 2);
    EXPECT_NEAR(at.dx, c.want.dx, 1e-9) << c.lr << c.umd;
    EXPECT_NEAR(at.dy, c.want.dy, 1e-9) << c.lr << c.umd;
    EXPECT_EQ(at.ox, c.want.ox) << c.lr << c.umd;
    EXPECT_EQ(at.oy, c.want.oy) << c.lr << c.umd;
  }
}

// "Dots" with N = 4, mode 2 at C = -1.3: a dot for each fixed point, two for each point of the
// 2-cycle, four for each point of the 4-cycle.
TEST_F(Bifurcation, DotsLabelCountsThePeriod) {
  Window(-1.32, -1.28, -2, 2, 0.01, 0.5);
  Settings(4, 2);
  m.win.box = {};
  // A box from -1.3 to -1.29 is one column wide at xincr 0.01.
  m.win.box.BoxLeft = -1.3, m.win.box.BoxRight = -1.29, m.win.box.BoxBottom = -2,
  m.win.box.BoxTop = 2;
  host.main.calls.clear();
  LabelPeriodicPoints(m, host, true);
  std::map<long, int> perColumn;
  for (const RecordedDot& d : DotsOf(host.main)) {
    EXPECT_EQ(d.pen, m.labelStyle.PerLblDotSize);
    EXPECT_EQ(d.color, RGB(0, 0, 0));
    ++perColumn[std::lround(d.col)];
  }
  std::vector<int> counts;
  for (const auto& [col, n] : perColumn) counts.push_back(n);
  // The 22 dots are 2·1 for the fixed points, plus 2·2 for the 2-cycle, plus 4·4 for the 4-cycle.
  // They are spread over four columns in these counts.
  EXPECT_EQ(counts, (std::vector<int>{8, 6, 4, 4}));
  EXPECT_EQ(m.p.C, -1.839286755214);
}

// Numbers: the identity makes every pair a fixed point; labels of one period are more than 1.1
// character heights apart, and a closer one is skipped.
TEST_F(Bifurcation, NumberLabelsKeepTheirDistance) {
  m.map.BIF = 4;
  Window(-0.5, 0.5, -1, 1, 0.25, 0.5);
  Settings(1, 0);
  m.win.box.BoxLeft = 0, m.win.box.BoxRight = 0.1, m.win.box.BoxBottom = -1, m.win.box.BoxTop = 1;
  host.main.calls.clear();
  LabelPeriodicPoints(m, host, false);
  const auto prints = PrintsOf(host.main);
  ASSERT_GT(prints.size(), 10u);
  const double rowStep = m.p.V;  // pixels between samples
  for (std::size_t i = 1; i < prints.size(); ++i) {
    const double gap = prints[i - 1].y - prints[i].y;
    // Consecutive labels are more than 1.1 character heights apart, but at most one sample step
    // beyond that, so none is skipped needlessly.
    EXPECT_GT(gap, 1.1 * 16);
    EXPECT_LE(gap, 1.1 * 16 + rowStep + 1e-6);
    EXPECT_EQ(prints[i].text, " 1");
  }
}

TEST_F(Bifurcation, QCurveLabelsStartAfterTheHiddenIterates) {
  Window(-2, 0.5, -2, 2, 0.5, 0.5);
  m.win.box.BoxLeft = -1, m.win.box.BoxBottom = -2, m.win.box.BoxTop = 2;
  // With h 0 and d 3, three labels " 1" to " 3" are expected. With h 5 and d 0, none are.
  m.p.z = 0.1, m.p.h = 0, m.p.d = 3;
  host.main.calls.clear();
  LabelQCurves(m, host);
  auto prints = PrintsOf(host.main);
  ASSERT_EQ(prints.size(), 3u);
  EXPECT_EQ(prints[0].text, " 1");
  EXPECT_EQ(prints[2].text, " 3");
  m.p.h = 5, m.p.d = 0;
  host.main.calls.clear();
  LabelQCurves(m, host);
  EXPECT_TRUE(PrintsOf(host.main).empty());
}

TEST_F(Bifurcation, TooManyStepsAreRefusedWithAMessage) {
  // N = 5000 is refused with one message starting "? ", and N is left unchanged.
  m.p.N = 5000;
  PlotBifurcationDiagram(m, host, false);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].substr(0, 2), "? ");
  EXPECT_EQ(m.p.N, 5000);
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

// STOP ends the plot before the next column; the statistics are still written and N, C and
// the Vary N caption come back.
TEST_F(Bifurcation, StopEndsThePlotAndRestores) {
  Settings(2, 2);
  m.ctl("chkVaryN").value = 1;
  // Stop is requested at the first poll, so the plot ends after at most a few columns.
  host.onPoll = [&](int) { cmdStopPlot_Click(m); };
  host.main.calls.clear();
  PlotBifurcationDiagram(m, host, false);
  std::set<long> columns;
  for (const RecordedDot& d : DotsOf(host.main)) columns.insert(std::lround(d.col));
  EXPECT_LT(columns.size(), 5u);
  EXPECT_EQ(m.p.N, 2);
  EXPECT_EQ(m.p.C, -1.839286755214);
  EXPECT_EQ(m.ctl("chkVaryN").text, "~N?");
  EXPECT_NE(Stats().find("Plot Stats:"), std::string::npos);
  // The main form must be enabled again after the stopped plot.
  EXPECT_TRUE(m.ctl("frmMainForm").enabled);
}

// Long orbits of a slow function make one column take many polls' time: STOP acts inside the
// column, and nothing of it is drawn; the return distance likewise.
TEST_F(Bifurcation, StopActsInsideALongColumn) {
  m.fn.slot[1].FnText = "X SIN 2 * C +";
  ASSERT_TRUE(ParseFn(m, host));
  m.map.BIF = 5;
  // N = 4000 with a sine per step makes a single column long enough to poll inside it.
  Settings(4000, 2);
  host.onPoll = [&](int) { cmdStopPlot_Click(m); };
  for (int distance : {0, 1}) {
    m.ctl("chkMeasureDistance").value = distance;
    host.main.calls.clear();
    cmdPlotBDFull_Click(m, host);
    EXPECT_TRUE(DotsOf(host.main).empty()) << distance;
  }
}

// "Measure Dist" turns both plot buttons into the return-distance picture.
TEST_F(Bifurcation, MeasureDistChoosesTheReturnDistance) {
  m.ctl("chkMeasureDistance").value = 1;
  m.p.N = 3;
  host.main.calls.clear();
  cmdPlotBDFull_Click(m, host);
  int markers = 0;
  // The return-distance picture draws one marker per picture column at row 0 and writes no plot
  // statistics.
  for (const RecordedDot& d : DotsOf(host.main)) markers += d.color == kReturnMarker && d.row == 0;
  EXPECT_EQ(markers, m.pic.PicWidthPx);
  EXPECT_EQ(Stats().find("Plot Stats:"), std::string::npos);
}

}  // namespace
}  // namespace kx
