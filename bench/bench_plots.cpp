// Whole plots (computing and drawing into the image) against plain scalar loops compiled for
// this machine that store into a raw buffer, in the same run: on one thread, on two, and on
// two while a background thread keeps a core busy. The counter "ratio" is the plot's time
// over the reference loop's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "core/model.h"
#include "core/plot_engine.h"
#include "core/user_fn.h"
#include "diagrams/bifurcation_diagram.h"
#include "diagrams/orbit_diagram.h"
#include "orbits/function_graph.h"
#include "params/startup.h"
#include "reference_loops.h"
#include "ui/image_host.h"
#include "window/scale.h"

namespace {

using Clock = std::chrono::steady_clock;

// The best of a few runs of f, in seconds.
double Best(const std::function<void()>& f, int runs = 15) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
  }
  return best;
}

// A thread that spins on a core for as long as it lives: another user of the machine.
class BusyCore {
 public:
  BusyCore()
      : t_([this] {
          volatile double x = 0;
          while (!stop_.load(std::memory_order_relaxed)) x = x + 1;
        }) {}
  ~BusyCore() {
    stop_ = true;
    t_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread t_;
};

enum Mode { kOne = 0, kTwo = 1, kTwoBusy = 2, kOneBusy = 3 };

const char* Label(int mode) {
  const char* labels[] = {"1 thread", "2 threads", "2 threads, a core busy",
                          "1 thread, a core busy"};
  return labels[mode];
}

struct Program {
  kx::Model m;
  kx::test::ImageHost host;
  Program() {
    kx::Form_Load(m, host);
    kx::optWIDTH_Click(m, host, 4);  // 2001 pixels
  }
};

// Times the plot per iteration; the reference is timed in the same conditions (busy core
// included) and the ratio of the best times reported.
void Measure(benchmark::State& state, const std::function<void()>& plot,
             const std::function<void()>& reference, int referenceRuns = 15) {
  const int mode = int(state.range(0));
  kx::SetPlotThreads(mode == kOne || mode == kOneBusy ? 1 : 2);
  std::unique_ptr<BusyCore> busy;
  if (mode == kTwoBusy || mode == kOneBusy) busy = std::make_unique<BusyCore>();
  double ref = Best(reference, referenceRuns);
  double total = 0, best = 1e9;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    plot();
    const double t = std::chrono::duration<double>(Clock::now() - t0).count();
    total += t;
    best = std::min(best, t);
  }
  ref = std::min(ref, Best(reference, referenceRuns));  // before and after: the machine is shared
  // Best against best: on a shared machine the mean mostly measures the other users.
  state.counters["mean_ms"] = total / double(state.iterations()) * 1e3;
  state.counters["best_ms"] = best * 1e3;
  state.counters["ref_ms"] = ref * 1e3;
  state.counters["ratio"] = best / ref;
  state.SetLabel(Label(mode));
  kx::SetPlotThreads(2);
}

// The full-window orbit diagram of x*x + C at width 2001, h = 1200, d = 120.
void OrbitDiagram(benchmark::State& state) {
  Program p;
  const kx::Model& m = p.m;
  std::vector<std::uint32_t> raster(2001 * 2001);
  const int columns = int((m.p.X - m.p.x) / m.win.scale.xincr) + 1;
  Measure(
      state, [&] { kx::PlotOrbitDiagram(p.m, p.host, false); },
      [&] {
        bench::OrbitDiagramLoop({raster.data(), 2001, 2001}, m.p.x, m.win.scale.xincr, columns,
                                m.p.z, m.p.h, m.p.d, m.p.Y, m.win.scale.yscale);
        benchmark::DoNotOptimize(raster.data());
      });
}

// The graph of f^16 of x*x + C across the 2001-pixel window; the second argument 1 draws the
// diagonal y = x too, as at start-up (one line through QPainter, about 25 us here).
void GraphF16(benchmark::State& state) {
  Program p;
  p.m.p.C = -1.4;
  p.m.p.N = 16;
  if (state.range(1) == 0) p.m.graph.LineYX = 0;  // "Do NOT draw it": the graph alone
  const kx::Model& m = p.m;
  std::vector<std::uint32_t> raster(2001 * 2001);
  const int columns = int((m.p.X - m.p.x) / m.win.scale.xincr);
  Measure(
      state, [&] { kx::PlotFunction(p.m, p.host, false); },
      [&] {
        bench::GraphLoop({raster.data(), 2001, 2001}, m.p.x, m.win.scale.xincr, columns, m.p.C, 16,
                         m.p.Y, m.win.scale.yscale);
        benchmark::DoNotOptimize(raster.data());
      });
}

// The full-window bifurcation diagram of x*x + C at width 2001: H = V = 1, N = 128, prime
// period, slope colours. The second argument 1 plots the user function 1 / (X*X + C) instead,
// 2 the user function X*X + C (the built-in map's points through the evaluator); the reference
// stays the built-in map's loop.
void BifurcationDiagram(benchmark::State& state) {
  Program p;
  p.m.p.N = 128, p.m.p.T = 0, p.m.p.H = 1, p.m.p.V = 1;
  p.m.ctl.SelectOption("optSearchFor", 0);
  p.m.ctl.SelectOption("optBDColorScheme", 0);
  p.m.ctl.SelectOption("optAsymptote", 0);
  if (state.range(1) >= 1) {
    p.m.fn.slot[1].FnText = state.range(1) == 1 ? "1 X X * C + /" : "X X * C +";
    kx::ParseFn(p.m, p.host);
    p.m.w.BIF = 5;
  }
  const kx::Model& m = p.m;
  std::vector<std::uint32_t> raster(2001 * 2001);
  int columns = 0;  // the plot's columns: C < X by repeated addition
  for (double C = m.p.x; C < m.p.X; C = C + m.win.scale.xincr) ++columns;
  const double dy = m.p.V * m.win.scale.yincr;
  Measure(
      state, [&] { kx::PlotBifurcationDiagram(p.m, p.host, false); },
      [&] {
        bench::BifurcationLoop({raster.data(), 2001, 2001}, m.p.x, m.win.scale.xincr, columns,
                               m.p.y, m.p.Y, dy, 128, m.p.Y, m.win.scale.yscale);
        benchmark::DoNotOptimize(raster.data());
      },
      2);
}

BENCHMARK(BifurcationDiagram)
    ->ArgsProduct({{kOne, kTwo, kOneBusy, kTwoBusy}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OrbitDiagram)
    ->Arg(kOne)
    ->Arg(kTwo)
    ->Arg(kOneBusy)
    ->Arg(kTwoBusy)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GraphF16)->ArgsProduct({{kOne, kTwo, kTwoBusy}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);  // fonts for the axis labels
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
