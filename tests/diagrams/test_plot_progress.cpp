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
    host.onPoll = [&](int) { done.push_back(m.run.PlotDone); };
    plot();
    // Polls that come while the first columns are still being computed do not know it yet.
    const auto known = std::find_if(done.begin(), done.end(), [](double f) { return f >= 0; });
    ASSERT_NE(known, done.end());
    EXPECT_TRUE(std::all_of(done.begin(), known, [](double f) { return f == -1; }));
    EXPECT_TRUE(std::is_sorted(known, done.end()));
    EXPECT_LE(done.back(), 1.0);
    EXPECT_GT(m.run.PlotDone, 0.99);  // the last column drawn
  }
}

}  // namespace
}  // namespace kx
