// The user's function "1 X X * C + /" evaluated one point at a time and in batches, against
// the same function with the same error flags written in C++ and compiled for this machine
// (the reference). Items are evaluations; the counter "ratio" is the time over the
// reference's, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "core/model.h"
#include "core/user_fn.h"
#include "reference_loops.h"
#include "support/scripted_host.h"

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
  double best = 1e18;
  for (int r = 0; r < 2000; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    bench::UserFnLoop(fx.X.data(), fx.C.data(), kPoints, fx.out.data(), fx.err.get());
    benchmark::DoNotOptimize(fx.out.data());
    best = std::min(
        best,
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

// Runs body per iteration and reports its time against the native loop.
void Timed(benchmark::State& state, Fixture& fx, const std::function<void()>& body) {
  const double ref = NativeNs(fx);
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

BENCHMARK(Native);
BENCHMARK(Scalar);
BENCHMARK(Batched);

}  // namespace
