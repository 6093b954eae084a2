#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "core/model.h"
#include "core/plot_engine.h"
#include "support/scripted_host.h"

namespace kx {
namespace {

struct Value {
  double twice = 0;
};

struct Sweep : testing::TestWithParam<int> {
  Model m;
  test::ScriptedHost host;
  void SetUp() override { SetPlotThreads(GetParam()); }
  void TearDown() override { SetPlotThreads(2); }
};

// The columns a serial loop visits, by repeated addition.
std::vector<double> SerialColumns(const ColumnRange& r) {
  std::vector<double> v;
  for (double x = r.start; r.includeEnd ? x <= r.end : x < r.end; x = x + r.step) v.push_back(x);
  return v;
}

// Work per column high enough for the workers and for many chunks.
SweepOptions Heavy() {
  SweepOptions o;
  o.workPerColumn = kChunkWork / 7;
  return o;
}

TEST_P(Sweep, DrawsEveryColumnOnceInTheSerialOrder) {
  for (bool includeEnd : {false, true}) {
    const ColumnRange r{-2.25, 0.375, 2.625 / 480, includeEnd};
    std::vector<double> drawn;
    bool allRight = true;
    const long n = SweepColumns<Value>(
        m, host, r, Heavy(),
        [](const double* v, int n, Value* out) {
          for (int i = 0; i < n; ++i) out[i].twice = 2 * v[i];
        },
        [&](double v, const Value& r) {
          drawn.push_back(v);
          allRight = allRight && r.twice == 2 * v;
        });
    EXPECT_EQ(drawn, SerialColumns(r));
    EXPECT_EQ(n, long(drawn.size()));
    EXPECT_TRUE(allRight);
  }
}

TEST_P(Sweep, AStepTooSmallToMoveGivesOneColumn) {
  int drawn = 0;
  SweepColumns<Value>(
      m, host, {1e20, 2e20, 1, false}, Heavy(), [](const double*, int, Value*) {},
      [&](double, const Value&) { ++drawn; });
  EXPECT_EQ(drawn, 1);
}

// STOP during a poll: the sweep ends after that column, or one column later for the loops that
// test the flag after their work; inside a chunk either way. The first column polls, then one
// column in every kPollWork steps.
TEST_P(Sweep, StopEndsTheSweepWithinAChunk) {
  for (int stopAt : {1, 3}) {
    for (bool oneMore : {false, true}) {
      SweepOptions o;
      o.workPerColumn = kPollWork / 100;  // chunks of many columns, a poll every 100
      o.finishColumnAfterStop = oneMore;
      host.onPoll = [&](int poll) {
        if (poll == stopAt) m.run.gStopPlot = true;
      };
      host.polls = 0;
      m.run.gStopPlot = false;
      int drawn = 0;
      SweepColumns<Value>(
          m, host, {0, 10000, 1, false}, o, [](const double*, int, Value*) {},
          [&](double, const Value&) { ++drawn; });
      EXPECT_EQ(drawn, (stopAt == 1 ? 1 : 1 + 100 * (stopAt - 1)) + oneMore);
      EXPECT_GT(detail::ChunkColumns(o.workPerColumn), drawn);
    }
  }
}

// However slowly the columns are drawn, the workers keep only a bounded number of chunks
// computed ahead (one more on the spare slot of the drawing thread).
TEST_P(Sweep, ChunksComputedAheadAreBounded) {
  const SweepOptions o = Heavy();
  const long bound = long(kChunksInFlight + 1) * detail::ChunkColumns(o.workPerColumn);
  std::atomic<long> computed{0};
  long drawn = 0, most = 0;
  SweepColumns<Value>(
      m, host, {0, 3000, 1, false}, o, [&](const double*, int n, Value*) { computed += n; },
      [&](double, const Value&) {
        ++drawn;
        most = std::max(most, computed.load() - drawn);
        volatile double spin = 0;  // a slow drawing, so the workers would race ahead
        for (int i = 0; i < 2000; ++i) spin = spin + i;
      });
  EXPECT_EQ(drawn, 3000);
  EXPECT_LE(most, bound);
}

TEST_P(Sweep, GridCoversEveryCellOnceColumnByColumn) {
  for (int G : {1, 3, 7}) {
    const int W = 101, H = 64;
    std::vector<int> hits(W * H, 0);
    std::vector<int> order;
    bool allRight = true;
    SweepGrid<long>(
        m, host, W, H, G, Heavy(),
        [&](int px, const int* py, int n, long* out) {
          for (int i = 0; i < n; ++i) out[i] = long(px) * 1000 + py[i];
        },
        [&](int px, int py, long r) {
          ++hits[py * W + px];
          order.push_back(px);
          allRight = allRight && r == long(px) * 1000 + py;
        });
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        EXPECT_EQ(hits[y * W + x], x % G == 0 && y % G == 0 ? 1 : 0) << x << " " << y;
      }
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_TRUE(allRight);
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, Sweep, testing::Values(1, 2, 3));

}  // namespace
}  // namespace kx
