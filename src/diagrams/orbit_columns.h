// The orbits of the orbit diagram's columns: blocks of columns run side by side in lanes, each
// orbit in pieces of at most kRowsPerPiece drawn iterates, so that memory stays bounded however
// many iterates are drawn. Reads only what the setup holds, so blocks may run on any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/user_fn.h"

namespace kx {

inline constexpr int kRowsPerPiece = 1 << 16;  // drawn iterates a column holds at once

// What a plot reads, copied so that the workers never touch the model. bif 0..5, or 11 for
// backward steps of x*x + C by the sign sequence. Steps are counted in 64 bits: h + d may
// pass the largest int.
struct OrbitSetup {
  int bif = 0;
  std::int64_t hidden = 0, total = 0;  // iterates 1..hidden hidden, hidden+1..total drawn
  bool useCrit = false;
  bool keepValues = false;  // rows hold the iterates themselves, not their canvas rows
  std::string signs;
  double z = 0, Pi = 0, Y = 0, yscale = 0, height = 0;
  FnSlotCode map, crit;
  FnConsts k;
};

// The rows of a piece of a column: room for the whole piece at its start, kept from piece to
// piece and chunk to chunk, never cleared.
struct OrbitRows {
  std::unique_ptr<double[]> data;
  int size = 0, capacity = 0;
  void Start(int n) {
    size = 0;
    if (n > capacity) data = std::make_unique_for_overwrite<double[]>(n), capacity = n;
  }
};

// One column's orbit, computed in pieces of at most kRowsPerPiece drawn iterates: its state
// between pieces and the rows of the current piece, NaN where a row falls outside the canvas
// height or the orbit has ended (the iterates themselves instead of rows: OrbitSetup::keepValues).
struct OrbitColumn {
  double C = 0;
  OrbitRows rows;
  double x = 0, last = 0;
  std::int64_t ok = 1;
  std::int64_t next = 0;  // the step the orbit continues with
  bool ran = false;       // its orbit took at least one step
  bool done = false;      // the orbit ended, or STOP ended its work (SweepStopping)
  double lambda = 0;      // its Lyapunov exponent, when the dots are coloured by it
};

// Seeds and the first piece of the orbits of n <= kSweepLanes columns C[0..n).
void StartColumns(const OrbitSetup& s, const double* C, int n, OrbitColumn* cols);
// The next piece of columns whose orbits have not ended, all at the same step. Both return
// early, with the columns done, when SweepStopping() says so.
void RunPiece(const OrbitSetup& s, OrbitColumn* cols, int n);

}  // namespace kx
