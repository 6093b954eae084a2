// The stop window's progress: every long plot reports how far it has come at each poll.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "diagrams/orbit_diagram.h"
#include "orbits/function_graph.h"
#include "support/window_fixture.h"

namespace kx {
namespace {

class PlotProgressTest : public test::Started {};

TEST_F(PlotProgressTest, PlotsReportTheFractionDoneRisingToTheEnd) {
  m.p.h = 2000, m.p.d = 20;  // enough work for many polls
  const std::function<void()> plots[] = {
      [&] { PlotOrbitDiagram(m, host, false); },
      [&] { PlotFunction(m, host, false); },
  };
  for (const auto& plot : plots) {
    std::vector<double> done;
    host.onPoll = [&](int) { done.push_back(m.w.PlotDone); };
    plot();
    ASSERT_FALSE(done.empty());
    EXPECT_GE(done.front(), 0.0);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_LE(done.back(), 1.0);
    EXPECT_GT(m.w.PlotDone, 0.99);  // the last column drawn
  }
}

}  // namespace
}  // namespace kx
