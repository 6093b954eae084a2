#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "analysis/cycle_follow.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/text_output.h"
#include "core/user_fn.h"
#include "support/script_run.h"

namespace kx {
namespace {

class Follow : public test::ScriptRun {
 protected:
  FollowResult From(int bif, double x, double C, long N, double Cmin, double Cmax) {
    m.map.BIF = std::int16_t(bif);
    FollowLimits l;
    l.Cmin = Cmin, l.Cmax = Cmax;
    return FollowCycle(CascadeSetupOf(m), x, C, N, l, nullptr);
  }
  // The event of that kind and period nearest C.
  static const CycleEvent* Near(const FollowResult& r, const std::string& kind, long period,
                                double C) {
    const CycleEvent* best = nullptr;
    for (const CycleEvent& e : r.events) {
      if (e.kind != kind || e.period != period) continue;
      if (!best || std::fabs(e.C - C) < std::fabs(best->C - C)) best = &e;
    }
    return best;
  }
};

TEST_F(Follow, FoldsAndDoublingsOfKnownCycles) {
  struct Case {
    int bif;
    const char* typed;  // the map as a postfix function, or null for the built-in one
    double x, C;
    long N;
    double Cmin, Cmax;
    const char* kind;
    long period;
    double at, tolerance;
  };
  const Case cases[] = {
      {0, nullptr, 0, 0, 1, -1.5, 0.5, "LP", 1, 0.25, 1e-12},
      {0, nullptr, 0, 0, 1, -1.5, 0.5, "PD", 1, -0.75, 1e-12},
      {0, nullptr, 0, 0, 1, -1.5, 0.5, "PD", 2, -1.25, 1e-12},
      {0, nullptr, 0, 0, 1, -1.5, 0.5, "PD", 4, -1.3680989394, 1e-9},
      {0, nullptr, 0, -1.76, 3, -1.8, -1.74, "LP", 3, -1.75, 1e-12},
      {5, "C X * 1 X - *", 0.6, 2.5, 1, 2, 3.6, "PD", 1, 3, 1e-12},
      {5, "C X * 1 X - *", 0.6, 2.5, 1, 2, 3.6, "PD", 2, 1 + std::sqrt(6.0), 1e-12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " of period " + std::to_string(c.period));
    if (c.typed) {
      m.fn.FnSlot = 1;
      m.fn.slot[1].FnText = c.typed;
      ASSERT_TRUE(ParseFn(m, host));
    }
    const FollowResult r = From(c.bif, c.x, c.C, c.N, c.Cmin, c.Cmax);
    ASSERT_TRUE(r.found);
    EXPECT_FALSE(r.stopped);
    const CycleEvent* e = Near(r, c.kind, c.period, c.at);
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->C, c.at, c.tolerance);
    EXPECT_NEAR(e->multiplier, c.kind[0] == 'L' ? 1 : -1, 1e-6);
  }
}

// The doubled cycles are followed up to period 64 and no further; the budget holds.
TEST_F(Follow, DoublesUpToPeriodSixtyFour) {
  const FollowResult r = From(0, 0, 0, 1, -1.45, 0.5);
  long highest = 0;
  for (const CycleEvent& e : r.events) highest = std::max(highest, e.period);
  EXPECT_EQ(highest, 64);
  EXPECT_LE(r.steps, 100000);
}

// Every event reported is a true crossing: its multiplier is +1 or -1.
TEST_F(Follow, EveryEventIsATrueCrossing) {
  for (const FollowResult& r : {From(0, 0, -1.76, 3, -1.8, -1.74), From(1, 0.6, 2.5, 1, 2, 3.6)}) {
    ASSERT_FALSE(r.events.empty());
    for (const CycleEvent& e : r.events) {
      EXPECT_NEAR(e.multiplier, e.kind == "LP" ? 1 : -1, 1e-6) << e.kind << " at " << e.C;
    }
  }
}

// STOP is looked at every 64 continuation steps, however long the branch: a follow under a
// stop already pressed gives up within them.
TEST_F(Follow, StopsWithinSixtyFourSteps) {
  FollowResult r;
  EXPECT_FALSE(RunWithin(std::chrono::milliseconds(0), [&] { r = From(0, 0, 0, 1, -1.45, 0.5); }));
  EXPECT_TRUE(r.stopped);
  EXPECT_LE(r.steps, 64);
}

// The button: the branch drawn, LP and PD in the statistics and in the export file.
TEST_F(Follow, ButtonDrawsReportsAndExports) {
  Window(-2, 0.5, -2, 2, 0.5, 0.5);
  m.p.C = 0, m.p.S = 0, m.p.N = 1;
  const std::string csv = ::testing::TempDir() + "kx_follow.csv";
  ASSERT_EQ(Run("click cmdFollowCycle\nexport " + csv + "\n").line, 0);
  const std::string& stats = m.ctl(Ctl::txtStatBox).text;
  EXPECT_NE(stats.find("LP period   1  C =" + ReportNum(0.25)), std::string::npos) << stats;
  EXPECT_NE(stats.find("PD period   1  C =" + ReportNum(-0.75)), std::string::npos) << stats;
  EXPECT_GT(host.main.Calls("Line").size(), 50u);
  EXPECT_GT(host.main.Calls("Dot").size(), 50u);  // the repelling branches
  std::ifstream in(csv);
  std::string line, all;
  while (std::getline(in, line)) all += line + "\n";
  EXPECT_NE(all.find("\nkind,period,C,x,multiplier\nLP,1,0.25"), std::string::npos) << all;
  EXPECT_NE(all.find("\nPD,1,-0.75,"), std::string::npos) << all;
}

}  // namespace
}  // namespace kx
