/*
 * Detects once the widest vector set the processor runs; KernelIsa returns the lower of that and
 * the level ForceKernelIsa set.
 */
#include "core/simd.h"

#include <algorithm>
#include <atomic>

namespace kx {

namespace {

Isa Detect() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) return Isa::Avx512;
  if (__builtin_cpu_supports("avx2")) return Isa::Avx2;
  return Isa::Baseline;
}

// Starts at the highest level, so there is no cap until ForceKernelIsa lowers it.
std::atomic<int> gForced{int(Isa::Avx512)};

}  // namespace

Isa BestIsa() {
  static const Isa best = Detect();
  return best;
}

Isa KernelIsa() {
  return Isa(std::min(int(BestIsa()), gForced.load(std::memory_order_relaxed)));
}

void ForceKernelIsa(Isa isa) {
  gForced = int(isa);
}

}  // namespace kx
