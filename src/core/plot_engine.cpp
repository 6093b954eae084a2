#include "core/plot_engine.h"

#include <algorithm>
#include <thread>

namespace kx {

namespace {
int gThreads = int(std::max(1u, std::thread::hardware_concurrency()));
}

void SetPlotThreads(int n) {
  gThreads = std::clamp(n, 1, 256);
}

int PlotThreads() {
  return gThreads;
}

}  // namespace kx
