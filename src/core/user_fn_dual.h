// Forward-mode dual numbers through the postfix evaluator: every token carries a value and its
// derivative with respect to whatever X and C were seeded with (dX = 1, dC = 0 gives df/dx;
// dX = 0, dC = 1 gives df/dC; dX = dx_k/dC, dC = 1 carries d(f^k)/dC along an orbit).
#pragma once

#include <memory>

#include "core/user_fn.h"

namespace kx {

namespace fnruns {
struct WholeRun;
}

struct Dual {
  double v = 0;  // the value, bit for bit EvalCode's
  double d = 0;  // its derivative
};

// The slot's function at (X, C) with derivatives. err is set where EvalCode sets it, and also
// where the derivative does not exist (ABS at 0, a power of a number <= 0 in a varying
// exponent) or is not finite (SQRT at 0); the result is then not to be used.
Dual EvalCodeDual(const FnSlotCode& f, const FnConsts& k, Dual X, Dual C, bool& err);

// The function of a compiled slot made ready once for evaluations at many points, each with
// the value, derivative and flag of EvalCodeDual. A code of runs of arithmetic (see
// fnruns::WholeRun) is evaluated run by run, with no stack. f must outlive it.
class DualFn {
 public:
  DualFn(const FnSlotCode& f, const FnConsts& k);
  ~DualFn();
  Dual operator()(Dual X, Dual C, bool& err) const;

 private:
  const FnSlotCode& f_;
  FnConsts k_;
  std::unique_ptr<const fnruns::WholeRun> run_;  // null: the stack evaluation
};

// n points at once, each token applied over a block of points: every value, derivative and
// flag equal to EvalCodeDual's for the same point, bit for bit.
void EvalCodeDualBatch(const FnSlotCode& f, const FnConsts& k, const double* X, const double* dX,
                       const double* C, const double* dC, int n, double* v, double* d, bool* err);

}  // namespace kx
