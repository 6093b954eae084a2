// The operations of the postfix evaluator, shared by the scalar and the batched evaluation so
// that both compute every value with the same operations in the same order. Values and domain
// tests are kept apart and free of branches, so that lane loops vectorise.
#pragma once

#include <cmath>

#include "core/plot_engine.h"
#include "core/user_fn.h"

namespace kx::fnops {

inline constexpr double kPi = 3.141592653589793;  // 4 atan(1)

inline bool NotFinite(double v) {
  return !(v - v == 0);
}

// The top of the stack after a unary token.
template <int K>
inline double Unary(double t) {
  if constexpr (K == kCos) return std::cos(t);
  if constexpr (K == kSin) return std::sin(t);
  if constexpr (K == kTan) return std::tan(t);
  if constexpr (K == kSqrt) return std::sqrt(t);
  if constexpr (K == kSqr) return t * t;
  if constexpr (K == kAtan) return std::atan(t);
  if constexpr (K == kAcos) return std::atan(-t / std::sqrt(1 - t * t)) + kPi / 2;
  if constexpr (K == kAbs) return std::fabs(t);
  if constexpr (K == kExp) return std::exp(t);
  if constexpr (K == kNeg) return -t;
  return t;
}

// True where the unary token's argument is outside its domain.
template <int K>
inline bool UnaryDomainError(double t) {
  if constexpr (K == kSqrt) return t < 0;
  if constexpr (K == kAcos) return 1 - t * t <= 0;
  if constexpr (K == kExp) return t >= 200;
  return false;
}

// True when every term after the k-th is no larger than it, rounding of the recurrence
// included: the next term is the k-th times |t|/(k+1) (TSEXP) or less than |t| (TSROOT).
template <int K>
inline bool TermsShrink(double t, double k) {
  if constexpr (K == kTsExp) return 2 * std::fabs(t) <= k + 1;
  return std::fabs(t) <= 1 - 0x1p-50;
}

// Truncated series with the term limit A: the sum of terms k = 0, 1, ... while k <= A and no
// error is set. A term of 0 leaves the sum as it is from then on, and one that is not finite
// makes it so: both end the loop early with the same result. So does a term too small to move
// the sum either way once the terms only shrink: a huge A then costs nothing (the terms of
// TSROOT can stick at the smallest subnormal and never reach 0). Terms that stay large (|t| = 1
// for TSROOT) may run for ever: STOP ends the loop (SweepStopping at the first term and every
// few thousand after), and the value is then thrown away by the plot or dialog that was stopped.
template <int K>
inline double Series(double t, double A, bool err) {
  double sum = 0, term = 1;
  unsigned terms = 0;
  for (double k = 0; k <= A && !err;) {
    if (terms++ % 4096 == 0 && SweepStopping()) break;
    sum = sum + term;
    k = k + 1;
    if constexpr (K == kTsExp)
      term = term * t / k;
    else
      term = ((2 * k - 1) * (-term) / 2) * t / k;
    if (term == 0) break;
    if (NotFinite(term)) {
      if (k <= A) sum = sum + term;
      break;
    }
    if (sum + term == sum && sum - term == sum && TermsShrink<K>(t, k)) break;
  }
  return sum;
}

// a op b for a binary token.
template <int K>
inline double Binary(double a, double b) {
  if constexpr (K == kAdd) return a + b;
  if constexpr (K == kSub) return a - b;
  if constexpr (K == kMul) return a * b;
  if constexpr (K == kDiv) return a / b;
  if constexpr (K == kPow) return std::pow(a, b);
  return a;
}

template <int K>
inline bool BinaryDomainError(double b) {
  if constexpr (K == kDiv) return b == 0;
  return false;
}

// One token on one point (Flag: bool here, an int64 lane flag in a block): domain test,
// value, and the finiteness test of the result.
template <int K, class Flag>
inline double UnaryStep(double t, Flag& err) {
  err = err | UnaryDomainError<K>(t);
  const double r = Unary<K>(t);
  err = err | NotFinite(r);
  return r;
}

template <int K, class Flag>
inline double SeriesStep(double t, double A, Flag& err) {
  const double r = Series<K>(t, A, err != 0);
  err = err | NotFinite(r);
  return r;
}

template <int K, class Flag>
inline double BinaryStep(double a, double b, Flag& err) {
  err = err | BinaryDomainError<K>(b);
  const double r = Binary<K>(a, b);
  err = err | NotFinite(r);
  return r;
}

}  // namespace kx::fnops
