// One token on dual numbers, shared by the scalar and the batched evaluation so that both
// compute every value and derivative with the same operations in the same order. The values
// are those of fnops; a derivative's flag joins the value's error flag.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/user_fn_dual.h"
#include "core/user_fn_ops.h"

namespace kx::dualops {

using fnops::NotFinite;

// The derivative of a unary token: its slope times dt, and exactly 0 where dt is 0 (a constant
// argument has a constant result, whatever the slope there).
inline double Chain(double slope, double dt) {
  return dt == 0 ? 0.0 : slope * dt;
}

template <int K>
inline Dual Unary(Dual t, std::int64_t& err) {
  const double r = fnops::UnaryStep<K>(t.v, err);
  double d = 0;
  if constexpr (K == kCos) d = Chain(-std::sin(t.v), t.d);
  if constexpr (K == kSin) d = Chain(std::cos(t.v), t.d);
  if constexpr (K == kTan) d = Chain(1 / (std::cos(t.v) * std::cos(t.v)), t.d);
  if constexpr (K == kSqrt) d = Chain(1 / (r + r), t.d);
  if constexpr (K == kSqr) d = Chain(t.v + t.v, t.d);
  if constexpr (K == kAtan) d = Chain(1 / (1 + t.v * t.v), t.d);
  if constexpr (K == kAcos) d = Chain(-1 / std::sqrt(1 - t.v * t.v), t.d);
  if constexpr (K == kExp) d = Chain(r, t.d);
  if constexpr (K == kNeg) d = -t.d;
  if constexpr (K == kAbs) {
    d = t.v > 0 ? t.d : -t.d;
    err = err | std::int64_t(t.v == 0 && t.d != 0);  // the corner of |t|
  }
  err = err | std::int64_t(NotFinite(d));
  return {r, d};
}

// The truncated series of TSEXP and TSROOT, the loop of fnops::Series with each term's
// derivative carried beside it.
template <int K>
inline Dual Series(Dual t, double A, std::int64_t& err) {
  double sum = 0, term = 1, dsum = 0, dterm = 0;
  unsigned terms = 0;
  for (double k = 0; k <= A && !err;) {
    if (terms++ % 4096 == 0 && SweepStopping()) break;
    sum = sum + term;
    dsum = dsum + dterm;
    k = k + 1;
    if constexpr (K == kTsExp) {
      dterm = (dterm * t.v + term * t.d) / k;
      term = term * t.v / k;
    } else {
      const double f = (2 * k - 1) / 2;
      dterm = (f * (-dterm) * t.v + f * (-term) * t.d) / k;
      term = ((2 * k - 1) * (-term) / 2) * t.v / k;
    }
    if (term == 0) {
      if (k <= A) dsum = dsum + dterm;  // the terms after it are all 0
      break;
    }
    if (NotFinite(term)) {
      if (k <= A) sum = sum + term;
      break;
    }
    if (sum + term == sum && sum - term == sum && fnops::TermsShrink<K>(t.v, k)) break;
  }
  err = err | std::int64_t(NotFinite(sum)) | std::int64_t(NotFinite(dsum));
  return {sum, dsum};
}

template <int K>
inline Dual Binary(Dual a, Dual b, std::int64_t& err) {
  const double r = fnops::BinaryStep<K>(a.v, b.v, err);
  double d = 0;
  if constexpr (K == kAdd) d = a.d + b.d;
  if constexpr (K == kSub) d = a.d - b.d;
  if constexpr (K == kMul) d = a.d * b.v + a.v * b.d;
  if constexpr (K == kDiv) d = (a.d - r * b.d) / b.v;
  if constexpr (K == kPow) {
    if (a.d != 0) d = b.v * std::pow(a.v, b.v - 1) * a.d;
    if (b.d != 0) {
      err = err | std::int64_t(!(a.v > 0));  // a^b with b varying needs a > 0
      d = d + r * std::log(a.v) * b.d;
    }
  }
  err = err | std::int64_t(NotFinite(d));
  return {r, d};
}

}  // namespace kx::dualops
