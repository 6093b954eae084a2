// Continuation of a cycle of period N in (x, C): pseudo-arclength steps along the branch of
// solutions of f_C^N(x) = x, the points where its multiplier (f^N)'(x) passes +1 (a fold, LP)
// or -1 (a period doubling, PD) located on the branch, and at each PD the doubled cycle
// followed too, up to period 64.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analysis/cascade.h"

namespace kx {

struct CycleEvent {
  std::string kind;  // "LP" or "PD"
  long period = 0;
  double C = 0, x = 0, multiplier = 0;
};

struct FollowLimits {
  double Cmin = -2, Cmax = 2;  // the branch is followed while C stays within
  double xBound = 1e6;         // ... and |x| stays below this
  long maxSteps = 100000;      // steps of all branches together
  long maxPeriod = 64;
};

struct FollowResult {
  std::vector<CycleEvent> events;  // in the order they were found
  long steps = 0;
  bool found = false;    // a cycle point was found near the start
  bool stopped = false;  // STOP (SweepStopping) or the step budget ended it
};

// A piece of a branch from (x0, C0) to (x1, C1) of a cycle of that period, attracting when
// |multiplier| < 1 at its end.
using BranchPiece =
    std::function<void(long period, double x0, double C0, double x1, double C1, bool attracting)>;

// From a point of period N near (x0, C0), found by Newton on f^N(x) - x at C0, both ways.
// piece (may be empty) gets every step drawn.
FollowResult FollowCycle(const CascadeSetup& s, double x0, double C0, long N,
                         const FollowLimits& limits, const BranchPiece& piece);

// "Follow": from the current C and the point of period N near S, the branch drawn across the
// window (attracting solid, repelling dotted), its LP and PD points marked, reported in the
// statistics and kept for export.
void cmdFollowCycle_Click(Model& m, Host& host);

}  // namespace kx
