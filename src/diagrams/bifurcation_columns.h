// The columns of the bifurcation diagram: for one C, the orbits of the samples x = bottom - dy,
// bottom, bottom + dy, ... (below top), computed in lanes across samples (each sample's orbit
// once), and the crossing test of every pair of neighbouring samples. Reads only the setup, so
// columns may be computed on any thread; the drawing happens elsewhere, in column order.
#pragma once

#include <cstdint>
#include <vector>

#include "core/user_fn.h"

namespace kx {

// What a column reads, copied so that the workers never touch the model.
struct BifSetup {
  int bif = 0;                   // 0..4 built in, 5 the user's function
  int N = 1, T = 0;              // N when Vary N is off
  bool varyN = false;            // N chosen by C
  int mode = 0;                  // 0 prime period N, 1 period dividing N, 2 period <= N
  bool algorithm = false;        // the other test for T > 0
  bool checkAsymptotes = false;  // the user function: a pair straddling a pole is not tested
  double bottom = 0, top = 0, dy = 1, Pi = 0;
  // The samples of every column, bottom - dy first (see ColumnSamples), when they were worked
  // out once for all columns; empty: each column works them out.
  std::vector<double> samples;
  FnSlotCode map;
  FnConsts k;
};

// One accepted pair, or one that straddles an asymptote, in row order.
struct BifPoint {
  double height = 0;  // the sample whose tested difference is smaller (ties: x - dy)
  double s = 0;       // the slope estimate
  int p = 0;          // the period found (T when T > 0)
  bool asymptote = false;
};

struct BifColumn {
  int N = 0;  // the N of this column
  std::vector<BifPoint> points;
  long c1 = 0, c2 = 0, c3 = 0, firstCrossings = 0;
};

// N by C when Vary N is checked: 9, 11, 12, 13, 14 below -1.8929, -1.8, -1.6833, -1.6,
// -1.54368, else 16.
int VaryN(double C);

// The samples of a column in order: with the previous one, bottom - dy first; then bottom,
// bottom + dy, ... (repeated addition) while below top. A dy too small to move x ends them.
struct ColumnSamples {
  double bottom, top, dy;
  bool withPrevious;
  double x = 0;
  long j = 0;
  bool done = false;
  [[gnu::always_inline]] bool Next(double& v) {
    if (done || !(dy > 0)) return false;
    if (j == 0) {
      x = bottom, j = 1;
      if (withPrevious) return v = bottom - dy, true;
    }
    if (!(x < top)) return done = true, false;
    v = x, ++j;
    const double next = x + dy;
    done = next == x;
    x = next;
    return true;
  }
};

// The samples of a column in a table, when there are at most `most`; otherwise empty.
std::vector<double> SampleTable(double bottom, double top, double dy, long most);

// The points and counters of column C.
void ComputeBifColumn(const BifSetup& s, double C, BifColumn& out);

// The return distance of the samples bottom, bottom + dy, ... of column C (the setup's N, map
// and range): how closely and how often each orbit of N steps comes back to its start, as a
// blue level 0..255.
struct ReturnColumn {
  std::vector<double> rows;      // sample heights
  std::vector<double> distance;  // how close each comes back, weighted: blue before rounding
  std::vector<std::uint8_t> blue;
};
void ComputeReturnColumn(const BifSetup& s, double C, ReturnColumn& out);

}  // namespace kx
