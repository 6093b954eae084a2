#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/user_fn.h"
#include "support/isa_levels.h"
#include "support/scripted_host.h"

namespace kx {
namespace {

class UserFn : public ::testing::Test {
 protected:
  UserFn() { SetDefaults(m); }

  bool Compile(const std::string& text, int slot = 1) {
    m.fn.FnSlot = slot;
    m.fn.slot[slot].FnText = text;
    return ParseFn(m, host);
  }
  double Eval(double X, double C = 0) { return EvalFn(m, X, C); }

  Model m;
  test::ScriptedHost host;
};

TEST_F(UserFn, ValuesOfWellFormedEntries) {
  struct Case {
    const char* text;
    double X, C, A;
    double value;
  };
  const Case cases[] = {
      {"1 X X * C + /", 1, 1, 2, 0.5},
      {"x 3 ^", 1.5, 0, 2, 3.375},
      {"X N", 2.5, 0, 2, -2.5},
      {"X NEG", 2.5, 0, 2, -2.5},
      {"pi", 0, 0, 2, 3.141592653589793},
      {"a b + c - d e * +", 0, 10, 1, 1 + 2 - 10 + 0 * 2},
      {"X TSEXP", 0.5, 0, 2, 1 + 0.5 + 0.125},
      {"X TSEXP", 0.5, 0, 2.5, 1 + 0.5 + 0.125},
      {"X TSROOT", 0.5, 0, 2, 1 - 0.25 + 3.0 * 0.25 / 8},
      {"X TSROOT", 0.5, 0, 2.5, 1 - 0.25 + 3.0 * 0.25 / 8},
      {"X TSEXP", 0.5, 0, -1, 0},
      {"X TSROOT", 0.5, 0, -1, 0},
      {"X TSEXP", 1, 0, 1e9, std::exp(1.0)},  // the terms run out long before A
      {"199 EXP", 0, 0, 2, std::exp(199.0)},
      {"-0.5 1.5E-3 +", 0, 0, 2, -0.4985},
      {"1E-400 X +", 1, 0, 2, 1},  // an underflowing number reads as the nearest double, 0
      {"-100000.5e-330 X +", 1, 0, 2, 1},
      {"4.9e-324 1e308 *", 0, 0, 2, 4.9e-324 * 1e308},
      {".5 5. * +2 +", 0, 0, 2, 4.5},
      {"0.5 ACOS", 0, 0, 2, std::acos(0.5)},
      {"X SQR SQRT ABS ATAN TAN COS SIN", 0.3, 0, 2, std::sin(std::cos(std::tan(std::atan(0.3))))},
  };
  for (const Case& c : cases) {
    m.p.A = c.A;
    ASSERT_TRUE(Compile(c.text)) << c.text;
    EXPECT_NEAR(Eval(c.X, c.C), c.value, 1e-12 * std::max(1.0, std::fabs(c.value))) << c.text;
    EXPECT_FALSE(m.fn.FnError) << c.text;
  }
  EXPECT_TRUE(host.messages.empty());
}

// The series as written, summing every term up to the limit A.
double PlainSeries(bool exp, double t, double A) {
  double sum = 0, term = 1;
  for (double k = 0; k <= A;) {
    sum = sum + term;
    k = k + 1;
    term = exp ? term * t / k : ((2 * k - 1) * (-term) / 2) * t / k;
  }
  return sum;
}

TEST_F(UserFn, SeriesEndOnceNoTermCanChangeTheSum) {
  struct Case {
    const char* text;
    bool exp;
    std::vector<double> ts;
  };
  const Case cases[] = {
      {"X TSEXP", true, {0.9, -0.9, 1e-3, -20, 20, 300}},
      // TSROOT's terms stick at the smallest subnormal for |t| above about 1/2
      {"X TSROOT", false, {0.9, -0.9, 0.5, -0.5, 0.999, -0.999, 1e-3, -1e-3}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Compile(c.text));
    for (double t : c.ts) {
      for (double A : {3.0, 40.0, 1e5, 1e300}) {  // past 1e5 every term is below the sum's ulp
        m.p.A = A;
        const double want = PlainSeries(c.exp, t, std::min(A, 1e5)), got = Eval(t);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << c.text << " t=" << t << " A=" << A;
      }
    }
  }
}

TEST_F(UserFn, StoresTheNormalisedTextAndTracesTheCompile) {
  ASSERT_TRUE(Compile("   2    X   *   "));
  EXPECT_EQ(m.fn.slot[1].FnText, "2 X *");
  ASSERT_TRUE(Compile("x 3 ^"));
  EXPECT_EQ(m.fn.slot[1].FnText, "x 3 ^");  // kept as typed
  EXPECT_EQ(
      m.ctl("txtOutput").text.substr(0, 79),
      "substring-->^<--\r\nsubstring-->3<--\r\nsubstring-->X<--\r\nworking with-->x 3 ^<--\r\n");
}

TEST_F(UserFn, DomainErrorsSetFnError) {
  struct Case {
    const char* text;
    double X;
  };
  const Case
      cases[] =
          {
              {"X 0 /", 5},       {"-1 SQRT", 0},  {"1 ACOS", 0},     {"-1 ACOS", 0},
              {"200 EXP", 0},     {"X 0.5 ^", -1}, {"1E308 10 *", 0}, {"X X *", 1e200},
              {"1 0 / TSEXP", 0},  // the series gives 0 once an error is set, and the error stays
          };
  for (const Case& c : cases) {
    ASSERT_TRUE(Compile(c.text)) << c.text;
    Eval(c.X);
    EXPECT_TRUE(m.fn.FnError) << c.text;
  }
  ASSERT_TRUE(Compile("X 0 /"));
  m.fn.LastDivisor = 7;
  Eval(5);
  EXPECT_EQ(m.fn.LastDivisor, 0);
  ASSERT_TRUE(Compile("1 X /"));
  EXPECT_EQ(Eval(4), 0.25);
  EXPECT_FALSE(m.fn.FnError);  // cleared at the start of every evaluation
  EXPECT_EQ(m.fn.LastDivisor, 4);
}

std::string Repeat(std::string head, const std::string& tail, int times) {
  while (times-- > 0) head += tail;
  return head;
}

TEST_F(UserFn, RejectedEntriesAndTheirMessages) {
  struct Case {
    std::string text;
    std::vector<std::string> messages;
  };
  const std::string unbalanced = "? unbalanced number of operators and operands";
  const Case cases[] = {
      {"X LOG", {"? Unknown expression \"LOG\" in your entry"}},
      {"FOO X bar",
       {"? Unknown expression \"FOO\" in your entry",
        "? Unknown expression \"BAR\" in your entry"}},
      {"X 2 SQRT", {unbalanced}},
      {"+ 1 2", {unbalanced}},
      {"SIN 2", {unbalanced}},
      {"1 2 + +", {unbalanced}},
      {"", {unbalanced}},
      {"     ", {unbalanced}},
      {"1E999", {"? Unknown expression \"1E999\" in your entry"}},
      {"1E", {"? Unknown expression \"1E\" in your entry"}},
      {"E5 X +", {"? Unknown expression \"E5\" in your entry"}},
      {std::string(256, '1'), {"? your entry is longer than 255 characters"}},
      {Repeat("X", " 1 +", 16), {"? your entry has more than 32 items"}},  // 33 items
      {"1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 + + + + + + + + + + + + + + +",
       {"? your entry needs more than 15 places on the stack"}},
  };
  for (const Case& c : cases) {
    host.messages.clear();
    EXPECT_FALSE(Compile(c.text)) << c.text;
    EXPECT_EQ(host.messages, c.messages) << c.text;
    EXPECT_EQ(m.dialogs.MsgText, c.messages.back());
    EXPECT_TRUE(std::isnan(Eval(1)));  // a failed compile is never evaluated
    EXPECT_TRUE(m.fn.FnError);
  }
  // At the limits: 15 stack places, 32 items, 255 characters.
  EXPECT_TRUE(Compile("1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 + + + + + + + + + + + + + +"));
  EXPECT_EQ(Eval(0), 15);
  EXPECT_TRUE(Compile(Repeat("X", " 1 +", 15) + " NEG"));
  EXPECT_TRUE(Compile(std::string(255, '2')));
}

TEST_F(UserFn, OtherSlotsKeepTheirOwnCode) {
  ASSERT_TRUE(Compile("X 2 *", 2));
  ASSERT_TRUE(Compile("X 3 *", 3));
  m.fn.FnSlot = 2;
  EXPECT_EQ(Eval(1), 2);
  m.fn.FnSlot = 3;
  EXPECT_EQ(Eval(1), 3);
}

// Values equal bit for bit, or both NaN (a NaN's payload may depend on operand order).
bool Same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(UserFn, BatchedEvaluationEqualsScalarBitForBit) {
  const char* texts[] = {
      "1 X X * C + /",
      "X X * C +",
      "C X * 1 X - *",
      "X SIN C *",
      "X 2 ^ C ^",
      "X SQRT X ACOS +",
      "X EXP X TAN /",
      "X TSEXP C TSROOT *",
      "X ABS ATAN COS X SQR -",
      "pi X * SIN C * X +",
      "a b / c d * - e X N ^ +",
      // D is -0 below: a constant operand keeps its sign
      "X D *",
      "D X * D +",
      "D 1 X - *",
      // a series after a failed token gives 0, here as the last divisor
      "X SQRT 1 X TSROOT / +",
      "X 1 - SQRT X TSEXP / X +",
  };
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> wide(-4, 4);
  std::vector<double> X(1000), C(1000);
  for (int i = 0; i < 1000; ++i) {
    X[i] = wide(rng);
    C[i] = i % 7 == 0 ? 0 : wide(rng);
  }
  X[3] = 0, X[4] = 1, X[5] = -1, X[6] = 250;
  m.p.A = 3;
  m.p.D = -0.0;
  // Several blocks and a ragged end; one call of the lanes a plot steps at once.
  for (const int n : {1000, kFnLanes})
    for (const char* text : texts) {
      ASSERT_TRUE(Compile(text)) << text;
      const FnSlotCode& f = m.fn.slot[1];
      std::vector<double> out[3], div[3];
      std::unique_ptr<bool[]> errs[3];
      int level = 0;
      test::ForEachIsa([&] {  // every instance: the same bits
        out[level].assign(n, 0), div[level].assign(n, -99), errs[level].reset(new bool[n]);
        EvalCodeBatch(f, FnConstsOf(m), X.data(), C.data(), n, out[level].data(), errs[level].get(),
                      div[level].data());
        if (level > 0) {
          for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(Same(out[0][i], out[level][i])) << text << " at " << i;
            ASSERT_EQ(errs[0][i], errs[level][i]) << text << " at " << i;
            ASSERT_TRUE(Same(div[0][i], div[level][i])) << text << " at " << i;
          }
        }
        ++level;
      });
      const std::vector<double>& out0 = out[0];
      const std::vector<double>& div0 = div[0];
      const bool* err = errs[0].get();
      for (int i = 0; i < n; ++i) {
        bool e = false;
        double d = -99;
        const double v = EvalCode(f, FnConstsOf(m), X[i], C[i], e, d);
        ASSERT_TRUE(Same(v, out0[i])) << text << " at " << i << ": " << v << " vs " << out0[i];
        ASSERT_EQ(e, err[i]) << text << " at " << i;
        ASSERT_TRUE(Same(d, div0[i])) << text << " at " << i;
      }
    }
}

// Random well-formed entries, rich in runs of arithmetic tokens, batched at every level against
// the scalar evaluation: values, error flags and last divisors.
TEST_F(UserFn, RandomEntriesBatchedEqualScalar) {
  const char* leaves[] = {"X", "C", "A", "2", "0", "-1.5"};
  const char* binaries[] = {"+", "-", "*", "/"};
  const char* unaries[] = {"SQR", "NEG", "SQRT"};
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> wide(-3, 3);
  const int n = 700;
  std::vector<double> X(n), C(n);
  for (int i = 0; i < n; ++i) {
    X[i] = i % 11 == 0 ? 0 : wide(rng);
    C[i] = i % 13 == 0 ? 0 : wide(rng);
  }
  m.p.A = 1.25;
  for (int round = 0; round < 300; ++round) {
    std::string text;
    int depth = 0, tokens = 0;
    auto add = [&](const char* t) { text += std::string(t) + " ", ++tokens; };
    while (tokens < 24 && (depth < 2 || rng() % 4 != 0)) {
      if (depth < 2 || (depth < 8 && rng() % 2 == 0))
        add(leaves[rng() % 6]), ++depth;
      else if (rng() % 5 == 0)
        add(unaries[rng() % 3]);
      else
        add(binaries[rng() % 4]), --depth;
    }
    for (; depth > 1; --depth) add(binaries[rng() % 4]);
    ASSERT_TRUE(Compile(text)) << text;
    const FnSlotCode& f = m.fn.slot[1];
    test::ForEachIsa([&] {
      std::vector<double> out(n), div(n, -99);
      std::unique_ptr<bool[]> err(new bool[n]);
      EvalCodeBatch(f, FnConstsOf(m), X.data(), C.data(), n, out.data(), err.get(), div.data());
      for (int i = 0; i < n; ++i) {
        bool e = false;
        double d = -99;
        const double v = EvalCode(f, FnConstsOf(m), X[i], C[i], e, d);
        ASSERT_TRUE(Same(v, out[i])) << text << " at " << i;
        ASSERT_EQ(e, err[i]) << text << " at " << i;
        ASSERT_TRUE(Same(d, div[i])) << text << " at " << i;
      }
      // One orbit step of the first lanes: the same value, and an end where the step failed.
      double rows[2 * kFnLanes];
      std::int64_t alive[kFnLanes];
      std::copy(X.begin(), X.begin() + kFnLanes, rows);
      std::fill(alive, alive + kFnLanes, 1);
      double stepDiv[kFnLanes];
      std::fill(stepDiv, stepDiv + kFnLanes, -99);
      IterateCode(f, FnConstsOf(m), C.data(), 1, rows, kFnLanes, alive, stepDiv);
      for (int i = 0; i < kFnLanes; ++i) {
        ASSERT_TRUE(Same(out[i], rows[kFnLanes + i])) << text << " at " << i;
        ASSERT_EQ(alive[i] == 0, err[i] || IsHuge(out[i])) << text << " at " << i;
        if (alive[i]) {
          ASSERT_TRUE(Same(stepDiv[i], div[i])) << text << " at " << i;
        }
      }
    });
  }
}

// Whole orbits of a block of points against EvalCode step by step: every iterate while the
// orbit lasts, where it ends (a failed step or an iterate beyond kHuge), and the last divisor.
// Entries that are one run of arithmetic and entries that need the stack; rows apart and in
// place.
TEST_F(UserFn, OrbitsEqualScalarStepsBitForBit) {
  const char* texts[] = {
      "1 X X * C + /",  // divides by zero at X = 1, C = -1
      "X X * C +",         "C X * 1 X - *", "X C /",          "1 X /", "2 X - X C - /",
      "1 X X * X * X * /",  // X^4 beyond the doubles divides to 0: a failed step, not an orbit
      "A X * B + X /",     "X SIN C *",     "X X * C + SQRT",
      // Runs over the values of runs before them.
      "X X * C + A X * +", "X X * C X * - 1 X - /", "1 X C + / X X * C - /",
      "X X * X C * + X 1 + X C - * -",
  };
  constexpr int kSteps = 40, kStride = kFnLanes + 3;
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> wide(-2, 2);
  double C[kFnLanes];
  std::vector<double> start(kFnLanes);
  for (int l = 0; l < kFnLanes; ++l) start[l] = wide(rng), C[l] = l % 5 == 0 ? -1 : wide(rng);
  start[0] = 1, start[1] = 0, start[2] = 1e100, start[3] = -1e-200, start[4] = 1e60;
  m.p.A = 0.5, m.p.B = -0.75;
  for (const char* text : texts) {
    ASSERT_TRUE(Compile(text)) << text;
    const FnSlotCode& f = m.fn.slot[1];
    const FnConsts k = FnConstsOf(m);
    // The orbits one point at a time.
    std::vector<double> want(std::size_t(kSteps + 1) * kFnLanes);
    std::int64_t wantAlive[kFnLanes];
    double wantDiv[kFnLanes];
    int lastStep[kFnLanes];
    for (int l = 0; l < kFnLanes; ++l) {
      double x = start[l];
      wantAlive[l] = l % 9 != 4;  // some lanes not wanted from the start
      lastStep[l] = kSteps;
      for (int s = 1; s <= kSteps; ++s) {
        bool e = false;
        double d = 1;
        x = EvalCode(f, k, x, C[l], e, d);
        want[std::size_t(s) * kFnLanes + l] = x;
        wantDiv[l] = d;
        if (e || IsHuge(x)) {
          lastStep[l] = s, wantAlive[l] = 0;
          break;
        }
      }
    }
    test::ForEachIsa([&] {
      std::vector<double> rows(std::size_t(kSteps + 1) * kStride, -7);
      std::copy(start.begin(), start.end(), rows.begin());
      std::int64_t alive[kFnLanes];
      double div[kFnLanes];
      std::fill(div, div + kFnLanes, 1.0);
      for (int l = 0; l < kFnLanes; ++l) alive[l] = l % 9 != 4;
      IterateCode(f, k, C, kSteps, rows.data(), kStride, alive, div);
      for (int l = 0; l < kFnLanes; ++l) {
        ASSERT_EQ(alive[l] != 0, wantAlive[l] != 0) << text << " lane " << l;
        if (l % 9 == 4) continue;
        for (int s = 1; s <= lastStep[l]; ++s)
          ASSERT_TRUE(Same(rows[std::size_t(s) * kStride + l], want[std::size_t(s) * kFnLanes + l]))
              << text << " lane " << l << " step " << s;
        if (alive[l]) {
          ASSERT_TRUE(Same(div[l], wantDiv[l])) << text << " lane " << l;
        }
      }
      // In place: the last iterate of every orbit that lasted.
      std::vector<double> x = start;
      for (int l = 0; l < kFnLanes; ++l) alive[l] = l % 9 != 4;
      IterateCode(f, k, C, kSteps, x.data(), 0, alive, nullptr);
      for (int l = 0; l < kFnLanes; ++l) {
        ASSERT_EQ(alive[l] != 0, wantAlive[l] != 0) << text << " lane " << l;
        if (alive[l]) {
          ASSERT_TRUE(Same(x[l], want[std::size_t(kSteps) * kFnLanes + l])) << text << " " << l;
        }
      }
    });
  }
}

// A function of thirty slow tokens over 4096 steps keeps a block busy for tens of milliseconds:
// STOP ends it inside, every orbit counted as failed.
TEST_F(UserFn, StopEndsTheOrbitsOfASlowFunction) {
  std::string text = "X";
  for (int i = 0; i < 6; ++i) text += " SIN COS ATAN SQRT TAN";
  ASSERT_TRUE(Compile(text));
  constexpr int kSteps = 4096;
  std::vector<double> rows(std::size_t(kSteps + 1) * kFnLanes);
  double C[kFnLanes];
  std::int64_t alive[kFnLanes];
  for (int l = 0; l < kFnLanes; ++l) rows[l] = 0.01 * l, C[l] = 0.5, alive[l] = 1;
  host.onPoll = [&](int) { m.run.gStopPlot = true; };
  EXPECT_FALSE(RunStoppable(m, host, [&] {
    IterateCode(m.fn.slot[1], FnConstsOf(m), C, kSteps, rows.data(), kFnLanes, alive, nullptr);
  }));
  for (int l = 0; l < kFnLanes; ++l) EXPECT_EQ(alive[l], 0) << l;
}

// Random token strings, good and bad, must compile or be refused and evaluate without fault.
TEST_F(UserFn, RandomEntriesNeverCrash) {
  const char* words[] = {"X",    "C",   "A",     "B",      "D",     "E",      "PI",   "1",
                         "-2.5", "0",   "1E300", "1e-300", "+",     "-",      "*",    "/",
                         "^",    "SIN", "COS",   "TAN",    "SQRT",  "SQR",    "ATAN", "ACOS",
                         "ABS",  "EXP", "N",     "NEG",    "TSEXP", "TSROOT", "LOG",  "(",
                         "",     "1E",  ".",     "-",      "9e999", "nan",    "inf",  "0x10"};
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> pick(0, std::size(words) - 1), len(0, 40);
  std::uniform_real_distribution<double> val(-1e3, 1e3);
  m.p.A = 30;
  int compiled = 0;
  for (int round = 0; round < 100000; ++round) {
    std::string text;
    for (int k = len(rng); k > 0; --k) text += std::string(words[pick(rng)]) + (k % 5 ? " " : "  ");
    host.messages.clear();
    if (Compile(text)) {
      ++compiled;
      const double v = Eval(val(rng), val(rng));
      EXPECT_TRUE(m.fn.FnError || std::isfinite(v)) << text;
    } else {
      EXPECT_FALSE(host.messages.empty()) << text;
      Eval(1, 1);
      EXPECT_TRUE(m.fn.FnError);
    }
  }
  EXPECT_GT(compiled, 100);  // the mix reaches the evaluator, not only the error paths
}

}  // namespace
}  // namespace kx
