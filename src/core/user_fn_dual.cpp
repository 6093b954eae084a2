/*
 * Evaluates a compiled postfix slot code on dual numbers, so that each result carries a value and
 * its derivative, in three ways. EvalCodeDual runs one point through a stack. DualFn runs one
 * point through a precomputed WholeRun when the code fits one, and through the stack otherwise.
 * EvalCodeDualBatch runs many points in blocks of kFnLanes lanes. All three apply the same dualops
 * token steps and gather error bits in an int64 that becomes the bool flag only at the end.
 */
#include "core/user_fn_dual.h"

#include <algorithm>
#include <limits>

#include "core/user_fn_dual_ops.h"
#include "core/user_fn_runs.h"

namespace kx {

namespace {

// Calls op.template operator()<K>() for the unary token code K; false for another code.
template <class Op>
bool WithUnary(std::uint8_t code, Op&& op) {
  switch (code) {
    case kCos:
      op.template operator()<kCos>();
      return true;
    case kSin:
      op.template operator()<kSin>();
      return true;
    case kTan:
      op.template operator()<kTan>();
      return true;
    case kSqrt:
      op.template operator()<kSqrt>();
      return true;
    case kSqr:
      op.template operator()<kSqr>();
      return true;
    case kAtan:
      op.template operator()<kAtan>();
      return true;
    case kAcos:
      op.template operator()<kAcos>();
      return true;
    case kAbs:
      op.template operator()<kAbs>();
      return true;
    case kExp:
      op.template operator()<kExp>();
      return true;
    case kNeg:
      op.template operator()<kNeg>();
      return true;
    default:
      return false;
  }
}

// The default case is taken as "^", so this must only be reached once leaf, series and unary codes
// are ruled out, as EvalCodeDualBatch does.
template <class Op>
void WithBinary(std::uint8_t code, Op&& op) {
  switch (code) {
    case kAdd:
      op.template operator()<kAdd>();
      break;
    case kSub:
      op.template operator()<kSub>();
      break;
    case kMul:
      op.template operator()<kMul>();
      break;
    case kDiv:
      op.template operator()<kDiv>();
      break;
    default:
      op.template operator()<kPow>();
      break;
  }
}

bool IsSeries(std::uint8_t code) {
  return code == kTsExp || code == kTsRoot;
}

// The value a leaf token pushes; X and C are the point's own.
Dual Leaf(const FnSlotCode& f, const FnConsts& k, int i, Dual X, Dual C) {
  switch (f.FnCode[i]) {
    case kNum:
      return {f.FnConst[i], 0};
    case kA:
      return {k.A, 0};
    case kB:
      return {k.B, 0};
    case kC:
      return C;
    case kD:
      return {k.D, 0};
    case kE:
      return {k.E, 0};
    default:
      return X;
  }
}

// kC lies in the range kA..kE, so C counts as a leaf here too.
bool IsLeaf(std::uint8_t code) {
  return code == kNum || (code >= kA && code <= kE) || code == kX;
}

}  // namespace

Dual EvalCodeDual(const FnSlotCode& f, const FnConsts& k, Dual X, Dual C, bool& err) {
  err = false;
  if (!f.valid) {
    err = true;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
  }
  // The levels as plain doubles: a stack of Duals would be set to zero at every call, which
  // costs as much as a short function.
  double sv[kFnStackSize + 1], sd[kFnStackSize + 1];
  sv[0] = sd[0] = 0;  // read, unused, before the first push
  auto level = [&](int d) { return Dual{sv[d], sd[d]}; };
  auto set = [&](int d, Dual r) { sv[d] = r.v, sd[d] = r.d; };
  int depth = 0;
  std::int64_t e = 0;
  // Pops the top two levels into one: for "X A +", after both leaves depth is 2, and "+" writes
  // level 1 + level 2 into level 1, leaving depth 1.
  auto binary = [&]<int K>() {
    --depth;
    set(depth, dualops::Binary<K>(level(depth), level(depth + 1), e));
  };
  // One switch over every token: a single jump for each.
  for (int i = 0; i <= f.FnLastToken; ++i) {
    switch (const std::uint8_t code = f.FnCode[i]) {
      case kNum:
      case kA:
      case kB:
      case kC:
      case kD:
      case kE:
      case kX:
        set(++depth, Leaf(f, k, i, X, C));
        break;
      case kAdd:
        binary.template operator()<kAdd>();
        break;
      case kSub:
        binary.template operator()<kSub>();
        break;
      case kMul:
        binary.template operator()<kMul>();
        break;
      case kDiv:
        binary.template operator()<kDiv>();
        break;
      case kPow:
        binary.template operator()<kPow>();
        break;
      case kTsExp:
        set(depth, dualops::Series<kTsExp>(level(depth), k.A, e));
        break;
      case kTsRoot:
        set(depth, dualops::Series<kTsRoot>(level(depth), k.A, e));
        break;
      default:
        // A code that is neither listed nor unary makes WithUnary return false and leaves the
        // stack as it is.
        WithUnary(code, [&]<int K>() { set(depth, dualops::Unary<K>(level(depth), e)); });
    }
  }
  // The flags of every step are ORed into e, so one failing token flags the whole result.
  err = e != 0;
  return level(depth);
}

DualFn::DualFn(const FnSlotCode& f, const FnConsts& k) : f_(f), k_(k) {
  // The run is always built but kept only when the slot is valid and the code fits; otherwise run_
  // stays null and operator() takes the stack path.
  auto run = std::make_unique<fnruns::WholeRun>(f, k);
  if (f.valid && run->ok) run_ = std::move(run);
}

DualFn::~DualFn() = default;

namespace {

// The operand of a step of a whole run: values holds the values of the runs before.
Dual OperandOf(const fnruns::RunStep& st, Dual X, Dual C, const Dual* values) {
  switch (st.of) {
    case fnruns::kOfX:
      return X;
    case fnruns::kOfC:
      return C;
    case fnruns::kOfConst:
      return {st.konst, 0};
    default:
      // kOfPart0 maps to values[0], and so on; these are only runs before the current one, already
      // filled in by operator().
      return values[st.of - fnruns::kOfPart0];
  }
}

// v op o, or o op v where the operand comes first: the order of the stack evaluation.
Dual RunStepDual(const fnruns::RunStep& st, Dual v, Dual o, std::int64_t& e) {
  // With operandFirst a "-" step gives o - v, not v - o, which keeps the order the stack would
  // use.
  const Dual a = st.operandFirst ? o : v, b = st.operandFirst ? v : o;
  switch (st.op) {
    case kAdd:
      return dualops::Binary<kAdd>(a, b, e);
    case kSub:
      return dualops::Binary<kSub>(a, b, e);
    case kMul:
      return dualops::Binary<kMul>(a, b, e);
    default:
      // RunStep ops are only kAdd to kDiv, so every other case is "/".
      return dualops::Binary<kDiv>(a, b, e);
  }
}

}  // namespace

Dual DualFn::operator()(Dual X, Dual C, bool& err) const {
  if (!run_) return EvalCodeDual(f_, k_, X, C, err);
  const fnruns::WholeRun& run = *run_;
  Dual values[fnruns::kMostParts];
  std::int64_t e = 0;
  // Runs go in order, each value stored for later runs. The last run's value is the result, since
  // Parts accepts only a code whose final stack holds just that value.
  for (int p = 0; p < run.parts; ++p) {
    const fnruns::RunPart& part = run.part[p];
    Dual v = OperandOf(part.start, X, C, values);
    for (int s = part.first; s < part.end; ++s)
      v = RunStepDual(run.step[s], v, OperandOf(run.step[s], X, C, values), e);
    values[p] = v;
  }
  err = e != 0;
  return values[run.parts - 1];
}

void EvalCodeDualBatch(const FnSlotCode& f, const FnConsts& k, const double* X, const double* dX,
                       const double* C, const double* dC, int n, double* v, double* d, bool* err) {
  if (!f.valid) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::fill(v, v + n, nan);
    std::fill(d, d + n, nan);
    std::fill(err, err + n, true);
    return;
  }
  // Each token over a block of lanes: a row of values and a row of derivatives per level.
  static thread_local double sv[kFnStackSize + 1][kFnLanes], sd[kFnStackSize + 1][kFnLanes];
  std::int64_t e[kFnLanes];
  for (int s = 0; s < n; s += kFnLanes) {
    // The last block may be partial: with n = 10 and 4 lanes, the blocks have 4, 4 and 2 points.
    const int len = std::min(kFnLanes, n - s);
    std::fill(e, e + len, 0);
    int depth = 0;
    for (int i = 0; i <= f.FnLastToken; ++i) {
      const std::uint8_t code = f.FnCode[i];
      // The top row before the token: a leaf writes above it, a unary or series token rewrites it,
      // and a binary token combines it into the row below.
      double* tv = sv[depth];
      double* td = sd[depth];
      if (IsLeaf(code)) {
        ++depth;
        for (int j = 0; j < len; ++j) {
          const Dual r = Leaf(f, k, i, {X[s + j], dX[s + j]}, {C[s + j], dC[s + j]});
          sv[depth][j] = r.v, sd[depth][j] = r.d;
        }
      } else if (IsSeries(code)) {
        for (int j = 0; j < len; ++j) {
          const Dual t{tv[j], td[j]};
          const Dual r = code == kTsExp ? dualops::Series<kTsExp>(t, k.A, e[j])
                                        : dualops::Series<kTsRoot>(t, k.A, e[j]);
          tv[j] = r.v, td[j] = r.d;
        }
      } else if (!WithUnary(code, [&]<int K>() {
                   for (int j = 0; j < len; ++j) {
                     const Dual r = dualops::Unary<K>({tv[j], td[j]}, e[j]);
                     tv[j] = r.v, td[j] = r.d;
                   }
                 })) {
        --depth;
        double* av = sv[depth];
        double* ad = sd[depth];
        WithBinary(code, [&]<int K>() {
          for (int j = 0; j < len; ++j) {
            const Dual r = dualops::Binary<K>({av[j], ad[j]}, {tv[j], td[j]}, e[j]);
            av[j] = r.v, ad[j] = r.d;
          }
        });
      }
    }
    // Each lane's single remaining level is its result.
    for (int j = 0; j < len; ++j) {
      v[s + j] = sv[depth][j], d[s + j] = sd[depth][j], err[s + j] = e[j] != 0;
    }
  }
}

}  // namespace kx
