// The user's function "1 X X * C + /" evaluated one point at a time, in batches, and written
// natively in C++ (the reference). Items are evaluations.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/model.h"
#include "core/user_fn.h"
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

void Native(benchmark::State& state) {
  Fixture fx;
  for (auto _ : state) {
    for (int i = 0; i < kPoints; ++i) fx.out[i] = 1 / (fx.X[i] * fx.X[i] + fx.C[i]);
    benchmark::DoNotOptimize(fx.out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

void Scalar(benchmark::State& state) {
  Fixture fx;
  bool e;
  double d;
  for (auto _ : state) {
    for (int i = 0; i < kPoints; ++i) fx.out[i] = kx::EvalCode(fx.f, fx.k, fx.X[i], fx.C[i], e, d);
    benchmark::DoNotOptimize(fx.out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

void Batched(benchmark::State& state) {
  Fixture fx;
  for (auto _ : state) {
    kx::EvalCodeBatch(fx.f, fx.k, fx.X.data(), fx.C.data(), kPoints, fx.out.data(), fx.err.get(),
                      nullptr);
    benchmark::DoNotOptimize(fx.out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

BENCHMARK(Native);
BENCHMARK(Scalar);
BENCHMARK(Batched);

}  // namespace
