// The bifurcation diagram of x*x + C (prime period N, T = 0) as a hand-written AVX-512 kernel:
// the best this machine does for the plot's work, to measure the plot against.
#pragma once

#include "reference_loops.h"

namespace bench {

// What the diagram counts besides its pixels: pairs of valid orbits tested, crossings found
// on the way, accepted pairs whose first sample is bottom.
struct BifurcationCounts {
  long tested = 0, crossings = 0, firstCrossings = 0;
};

// The pixels of BifurcationLoop, computed 32 samples at a time: the orbits stay in registers,
// each lane's neighbour below is the next lane down (a lane shift), and the first lane of a
// block is the last sample of the block before. Needs AVX-512 (see HaveAvx512).
BifurcationCounts BifurcationLanes(Raster r, double left, double step, int columns, double bottom,
                                   double top, double dy, int N, double Y, double yscale);
bool HaveAvx512();

}  // namespace bench
