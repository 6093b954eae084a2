#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "core/user_fn.h"
#include "diagrams/orbit_columns.h"
#include "diagrams/orbit_diagram.h"
#include "support/window_fixture.h"
#include "window/scale.h"

namespace kx {
namespace {

class OrbitDiagram : public test::Started {
 protected:
  // The recorded dots by pixel column, as world heights.
  std::map<int, std::vector<double>> DotsByColumn() {
    std::map<int, std::vector<double>> out;
    for (const std::string& call : host.main.Calls("Dot")) {
      std::istringstream in(call.substr(4));
      double col, row;
      in >> col >> row;
      out[int(std::lround(col))].push_back(WorldY(m, row));
    }
    return out;
  }
  void Plot() {
    host.main.calls.clear();
    PlotOrbitDiagram(m, host, false);
  }
};

TEST_F(OrbitDiagram, HiddenZeroDrawsFromTheFirstIterateAndDDotsAColumn) {
  Window(-1.5, -0.5, -2, 2, 0.25, 0.5);  // periodic orbits: nothing escapes
  m.p.h = 0, m.p.d = 5, m.p.z = 0;
  Plot();
  const auto cols = DotsByColumn();
  EXPECT_EQ(int(cols.size()), m.pic.PicWidthPx);
  for (const auto& [col, ys] : cols) {
    ASSERT_EQ(ys.size(), 5u) << col;
    const double C = WorldX(m, col);
    EXPECT_NEAR(ys[0], C, 1e-2);  // f(0) = C, not the seed
  }
  EXPECT_EQ(m.p.C, -1.839286755214);  // restored
  EXPECT_EQ(m.run.LastDotSizeOrbitDgm, m.p.DS);
}

TEST_F(OrbitDiagram, AFailingCriticalSeedLeavesItsColumnEmpty) {
  Window(-1, 1, -2, 2, 0.25, 0.5);
  m.fn.FnSlot = 3;
  m.fn.slot[3].FnText = "C 1 + C 1 + /";  // 1, but 0/0 at C = -1: the first column only
  ParseFn(m, host);
  m.fn.FnSlot = 1;
  m.ctl("chkUseCritFn").value = 1;
  m.p.h = 0, m.p.d = 3;
  Plot();
  const auto cols = DotsByColumn();
  EXPECT_EQ(cols.count(0), 0u);
  EXPECT_EQ(cols.count(1), 1u);
}

TEST_F(OrbitDiagram, BackwardOrbitsBySignSequence) {
  Window(-2, 0.5, -2, 2, 0.5, 0.5);
  m.ctl("chkBackwards").value = 1;
  m.p.h = 0, m.p.z = 0;
  host.inputs = {"pm"};
  Plot();
  EXPECT_EQ(m.map.BIF, 0);  // restored
  for (const auto& [col, ys] : DotsByColumn()) {
    const double C = WorldX(m, col);
    ASSERT_LE(C, 1e-9) << "columns with C > z draw nothing";
    const double first = std::sqrt(0 - C);
    EXPECT_NEAR(ys[0], first, 1e-2);
    if (first >= C) {
      ASSERT_EQ(ys.size(), 2u);
      EXPECT_NEAR(ys[1], -std::sqrt(first - C), 1e-2);
    }
  }
  host.inputs = {"pm"};
  m.p.h = 2;  // a sequence no longer than h draws nothing
  Plot();
  EXPECT_TRUE(host.main.Calls("Dot").empty());
  double x = 4;
  EXPECT_FALSE(BackwardStep(x, 5, "p", 1));
  EXPECT_TRUE(BackwardStep(x = 4, 0, "P", 1));  // only a small p is plus
  EXPECT_EQ(x, -2);
}

TEST_F(OrbitDiagram, DensitySaturates) {
  std::vector<int> blues;
  Rgb c = RGB(0, 0, 0);
  for (int i = 0; i < 60; ++i) {
    c = DensityColor(c);
    blues.push_back(int(c & 0xFF));
  }
  EXPECT_EQ(std::vector<int>(blues.begin(), blues.begin() + 5),
            (std::vector<int>{26, 49, 70, 88, 105}));
  EXPECT_EQ(blues.back(), 250);
  EXPECT_EQ(DensityColor(RGB(255, 255, 255)), RGB(0, 0, 255));
}

TEST_F(OrbitDiagram, QCurveSlopeAndStop) {
  m.p.h = 0, m.p.d = 1, m.p.z = 0;  // the drawn iterate is f(0) = C: slope 1
  m.ctl("txtStatBox").text.clear();
  Plot();
  EXPECT_EQ(m.ctl("txtStatBox").text, "Q avg slope 1.00000\r\n");

  Window(-1.5, -0.5, -2, 2, 0.25, 0.5);
  host.onPoll = [&](int) { cmdStopPlot_Click(m); };
  m.ctl("txtStatBox").text.clear();
  Plot();
  // STOP during the first column's turn: the column after it is finished, then the plot ends.
  EXPECT_EQ(DotsByColumn().size(), 2u);
  EXPECT_EQ(m.p.C, -1.839286755214);
  EXPECT_EQ(m.ctl("txtStatBox").text, "");  // a stopped drawing writes no slope
}

// Columns that take seconds or for ever: STOP acts inside the first one, nothing is drawn and
// nothing reported. h + d passes the largest int for d = 1000; at X = 1 the terms of TSROOT
// never get small, so with a huge A one step of the user function never ends.
TEST_F(OrbitDiagram, StopActsInsideALongColumn) {
  struct Case {
    int h, d;
    const char* fn;  // the user function, or none for x*x + C
  };
  const Case cases[] = {{2147483000, 1, nullptr}, {2147483000, 1000, nullptr}, {0, 1, "1 TSROOT"}};
  for (const Case& c : cases) {
    m.p.h = c.h, m.p.d = c.d;
    m.map.BIF = 0;
    if (c.fn) {
      m.fn.slot[1].FnText = c.fn;
      ASSERT_TRUE(ParseFn(m, host));
      m.map.BIF = 5, m.p.A = 1e16;
    }
    host.onPoll = [&](int) { cmdStopPlot_Click(m); };
    m.ctl("txtStatBox").text.clear();
    Plot();
    EXPECT_TRUE(host.main.Calls("Dot").empty()) << c.h << " " << c.d;
    EXPECT_EQ(m.ctl("txtStatBox").text, "") << c.h << " " << c.d;
    EXPECT_EQ(m.p.C, -1.839286755214);
  }
}

// Steps are counted in 64 bits: an orbit resumed after 2147483000 hidden steps draws all of
// its 1000 displayed iterates.
TEST(OrbitColumns, StepsPastTheLargestIntAreCounted) {
  OrbitSetup s;
  s.hidden = 2147483000;
  s.total = s.hidden + 1000;
  s.Y = 1, s.yscale = -100, s.height = 1000;  // x = 0 on row 100, x = -1 on row 200
  OrbitColumn col;
  col.C = -1, col.x = 0, col.ran = true;  // the orbit of x*x - 1 through 0: 0, -1, 0, ...
  col.next = s.hidden + 1;
  RunPiece(s, col);
  EXPECT_TRUE(col.done);
  ASSERT_EQ(col.rows.n, 1000);
  for (int i = 0; i < col.rows.n; ++i)
    ASSERT_EQ(col.rows.rows[i * col.rows.stride], i % 2 ? 200 : 100) << i;
  EXPECT_EQ(col.rows.first, 100);
  EXPECT_EQ(col.rows.last, 200);
}

}  // namespace
}  // namespace kx
