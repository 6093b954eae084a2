#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "core/user_fn.h"
#include "orbits/function_graph.h"
#include "orbits/orbit_plot.h"
#include "params/commands.h"
#include "params/pages.h"
#include "support/window_fixture.h"
#include "window/scale.h"

namespace kx {
namespace {

class Orbits : public test::Started {
 protected:
  const std::string& Stats() { return m.ctl("txtStatBox").text; }
  // The recorded dots as world points.
  std::vector<std::pair<double, double>> Dots() {
    std::vector<std::pair<double, double>> out;
    for (const std::string& call : host.main.Calls("Dot")) {
      std::istringstream in(call.substr(4));
      double col, row;
      in >> col >> row;
      out.push_back({WorldX(m, col), WorldY(m, row)});
    }
    return out;
  }
};

TEST_F(Orbits, ParabolaStatistics) {
  m.p.N = 1;
  m.p.C = 0;
  m.ctl("txtStatBox").text.clear();
  PlotFunction(m, host, false);
  int columns = 0, inside = 0;  // the serial loop, counted independently
  for (double x = m.p.x; x < m.p.X; x = x + m.win.scale.xincr) {
    ++columns;
    const double row = (x * x - m.p.Y) * m.win.scale.yscale;
    inside += !(row < 0 || row > m.pic.PicHeightPx);
  }
  EXPECT_EQ(Stats().substr(0, 13), "Plot Stats:\r\n");
  EXPECT_NE(Stats().find("   5.06250 LH y coord\r\n"), std::string::npos);
  EXPECT_NE(Stats().find(NumStr(columns, 2, 0) + " points computed\r\n"), std::string::npos);
  EXPECT_NE(Stats().find(NumStr(inside, 2, 0) + " points plotted\r\n"), std::string::npos);
  EXPECT_EQ(m.run.LastDotSizeFunction, m.p.DS);
  for (const auto& [x, y] : Dots()) EXPECT_NEAR(y, x * x, 2 * m.win.scale.yincr);

  m.p.H = 2;  // every second column
  m.ctl("txtStatBox").text.clear();
  PlotFunction(m, host, false);
  EXPECT_NE(Stats().find(NumStr((columns + 1) / 2, 2, 0) + " points computed"), std::string::npos);
}

TEST_F(Orbits, ExaggerationOfTheDistanceToTheDiagonal) {
  m.p.N = 1;
  m.p.C = -1;
  m.graph.LineYX = 0;
  m.ctl("chkExaggerate").value = 1;
  m.graph.ExaggerationK = 1;  // every point at distance exactly 1 from y = x
  host.main.calls.clear();
  PlotFunction(m, host, false);
  ASSERT_FALSE(Dots().empty());
  for (const auto& [x, y] : Dots()) EXPECT_NEAR(std::fabs(y - x), 1, 2 * m.win.scale.yincr);
  EXPECT_EQ(m.graph.ExaggerationK, 1);

  m.graph.ExaggerationK = 0;  // the same as no exaggeration
  host.main.calls.clear();
  PlotFunction(m, host, false);
  const auto exaggerated = host.main.Calls("Dot");
  m.ctl("chkExaggerate").value = 0;
  host.main.calls.clear();
  PlotFunction(m, host, false);
  EXPECT_EQ(host.main.Calls("Dot"), exaggerated);

  cmdExaggerateUpDown_Click(m, 1);
  EXPECT_EQ(m.ctl("chkExaggerate").text, "Exaggerate by 0.10");
}

TEST_F(Orbits, DiagonalOutsideTheBoxAndStop) {
  CursorBox& b = m.win.box;
  b.BoxLeft = -2, b.BoxRight = -1.5, b.BoxTop = -2.1, b.BoxBottom = -2.15;  // below y = x
  PlotFunction(m, host, true);
  EXPECT_EQ(m.ctl("txtOutput").text.substr(0, 15), "y=x ABOVE box\r\n");

  m.ctl("txtStatBox").text.clear();
  host.onPoll = [&](int) { cmdStopPlot_Click(m); };
  PlotFunction(m, host, false);
  EXPECT_EQ(Stats(), "");  // stopped: no statistics
  EXPECT_TRUE(m.ctl("frmMainForm").enabled);
}

TEST_F(Orbits, StartOnADiagramAfterStartUp) {
  host.main.calls.clear();
  cmdStartOrbit_Click(m, host, 0);
  const std::vector<std::string> dots = host.main.Calls("Dot");
  ASSERT_EQ(dots.size(), 2u);
  const double col = ColOf(m, m.p.C);
  const double f = 0.123 * 0.123 + m.p.C;
  auto num = test::RecordingCanvas::Num;
  EXPECT_EQ(dots[0].substr(0, dots[0].find(" #")), "Dot " + num(col) + " " + num(RowOf(m, 0.123)));
  EXPECT_NE(dots[0].find("#00ff00"), std::string::npos);
  EXPECT_EQ(dots[1].substr(0, dots[1].find(" #")), "Dot " + num(col) + " " + num(RowOf(m, f)));
  EXPECT_NE(dots[1].find("#0000ff"), std::string::npos);
  EXPECT_EQ(Stats().substr(0, 40), "  1  " + NumStr(f, 15, 12) + "\r\n  0   0.1230000000");
  EXPECT_NE(Stats().find("Starting a new orbit\r\n\r\n"), std::string::npos);
  EXPECT_EQ(m.ctl("cmdStartOrbit", 0).text, "Next");
  EXPECT_FALSE(host.main.Calls("Arc").empty());  // style 3: arcs beside the column
}

TEST_F(Orbits, AutoAddsTenAndBlowsUpAtIterateTen) {
  m.p.C = 0.25;
  cmdStartOrbit_Click(m, host, 2);
  EXPECT_EQ(m.orbit.OrbitCount, 10);
  cmdStartOrbit_Click(m, host, 2);
  EXPECT_EQ(m.orbit.OrbitCount, 20);
  EXPECT_GT(host.paused, 0);

  m.p.C = 1;
  m.p.S = 0;
  optOrbitPlotStyle_Click(m, 0);
  cmdStartOrbit_Click(m, host, 1);
  cmdStartOrbit_Click(m, host, 2);
  EXPECT_EQ(m.orbit.OrbitCount, 10);
  EXPECT_TRUE(m.orbit.OrbitStopped);
  EXPECT_EQ(Stats().substr(0, 13), "That's BIG!\r\n");
  EXPECT_FALSE(m.ctl("cmdStartOrbit", 0).enabled);
  EXPECT_EQ(Click(m, host, "cmdStartOrbit", 0), CommandResult::Disabled);
  cmdStartOrbit_Click(m, host, 1);
  EXPECT_TRUE(m.ctl("cmdStartOrbit", 0).enabled);
}

TEST_F(Orbits, PhasePortraitArcSides) {
  optOrbitPlotStyle_Click(m, 1);
  m.p.C = -1.3;
  m.p.S = 0.2;
  auto sides = [&](const std::string& pattern) {
    m.p.P = pattern;
    cmdStartOrbit_Click(m, host, 1);
    m.ctl("txtOutput").text.clear();
    for (int i = 0; i < 4; ++i) cmdStartOrbit_Click(m, host, 0);
    std::string out;  // newest first: reverse into step order
    std::istringstream in(m.ctl("txtOutput").text);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("Angle: ", 0) == 0) out.insert(out.begin(), line[7]);
    }
    return out;
  };
  const std::string ud = sides("UD");
  ASSERT_EQ(ud.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    const bool below = ud[k] == 'A' || ud[k] == 'B';
    EXPECT_EQ(below, k % 2 == 1) << ud;  // odd iterates above, even below
  }
  for (char side : sides("D")) EXPECT_TRUE(side == 'A' || side == 'B');
  EXPECT_LT(m.orbit.ArcAspect, 1.0f);   // successive arcs flatter
  Click(m, host, "cmdPageChoice", 10);  // a page change starts over, aspect 1
  EXPECT_TRUE(m.orbit.OrbitFirstStep);
  EXPECT_EQ(m.orbit.ArcAspect, 1.0f);
}

// On a diagram every arc piece is a tenth of the half turn, on the pattern's side of the
// column, also where the arc runs through angle 0.
TEST_F(Orbits, DiagramArcPiecesStayShortAndBesideTheColumn) {
  m.p.C = -1.3;
  m.p.S = 0;  // 0, -1.3, 0.39, ...: steps down and up
  for (const char* pattern : {"U", "L"}) {
    m.p.P = pattern;
    cmdStartOrbit_Click(m, host, 1);
    host.main.calls.clear();
    for (int i = 0; i < 4; ++i) cmdStartOrbit_Click(m, host, 0);
    const std::vector<std::string> arcs = host.main.Calls("Arc");
    ASSERT_EQ(arcs.size(), 40u);
    for (const std::string& arc : arcs) {
      std::istringstream in(arc.substr(4));
      double cx, cy, r, a, b;
      in >> cx >> cy >> r >> a >> b;
      const double span = b > a ? b - a : b - a + 2 * M_PI;  // the canvas runs counter-clockwise
      EXPECT_NEAR(span, 0.099 * M_PI, 1e-4) << pattern << ": " << arc;
      const bool right = std::cos(a + span / 2) > 0;
      EXPECT_EQ(right, *pattern != 'L') << pattern << ": " << arc;
    }
  }
}

// A step the user's function has no value for ends the orbit with that said, and lists no
// iterate for it; on a graph and on a diagram.
TEST_F(Orbits, AFunctionWithoutAValueEndsTheOrbitSayingSo) {
  m.map.BIF = 5;
  m.fn.slot[1].FnText = "X SQRT C +";
  ASSERT_TRUE(ParseFn(m, host));
  m.p.C = -1;
  m.p.S = 0.25;  // 0.25, -0.5, then the square root of -0.5
  for (int style : {0, 3}) {
    optOrbitPlotStyle_Click(m, style);
    cmdStartOrbit_Click(m, host, 1);
    m.ctl("txtStatBox").text.clear();
    cmdStartOrbit_Click(m, host, 2);
    EXPECT_TRUE(m.orbit.OrbitStopped);
    EXPECT_FALSE(m.ctl("cmdStartOrbit", 0).enabled);
    EXPECT_EQ(Stats().substr(0, Stats().find("\r\n  0")),
              "The function could not be evaluated at x = -0.500000000000\r\n"
              "  1  -0.500000000000")
        << style;
  }
}

TEST_F(Orbits, NButtonsKeepTheirBounds) {
  m.p.N = 128;
  Click(m, host, "cmdIncreaseN", 0);
  EXPECT_EQ(m.p.N, 128);
  m.p.N = 1;
  Click(m, host, "cmdDecreaseN", 1);
  EXPECT_EQ(m.p.N, 1);
  EXPECT_EQ(m.lblArray(Lbl::FnN).text, "N: 1");
}

// "Show λ": after each step the statistics give the mean of ln|f'| over the steps taken, the
// same for the map typed as a function; a slope of 0 gives -infinity, never a number. Unchecked,
// the statistics are as they always were.
TEST_F(Orbits, ShowLambdaReportsTheOrbitsExponent) {
  auto lambdaAfter = [&](int bif, const char* typed, double C, double S, int steps) {
    m.map.BIF = std::int16_t(bif);
    if (typed) {
      m.fn.FnSlot = 1;
      m.fn.slot[1].FnText = typed;
      EXPECT_TRUE(ParseFn(m, host));
    }
    m.p.C = C, m.p.S = S;
    m.ctl("txtStatBox").text.clear();
    cmdStartOrbit_Click(m, host, 1);
    for (int i = 0; i < steps; ++i) cmdStartOrbit_Click(m, host, 0);
    const std::string& stats = Stats();
    return stats.substr(0, stats.find("\r\n"));  // the newest line
  };
  m.ctl("chkOrbitLyapunov").value = 1;
  double x = 0.1, sum = 0;
  for (int k = 0; k < 3; ++k) sum += std::log(std::fabs(2 * x)), x = x * x - 1.3;
  const std::string expected = "     lambda = " + ReportNum(sum / 3);
  EXPECT_EQ(lambdaAfter(0, nullptr, -1.3, 0.1, 3), expected);
  EXPECT_EQ(lambdaAfter(5, "X X * C +", -1.3, 0.1, 3), expected);
  EXPECT_EQ(lambdaAfter(0, nullptr, -1, 0, 2), "     lambda = -infinity (a slope of 0: superattracting)");
  EXPECT_EQ(lambdaAfter(5, "X ABS C +", 0, 0, 1),
            "     lambda = undefined (the map has no slope at some iterate)");
  m.ctl("chkOrbitLyapunov").value = 0;
  EXPECT_EQ(lambdaAfter(0, nullptr, -1.3, 0.1, 3), NumStr(3, 3, 0) + "  " + ReportNum(x));
}

}  // namespace
}  // namespace kx
