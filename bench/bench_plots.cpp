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
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/two_parameter_plot.h"
#include "bifurcation_lanes.h"
#include "complex/escape_lanes.h"
#include "complex/mj_plots.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/plot_protocol.h"
#include "core/user_fn.h"
#include "diagrams/bifurcation_diagram.h"
#include "diagrams/orbit_diagram.h"
#include "mandelbrot_view.h"
#include "orbits/function_graph.h"
#include "params/plane_orbits.h"
#include "params/startup.h"
#include "params/value_dialog.h"
#include "reference_loops.h"
#include "timing.h"
#include "ui/image_host.h"
#include "window/scale.h"

namespace {

using Clock = std::chrono::steady_clock;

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

enum Mode { kOne = 0, kTwo = 1, kTwoBusy = 2, kOneBusy = 3, kTwoBothBusy = 4 };

const char* Label(int mode) {
  const char* labels[] = {"1 thread", "2 threads", "2 threads, a core busy",
                          "1 thread, a core busy", "2 threads, both cores busy"};
  return labels[mode];
}

int BusyLoops(int mode) {
  return mode == kTwoBusy || mode == kOneBusy ? 1 : mode == kTwoBothBusy ? 2 : 0;
}

double Median(std::vector<double> t) {
  if (t.empty()) return 0;
  std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
  return t[t.size() / 2];
}

struct Program {
  kx::Model m;
  kx::test::ImageHost host;
  Program() {
    kx::Form_Load(m, host);
    kx::optWIDTH_Click(m, host, 4);  // 2001 pixels
  }
};

// Whether the lane kernel sets the pixels the plain loop sets: both run once on blank rasters.
// Skips the benchmark with an error when they differ.
bool SamePixels(benchmark::State& state, std::vector<std::uint32_t>& raster,
                const std::function<void()>& plain, const std::function<void()>& lanes) {
  std::fill(raster.begin(), raster.end(), 0u);
  plain();
  const std::vector<std::uint32_t> expected = raster;
  std::fill(raster.begin(), raster.end(), 0u);
  lanes();
  if (raster == expected) return true;
  state.SkipWithError("the lane kernel's pixels differ from the plain loop's");
  return false;
}

// Times the plot per iteration; the reference (and the lane kernel, when there is one) is timed
// in the same conditions (busy cores included) and the ratios of the best times reported:
// "ratio" against the plain loop, "ratio_best" against the faster of the two.
void Measure(benchmark::State& state, const std::function<void()>& plot,
             const std::function<void()>& reference, int referenceRuns = 15,
             const std::function<void()>& lanes = {}) {
  const int mode = int(state.range(0));
  kx::SetPlotThreads(mode == kOne || mode == kOneBusy ? 1 : 2);
  std::vector<std::unique_ptr<BusyCore>> busy;
  for (int i = 0; i < BusyLoops(mode); ++i) busy.push_back(std::make_unique<BusyCore>());
  double ref = bench::BestSeconds(reference, referenceRuns);
  double lanesRef = lanes ? bench::BestSeconds(lanes, referenceRuns) : 1e18;
  double total = 0, best = 1e9;
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    plot();
    const double t = std::chrono::duration<double>(Clock::now() - t0).count();
    total += t;
    best = std::min(best, t);
    times.push_back(t);
  }
  ref = std::min(ref, bench::BestSeconds(
                          reference, referenceRuns));  // before and after: the machine is shared
  if (lanes) {
    lanesRef = std::min(lanesRef, bench::BestSeconds(lanes, referenceRuns));
    state.counters["lanes_ms"] = lanesRef * 1e3;
    state.counters["ratio_best"] = best / std::min(ref, lanesRef);
  }
  // Best against best: on a shared machine the mean mostly measures the other users.
  state.counters["mean_ms"] = total / double(state.iterations()) * 1e3;
  state.counters["median_ms"] = Median(times) * 1e3;
  state.counters["best_ms"] = best * 1e3;
  state.counters["ref_ms"] = ref * 1e3;
  state.counters["ratio"] = best / ref;
  state.SetLabel(Label(mode));
  kx::SetPlotThreads(2);
}

// The full-window orbit diagram at width 2001, h = 1200, d = 120. The second argument: 0 x*x + C
// over the start-up window; 1 the logistic map C*x*(1 - x) over 2.5..4 x 0..1 from z = 0.3; 5 the
// user function X*X + C (the built-in map's points through the evaluator).
void OrbitDiagram(benchmark::State& state) {
  Program p;
  const int map = int(state.range(1));
  if (map == 1) {
    p.m.map.BIF = 1, p.m.p.z = 0.3;
    p.m.p.x = 2.5, p.m.p.X = 4, p.m.p.y = 0, p.m.p.Y = 1;
    kx::SetScales(p.m, p.host);
  }
  if (map == 5) {
    p.m.fn.slot[1].FnText = "X X * C +";
    kx::ParseFn(p.m, p.host);
    p.m.map.BIF = 5;
  }
  const kx::Model& m = p.m;
  std::vector<std::uint32_t> raster(2001 * 2001);
  const int columns = int((m.p.X - m.p.x) / m.win.scale.xincr) + 1;
  auto plain = [&] {
    bench::OrbitDiagramLoop({raster.data(), 2001, 2001}, m.p.x, m.win.scale.xincr, columns, m.p.z,
                            m.p.h, m.p.d, m.p.Y, m.win.scale.yscale, map == 1 ? 1 : 0);
    benchmark::DoNotOptimize(raster.data());
  };
  auto lanes = [&] {
    bench::OrbitDiagramLanes({raster.data(), 2001, 2001}, m.p.x, m.win.scale.xincr, columns, m.p.z,
                             m.p.h, m.p.d, m.p.Y, m.win.scale.yscale, map == 1 ? 1 : 0);
    benchmark::DoNotOptimize(raster.data());
  };
  if (!SamePixels(state, raster, plain, lanes)) return;
  Measure(
      state, [&] { kx::PlotOrbitDiagram(p.m, p.host, false); }, plain, 15, lanes);
}

// Two threads while two busy loops take both cores against one thread on a quiet machine, in
// alternating rounds of the same run: the orbit diagram of OrbitDiagram (second argument as
// there). "median_ratio" is the median time under load over the median time alone.
void OrbitDiagramUnderLoad(benchmark::State& state) {
  Program p;
  if (state.range(0) == 1) {
    p.m.map.BIF = 1, p.m.p.z = 0.3;
    p.m.p.x = 2.5, p.m.p.X = 4, p.m.p.y = 0, p.m.p.Y = 1;
    kx::SetScales(p.m, p.host);
  }
  auto timed = [&](std::vector<double>& into) {
    const auto t0 = Clock::now();
    kx::PlotOrbitDiagram(p.m, p.host, false);
    into.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
  };
  std::vector<double> alone, loaded;
  for (auto _ : state) {
    kx::SetPlotThreads(1);
    for (int i = 0; i < 10; ++i) timed(alone);
    kx::SetPlotThreads(2);
    BusyCore a, b;
    for (int i = 0; i < 10; ++i) timed(loaded);
  }
  kx::SetPlotThreads(2);
  state.counters["alone_median_ms"] = Median(alone) * 1e3;
  state.counters["loaded_median_ms"] = Median(loaded) * 1e3;
  state.counters["alone_best_ms"] = *std::min_element(alone.begin(), alone.end()) * 1e3;
  state.counters["loaded_best_ms"] = *std::min_element(loaded.begin(), loaded.end()) * 1e3;
  state.counters["median_ratio"] = Median(loaded) / Median(alone);
  state.SetLabel("2 threads, both cores busy / 1 thread alone");
}

// A click of "Full window" of the orbit diagram (the overlays, the drawing and the copy of the
// finished picture) against the drawing alone, both on one thread at width 2001.
void OrbitDiagramClick(benchmark::State& state) {
  Program p;
  Measure(
      state, [&] { kx::cmdPlotODFull_Click(p.m, p.host); },
      [&] { kx::PlotOrbitDiagram(p.m, p.host, false); });
  state.SetLabel("click / plot, 1 thread");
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
  auto plain = [&] {
    bench::GraphLoop({raster.data(), 2001, 2001}, m.p.x, m.win.scale.xincr, columns, m.p.C, 16,
                     m.p.Y, m.win.scale.yscale);
    benchmark::DoNotOptimize(raster.data());
  };
  auto lanes = [&] {
    bench::GraphLanes({raster.data(), 2001, 2001}, m.p.x, m.win.scale.xincr, columns, m.p.C, 16,
                      m.p.Y, m.win.scale.yscale);
    benchmark::DoNotOptimize(raster.data());
  };
  if (!SamePixels(state, raster, plain, lanes)) return;
  Measure(
      state, [&] { kx::PlotFunction(p.m, p.host, false); }, plain, 15, lanes);
}

// STOP latency: STOP is pressed from another thread 50 ms into a drawing whose single column
// costs seconds or never ends (the interface sees it at its next poll, as a click would be
// seen); the time from the press to the drawing's return, against the 100 ms allowed.
enum StopCase { kHugeHidden = 0, kSlowFunction = 1, kEndlessExpression = 2, kPeriodMap = 3 };

void StopLatency(benchmark::State& state) {
  const int mode = int(state.range(0)), what = int(state.range(1));
  kx::SetPlotThreads(mode == kOne || mode == kOneBusy ? 1 : 2);
  std::unique_ptr<BusyCore> busy;
  if (mode == kTwoBusy || mode == kOneBusy) busy = std::make_unique<BusyCore>();
  Program p;
  kx::Model& m = p.m;
  if (what == kHugeHidden) m.p.h = 2147483000, m.p.d = 1;
  if (what == kSlowFunction) {  // a million terms of a series per step: ~0.2 s a step of 64
    m.fn.slot[1].FnText = "1 TSROOT X *";
    kx::ParseFn(m, p.host);
    m.map.BIF = 5, m.p.A = 1e6, m.p.h = 1000;
  }
  if (what == kEndlessExpression) m.p.A = 1e16;  // "#X TSROOT": terms that never get small
  if (what == kPeriodMap) {  // the period picture over C x A, every pixel 2147483000 steps
    m.fn.slot[1].FnText = "X X * C + A X * +";
    kx::ParseFn(m, p.host);
    m.map.BIF = 5, m.p.h = 2147483000;
  }
  std::atomic<bool> pressed{false};
  p.host.onPoll = [&](int) {
    if (pressed && !m.run.gStopPlot) kx::cmdStopPlot_Click(m);
  };
  double total = 0, worst = 0;
  for (auto _ : state) {
    pressed = false;
    Clock::time_point at;
    std::thread presser([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      at = Clock::now();
      pressed = true;
    });
    if (what == kEndlessExpression) {
      double v = 0;
      kx::CheckValidity(m, p.host, "C", "#X TSROOT", v);
    } else if (what == kPeriodMap) {
      kx::PlotPeriodMap(m, p.host);
    } else {
      kx::PlotOrbitDiagram(m, p.host, false);
    }
    const auto end = Clock::now();
    presser.join();
    const double t = std::chrono::duration<double>(end - at).count();
    total += t;
    worst = std::max(worst, t);
  }
  state.counters["latency_ms"] = total / double(state.iterations()) * 1e3;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["allowed_ms"] = 100;
  const char* cases[] = {"h = 2147483000", "user fn, 1e6-term series", "#X TSROOT, A = 1e16",
                         "Periods CxA, h = 2147483000"};
  state.SetLabel(std::string(cases[what]) + ", " + Label(mode));
  kx::SetPlotThreads(2);
}

BENCHMARK(StopLatency)
    ->ArgsProduct({{kOne, kTwo, kTwoBusy},
                   {kHugeHidden, kSlowFunction, kEndlessExpression, kPeriodMap}})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The full-window Mandelbrot set at 1000 x 1000 pixels, -2..0.5 x -1.25..1.25, M = 1000, G = 1;
// the second argument the family (0 z*z + C, 1 z*z + C/z*z). Counters in G iterations a second.
void MandelbrotSet(benchmark::State& state) {
  kx::Model m;
  kx::test::ImageHost host;
  bench::MandelbrotView(m, host, int(state.range(1)));
  std::vector<std::uint32_t> raster(1000 * 1000);
  std::vector<std::uint32_t> palette(m.plane.EscapeColors.begin(), m.plane.EscapeColors.end());
  long long steps = 0;
  const kx::Scale& sc = m.win.scale;
  auto plain = [&] {
    steps = bench::MandelbrotLoop({raster.data(), 1000, 1000}, palette.data(), m.p.x, m.p.X,
                                  sc.xincr, m.p.Y, m.p.y, sc.yincr, m.p.M, m.plane.MJFunction);
    benchmark::DoNotOptimize(raster.data());
  };
  std::function<void()> lanes;  // for z*z + C: the plot's interior shortcut against none here
  if (m.plane.MJFunction == 0) {
    lanes = [&] {
      const long long n = bench::MandelbrotLanes({raster.data(), 1000, 1000}, palette.data(), m.p.x,
                                                 m.p.X, sc.xincr, m.p.Y, m.p.y, sc.yincr, m.p.M);
      if (n != steps) state.SkipWithError("the lane kernel's steps differ from the plain loop's");
      benchmark::DoNotOptimize(raster.data());
    };
    if (!SamePixels(state, raster, plain, lanes)) return;
  }
  Measure(
      state, [&] { kx::PlotMandelbrot(m, host, false); }, plain, 3, lanes);
  state.counters["ref_G_it_s"] = double(steps) / (state.counters["ref_ms"].value * 1e6);
  state.counters["plot_G_it_s"] = double(steps) / (state.counters["best_ms"].value * 1e6);
  state.counters["G_steps"] = double(steps) / 1e9;
}

BENCHMARK(MandelbrotSet)
    ->ArgsProduct({{kOne, kTwo, kTwoBusy, kTwoBothBusy}, {0, 1}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The escape counts alone of the default Mandelbrot view of z*z + C (-2..0.5 x -1.25..1.25,
// 1000 x 1000, M = 1000) on one thread, the interior shortcut on, against the same counts with
// the shortcut off in the same run ("off_ms"); "speedup" is off over on. The counts must agree.
void MandelbrotInterior(benchmark::State& state) {
  kx::EscapeSetup on;
  on.M = 1000;
  kx::EscapeSetup off = on;
  off.interiorShortcut = false;
  const double du = 2.5 / 1000, dv = 2.5 / 1000;
  std::vector<double> vs(1000);
  for (int j = 0; j < 1000; ++j) vs[j] = 1.25 - j * dv;
  std::vector<int> a(1000 * 1000), b(1000 * 1000);
  auto counts = [&](const kx::EscapeSetup& s, std::vector<int>& out) {
    for (int i = 0; i < 1000; ++i) {
      for (int j = 0; j < 1000; j += kx::kSweepLanes) {
        const int n = std::min(kx::kSweepLanes, 1000 - j);
        kx::EscapeColumn(s, -2 + i * du, vs.data() + j, n, out.data() + i * 1000 + j, nullptr,
                         nullptr);
      }
    }
  };
  const double offSeconds = bench::BestSeconds([&] { counts(off, b); }, 3);
  double best = 1e18;
  for (auto _ : state) {
    best = std::min(best, bench::BestSeconds([&] { counts(on, a); }, 1));
  }
  if (a != b) state.SkipWithError("the counts differ with the shortcut");
  // The lane kernel over the same view (no shortcut either), for the counts without shortcut.
  std::vector<std::uint32_t> raster(1000 * 1000), palette(201, 0xff00ff00u);
  const double lanes = bench::BestSeconds(
      [&] {
        bench::MandelbrotLanes({raster.data(), 1000, 1000}, palette.data(), -2, 0.5, du, 1.25,
                               -1.25, dv, 1000);
        benchmark::DoNotOptimize(raster.data());
      },
      3);
  state.counters["on_ms"] = best * 1e3;
  state.counters["off_ms"] = offSeconds * 1e3;
  state.counters["lanes_ms"] = lanes * 1e3;
  state.counters["off_vs_lanes"] = offSeconds / lanes;
  state.counters["on_vs_lanes"] = best / lanes;
  state.counters["speedup"] = offSeconds / best;
}

BENCHMARK(MandelbrotInterior)->Iterations(3)->Unit(benchmark::kMillisecond);

// The colourings of escaped points on the Mandelbrot set of z*z + C as above (1000 x 1000,
// M = 1000); the second argument the mode (0 counts, 1 smooth, 2 histogram, 3 distance), the
// third the samples a pixel each way. "vs_counts" is the best time over that of "Counts" with
// one sample, measured in the same run on the same threads.
void EscapeColoring(benchmark::State& state) {
  kx::Model m;
  kx::test::ImageHost host;
  bench::MandelbrotView(m, host);
  auto plotWith = [&](int coloring, int samples) {
    m.plane.EscapeColoring = coloring, m.plane.SuperSample = samples;
    kx::PlotMandelbrot(m, host, false);
  };
  const int mode = int(state.range(1)), samples = int(state.range(2));
  kx::SetPlotThreads(state.range(0) == kOne ? 1 : 2);
  double counts = bench::BestSeconds([&] { plotWith(0, 1); }, 3);
  std::vector<std::uint32_t> raster(1000 * 1000);
  std::vector<std::uint32_t> palette(m.plane.EscapeColors.begin(), m.plane.EscapeColors.end());
  const kx::Scale& sc = m.win.scale;
  Measure(
      state, [&] { plotWith(mode, samples); },
      [&] {
        bench::MandelbrotLoop({raster.data(), 1000, 1000}, palette.data(), m.p.x, m.p.X, sc.xincr,
                              m.p.Y, m.p.y, sc.yincr, m.p.M, 0);
        benchmark::DoNotOptimize(raster.data());
      },
      3);
  kx::SetPlotThreads(state.range(0) == kOne ? 1 : 2);
  counts = std::min(counts, bench::BestSeconds([&] { plotWith(0, 1); }, 3));
  kx::SetPlotThreads(2);
  state.counters["counts_ms"] = counts * 1e3;
  state.counters["vs_counts"] = state.counters["best_ms"].value / (counts * 1e3);
}

BENCHMARK(EscapeColoring)
    ->ArgsProduct({{kOne, kTwo}, {1, 2, 3}, {1}})
    ->Args({kTwo, 0, 2})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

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
    p.m.map.BIF = 5;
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

// The counters a plot of the bifurcation diagram left in the statistics: pairs tested,
// crossings found, first crossings; -1 each when they are not there.
bench::BifurcationCounts PlotCounts(kx::Model& m) {
  const std::string& box = m.ctl("txtStatBox").text;
  const std::size_t counters = box.find("counters c1c2c3"), first = box.find("Plot Stats:");
  bench::BifurcationCounts n{-1, -1, -1};
  if (counters == std::string::npos || first == std::string::npos) return n;
  std::istringstream(box.substr(counters + 15)) >> n.tested >> n.crossings;
  std::istringstream(box.substr(first + 11)) >> n.firstCrossings;
  return n;
}

// The same diagram on one thread against the lane-parallel AVX-512 kernel (bifurcation_lanes),
// which must set exactly the pixels of the plain loop and count what the plot counts:
// "ratio_best".
void BifurcationDiagramBest(benchmark::State& state) {
  if (!bench::HaveAvx512()) return state.SkipWithError("no AVX-512 here");
  Program p;
  p.m.p.N = 128, p.m.p.T = 0, p.m.p.H = 1, p.m.p.V = 1;
  p.m.ctl.SelectOption("optSearchFor", 0);
  p.m.ctl.SelectOption("optBDColorScheme", 0);
  p.m.ctl.SelectOption("optAsymptote", 0);
  const kx::Model& m = p.m;
  int columns = 0;  // the plot's columns: C < X by repeated addition
  for (double C = m.p.x; C < m.p.X; C = C + m.win.scale.xincr) ++columns;
  const double dy = m.p.V * m.win.scale.yincr;
  std::vector<std::uint32_t> plain(2001 * 2001), lanes(2001 * 2001);
  bench::BifurcationLoop({plain.data(), 2001, 2001}, m.p.x, m.win.scale.xincr, columns, m.p.y,
                         m.p.Y, dy, 128, m.p.Y, m.win.scale.yscale);
  auto best = [&] {
    return bench::BifurcationLanes({lanes.data(), 2001, 2001}, m.p.x, m.win.scale.xincr, columns,
                                   m.p.y, m.p.Y, dy, 128, m.p.Y, m.win.scale.yscale);
  };
  const bench::BifurcationCounts counts = best();
  if (lanes != plain) return state.SkipWithError("the AVX-512 kernel sets other pixels");
  p.m.ctl("txtStatBox").text.clear();
  kx::PlotBifurcationDiagram(p.m, p.host, false);
  const bench::BifurcationCounts plotted = PlotCounts(p.m);
  if (plotted.tested != counts.tested || plotted.crossings != counts.crossings ||
      plotted.firstCrossings != counts.firstCrossings)
    return state.SkipWithError("the AVX-512 kernel counts otherwise than the plot");
  Measure(
      state, [&] { kx::PlotBifurcationDiagram(p.m, p.host, false); },
      [&] {
        benchmark::DoNotOptimize(best());
        benchmark::DoNotOptimize(lanes.data());
      },
      5);
  state.counters["ratio_best"] = state.counters["ratio"];
  state.counters.erase("ratio");
}

BENCHMARK(BifurcationDiagramBest)->Arg(kOne)->Unit(benchmark::kMillisecond);

BENCHMARK(BifurcationDiagram)
    ->ArgsProduct({{kOne, kTwo, kOneBusy, kTwoBusy}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OrbitDiagram)
    ->ArgsProduct({{kOne, kTwo, kOneBusy, kTwoBusy, kTwoBothBusy}, {0, 1, 5}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OrbitDiagramClick)->Arg(kOne)->Unit(benchmark::kMillisecond);
BENCHMARK(GraphF16)
    ->ArgsProduct({{kOne, kTwo, kTwoBusy, kTwoBothBusy}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(OrbitDiagramUnderLoad)->Arg(0)->Arg(1)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);  // fonts for the axis labels
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
