#include "core/user_fn.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "core/host.h"
#include "core/model.h"
#include "core/numbers.h"
#include "core/simd.h"
#include "core/text_output.h"
#include "core/user_fn_ops.h"

namespace kx {

using namespace fnops;

FnConsts FnConstsOf(const Model& m) {
  return {m.p.A, m.p.B, m.p.D, m.p.E};
}

namespace {

// Trimmed, with runs of blanks reduced to one blank.
std::string Normalise(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += ch;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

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

}  // namespace

bool ParseFn(Model& m, Host& host) {
  FnSlotCode& f = m.fn.slot[m.fn.FnSlot];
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
  f.FnLastToken = static_cast<std::uint8_t>(tokens.empty() ? 0 : tokens.size() - 1);

  bool ok = true;
  int count = 0, deepest = 0;
  bool starved = false;  // an operator found fewer operands than it needs
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string tok = Upper(tokens[i]);
    AppendDebug(m, "substring-->" + tok + "<--");
    std::uint8_t code = 0;
    double value = 0;
    if (ReadDecimal(tok, value)) {
      f.FnCode[i] = kNum;
      f.FnConst[i] = value;
      ++count;
    } else if (Lookup(kOperands, tok, code)) {
      f.FnCode[i] = code;
      ++count;
    } else if (tok == "PI") {
      f.FnCode[i] = kNum;
      f.FnConst[i] = 4 * std::atan(1.0);
      ++count;
    } else if (Lookup(kUnaries, tok, code)) {
      f.FnCode[i] = code;
      starved |= count < 1;
    } else if (Lookup(kBinaries, tok, code)) {
      f.FnCode[i] = code;
      starved |= count < 2;
      --count;
    } else {
      ShowMsgBox(m, host, "? Unknown expression \"" + tok + "\" in your entry");
      ok = false;
      continue;
    }
    deepest = std::max(deepest, count);
  }
  if (ok && (count != 1 || starved)) {
    ShowMsgBox(m, host, "? unbalanced number of operators and operands");
    ok = false;
  }
  if (ok && deepest > kFnStackSize) {
    ShowMsgBox(m, host, "? your entry needs more than 15 places on the stack");
    ok = false;
  }
  if (ok) {
    f.FnText = text;
    f.valid = true;
  }
  return ok;
}

namespace {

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

}  // namespace

double EvalCode(const FnSlotCode& f, const FnConsts& k, double X, double C, bool& err,
                double& lastDivisor) {
  err = false;
  if (!f.valid) {
    err = true;
    return std::numeric_limits<double>::quiet_NaN();
  }
  double st[kFnStackSize + 1];
  int depth = 0;  // st[depth] is the top
  for (int i = 0; i <= f.FnLastToken; ++i) {
    double& t = st[depth];
    switch (f.FnCode[i]) {
      case kNum:
        st[++depth] = f.FnConst[i];
        break;
      case kA:
        st[++depth] = k.A;
        break;
      case kB:
        st[++depth] = k.B;
        break;
      case kC:
        st[++depth] = C;
        break;
      case kD:
        st[++depth] = k.D;
        break;
      case kE:
        st[++depth] = k.E;
        break;
      case kX:
        st[++depth] = X;
        break;
      case kCos:
        t = UnaryStep<kCos>(t, err);
        break;
      case kSin:
        t = UnaryStep<kSin>(t, err);
        break;
      case kTan:
        t = UnaryStep<kTan>(t, err);
        break;
      case kSqrt:
        t = UnaryStep<kSqrt>(t, err);
        break;
      case kSqr:
        t = UnaryStep<kSqr>(t, err);
        break;
      case kAtan:
        t = UnaryStep<kAtan>(t, err);
        break;
      case kAcos:
        t = UnaryStep<kAcos>(t, err);
        break;
      case kAbs:
        t = UnaryStep<kAbs>(t, err);
        break;
      case kExp:
        t = UnaryStep<kExp>(t, err);
        break;
      case kNeg:
        t = UnaryStep<kNeg>(t, err);
        break;
      case kTsExp:
        t = SeriesStep<kTsExp>(t, k.A, err);
        break;
      case kTsRoot:
        t = SeriesStep<kTsRoot>(t, k.A, err);
        break;
      default: {
        const double b = st[depth--];
        double& a = st[depth];
        switch (f.FnCode[i]) {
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
    }
  }
  return st[depth];
}

double EvalFn(Model& m, double X, double C) {
  return EvalCode(m.fn.slot[m.fn.FnSlot], FnConstsOf(m), X, C, m.fn.FnError, m.fn.LastDivisor);
}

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

template <int K, class Errors>
void SeriesLanes(const double* t, double kt, double* out, Errors& errors, int n, double A) {
  for (int i = 0; i < n; ++i) {
    std::int64_t e = 0;
    out[i] = SeriesStep<K>(t ? t[i] : kt, A, e);
    if constexpr (std::is_same_v<Errors, BlockError>)
      errors.any |= e;
    else
      errors.row[i] |= e;
  }
}

// A run of arithmetic tokens (+ - * /) evaluated in one pass over the lanes, the value kept in
// registers: no row written between the tokens. The run starts at a binary token with the value
// of its top operand; each step then combines the value with one operand, the level below for a
// token that follows directly (operand op value), or a leaf pushed just before (value op leaf).
struct ChainStep {
  std::uint8_t op;
  bool operandFirst;
  const double* row;  // null: the constant
  double konst;
};

struct Chain {
  ChainStep start;  // op unused: the value the run starts with
  ChainStep step[kFnMaxTokens];
  int steps = 0;
  int lastDiv = -1;  // the step of the run's last "/"
};

bool IsArithmetic(std::uint8_t t) {
  return t == kAdd || t == kSub || t == kMul || t == kDiv;
}

using V = double __attribute__((vector_size(64)));
using VI = std::int64_t __attribute__((vector_size(64)));
constexpr int kChainV = 4;  // vectors of 8 lanes per pass of the steps

template <class T>
[[gnu::always_inline]] inline void Operand(const ChainStep& s, int i, T& v) {
  if constexpr (std::is_same_v<T, V>) {
    if (s.row)
      std::memcpy(&v, s.row + i, sizeof v);
    else
      v = V{} + s.konst;
  } else {
    v = s.row ? s.row[i] : s.konst;
  }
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
template <int Op, bool OperandFirst, class T, int Count, class Bits>
[[gnu::always_inline]] inline void StepLanes(const ChainStep& st, int from, T* v, Bits& any) {
  constexpr int width = sizeof(T) / sizeof(double);
  for (int j = 0; j < Count; ++j) {
    T o;
    Operand(st, from + j * width, o);
    if constexpr (OperandFirst)
      Arithmetic<Op>(o, v[j], v[j]);
    else
      Arithmetic<Op>(v[j], o, v[j]);
    const T d = v[j] - v[j];
    Bits bits;
    std::memcpy(&bits, &d, sizeof bits);
    any |= bits;
  }
}

// The run over lanes [from, from + Count * lanes of T), the divisor of the run's last "/" into
// lastDivisor. BlockError's test: r - r is +0 exactly when r is finite (and a division by zero
// never gives a finite result).
template <class T, int Count, class Bits>
[[gnu::always_inline]] inline void ChainLanes(const Chain& c, int from, double* out,
                                              double* lastDivisor, Bits& any) {
  constexpr int width = sizeof(T) / sizeof(double);
  T v[Count];
  for (int j = 0; j < Count; ++j) Operand(c.start, from + j * width, v[j]);
  for (int s = 0; s < c.steps; ++s) {
    const ChainStep& st = c.step[s];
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
    switch (st.op * 2 + st.operandFirst) {
      case kAdd * 2:
        StepLanes<kAdd, false, T, Count>(st, from, v, any);
        break;
      case kAdd * 2 + 1:
        StepLanes<kAdd, true, T, Count>(st, from, v, any);
        break;
      case kSub * 2:
        StepLanes<kSub, false, T, Count>(st, from, v, any);
        break;
      case kSub * 2 + 1:
        StepLanes<kSub, true, T, Count>(st, from, v, any);
        break;
      case kMul * 2:
        StepLanes<kMul, false, T, Count>(st, from, v, any);
        break;
      case kMul * 2 + 1:
        StepLanes<kMul, true, T, Count>(st, from, v, any);
        break;
      case kDiv * 2:
        StepLanes<kDiv, false, T, Count>(st, from, v, any);
        break;
      default:
        StepLanes<kDiv, true, T, Count>(st, from, v, any);
        break;
    }
  }
  for (int j = 0; j < Count; ++j) std::memcpy(out + from + j * width, &v[j], sizeof(T));
}

[[gnu::always_inline]] inline void RunChain(const Chain& c, int n, double* out, double* lastDivisor,
                                            BlockError& errors) {
  VI anyV{};
  std::uint64_t any = 0;
  constexpr int chunk = kChainV * 8;
  int i = 0;
  for (; i + chunk <= n; i += chunk) ChainLanes<V, kChainV>(c, i, out, lastDivisor, anyV);
  for (; i < n; ++i) ChainLanes<double, 1>(c, i, out, lastDivisor, any);
  for (int j = 0; j < 8; ++j) any |= std::uint64_t(anyV[j]);
  errors.any |= std::int64_t(any != 0);
}

// The run that starts at binary token i with the stack at depth: its steps, its last token and
// the depth after it.
struct ChainAt : Chain {
  int last = 0;
  int depth = 0;
  ChainAt(const FnSlotCode& f, const FnConsts& k, const double* X, const double* C, int i,
          int depth0, const Block& b) {
    auto level = [&](int d) { return ChainStep{0, true, b.at[d], b.konst[d]}; };
    start = level(depth0);
    depth = depth0;
    for (int j = i; j <= f.FnLastToken; ++j) {
      ChainStep st;
      if (IsArithmetic(f.FnCode[j])) {
        st = level(--depth);
      } else if (j < f.FnLastToken && IsArithmetic(f.FnCode[j + 1])) {
        const double konst[] = {f.FnConst[j], k.A, k.B, 0, k.D, k.E};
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
            st = {0, false, nullptr, konst[f.FnCode[j] - kNum]};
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

// One evaluation of a block, with the error flags in `errors`.
template <class Errors>
[[gnu::always_inline]] inline void EvalTokens(const FnSlotCode& f, const FnConsts& k,
                                              const double* X, const double* C, int n, double* out,
                                              double* lastDivisor, Block& b, Errors& errors) {
  int depth = 0;
  auto push = [&](double v) {
    ++depth;
    b.at[depth] = nullptr;
    b.konst[depth] = v;
  };
  for (int i = 0; i <= f.FnLastToken; ++i) {
    const double* t = b.at[depth];
    const double kt = b.konst[depth];
    // The last operation writes straight into out.
    double* result = i == f.FnLastToken ? out : b.own[depth];
    if constexpr (std::is_same_v<Errors, BlockError>) {
      if (IsArithmetic(f.FnCode[i])) {
        const ChainAt run(f, k, X, C, i, depth, b);
        if (run.steps >= 2) {
          depth = run.depth;
          i = run.last;
          result = i == f.FnLastToken ? out : b.own[depth];
          RunChain(run, n, result, lastDivisor, errors);
          b.at[depth] = result;
          continue;
        }
      }
    }
    switch (f.FnCode[i]) {
      case kNum:
        push(f.FnConst[i]);
        continue;
      case kA:
        push(k.A);
        continue;
      case kB:
        push(k.B);
        continue;
      case kD:
        push(k.D);
        continue;
      case kE:
        push(k.E);
        continue;
      case kC:
        b.at[++depth] = C;
        continue;
      case kX:
        b.at[++depth] = X;
        continue;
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
        SeriesLanes<kTsExp>(t, kt, result, errors, n, k.A);
        break;
      case kTsRoot:
        SeriesLanes<kTsRoot>(t, kt, result, errors, n, k.A);
        break;
      default: {
        const double* top = b.at[depth];
        const double ktop = b.konst[depth--];
        const double* a = b.at[depth];
        const double ka = b.konst[depth];
        if (i != f.FnLastToken) result = b.own[depth];  // never the top's row
        switch (f.FnCode[i]) {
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
    }
    b.at[depth] = result;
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

KX_AVX512 void EvalBlockAvx512(const FnSlotCode& f, const FnConsts& k, const double* X,
                               const double* C, int n, double* out, bool* err, double* lastDivisor,
                               Block& b) {
  EvalBlockBody(f, k, X, C, n, out, err, lastDivisor, b);
}
KX_AVX2 void EvalBlockAvx2(const FnSlotCode& f, const FnConsts& k, const double* X, const double* C,
                           int n, double* out, bool* err, double* lastDivisor, Block& b) {
  EvalBlockBody(f, k, X, C, n, out, err, lastDivisor, b);
}
void EvalBlockBaseline(const FnSlotCode& f, const FnConsts& k, const double* X, const double* C,
                       int n, double* out, bool* err, double* lastDivisor, Block& b) {
  EvalBlockBody(f, k, X, C, n, out, err, lastDivisor, b);
}

}  // namespace

void EvalCodeBatch(const FnSlotCode& f, const FnConsts& k, const double* X, const double* C, int n,
                   double* out, bool* err, double* lastDivisor) {
  if (!f.valid) {
    std::fill(out, out + n, std::numeric_limits<double>::quiet_NaN());
    std::fill(err, err + n, true);
    return;
  }
  // The thread's own block, not a new frame of this size at every call: the plots call with
  // kFnLanes points at a time.
  static thread_local Block b;
  for (int s = 0; s < n; s += kBlockLanes) {
    const int len = std::min(kBlockLanes, n - s);
    double* d = lastDivisor ? lastDivisor + s : nullptr;
    DispatchIsa([&] { EvalBlockAvx512(f, k, X + s, C + s, len, out + s, err + s, d, b); },
                [&] { EvalBlockAvx2(f, k, X + s, C + s, len, out + s, err + s, d, b); },
                [&] { EvalBlockBaseline(f, k, X + s, C + s, len, out + s, err + s, d, b); });
  }
}

}  // namespace kx
