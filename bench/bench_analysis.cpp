// lambda(C) across the 2001-pixel window against the orbit diagram of the same h, d and
// columns, in the same run, on one thread and on two. The counter "ratio" is lambda(C)'s best
// time over the orbit diagram's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "analysis/lyapunov_plot.h"
#include "analysis/two_parameter_plot.h"
#include "complex/mj_plots.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/user_fn.h"
#include "diagrams/orbit_diagram.h"
#include "mandelbrot_view.h"
#include "params/plane_orbits.h"
#include "params/startup.h"
#include "reference_loops.h"
#include "timing.h"
#include "ui/image_host.h"
#include "window/scale.h"

namespace {

void LyapunovAgainstOrbitDiagram(benchmark::State& state) {
  kx::Model m;
  kx::test::ImageHost host;
  kx::Form_Load(m, host);
  kx::optWIDTH_Click(m, host, 4);  // 2001 pixels: 2001 columns
  m.p.h = 1200, m.p.d = 1200;
  kx::SetPlotThreads(int(state.range(0)));
  auto diagram = [&] { kx::PlotOrbitDiagram(m, host, false); };
  double ref = bench::BestSeconds(diagram, 5), best = 1e9;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    kx::PlotLyapunov(m, host);
    best = std::min(best,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  ref = std::min(ref, bench::BestSeconds(diagram, 5));  // before and after: the machine is shared
  state.counters["best_ms"] = best * 1e3;
  state.counters["orbit_diagram_ms"] = ref * 1e3;
  state.counters["ratio"] = best / ref;
  state.SetLabel(state.range(0) == 1 ? "1 thread" : "2 threads");
  kx::SetPlotThreads(2);
}

BENCHMARK(LyapunovAgainstOrbitDiagram)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The period picture of x*x + C + A*x at 1000 x 1000 pixels, C in [-2, 0.25], A in [-1, 1],
// h = 1000, against the Mandelbrot set of z*z + C at the same size with M = 1000 (-2..0.5 x
// -1.25..1.25) and against a plain scalar loop of the same orbits. The second argument the form of
// the map: 0 "X X * C + A X * +" (the stack evaluation), 1 "X A + X * C +" (one fused run of
// arithmetic). Counters "ratio" (over the Mandelbrot set) and "ref_ratio" (over the plain loop).
void PeriodMapAgainstMandelbrot(benchmark::State& state) {
  kx::Model m;
  kx::test::ImageHost host;
  bench::MandelbrotView(m, host);  // z*z + C
  kx::SetPlotThreads(int(state.range(0)));
  auto mandelbrot = [&] { kx::PlotMandelbrot(m, host, false); };
  double ref = bench::BestSeconds(mandelbrot, 3);
  m.fn.FnSlot = 1;
  m.fn.slot[1].FnText = state.range(1) == 0 ? "X X * C + A X * +" : "X A + X * C +";
  kx::ParseFn(m, host);
  m.map.BIF = 5;
  m.p.x = -2, m.p.X = 0.25, m.p.y = -1, m.p.Y = 1;
  m.p.h = 1000, m.p.z = 0;
  kx::SetScales(m, host);
  std::vector<std::uint32_t> raster(1000 * 1000);
  auto plain = [&] {
    bench::PeriodMapLoop({raster.data(), 1000, 1000}, m.p.x, m.win.scale.xincr, m.p.Y,
                         m.win.scale.yincr, m.p.h);
    benchmark::DoNotOptimize(raster.data());
  };
  const double loop = bench::BestSeconds(plain, 1);
  double best = 1e9;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    kx::PlotPeriodMap(m, host);
    best = std::min(best,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["best_ms"] = best * 1e3;
  state.counters["mandelbrot_ms"] = ref * 1e3;
  state.counters["plain_loop_ms"] = loop * 1e3;
  state.counters["ratio"] = best / ref;
  state.counters["ref_ratio"] = best / loop;
  state.SetLabel(state.range(0) == 1 ? "1 thread" : "2 threads");
  kx::SetPlotThreads(2);
}

BENCHMARK(PeriodMapAgainstMandelbrot)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
