// Timing for the benchmarks: the best of several runs, which is what a quiet machine gives.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

namespace bench {

// The shortest of runs calls of f, in seconds of wall-clock time.
inline double BestSeconds(const std::function<void()>& f, int runs) {
  double best = 1e18;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

}  // namespace bench
