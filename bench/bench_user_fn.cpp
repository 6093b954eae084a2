// The user's function "1 X X * C + /" evaluated one point at a time and in batches, against
// the same function with the same error flags written in C++ and compiled for this machine
// (the reference). Items are evaluations; the counter "ratio" is the time over the
// reference's, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "core/model.h"
#include "core/simd.h"
#include "core/user_fn.h"
#include "reference_loops.h"
#include "support/scripted_host.h"
#include "timing.h"

namespace {

constexpr int kPoints = 4096;

struct Fixture {
  kx::FnSlotCode f;
  kx::FnConsts k{2, 2, 0, 2};
  std::vector<double> X, C, out;
  std::unique_ptr<bool[]> err;
  Fixture() : X(kPoints), C(kPoints), out(kPoints), err(new bool[kPoints]) {
    kx::Model m;
    kx::test::ScriptedHost host;
    m.fn.slot[1].FnText = "1 X X * C + /";
    kx::ParseFn(m, host);
    f = m.fn.slot[1];
    for (int i = 0; i < kPoints; ++i) {
      X[i] = -2 + 4.0 * i / kPoints;
      C[i] = -1.8 + 0.001 * (i % 97);
    }
  }
};

// Nanoseconds of the native loop over the points, the best of many runs.
double NativeNs(Fixture& fx) {
  return 1e9 *
         bench::BestSeconds(
             [&] {
               bench::UserFnLoop(fx.X.data(), fx.C.data(), kPoints, fx.out.data(), fx.err.get());
               benchmark::DoNotOptimize(fx.out.data());
             },
             2000);
}

// Nanoseconds of the AVX-512 lane kernel, the best of many runs; 0 when its values or error
// flags differ from the native loop's (the benchmark is then skipped).
double LanesNs(benchmark::State& state, Fixture& fx) {
  std::vector<double> out(kPoints);
  std::unique_ptr<bool[]> err(new bool[kPoints]);
  bench::UserFnLoop(fx.X.data(), fx.C.data(), kPoints, fx.out.data(), fx.err.get());
  bench::UserFnLanes(fx.X.data(), fx.C.data(), kPoints, out.data(), err.get());
  for (int i = 0; i < kPoints; ++i) {
    const bool same = std::memcmp(&out[i], &fx.out[i], sizeof(double)) == 0;
    if (!same || err[i] != fx.err[i]) {
      state.SkipWithError("the lane kernel differs from the native loop");
      return 0;
    }
  }
  return 1e9 *
         bench::BestSeconds(
             [&] {
               bench::UserFnLanes(fx.X.data(), fx.C.data(), kPoints, fx.out.data(), fx.err.get());
               benchmark::DoNotOptimize(fx.out.data());
             },
             2000);
}

// Runs body per iteration and reports its time against the native loop ("ratio") and against
// the faster of it and the lane kernel ("ratio_best").
void Timed(benchmark::State& state, Fixture& fx, const std::function<void()>& body) {
  const double ref = NativeNs(fx);
  const double lanes = LanesNs(state, fx);
  if (lanes == 0) return;
  double best = 1e18;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    body();
    benchmark::DoNotOptimize(fx.out.data());
    benchmark::ClobberMemory();
    best = std::min(
        best,
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.counters["best_us"] = best / 1e3;
  state.counters["native_us"] = ref / 1e3;
  state.counters["ratio"] = best / ref;
  state.counters["lanes_us"] = lanes / 1e3;
  state.counters["ratio_best"] = best / std::min(ref, lanes);
}

void Native(benchmark::State& state) {
  Fixture fx;
  Timed(state, fx,
        [&] { bench::UserFnLoop(fx.X.data(), fx.C.data(), kPoints, fx.out.data(), fx.err.get()); });
}

void Scalar(benchmark::State& state) {
  Fixture fx;
  bool e;
  double d;
  Timed(state, fx, [&] {
    for (int i = 0; i < kPoints; ++i) fx.out[i] = kx::EvalCode(fx.f, fx.k, fx.X[i], fx.C[i], e, d);
  });
}

void Batched(benchmark::State& state) {
  Fixture fx;
  Timed(state, fx, [&] {
    kx::EvalCodeBatch(fx.f, fx.k, fx.X.data(), fx.C.data(), kPoints, fx.out.data(), fx.err.get(),
                      nullptr);
  });
}

// The orbits of 64 points, 128 steps each, every iterate kept: what a column of the bifurcation
// diagram asks of the user's function. The reference is the same orbit loop compiled for this
// machine; items are map steps. The argument: the instruction set at most used (0 baseline,
// 1 AVX2, 2 AVX-512).
void Orbits(benchmark::State& state) {
  kx::ForceKernelIsa(kx::Isa(state.range(0)));
  constexpr int kSteps = 128, kLanes = kx::kFnLanes;
  Fixture fx;
  const double C = -1.3;
  std::vector<double> rows(std::size_t(kSteps + 1) * kLanes);
  std::int64_t bad[kLanes], alive[kLanes];
  auto best = [&](const std::function<void()>& body) {  // nanoseconds
    return 1e9 * bench::BestSeconds(
                     [&] {
                       body();
                       benchmark::DoNotOptimize(rows.data());
                     },
                     2000);
  };
  const double ref =
      best([&] { bench::UserFnOrbitLoop(fx.X.data(), C, kLanes, kSteps, rows.data(), bad); });
  double Cs[kLanes];
  std::fill(Cs, Cs + kLanes, C);
  double t = 1e18;
  for (auto _ : state) {
    t = std::min(t, best([&] {
                   std::copy(fx.X.begin(), fx.X.begin() + kLanes, rows.begin());
                   std::fill(alive, alive + kLanes, 1);
                   kx::IterateCode(fx.f, fx.k, Cs, kSteps, rows.data(), kLanes, alive, nullptr);
                 }));
  }
  state.SetItemsProcessed(state.iterations() * 2000 * kSteps * kLanes);
  state.counters["best_us"] = t / 1e3;
  state.counters["native_us"] = ref / 1e3;
  state.counters["ratio"] = t / ref;
  kx::ForceKernelIsa(kx::Isa::Avx512);
}

BENCHMARK(Native);
BENCHMARK(Scalar);
BENCHMARK(Batched);
BENCHMARK(Orbits)->DenseRange(0, 2)->Iterations(3);

}  // namespace
