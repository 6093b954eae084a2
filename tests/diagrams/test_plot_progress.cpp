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
  m.p.h = 20, m.p.d = 5;  // short drawings
  const std::function<void()> plots[] = {
      [&] { PlotOrbitDiagram(m, host, false); },
      [&] { PlotFunction(m, host, false); },
  };
  for (const auto& plot : plots) {
    std::vector<double> done;
    host.onPoll = [&](int) { done.push_back(m.w.PlotDone); };
    plot();
    ASSERT_GT(done.size(), 100u);
    EXPECT_GE(done.front(), 0.0);
    EXPECT_LT(done.front(), 0.01);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_GT(done.back(), 0.99);
    EXPECT_LE(done.back(), 1.0);
  }
}

}  // namespace
}  // namespace kx
