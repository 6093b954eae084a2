// The batched evaluation of user functions: each token applied over a block of points, runs
// of arithmetic fused into one pass, and whole orbits of a block of points.
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/simd.h"
#include "core/user_fn.h"
#include "core/user_fn_ops.h"
#include "core/user_fn_runs.h"

namespace kx {

using namespace fnops;
using namespace fnruns;

namespace {

// The stack of a block. A level is a row of values: the arguments X or C themselves, the
// level's own row once an operation wrote it, or a constant not yet spread over the lanes
// (at null), which the operations read as a scalar: no pass over memory for a push.
constexpr int kBlockLanes = 1024;  // points a block evaluates: enough to hide the dispatch

struct Block {
  const double* at[kFnStackSize + 1];
  double konst[kFnStackSize + 1];
  double own[kFnStackSize + 1][kBlockLanes];
  std::int64_t err[kBlockLanes];  // as wide as the values: bool lanes do not vectorise
};

// Operand i of a lane loop: the row's value, or the constant.
template <bool Const>
[[gnu::always_inline]] inline double Arg(const double* row, double k, int i) {
  if constexpr (Const)
    return k;
  else
    return row[i];
}

// Where the lane loops put their error flags: a flag per lane, or one flag for the whole block
// (the fast first try: a block without any error needs no flags per lane).
struct LaneErrors {
  std::int64_t* row;
  void Or(int i, std::int64_t e) { row[i] |= e; }
};
struct BlockError {
  std::int64_t any = 0;
};

template <int K, bool TConst, class Errors>
[[gnu::always_inline]] inline void UnaryLanes(const double* t, double kt, double* out,
                                              Errors& errors, int n) {
  if constexpr (std::is_same_v<Errors, BlockError>) {
    std::int64_t any = 0;
    for (int i = 0; i < n; ++i) {
      const double v = Arg<TConst>(t, kt, i);
      const double r = Unary<K>(v);
      any |= std::int64_t(UnaryDomainError<K>(v)) | std::int64_t(NotFinite(r));
      out[i] = r;
    }
    errors.any |= any;
  } else {
    for (int i = 0; i < n; ++i) {
      const double v = Arg<TConst>(t, kt, i);
      const double r = Unary<K>(v);
      errors.row[i] |= std::int64_t(UnaryDomainError<K>(v)) | std::int64_t(NotFinite(r));
      out[i] = r;
    }
  }
}

template <int K, bool AConst, bool BConst, class Errors>
[[gnu::always_inline]] inline void BinaryLanes(const double* a, double ka, const double* b,
                                               double kb, double* out, Errors& errors, int n) {
  if constexpr (std::is_same_v<Errors, BlockError>) {
    // r - r is +0 (no bit set) exactly when r is finite; a division by zero never gives a
    // finite result, so its own test is not needed to know whether the block had an error.
    std::uint64_t any = 0;
    for (int i = 0; i < n; ++i) {
      const double x = Arg<AConst>(a, ka, i), y = Arg<BConst>(b, kb, i);
      const double r = Binary<K>(x, y);
      any |= std::bit_cast<std::uint64_t>(r - r);
      out[i] = r;
    }
    errors.any |= std::int64_t(any != 0);
  } else {
    for (int i = 0; i < n; ++i) {
      const double x = Arg<AConst>(a, ka, i), y = Arg<BConst>(b, kb, i);
      const double r = Binary<K>(x, y);
      errors.row[i] |= std::int64_t(BinaryDomainError<K>(y)) | std::int64_t(NotFinite(r));
      out[i] = r;
    }
  }
}

template <int K, class Errors>
[[gnu::always_inline]] inline void Unary(const double* t, double kt, double* out, Errors& errors,
                                         int n) {
  if (t)
    UnaryLanes<K, false>(t, kt, out, errors, n);
  else
    UnaryLanes<K, true>(t, kt, out, errors, n);
}

template <int K, class Errors>
[[gnu::always_inline]] inline void Binary(const double* a, double ka, const double* b, double kb,
                                          double* out, Errors& errors, int n) {
  if (a && b)
    BinaryLanes<K, false, false>(a, ka, b, kb, out, errors, n);
  else if (b)
    BinaryLanes<K, true, false>(a, ka, b, kb, out, errors, n);
  else if (a)
    BinaryLanes<K, false, true>(a, ka, b, kb, out, errors, n);
  else
    BinaryLanes<K, true, true>(a, ka, b, kb, out, errors, n);
}

// A lane whose evaluation has already failed sums no terms (0), as the scalar evaluation does.
template <int K, class Errors>
void SeriesLanes(const double* t, double kt, double* out, Errors& errors, int n, double A) {
  for (int i = 0; i < n; ++i) {
    std::int64_t e;
    if constexpr (std::is_same_v<Errors, BlockError>)
      e = errors.any;
    else
      e = errors.row[i];
    out[i] = SeriesStep<K>(t ? t[i] : kt, A, e);
    if constexpr (std::is_same_v<Errors, BlockError>)
      errors.any |= e;
    else
      errors.row[i] |= e;
  }
}

using V = VecOf<8>::D;
using VI = VecOf<8>::I;
constexpr int kChainV = 8;  // vectors of 8 lanes per pass of the steps

// Every lane of v k.
template <class T>
[[gnu::always_inline]] inline void Splat(double k, T& v) {
  if constexpr (std::is_same_v<T, double>) {
    v = k;
  } else {
    double lanes[sizeof(T) / sizeof(double)];
    std::fill(std::begin(lanes), std::end(lanes), k);
    std::memcpy(&v, lanes, sizeof v);
  }
}

template <class T>
[[gnu::always_inline]] inline void Operand(const ChainStep& s, int i, T& v) {
  if (s.row)
    std::memcpy(&v, s.row + i, sizeof v);
  else
    Splat(s.konst, v);
}

// Binary<K> for vectors as well.
template <int K, class T>
[[gnu::always_inline]] inline void Arithmetic(const T& a, const T& b, T& r) {
  if constexpr (K == kAdd) r = a + b;
  if constexpr (K == kSub) r = a - b;
  if constexpr (K == kMul) r = a * b;
  if constexpr (K == kDiv) r = a / b;
}

// One step over the values v of Count vectors from lane `from`.
template <int Op, bool OperandFirst, bool Row, class T, int Count>
[[gnu::always_inline]] inline void StepLanes(const ChainStep& st, int from, T* v) {
  constexpr int width = sizeof(T) / sizeof(double);
  auto apply = [&](int j, const T& o) {
    if constexpr (OperandFirst)
      Arithmetic<Op>(o, v[j], v[j]);
    else
      Arithmetic<Op>(v[j], o, v[j]);
  };
  if constexpr (Row) {
    for (int j = 0; j < Count; ++j) {
      T o;
      std::memcpy(&o, st.row + from + j * width, sizeof o);
      apply(j, o);
    }
  } else {
    T o;
    Splat(st.konst, o);
    for (int j = 0; j < Count; ++j) apply(j, o);
  }
}

// Marks in bad the lanes of v that are not finite: r - r is +0 exactly when r is finite.
template <class T, class Bits>
[[gnu::always_inline]] inline void MarkNotFinite(const T& v, Bits& bad) {
  const T d = v - v;
  Bits bits;
  std::memcpy(&bits, &d, sizeof bits);
  bad |= bits;
}

// The run over lanes [from, from + Count * lanes of T), the divisor of the run's last "/" into
// lastDivisor. any[j] gathers the lanes of vector j where a step's result was not finite.
//
// Only two places need the test. A value that is not finite stays so through + - * and as a
// dividend; it can only turn finite as a divisor (x / inf = 0). A division by zero never gives a
// finite result. So a step gave a value that is not finite exactly when the run's value is not
// finite at its end, or where a step's result becomes a divisor.
template <class T, int Count, class Bits>
[[gnu::always_inline]] inline void ChainLanes(const Chain& c, int from, double* out,
                                              double* lastDivisor, Bits* any) {
  constexpr int width = sizeof(T) / sizeof(double);
  T v[Count];
  Bits bad[Count];
  for (int j = 0; j < Count; ++j) Operand(c.start, from + j * width, v[j]), bad[j] = Bits{};
  for (int s = 0; s < c.steps; ++s) {
    const ChainStep& st = c.step[s];
    if (st.extra) [[unlikely]] {
      if (c.ChecksDivisor(s))
        for (int j = 0; j < Count; ++j) MarkNotFinite(v[j], bad[j]);
      if (s == c.lastDiv && lastDivisor) {
        for (int j = 0; j < Count; ++j) {
          T d;
          if (st.operandFirst)
            d = v[j];
          else
            Operand(st, from + j * width, d);
          std::memcpy(lastDivisor + from + j * width, &d, sizeof d);
        }
      }
    }
    switch (st.code) {
#define KX_CHAIN_CASE(op, first, row)                 \
  case StepCode(op, first, row):                      \
    StepLanes<op, first, row, T, Count>(st, from, v); \
    break;
#define KX_CHAIN_CASES(op)        \
  KX_CHAIN_CASE(op, false, false) \
  KX_CHAIN_CASE(op, false, true)  \
  KX_CHAIN_CASE(op, true, false)  \
  KX_CHAIN_CASE(op, true, true)
      KX_CHAIN_CASES(kAdd)
      KX_CHAIN_CASES(kSub)
      KX_CHAIN_CASES(kMul)
      KX_CHAIN_CASES(kDiv)
#undef KX_CHAIN_CASES
#undef KX_CHAIN_CASE
    }
  }
  for (int j = 0; j < Count; ++j) {
    std::memcpy(out + from + j * width, &v[j], sizeof(T));
    MarkNotFinite(v[j], bad[j]);
    any[j] |= bad[j];
  }
}

[[gnu::always_inline]] inline void RunChain(const Chain& c, int n, double* out, double* lastDivisor,
                                            BlockError& errors) {
  VI anyV[kChainV]{};
  std::uint64_t any = 0;
  constexpr int chunk = kChainV * 8;
  int i = 0;
  for (; i + chunk <= n; i += chunk) ChainLanes<V, kChainV>(c, i, out, lastDivisor, anyV);
  for (; i < n; ++i) ChainLanes<double, 1>(c, i, out, lastDivisor, &any);
  for (int v = 1; v < kChainV; ++v) anyV[0] |= anyV[v];
  for (int j = 0; j < 8; ++j) any |= std::uint64_t(anyV[0][j]);
  errors.any |= std::int64_t(any != 0);
}

// The steps of EvalTokens, one per kind of token; each inlined into its loop.

// A function applied to the top row (t, or the constant kt) into result.
template <class Errors>
[[gnu::always_inline]] inline void UnaryToken(std::uint8_t code, const double* t, double kt,
                                              double* result, Errors& errors, int n, double A) {
  switch (code) {
    case kCos:
      Unary<kCos>(t, kt, result, errors, n);
      break;
    case kSin:
      Unary<kSin>(t, kt, result, errors, n);
      break;
    case kTan:
      Unary<kTan>(t, kt, result, errors, n);
      break;
    case kSqrt:
      Unary<kSqrt>(t, kt, result, errors, n);
      break;
    case kSqr:
      Unary<kSqr>(t, kt, result, errors, n);
      break;
    case kAtan:
      Unary<kAtan>(t, kt, result, errors, n);
      break;
    case kAcos:
      Unary<kAcos>(t, kt, result, errors, n);
      break;
    case kAbs:
      Unary<kAbs>(t, kt, result, errors, n);
      break;
    case kExp:
      Unary<kExp>(t, kt, result, errors, n);
      break;
    case kNeg:
      Unary<kNeg>(t, kt, result, errors, n);
      break;
    case kTsExp:
      SeriesLanes<kTsExp>(t, kt, result, errors, n, A);
      break;
    case kTsRoot:
      SeriesLanes<kTsRoot>(t, kt, result, errors, n, A);
      break;
  }
}

// An operator applied to the row below the top (a) and the top, into result; a division keeps
// its divisors in lastDivisor when asked.
template <class Errors>
[[gnu::always_inline]] inline void BinaryToken(std::uint8_t code, const double* a, double ka,
                                               const double* top, double ktop, double* result,
                                               Errors& errors, int n, double* lastDivisor) {
  switch (code) {
    case kAdd:
      Binary<kAdd>(a, ka, top, ktop, result, errors, n);
      break;
    case kSub:
      Binary<kSub>(a, ka, top, ktop, result, errors, n);
      break;
    case kMul:
      Binary<kMul>(a, ka, top, ktop, result, errors, n);
      break;
    case kDiv:
      if (lastDivisor) {
        if (top)
          std::copy(top, top + n, lastDivisor);
        else
          std::fill(lastDivisor, lastDivisor + n, ktop);
      }
      Binary<kDiv>(a, ka, top, ktop, result, errors, n);
      break;
    case kPow:
      Binary<kPow>(a, ka, top, ktop, result, errors, n);
      break;
  }
}

// A run of two or more arithmetic tokens from token i, fused into one pass; false (nothing
// done) when the run is shorter. Moves i to its last token and depth to the depth after it.
template <class Errors>
[[gnu::always_inline]] inline bool FusedRun(const FnSlotCode& f, const FnConsts& k, const double* X,
                                            const double* C, int n, double* out,
                                            double* lastDivisor, Block& b, Errors& errors, int& i,
                                            int& depth) {
  const ChainAt run(f, k, X, C, i, depth, b.at, b.konst);
  if (run.steps < 2) return false;
  depth = run.depth;
  i = run.last;
  double* result = i == f.FnLastToken ? out : b.own[depth];
  RunChain(run, n, result, lastDivisor, errors);
  b.at[depth] = result;
  return true;
}

// Token i applied to the block's stack. One switch over every token: a push, the commonest
// token, costs a single dispatch and no pass over the lanes.
template <class Errors>
[[gnu::always_inline]] inline void TokenStep(const FnSlotCode& f, const FnConsts& k, int i,
                                             const double* X, const double* C, int n, double* out,
                                             double* lastDivisor, Block& b, Errors& errors,
                                             int& depth) {
  auto push = [&](double v) {
    ++depth;
    b.at[depth] = nullptr;
    b.konst[depth] = v;
  };
  // The last operation writes straight into out.
  double* result = i == f.FnLastToken ? out : b.own[depth];
  switch (const std::uint8_t code = f.FnCode[i]) {
    case kNum:
      return push(f.FnConst[i]);
    case kA:
      return push(k.A);
    case kB:
      return push(k.B);
    case kD:
      return push(k.D);
    case kE:
      return push(k.E);
    case kC:
      b.at[++depth] = C;
      return;
    case kX:
      b.at[++depth] = X;
      return;
    case kCos:
    case kSin:
    case kTan:
    case kSqrt:
    case kSqr:
    case kAtan:
    case kAcos:
    case kAbs:
    case kExp:
    case kNeg:
    case kTsExp:
    case kTsRoot:
      UnaryToken(code, b.at[depth], b.konst[depth], result, errors, n, k.A);
      break;
    default: {
      const double* top = b.at[depth];
      const double ktop = b.konst[depth--];
      if (i != f.FnLastToken) result = b.own[depth];  // never the top's row
      BinaryToken(code, b.at[depth], b.konst[depth], top, ktop, result, errors, n, lastDivisor);
    }
  }
  b.at[depth] = result;
}

// One evaluation of a block, with the error flags in `errors`.
template <class Errors>
[[gnu::always_inline]] inline void EvalTokens(const FnSlotCode& f, const FnConsts& k,
                                              const double* X, const double* C, int n, double* out,
                                              double* lastDivisor, Block& b, Errors& errors) {
  int depth = 0;
  for (int i = 0; i <= f.FnLastToken; ++i) {
    if constexpr (std::is_same_v<Errors, BlockError>) {
      if (IsArithmetic(f.FnCode[i]) &&
          FusedRun(f, k, X, C, n, out, lastDivisor, b, errors, i, depth))
        continue;
    }
    TokenStep(f, k, i, X, C, n, out, lastDivisor, b, errors, depth);
  }
  if (b.at[depth] == nullptr) {
    std::fill(out, out + n, b.konst[depth]);
  } else if (b.at[depth] != out) {
    std::copy(b.at[depth], b.at[depth] + n, out);
  }
}

// The evaluation of a block; inlined into one instance per instruction set below. First with
// one error flag for the whole block: most blocks have no error at all, and then no lane needs
// its own flag. A block with an error is evaluated again, flag by flag (same values).
[[gnu::always_inline]] inline void EvalBlockBody(const FnSlotCode& f, const FnConsts& k,
                                                 const double* X, const double* C, int n,
                                                 double* out, bool* err, double* lastDivisor,
                                                 Block& b) {
  BlockError block;
  EvalTokens(f, k, X, C, n, out, lastDivisor, b, block);
  if (!block.any) {
    std::fill(err, err + n, false);
    return;
  }
  std::fill(b.err, b.err + n, 0);
  LaneErrors lanes{b.err};
  EvalTokens(f, k, X, C, n, out, lastDivisor, b, lanes);
  for (int i = 0; i < n; ++i) err[i] = b.err[i] != 0;
}

// The operand of a run step for vector j: values holds the values of the Before runs before
// the one at work (a run reads no later one).
template <int Of, int Before, int Count, class T>
[[gnu::always_inline]] inline void RunOperandOf(const RunStep& st, const T* x, const double* C,
                                                const T (*values)[Count], int j, T& o) {
  if constexpr (Of == kOfX) o = x[j];
  if constexpr (Of == kOfC) std::memcpy(&o, C + j * (sizeof o / 8), sizeof o);
  if constexpr (Of == kOfConst) Splat(st.konst, o);
  if constexpr (Of >= kOfPart0 && Of - kOfPart0 < Before) o = values[Of - kOfPart0][j];
}

template <int Op, bool OperandFirst, int Of, int Before, int Count, class T>
[[gnu::always_inline]] inline void RunStepLanes(const RunStep& st, const T* x, const double* C,
                                                const T (*values)[Count], T* v) {
  for (int j = 0; j < Count; ++j) {
    T o;
    RunOperandOf<Of, Before>(st, x, C, values, j, o);
    if constexpr (OperandFirst)
      Arithmetic<Op>(o, v[j], v[j]);
    else
      Arithmetic<Op>(v[j], o, v[j]);
  }
}

// The operand of st for Count vectors, whatever it reads.
template <int Before, int Count, class T>
[[gnu::always_inline]] inline void RunOperands(const RunStep& st, const T* x, const double* C,
                                               const T (*values)[Count], T* o) {
  auto each = [&](auto of) KX_INLINE {
    for (int j = 0; j < Count; ++j)
      RunOperandOf<decltype(of)::value, Before>(st, x, C, values, j, o[j]);
  };
  switch (st.of) {
    case kOfX:
      return each(std::integral_constant<int, kOfX>{});
    case kOfC:
      return each(std::integral_constant<int, kOfC>{});
    case kOfConst:
      return each(std::integral_constant<int, kOfConst>{});
    case kOfPart0:
      return each(std::integral_constant<int, kOfPart0>{});
    case kOfPart1:
      return each(std::integral_constant<int, kOfPart1>{});
    default:
      return each(std::integral_constant<int, kOfPart2>{});
  }
}

constexpr int kCheckEvery = 8;  // orbit steps between two looks for lanes all done

// The divisor of the code's last "/" (step st, the value v before it) into divisor.
template <int Before, int Count, class T>
[[gnu::always_inline]] inline void KeepDivisor(const RunStep& st, const T* x, const double* C,
                                               const T (*values)[Count], const T* v, T* divisor) {
  if (st.operandFirst)
    std::copy(v, v + Count, divisor);
  else
    RunOperands<Before>(st, x, C, values, divisor);
}

// The value v of run Before of the code (runs 0 .. Before - 1 are in values) for Count vectors
// of lanes (see ChainLanes for bad); the divisor of the code's last "/" into divisor when it
// is not null. The operands of every kind of step are known when compiled: the values stay in
// registers.
template <int Before, int Count, class T, class TI>
[[gnu::always_inline]] inline void RunPartLanes(const WholeRun& run, const RunPart& part,
                                                const T* x, const double* C,
                                                const T (*values)[Count], T* v, TI* bad,
                                                T* divisor) {
  RunOperands<Before>(part.start, x, C, values, v);
  for (int s = part.first; s < part.end; ++s) {
    const RunStep& st = run.step[s];
    if (st.extra) [[unlikely]] {
      if (st.checkDivisor)
        for (int j = 0; j < Count; ++j) MarkNotFinite(v[j], bad[j]);
      if (s == run.lastDiv && divisor) KeepDivisor<Before>(st, x, C, values, v, divisor);
    }
    switch (st.code) {
#define KX_RUN_CASE(op, first, of)                                     \
  case RunCode(op, first, of):                                         \
    if constexpr (of < kOfPart0 || of - kOfPart0 < Before)             \
      RunStepLanes<op, first, of, Before, Count>(st, x, C, values, v); \
    break;
#define KX_RUN_CASES(op, first)    \
  KX_RUN_CASE(op, first, kOfX)     \
  KX_RUN_CASE(op, first, kOfC)     \
  KX_RUN_CASE(op, first, kOfConst) \
  KX_RUN_CASE(op, first, kOfPart0) \
  KX_RUN_CASE(op, first, kOfPart1) \
  KX_RUN_CASE(op, first, kOfPart2)
      KX_RUN_CASES(kAdd, false)
      KX_RUN_CASES(kAdd, true)
      KX_RUN_CASES(kSub, false)
      KX_RUN_CASES(kSub, true)
      KX_RUN_CASES(kMul, false)
      KX_RUN_CASES(kMul, true)
      KX_RUN_CASES(kDiv, false)
      KX_RUN_CASES(kDiv, true)
#undef KX_RUN_CASES
#undef KX_RUN_CASE
    }
  }
}

// The values of the runs of a code of Parts runs for Count vectors of lanes: the last into v,
// the others into values.
template <int Parts, int Count, class T, class TI>
[[gnu::always_inline]] inline void StepValue(const WholeRun& run, const T* x, const double* C,
                                             T (*values)[Count], T* v, TI* bad, T* divisor) {
  [&]<int... P>(std::integer_sequence<int, P...>) KX_INLINE {
    [[maybe_unused]] auto part = [&](auto p) KX_INLINE {
      constexpr int kP = decltype(p)::value;
      RunPartLanes<kP, Count>(run, run.part[kP], x, C, values, values[kP], bad, divisor);
      if (run.part[kP].divides)
        for (int j = 0; j < Count; ++j) MarkNotFinite(values[kP][j], bad[j]);
    };
    (part(std::integral_constant<int, P>{}), ...);
  }
  (std::make_integer_sequence<int, Parts - 1>{});
  RunPartLanes<Parts - 1, Count>(run, run.part[Parts - 1], x, C, values, v, bad, divisor);
}

// Whether any lane of the Count vectors from `from` is alive and has not failed.
template <int W, int Count, class TI>
[[gnu::always_inline]] inline bool AnyAlive(const std::int64_t* alive, int from, const TI* bad) {
  TI any = TI{};
  for (int j = 0; j < Count; ++j) {
    TI a;
    std::memcpy(&a, alive + from + W * j, sizeof a);
    any |= a & (bad[j] == 0);
  }
  std::int64_t anyAlive = 0;
  for (int l = 0; l < W; ++l) anyAlive |= any[l];
  return anyAlive != 0;
}

// The orbits of Count vectors of W lanes from lane `from` (see IterateCode) under a whole run
// of Parts runs. badOut gets, per lane, whether a step failed or an iterate lay beyond kHuge.
// The Count vectors of iterates, values and flags stay in registers through every step.
template <int W, int Count, int Parts>
[[gnu::always_inline]] inline void RunOrbits(const WholeRun& run, const double* C, int M,
                                             double* rows, std::ptrdiff_t stride,
                                             const std::int64_t* alive, double* lastDivisor,
                                             int from, std::int64_t* badOut) {
  using T = typename VecOf<W>::D;
  using TI = typename VecOf<W>::I;
  T x[Count], values[Parts > 1 ? Parts - 1 : 1][Count], divisor[Count];
  TI bad[Count];
  for (int j = 0; j < Count; ++j) {
    std::memcpy(&x[j], rows + from + W * j, sizeof x[j]);
    bad[j] = TI{};
  }
  C += from;
  const T huge = T{} + kHuge;
  const TI noSign = TI{} + std::numeric_limits<std::int64_t>::max();
  for (int step = 1; step <= M; ++step) {
    T v[Count];
    T* d = step == M && lastDivisor ? divisor : nullptr;
    StepValue<Parts, Count>(run, x, C, values, v, bad, d);
    if (d && run.lastDiv >= 0) std::memcpy(lastDivisor + from, divisor, sizeof divisor);
    double* out = rows + step * stride + from;
    for (int j = 0; j < Count; ++j) {
      std::memcpy(out + W * j, &v[j], sizeof v[j]);
      // Beyond kHuge, or not a number: |v| <= kHuge fails.
      TI bits;
      std::memcpy(&bits, &v[j], sizeof bits);
      bits &= noSign;
      T magnitude;
      std::memcpy(&magnitude, &bits, sizeof magnitude);
      bad[j] |= ~(magnitude <= huge);
      x[j] = v[j];
    }
    if (step % kCheckEvery == 0 && step < M && !AnyAlive<W, Count>(alive, from, bad)) break;
  }
  for (int j = 0; j < Count; ++j) std::memcpy(badOut + from + W * j, &bad[j], sizeof bad[j]);
}

// The whole run of f under k, the thread's last one again when neither changed: the plots
// call for a few steps of kFnLanes orbits at a time with the same function.
const WholeRun& WholeRunOf(const FnSlotCode& f, const FnConsts& k) {
  struct Last {
    std::array<std::uint8_t, kFnMaxTokens> code{};
    std::array<double, kFnMaxTokens> konst{};
    std::uint8_t lastToken = 0;
    FnConsts k;
    std::optional<WholeRun> run;
  };
  static thread_local Last last;
  const bool same = last.run && last.lastToken == f.FnLastToken && last.code == f.FnCode &&
                    std::memcmp(&last.konst, &f.FnConst, sizeof last.konst) == 0 &&
                    std::memcmp(&last.k, &k, sizeof k) == 0;
  if (!same) {
    last.code = f.FnCode, last.lastToken = f.FnLastToken, last.k = k;
    std::memcpy(&last.konst, &f.FnConst, sizeof last.konst);
    last.run.emplace(f, k);
  }
  return *last.run;
}

Block& ThreadBlock() {
  // The thread's own block, not a new frame of this size at every call: the plots call with
  // kFnLanes points at a time.
  static thread_local Block b;
  return b;
}

// See IterateCode; inlined into one instance per instruction set below, Count vectors of W
// lanes at a time (as many as the set has registers for).
template <int W, int Count>
[[gnu::always_inline]] inline void IterateBody(const FnSlotCode& f, const FnConsts& k,
                                               const double* C, int M, double* rows,
                                               std::ptrdiff_t stride, std::int64_t* alive,
                                               double* lastDivisor) {
  alignas(64) std::int64_t bad[kFnLanes] = {};
  auto anyAlive = [&] {
    std::int64_t any = 0;
    for (int l = 0; l < kFnLanes; ++l) any |= alive[l] & std::int64_t(bad[l] == 0);
    return any != 0;
  };
  const WholeRun& run = WholeRunOf(f, k);
  if (run.ok) {
    auto orbits = [&](auto parts) KX_INLINE {
      constexpr int kParts = decltype(parts)::value;
      constexpr int kCount = kParts == 1 ? Count : Count / 2;  // room for the values
      for (int from = 0; from < kFnLanes; from += kCount * W)
        RunOrbits<W, kCount, kParts>(run, C, M, rows, stride, alive, lastDivisor, from, bad);
    };
    switch (run.parts) {
      case 1:
        orbits(std::integral_constant<int, 1>{});
        break;
      case 2:
        orbits(std::integral_constant<int, 2>{});
        break;
      case 3:
        orbits(std::integral_constant<int, 3>{});
        break;
      default:
        orbits(std::integral_constant<int, 4>{});
        break;
    }
  } else {
    Block& b = ThreadBlock();
    double next[kFnLanes];
    bool err[kFnLanes];
    for (int step = 1; step <= M; ++step) {
      EvalBlockBody(f, k, rows + (step - 1) * stride, C, kFnLanes, next, err, lastDivisor, b);
      double* out = rows + step * stride;
      for (int l = 0; l < kFnLanes; ++l) {
        out[l] = next[l];
        bad[l] |= std::int64_t(err[l]) | std::int64_t(!(next[l] <= kHuge && next[l] >= -kHuge));
      }
      if (step % kCheckEvery == 0 && step < M) {
        // A slow function takes up to a tenth of a second for a block of long orbits: STOP
        // ends it, and the orbits count as failed (their plot is thrown away).
        if (SweepStopping()) std::fill(bad, bad + kFnLanes, 1);
        if (!anyAlive()) break;
      }
    }
  }
  for (int l = 0; l < kFnLanes; ++l) alive[l] &= std::int64_t(bad[l] == 0);
}

}  // namespace

void EvalCodeBatch(const FnSlotCode& f, const FnConsts& k, const double* X, const double* C, int n,
                   double* out, bool* err, double* lastDivisor) {
  if (!f.valid) {
    std::fill(out, out + n, std::numeric_limits<double>::quiet_NaN());
    std::fill(err, err + n, true);
    return;
  }
  Block& b = ThreadBlock();
  for (int s = 0; s < n; s += kBlockLanes) {
    const int len = std::min(kBlockLanes, n - s);
    double* d = lastDivisor ? lastDivisor + s : nullptr;
    DispatchIsa([&](auto)
                    KX_INLINE { EvalBlockBody(f, k, X + s, C + s, len, out + s, err + s, d, b); });
  }
}

void IterateCode(const FnSlotCode& f, const FnConsts& k, const double* C, int M, double* rows,
                 std::ptrdiff_t stride, std::int64_t* alive, double* lastDivisor) {
  if (!f.valid) {
    std::fill(alive, alive + kFnLanes, 0);
    return;
  }
  // Vectors of the set's width, as many side by side as it has registers for.
  DispatchIsa([&](auto isa) KX_INLINE {
    constexpr int kWidth = decltype(isa)::kWidth;
    IterateBody<kWidth, kWidth == 4 ? 16 : 8>(f, k, C, M, rows, stride, alive, lastDivisor);
  });
}

}  // namespace kx
