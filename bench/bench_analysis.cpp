// lambda(C) across the 2001-pixel window against the orbit diagram of the same h, d and
// columns, in the same run, on one thread and on two. The counter "ratio" is lambda(C)'s best
// time over the orbit diagram's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>

#include "analysis/lyapunov_plot.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "diagrams/orbit_diagram.h"
#include "params/startup.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
