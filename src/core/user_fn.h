// Postfix user functions: the compiler ParseFn and the stack evaluator EvalFn, scalar and
// batched. Slot 1 is the map, 2 an expression typed as a value, 3 the critical-value function.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kx {

struct Model;
class Host;

inline constexpr std::size_t kFnMaxText = 255;
inline constexpr int kFnMaxTokens = 32;
inline constexpr int kFnStackSize = 15;
inline constexpr int kFnLanes = 64;    // points a batched evaluation works on at once
inline constexpr double kHuge = 1e50;  // an iterate beyond it either way ends an orbit

// Token codes.
enum FnToken : std::uint8_t {
  kNum = 10,
  kA = 11,
  kB = 12,
  kC = 13,
  kD = 14,
  kE = 15,
  kX = 20,
  kCos = 100,
  kSin = 101,
  kTan = 102,
  kSqrt = 110,
  kSqr = 115,
  kAtan = 120,
  kAcos = 125,
  kAbs = 130,
  kExp = 140,
  kNeg = 150,
  kTsExp = 160,
  kTsRoot = 161,
  kAdd = 200,
  kSub = 201,
  kMul = 202,
  kDiv = 203,
  kPow = 204,
};

struct FnSlotCode {
  std::string FnText;  // normalised after a successful compile
  std::array<std::uint8_t, kFnMaxTokens> FnCode{};
  std::array<double, kFnMaxTokens> FnConst{};
  std::uint8_t FnLastToken = 0;
  bool valid = false;  // compiled without error: safe to evaluate
};

struct UserFns {
  std::array<FnSlotCode, 4> slot;  // 1..3 used
  int FnSlot = 1;
  bool FnError = false;
  double LastDivisor = 0;
};

// True when the compiled slot holds TSEXP or TSROOT: one evaluation may then take very long.
bool HasSeries(const FnSlotCode& f);

// The parameters a function reads besides X and C.
struct FnConsts {
  double A = 0, B = 0, D = 0, E = 0;
};
FnConsts FnConstsOf(const Model& m);

// Compiles FnText of slot FnSlot. Every unknown token, an unbalanced entry (also one whose
// operators find too few operands, or an empty one) and an entry over the limits (255
// characters, 32 tokens, 15 stack places) is reported through frmMyMsgBox; returns false then.
// On success FnText holds the normalised text.
bool ParseFn(Model& m, Host& host);

// The function of slot FnSlot at (X, C). Sets FnError on a domain error or a result that is not
// finite, and LastDivisor on every "/". A slot that did not compile gives NaN with FnError.
double EvalFn(Model& m, double X, double C);

// The same evaluation on a compiled slot, without the Model: err and lastDivisor as above.
double EvalCode(const FnSlotCode& f, const FnConsts& k, double X, double C, bool& err,
                double& lastDivisor);

// n points at once, each token applied over a block of points. Every value, error flag and
// last divisor equals EvalCode's for the same point, bit for bit. lastDivisor may be null.
void EvalCodeBatch(const FnSlotCode& f, const FnConsts& k, const double* X, const double* C, int n,
                   double* out, bool* err, double* lastDivisor);

// The orbits of kFnLanes points: row s = rows + s * stride gets f(row s - 1, C) for s = 1..M,
// lane by lane (C holds a value per lane), bit for bit as EvalCode. alive marks the lanes wanted; a
// lane's mark is cleared when a step of its orbit fails or an iterate lies beyond kHuge either way.
// Once no lane is alive (looked at every few steps) the rest of the rows are left unwritten.
// lastDivisor (may be null) gets the divisor of each lane's last "/" in step M (unspecified when no
// lane lasted that long; left alone by a function without "/"). stride may be 0: in place.
// STOP inside a sweep (SweepStopping) ends the orbits of a function that is slow to evaluate,
// with every mark cleared.
void IterateCode(const FnSlotCode& f, const FnConsts& k, const double* C, int M, double* rows,
                 std::ptrdiff_t stride, std::int64_t* alive, double* lastDivisor);

}  // namespace kx
