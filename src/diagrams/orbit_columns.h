// The orbits of the orbit diagram's columns: blocks of columns run side by side in lanes, each
// orbit in pieces of at most kRowsPerPiece drawn iterates, so that memory stays bounded however
// many iterates are drawn. Reads only what the setup holds, so blocks may run on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/canvas.h"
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
  bool keepValues = false;  // the drawn iterates are kept as values too (an export)
  std::string signs;
  double z = 0, Pi = 0, Y = 0, yscale = 0, height = 0;
  FnSlotCode map, crit;
  FnConsts k;
};

inline constexpr std::int32_t kNoRow = -1;  // a drawn step that puts no dot on the canvas

// The rows of a piece of a block of columns, step by step: row[t * lanes + i] is the pixel row
// (canvas row number) of column i's t-th drawn iterate, kNoRow where nothing is drawn; with
// OrbitSetup::keepValues also value[...], the iterate itself (NaN where none is kept). Room for
// the whole piece at its start, kept from piece to piece and chunk to chunk, never cleared.
struct OrbitRows {
  std::unique_ptr<std::int32_t[]> row;
  std::unique_ptr<double[]> value;
  std::size_t capacity = 0, valueCapacity = 0;
  void Start(std::size_t n, bool values) {
    if (n > capacity) row = std::make_unique_for_overwrite<std::int32_t[]>(n), capacity = n;
    if (values && n > valueCapacity)
      value = std::make_unique_for_overwrite<double[]>(n), valueCapacity = n;
  }
};

// One column's orbit, computed in pieces of at most kRowsPerPiece drawn iterates: its state
// between pieces and where the rows of the current piece are (in the rows of its block).
struct OrbitColumn {
  double C = 0;
  PixelRows rows;                 // the rows of the current piece, one a drawn step
  const double* value = nullptr;  // value[t * rows.stride]: the same as values (keepValues)
  OrbitRows block;  // the rows of the block this column leads (the first of a compute call)
  OrbitRows own;    // the rows of the later pieces of its orbit alone
  double x = 0, last = 0;
  std::int64_t ok = 1;
  std::int64_t next = 0;  // the step the orbit continues with
  bool ran = false;       // its orbit took at least one step
  bool done = false;      // the orbit ended, or STOP ended its work (SweepStopping)
  double lambda = 0;      // its Lyapunov exponent, when the dots are coloured by it
};

// Seeds and the first piece of the orbits of n <= kSweepLanes columns C[0..n), its rows kept in
// cols[0].block.
void StartColumns(const OrbitSetup& s, const double* C, int n, OrbitColumn* cols);
// The next piece of a column whose orbit has not ended, its rows kept in col.own. Both return
// early, with the columns done, when SweepStopping() says so.
void RunPiece(const OrbitSetup& s, OrbitColumn& col);

}  // namespace kx
