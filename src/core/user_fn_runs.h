// The compiled forms of the postfix evaluator's runs of arithmetic, shared by the batched
// and the dual evaluation: a run of + - * / tokens as one value combined with one operand a
// step, and a whole code as a few such runs.
#pragma once

#include <cstdint>

#include "core/user_fn.h"

namespace kx::fnruns {

// A run of arithmetic tokens (+ - * /) evaluated in one pass over the lanes, the value kept in
// registers: no row written between the tokens. The run starts at a binary token with the value
// of its top operand; each step then combines the value with one operand, the level below for a
// token that follows directly (operand op value), or a leaf pushed just before (value op leaf).
struct ChainStep {
  std::uint8_t op;
  bool operandFirst;
  const double* row;  // null: the constant
  double konst;
  std::uint8_t code = 0;  // StepCode of the above, what the lane loops switch on
  bool extra = false;     // the step needs a look before it (see ChainLanes, user_fn_batch.cpp)
};

// One code for the operation, the operand's side and whether the operand is a row.
constexpr int StepCode(int op, bool operandFirst, bool row) {
  return ((op - kAdd) * 2 + operandFirst) * 2 + row;
}

struct Chain {
  ChainStep start;  // op unused: the value the run starts with
  ChainStep step[kFnMaxTokens];
  int steps = 0;
  int lastDiv = -1;  // the step of the run's last "/"
  // A "/" whose divisor is the value of the steps before: see ChainLanes (user_fn_batch.cpp).
  bool ChecksDivisor(int s) const { return step[s].op == kDiv && step[s].operandFirst && s > 0; }
  // The steps' codes, once the run is complete.
  void Seal() {
    for (int s = 0; s < steps; ++s) {
      ChainStep& st = step[s];
      st.code = std::uint8_t(StepCode(st.op, st.operandFirst, st.row != nullptr));
      st.extra = ChecksDivisor(s) || s == lastDiv;
    }
  }
};

inline bool IsArithmetic(std::uint8_t t) {
  return t == kAdd || t == kSub || t == kMul || t == kDiv;
}

// The run that starts at binary token i with the stack at depth: its steps, its last token and
// the depth after it.
struct ChainAt : Chain {
  int last = 0;
  int depth = 0;
  ChainAt(const FnSlotCode& f, const FnConsts& k, const double* X, const double* C, int i,
          int depth0, const double* const* at, const double* konst) {
    depth = depth0;
    Steps(f, k, X, C, i, at, konst);
    Seal();
  }

 private:
  void Steps(const FnSlotCode& f, const FnConsts& k, const double* X, const double* C, int i,
             const double* const* at, const double* konst) {
    auto level = [&](int d) { return ChainStep{0, true, at[d], konst[d]}; };
    start = level(depth);
    for (int j = i; j <= f.FnLastToken; ++j) {
      ChainStep st;
      if (IsArithmetic(f.FnCode[j])) {
        st = level(--depth);
      } else if (j < f.FnLastToken && IsArithmetic(f.FnCode[j + 1])) {
        const double leaf[] = {f.FnConst[j], k.A, k.B, 0, k.D, k.E};
        switch (f.FnCode[j]) {
          case kX:
            st = {0, false, X, 0};
            break;
          case kC:
            st = {0, false, C, 0};
            break;
          case kNum:
          case kA:
          case kB:
          case kD:
          case kE:
            st = {0, false, nullptr, leaf[f.FnCode[j] - kNum]};
            break;
          default:
            return;
        }
        ++j;
      } else {
        return;
      }
      st.op = f.FnCode[j];
      if (st.op == kDiv) lastDiv = steps;
      step[steps++] = st;
      last = j;
    }
  }
};

// The whole code as a few fused runs over leaves (X, C and constants) and the values of the
// runs before, when it is: then an orbit needs no stack at all, and its iterates stay in
// registers from step to step. "X A + X * C +" is one run; "X X * C + A X * +" two, the second
// adding the first one's value at its end. Each step of a run reads the iterate, C's lane, a
// constant or an earlier run's value.
// Operands: the iterate, C's lane, a constant, or the value of run 0, 1 or 2 (the last run's
// value is the step's result, never an operand).
enum RunOperand : std::uint8_t { kOfX, kOfC, kOfConst, kOfPart0, kOfPart1, kOfPart2 };
constexpr int kOperandKinds = 6;

// One code for the operation, the operand's side and what the operand is.
constexpr int RunCode(int op, bool operandFirst, int of) {
  return ((op - kAdd) * 2 + operandFirst) * kOperandKinds + of;
}

struct RunStep {
  std::uint8_t op;  // kAdd .. kDiv
  bool operandFirst;
  RunOperand of;
  bool checkDivisor;  // a "/" whose divisor is an earlier step's result (see Chain)
  double konst;
  std::uint8_t code = 0;  // RunCode of the above
  bool extra = false;     // checkDivisor, or the code's last "/": a look before the step
};

constexpr int kMostParts = 4;  // runs a code may have to be taken this way

struct RunPart {
  RunStep start;   // op unused
  int first, end;  // the run's steps: WholeRun::step[first .. end)
  // Its value becomes a divisor: only then can a value that is not finite turn finite again
  // (see ChainLanes, user_fn_batch.cpp), so only then is it looked at on its own.
  bool divides = false;
};

struct WholeRun {
  RunPart part[kMostParts];
  RunStep step[kFnMaxTokens];
  int parts = 0;
  int lastDiv = -1;  // the step of the code's last "/"
  bool ok = false;
  WholeRun(const FnSlotCode& f, const FnConsts& k) {
    ok = Parts(f, k);
    for (int p = 0; p < parts; ++p) {
      for (int s = part[p].first; s < part[p].end; ++s) {
        RunStep& st = step[s];
        st.code = std::uint8_t(RunCode(st.op, st.operandFirst, st.of));
        st.extra = st.checkDivisor || s == lastDiv;
        if (st.of >= kOfPart0 && st.op == kDiv && !st.operandFirst)
          part[st.of - kOfPart0].divides = true;
      }
      const RunStep& start = part[p].start;
      if (start.of >= kOfPart0 && part[p].end > part[p].first && step[part[p].first].op == kDiv &&
          step[part[p].first].operandFirst)
        part[start.of - kOfPart0].divides = true;
    }
  }

 private:
  bool Parts(const FnSlotCode& f, const FnConsts& k) {
    // Where X, C and the runs' values would be: only told apart from each other and from
    // constants.
    static const double X[1] = {}, C[1] = {}, value[kMostParts] = {};
    const double* at[kFnStackSize + 1] = {};
    double konst[kFnStackSize + 1] = {};
    int depth = 0, steps = 0;
    auto of = [&](const ChainStep& s) {
      RunStep r{s.op, s.operandFirst, kOfConst, false, s.konst};
      if (s.row == X)
        r.of = kOfX;
      else if (s.row == C)
        r.of = kOfC;
      else if (s.row)
        r.of = RunOperand(kOfPart0 + (s.row - value));
      return r;
    };
    for (int i = 0; i <= f.FnLastToken; ++i) {
      const std::uint8_t t = f.FnCode[i];
      if (IsArithmetic(t)) {
        if (parts == kMostParts) return false;
        const ChainAt run(f, k, X, C, i, depth, at, konst);
        RunPart& p = part[parts];
        p.start = of(run.start);
        p.first = steps;
        for (int s = 0; s < run.steps; ++s, ++steps) {
          step[steps] = of(run.step[s]);
          step[steps].checkDivisor = run.ChecksDivisor(s);
        }
        if (run.lastDiv >= 0) lastDiv = p.first + run.lastDiv;
        p.end = steps;
        depth = run.depth, i = run.last;
        at[depth] = &value[parts++];
        continue;
      }
      if (t != kX && t != kC && t != kNum && t != kA && t != kB && t != kD && t != kE)
        return false;  // a function or "^": the stack evaluation
      if (++depth > kFnStackSize) return false;
      const double leaf[] = {f.FnConst[i], k.A, k.B, 0, k.D, k.E};
      at[depth] = t == kX ? X : t == kC ? C : nullptr;
      konst[depth] = t == kX || t == kC ? 0 : leaf[t - kNum];
    }
    return parts > 0 && depth == 1 && at[1] == &value[parts - 1];
  }
};

}  // namespace kx::fnruns
