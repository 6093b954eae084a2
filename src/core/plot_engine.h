// The one sweep every long plot runs on: its worker threads.
#pragma once

namespace kx {

// Worker threads for plots: 1 computes on the calling thread alone. Values below 1 mean 1;
// the start-up value is the number of cores.
void SetPlotThreads(int n);
int PlotThreads();

}  // namespace kx
