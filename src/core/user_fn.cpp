/*
 * Compiles a user's postfix entry into a slot's token codes and constants, and evaluates that code
 * on a small stack. ParseFn normalises the slot's text, splits it at blanks and codes each
 * upper-cased token through CodeToken, which also counts the values the stack would hold. It
 * rejects unknown words, unbalanced entries and entries over the text, token or stack limits, and
 * marks the slot valid only when every check passes. EvalCode walks the coded tokens, pushing
 * operands and applying unary or binary steps in place, and refuses a slot that is not valid.
 */
#include "core/user_fn.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

#include "core/host.h"
#include "core/model.h"
#include "core/numbers.h"
#include "core/text_output.h"
#include "core/user_fn_ops.h"

namespace kx {

using namespace fnops;

// Only A, B, D and E come from the model; X and C are passed to each evaluation.
FnConsts FnConstsOf(const Model& m) {
  return {m.p.A, m.p.B, m.p.D, m.p.E};
}

namespace {

// Trimmed, with runs of blanks reduced to one blank.
std::string Normalise(const std::string& text) {
  std::string out;
  for (char ch : text) {
    // A blank is dropped at the start or after another blank, so leading blanks vanish and runs
    // shrink to one, e.g. "  a   b " becomes "a b " here. Only ' ' counts; tabs are kept.
    if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += ch;
  }
  // At most one trailing blank can remain after the loop.
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Relies on Normalise leaving single blanks and none at the ends; an empty text gives no tokens,
// and "A B" gives "A" and "B".
std::vector<std::string> SplitAtBlanks(const std::string& text) {
  std::vector<std::string> tokens;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    tokens.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return tokens;
}

struct Word {
  const char* name;
  std::uint8_t code;
};
constexpr Word kOperands[] = {{"A", kA}, {"B", kB}, {"C", kC}, {"D", kD}, {"E", kE}, {"X", kX}};
// Matching is exact, so SQR never catches SQRT; "N" is a second name for NEG.
constexpr Word kUnaries[] = {
    {"COS", kCos},   {"SIN", kSin},     {"TAN", kTan},      {"SQRT", kSqrt}, {"SQR", kSqr},
    {"ATAN", kAtan}, {"ACOS", kAcos},   {"ABS", kAbs},      {"EXP", kExp},   {"NEG", kNeg},
    {"N", kNeg},     {"TSEXP", kTsExp}, {"TSROOT", kTsRoot}};
constexpr Word kBinaries[] = {{"+", kAdd}, {"-", kSub}, {"*", kMul}, {"/", kDiv}, {"^", kPow}};

template <std::size_t K>
bool Lookup(const Word (&words)[K], const std::string& tok, std::uint8_t& code) {
  for (const Word& w : words) {
    if (tok == w.name) {
      code = w.code;
      return true;
    }
  }
  return false;
}

std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// One token of the entry coded into place i of f, with the count of values it leaves on the
// stack; starved when an operator finds fewer operands than it needs. False for an unknown word.
bool CodeToken(const std::string& tok, FnSlotCode& f, std::size_t i, int& count, bool& starved) {
  std::uint8_t code = 0;
  double value = 0;
  // A number is tried before the word tables, so a token that reads as a decimal is always a
  // constant.
  if (ReadDecimal(tok, value)) {
    f.FnCode[i] = kNum;
    f.FnConst[i] = value;
    ++count;
  } else if (Lookup(kOperands, tok, code)) {
    f.FnCode[i] = code;
    ++count;
  } else if (tok == "PI") {
    f.FnCode[i] = kNum;
    // 4·atan(1) is pi.
    f.FnConst[i] = 4 * std::atan(1.0);
    ++count;
  } else if (Lookup(kUnaries, tok, code)) {
    f.FnCode[i] = code;
    // A function takes one value and leaves one, so count does not change.
    starved |= count < 1;
  } else if (Lookup(kBinaries, tok, code)) {
    f.FnCode[i] = code;
    starved |= count < 2;
    // An operator takes two values and leaves one. For "X +", count 1 < 2 sets starved and leaves
    // count 0.
    --count;
  } else {
    return false;
  }
  return true;
}

// The evaluator's steps, one per kind of token; inlined into its switch.

// An operand pushed onto the stack; false when code is no operand.
[[gnu::always_inline]] inline bool PushOperand(std::uint8_t code, double konst, const FnConsts& k,
                                               double X, double C, double* st, int& depth) {
  switch (code) {
    case kNum:
      st[++depth] = konst;
      return true;
    case kA:
      st[++depth] = k.A;
      return true;
    case kB:
      st[++depth] = k.B;
      return true;
    case kC:
      st[++depth] = C;
      return true;
    case kD:
      st[++depth] = k.D;
      return true;
    case kE:
      st[++depth] = k.E;
      return true;
    case kX:
      st[++depth] = X;
      return true;
    default:
      return false;
  }
}

// A function applied to the top of the stack; false when code is no function.
[[gnu::always_inline]] inline bool ApplyUnary(std::uint8_t code, double& t, double A, bool& err) {
  switch (code) {
    case kCos:
      t = UnaryStep<kCos>(t, err);
      return true;
    case kSin:
      t = UnaryStep<kSin>(t, err);
      return true;
    case kTan:
      t = UnaryStep<kTan>(t, err);
      return true;
    case kSqrt:
      t = UnaryStep<kSqrt>(t, err);
      return true;
    case kSqr:
      t = UnaryStep<kSqr>(t, err);
      return true;
    case kAtan:
      t = UnaryStep<kAtan>(t, err);
      return true;
    case kAcos:
      t = UnaryStep<kAcos>(t, err);
      return true;
    case kAbs:
      t = UnaryStep<kAbs>(t, err);
      return true;
    case kExp:
      t = UnaryStep<kExp>(t, err);
      return true;
    case kNeg:
      t = UnaryStep<kNeg>(t, err);
      return true;
    case kTsExp:
      t = SeriesStep<kTsExp>(t, A, err);
      return true;
    case kTsRoot:
      t = SeriesStep<kTsRoot>(t, A, err);
      return true;
    default:
      return false;
  }
}

// An operator applied to the two values below the top (a) and on top (b), into a.
[[gnu::always_inline]] inline void ApplyBinary(std::uint8_t code, double& a, double b, bool& err,
                                               double& lastDivisor) {
  switch (code) {
    case kAdd:
      a = BinaryStep<kAdd>(a, b, err);
      break;
    case kSub:
      a = BinaryStep<kSub>(a, b, err);
      break;
    case kMul:
      a = BinaryStep<kMul>(a, b, err);
      break;
    case kDiv:
      lastDivisor = b;
      a = BinaryStep<kDiv>(a, b, err);
      break;
    case kPow:
      a = BinaryStep<kPow>(a, b, err);
      break;
  }
}

}  // namespace

bool ParseFn(Model& m, Host& host) {
  FnSlotCode& f = m.fn.slot[m.fn.FnSlot];
  // Cleared first, so a failed compile leaves the slot unusable even if it held valid code before.
  f.valid = false;
  const std::string text = Normalise(f.FnText);
  if (text.size() > kFnMaxText) {
    ShowMsgBox(m, host, "? your entry is longer than 255 characters");
    return false;
  }
  AppendDebug(m, "working with-->" + text + "<--");
  const std::vector<std::string> tokens = SplitAtBlanks(text);
  if (tokens.size() > static_cast<std::size_t>(kFnMaxTokens)) {
    ShowMsgBox(m, host, "? your entry has more than 32 items");
    return false;
  }
  // Index of the last token. An empty entry also gets 0, but its count of 0 fails the balance
  // check below.
  f.FnLastToken = static_cast<std::uint8_t>(tokens.empty() ? 0 : tokens.size() - 1);

  bool ok = true;
  int count = 0, deepest = 0;
  bool starved = false;  // an operator found fewer operands than it needs
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string tok = Upper(tokens[i]);
    AppendDebug(m, "substring-->" + tok + "<--");
    if (!CodeToken(tok, f, i, count, starved)) {
      ShowMsgBox(m, host, "? Unknown expression \"" + tok + "\" in your entry");
      ok = false;
      // Coding goes on, so every unknown word in the entry gets its own message.
      continue;
    }
    deepest = std::max(deepest, count);
  }
  // A well-formed entry leaves exactly one value. "X SQR C +" runs count 1, 1, 2, 1 and passes.
  if (ok && (count != 1 || starved)) {
    ShowMsgBox(m, host, "? unbalanced number of operators and operands");
    ok = false;
  }
  // deepest is the highest count at any token, the stack places EvalCode will use.
  if (ok && deepest > kFnStackSize) {
    ShowMsgBox(m, host, "? your entry needs more than 15 places on the stack");
    ok = false;
  }
  if (ok) {
    // The normalised text is kept only on success; on failure FnText stays as typed.
    f.FnText = text;
    f.valid = true;
  }
  return ok;
}

double EvalCode(const FnSlotCode& f, const FnConsts& k, double X, double C, bool& err,
                double& lastDivisor) {
  err = false;
  if (!f.valid) {
    err = true;
    return std::numeric_limits<double>::quiet_NaN();
  }
  // Index 0 is never written, since pushes pre-increment depth, so depth 1..kFnStackSize fits.
  double st[kFnStackSize + 1];
  int depth = 0;  // st[depth] is the top
  for (int i = 0; i <= f.FnLastToken; ++i) {
    const std::uint8_t code = f.FnCode[i];
    // An operand is tried first, then a function; any other code is taken as an operator, since
    // ParseFn stores no other codes.
    if (PushOperand(code, f.FnConst[i], k, X, C, st, depth)) continue;
    if (ApplyUnary(code, st[depth], k.A, err)) continue;
    // Pops the top as b and applies the operator into the new top, a.
    const double b = st[depth--];
    ApplyBinary(code, st[depth], b, err, lastDivisor);
  }
  // For balanced code the depth is 1 here.
  return st[depth];
}

bool HasSeries(const FnSlotCode& f) {
  if (!f.valid) return false;
  // The second bound keeps the loop inside FnCode.
  for (int i = 0; i <= f.FnLastToken && i < kFnMaxTokens; ++i) {
    if (f.FnCode[i] == kTsExp || f.FnCode[i] == kTsRoot) return true;
  }
  return false;
}

double EvalFn(Model& m, double X, double C) {
  // Writes its error flag and last divisor into the model's UserFns.
  return EvalCode(m.fn.slot[m.fn.FnSlot], FnConstsOf(m), X, C, m.fn.FnError, m.fn.LastDivisor);
}

}  // namespace kx
