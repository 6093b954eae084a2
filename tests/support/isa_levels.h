// Runs a check once for every instruction-set level of the kernels this processor has.
#pragma once

#include <gtest/gtest.h>

#include "core/simd.h"

namespace kx::test {

template <class F>
void ForEachIsa(F&& check) {
  for (Isa isa : {Isa::Baseline, Isa::Avx2, Isa::Avx512}) {
    if (int(isa) > int(BestIsa())) break;
    ForceKernelIsa(isa);
    SCOPED_TRACE("instruction set level " + std::to_string(int(isa)));
    check();
  }
  ForceKernelIsa(Isa::Avx512);
}

}  // namespace kx::test
