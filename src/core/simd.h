// The instruction sets the hot kernels are compiled for, one instance each, picked at run time.
// Every instance computes the same bits (plain IEEE operations, no contraction); tests force
// each level the processor has and compare.
#pragma once

#include <cstdint>

// Attributes of the instances and of the kernel lambdas inlined into them.
#define KX_AVX512 __attribute__((target("avx512f")))
#define KX_AVX2 __attribute__((target("avx2")))
#define KX_INLINE __attribute__((always_inline))

namespace kx {

enum class Isa { Baseline, Avx2, Avx512 };

Isa BestIsa();    // the best level this processor runs
Isa KernelIsa();  // the level the kernels use: BestIsa unless forced lower
// For tests and benchmarks: use at most `isa` (never more than BestIsa).
void ForceKernelIsa(Isa isa);

// The instruction set of an instance, as a type: a kernel takes its vector widths from it.
template <Isa I>
struct IsaLevel {
  static constexpr Isa isa = I;
  static constexpr int kWidth = I == Isa::Avx512 ? 8 : I == Isa::Avx2 ? 4 : 2;  // doubles a vector
};

namespace isa_instances {
template <class F>
KX_AVX512 void Avx512(F& body) {
  body(IsaLevel<Isa::Avx512>{});
}
template <class F>
KX_AVX2 void Avx2(F& body) {
  body(IsaLevel<Isa::Avx2>{});
}
template <class F>
void Baseline(F& body) {
  body(IsaLevel<Isa::Baseline>{});
}
}  // namespace isa_instances

// Runs body(IsaLevel<level>{}) in an instance compiled for the level in use, one instance per
// instruction set. body is a lambda marked KX_INLINE, and what it calls is always_inline too:
// the whole kernel, map steps included, is then compiled into each instance (an out-of-line
// call would run baseline SSE2 code).
template <class F>
void DispatchIsa(F&& body) {
  switch (KernelIsa()) {
    case Isa::Avx512:
      return isa_instances::Avx512(body);
    case Isa::Avx2:
      return isa_instances::Avx2(body);
    default:
      return isa_instances::Baseline(body);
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
