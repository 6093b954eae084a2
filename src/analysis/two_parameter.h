// Two-parameter pictures of the one-dimensional maps. Over a pixel of the window (C across,
// the user function's A upwards) the attracting period found after h hidden steps, or the
// Lyapunov exponent; and the forced exponent, where the letters of a sequence ("AB...") choose
// for each step whether the map's C is r_A (across) or r_B (upwards). The pixels of a column
// (one C, values of A) run side by side in lanes on any thread, reading only the setup; a
// pixel's value does not depend on its neighbours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/lyapunov.h"

namespace kx {

struct Model;

inline constexpr int kLongestMapPeriod = 64;  // periods 1..64 are told apart
inline constexpr int kPeriodChaotic = 0;      // chaotic, or a period longer than 64
inline constexpr int kPeriodEscaped = -1;     // the orbit left for infinity or the map failed
inline constexpr int kLongestSequence = 256;  // letters of a forcing sequence

struct TwoParameterSetup {
  LyapunovSetup lyapunov;  // h, d, the seed, the map and its slots as they stand
  // The map and the critical-value function with the tokens A and C traded: a column's lanes
  // then carry A where the evaluator takes one C per lane, and the column's C is the constant A.
  FnSlotCode tradedMap, tradedCrit;
  std::string sequence;  // the forcing letters, "A" and "B" only; empty: unforced
};

// The setup of the current state, the sequence as ParseSequence gave it.
TwoParameterSetup TwoParameterSetupOf(Model& m, const std::string& sequence);

// The letters of txtLyapunovSequence: blanks dropped, a and b taken as A and B. Nothing, with
// the message in error, for any other character or more than kLongestSequence letters.
std::optional<std::string> ParseSequence(const std::string& text, std::string& error);

// Why the current map can't be drawn over C x A (the user function must be chosen and read A;
// TSEXP and TSROOT take their term count from A), "" when it can.
std::string TwoParameterMapProblem(const Model& m);

// The periods of the pixels (C, A[i]), i < n: 1..64, kPeriodChaotic or kPeriodEscaped. After
// h hidden steps the smallest q <= 64 is looked for to which the next 64 iterates return
// within 1e-3 (relative beyond 1); the q-cycle near them is found by Newton's method and its
// least period p counts when its multiplier is at most 1 in size. An orbit that falls on a
// cycle of floating-point values early is not iterated further: its h-th iterate and those
// after it are read off the cycle, so the result is that of all the steps, bit for bit. The
// pixels share kFnLanes lanes, a lane taking the next pixel as soon as its own is done.
void PeriodColumn(const TwoParameterSetup& s, double C, const double* A, int n, int* period);

// What PeriodColumn makes of the pixel (C, A) whose orbit after the h hidden steps is
// orbit[0..kLongestMapPeriod].
int PeriodOfOrbit(const TwoParameterSetup& s, double C, double A, const double* orbit);

// The exponents of the pixels (C, A[i]), i < n <= kFnLanes, as LyapunovColumns gives them (NaN:
// no value). With a sequence, C is r_A and A[i] is r_B, and step k of the orbit (hidden steps
// included) takes the parameter of letter k modulo the sequence's length.
void LyapunovMapColumn(const TwoParameterSetup& s, double C, const double* A, int n,
                       double* lambda);

}  // namespace kx
