// The 3-D Lorenz plot (mono, 10^6 steps, computing and drawing into the image) against a bare
// loop compiled for this machine that does the same Runge-Kutta steps and projections and draws
// nothing, in the same run. The counter "ratio" is the plot's best time over the loop's. Both
// are one thread's CPU time: on this shared machine the wall clock mostly measures the others.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>

#include "core/model.h"
#include "lorenz/lorenz.h"
#include "params/startup.h"
#include "reference_loops.h"
#include "ui/image_host.h"

namespace {

constexpr int kSteps = 1000000;

double CpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

double Best(const std::function<void()>& f, int runs = 5) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const double t0 = CpuSeconds();
    f();
    best = std::min(best, CpuSeconds() - t0);
  }
  return best;
}

void Lorenz3D(benchmark::State& state) {
  kx::Model m;
  kx::test::ImageHost host;
  kx::Form_Load(m, host);
  m.lorenz.field[kx::kMaxPts] = kSteps - 1;  // the steps 0..kSteps-1 past the start
  // Argument 1 moves the view far off the screen: the plot's own cost without drawing.
  if (state.range(0) == 1) m.lorenz.field[kx::kYTranslate] = 1e4;
  const auto& f = m.lorenz.field;
  auto reference = [&] {
    benchmark::DoNotOptimize(
        bench::LorenzLoop(kSteps, f[kx::kStepSize], f[kx::kInitX], f[kx::kInitY], f[kx::kInitZ]));
  };
  double ref = Best(reference);
  double best = 1e9;
  for (auto _ : state) {
    const double t0 = CpuSeconds();
    kx::PlotLorenz(m, host, 1);
    best = std::min(best, CpuSeconds() - t0);
  }
  ref = std::min(ref, Best(reference));  // before and after: the machine is shared
  state.counters["best_ms"] = best * 1e3;
  state.counters["ref_ms"] = ref * 1e3;
  state.counters["ratio"] = best / ref;
}

BENCHMARK(Lorenz3D)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);  // fonts for the end label
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
