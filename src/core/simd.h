// The instruction sets the hot kernels are compiled for, one instance each, picked at run time.
// Every instance computes the same bits (plain IEEE operations, no contraction); tests force
// each level the processor has and compare.
#pragma once

#include <cstdint>

namespace kx {

enum class Isa { Baseline, Avx2, Avx512 };

Isa BestIsa();    // the best level this processor runs
Isa KernelIsa();  // the level the kernels use: BestIsa unless forced lower
// For tests and benchmarks: use at most `isa` (never more than BestIsa).
void ForceKernelIsa(Isa isa);

// Calls the instance of a kernel for the level in use.
template <class F512, class F2, class F0>
decltype(auto) DispatchIsa(F512&& avx512, F2&& avx2, F0&& baseline) {
  switch (KernelIsa()) {
    case Isa::Avx512:
      return avx512();
    case Isa::Avx2:
      return avx2();
    default:
      return baseline();
  }
}

// Vectors of W doubles (D) or 64-bit lanes (I), as GCC vector extensions: the widest an
// instruction set has is 8 with AVX-512, 4 with AVX2, 2 in the baseline. Arithmetic on them is
// plain IEEE arithmetic lane by lane.
template <int W>
struct VecOf;
template <>
struct VecOf<8> {
  using D = double __attribute__((vector_size(64)));
  using I = std::int64_t __attribute__((vector_size(64)));
};
template <>
struct VecOf<4> {
  using D = double __attribute__((vector_size(32)));
  using I = std::int64_t __attribute__((vector_size(32)));
};
template <>
struct VecOf<2> {
  using D = double __attribute__((vector_size(16)));
  using I = std::int64_t __attribute__((vector_size(16)));
};

}  // namespace kx

// Attributes of the instances: the body is inlined into each, so the map steps and lane loops
// are compiled for that instruction set.
#define KX_AVX512 __attribute__((target("avx512f")))
#define KX_AVX2 __attribute__((target("avx2")))
