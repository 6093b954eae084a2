/*
 * Checks the dual-number evaluation of compiled postfix functions. EvalCodeDual's value must equal
 * EvalCode's bit for bit, and its derivative must match a central difference. Points that have no
 * derivative must be flagged. Typed copies of the five built-in maps must reproduce BuiltinMap,
 * BuiltinMapDx and BuiltinMapDC exactly. The batched evaluator and a DualFn object must agree with
 * the scalar evaluator in values, derivatives and flags. Every test compiles into slot 1, so each
 * Compile overwrites the code that the previous one handed back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/map_derivatives.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/user_fn_dual.h"
#include "support/scripted_host.h"

namespace kx {
namespace {

class DualNumbers : public ::testing::Test {
 protected:
  // The model is filled with defaults once per test; individual tests change only A before
  // compiling.
  DualNumbers() { SetDefaults(m); }

  // Selects slot 1, stores the text and parses it. A parse failure is a non-fatal failure that
  // names the text. The reference returned is slot 1 itself, so it changes with the next Compile.
  const FnSlotCode& Compile(const std::string& text) {
    m.fn.FnSlot = 1;
    m.fn.slot[1].FnText = text;
    EXPECT_TRUE(ParseFn(m, host)) << text;
    return m.fn.slot[1];
  }

  Model m;
  test::ScriptedHost host;
};

// Compares representations byte for byte. Unlike ==, this tells 0.0 from -0.0 and lets a NaN equal
// a NaN with the same bits.
bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every token's derivative, in X and in C, against a central difference at random points of
// its domain.
TEST_F(DualNumbers, EveryTokenAgainstCentralDifferences) {
  struct Case {
    const char* text;
    double lo, hi;  // X and C both drawn from [lo, hi]
    // Written to m.p.A before the text is compiled; the TSEXP and TSROOT cases use 40 and 200.
    double A;
  };
  // Each range keeps the token inside its domain and clear of points without a derivative. SQRT
  // and ABS start at 0.1, ACOS stays within ±0.9, and division and power draw C from 0.5.
  const Case cases[] = {
      {"X COS", -3, 3, 2},          {"X SIN", -3, 3, 2},     {"X TAN", -1.2, 1.2, 2},
      {"X SQRT", 0.1, 4, 2},        {"X SQR", -3, 3, 2},     {"X ATAN", -3, 3, 2},
      {"X ACOS", -0.9, 0.9, 2},     {"X ABS", 0.1, 3, 2},    {"X NEG ABS", 0.1, 3, 2},
      {"X EXP", -3, 3, 2},          {"X NEG", -3, 3, 2},     {"X TSEXP", -2, 2, 40},
      {"X TSROOT", -0.6, 0.6, 200}, {"X C +", -3, 3, 2},     {"X C -", -3, 3, 2},
      {"X C *", -3, 3, 2},          {"X C /", 0.5, 3, 2},    {"X C ^", 0.5, 3, 2},
      {"X 3 ^", -2, 2, 2},          {"X X * C +", -2, 2, 2}, {"C X * 1 X - *", -2, 4, 2},
  };
  std::mt19937_64 rng(21);
  for (const Case& c : cases) {
    m.p.A = c.A;
    const FnSlotCode& f = Compile(c.text);
    // The constants are read after A is set and the text compiled, so they carry this case's A.
    const FnConsts k = FnConstsOf(m);
    std::uniform_real_distribution<double> pick(c.lo, c.hi);
    for (int trial = 0; trial < 20; ++trial) {
      const double x = pick(rng), C = pick(rng);
      bool err = false, e1 = false, e2 = false;
      double div = 0;
      // With wrt 0, X carries derivative 1 and C carries 0, giving d/dX; with wrt 1 the seeds
      // swap, giving d/dC.
      for (int wrt = 0; wrt < 2; ++wrt) {
        const Dual X{x, wrt == 0 ? 1.0 : 0.0}, Cd{C, wrt == 1 ? 1.0 : 0.0};
        const Dual r = EvalCodeDual(f, k, X, Cd, err);
        ASSERT_FALSE(err) << c.text << " at " << x << ", " << C;
        EXPECT_TRUE(SameBits(r.v, EvalCode(f, k, x, C, e1, div))) << c.text;
        // The tolerance is 1e-6 times max(1, |diff|). For example, diff = 50 allows 5e-5, and diff
        // = 0.2 allows 1e-6.
        const double h = 1e-6;
        const double up =
            wrt == 0 ? EvalCode(f, k, x + h, C, e1, div) : EvalCode(f, k, x, C + h, e1, div);
        const double down =
            wrt == 0 ? EvalCode(f, k, x - h, C, e2, div) : EvalCode(f, k, x, C - h, e2, div);
        const double diff = (up - down) / (2 * h);
        EXPECT_NEAR(r.d, diff, 1e-6 * std::max(1.0, std::fabs(diff)))
            << c.text << " d/d" << (wrt == 0 ? "X" : "C") << " at " << x << ", " << C;
      }
    }
  }
}

// Where a token has no derivative the point is flagged, never given a made-up number.
TEST_F(DualNumbers, NoDerivativeFlagsThePoint) {
  struct Case {
    const char* text;
    double x, C;
    bool flagged;
  };
  // ABS is flagged at exactly 0 but not at 1e-300. A negative base under C X ^ is flagged, while X
  // 2 ^ at -2 is not. C ABS at C = 0 is not flagged here, where C's derivative seed is 0.
  const Case cases[] = {
      {"X ABS", 0, 0, true},   {"X ABS", 1e-300, 0, false}, {"X SQRT", 0, 0, true},
      {"C X ^", -2, -2, true}, {"X 2 ^", -2, 0, false},     {"C ABS X +", 1, 0, false},
      {"X C /", 1, 0, true},   {"X ACOS", 1, 0, true},
  };
  for (const Case& c : cases) {
    const FnSlotCode& f = Compile(c.text);
    bool err = false;
    const Dual r = EvalCodeDual(f, FnConstsOf(m), {c.x, 1}, {c.C, 0}, err);
    EXPECT_EQ(err, c.flagged) << c.text << " at " << c.x;
    // Only an unflagged point is required to have a finite derivative.
    if (!err) {
      EXPECT_TRUE(std::isfinite(r.d)) << c.text;
    }
  }
}

// A built-in map typed as a postfix function gives the same values and both derivatives.
TEST_F(DualNumbers, TypedMapsMatchTheBuiltInOnesBitForBit) {
  // Entry bif of this list is the typed form of built-in map bif, for bif 0 to 4.
  const char* typed[] = {"X X * C +", "C X * 1 X - *", "C X SIN *", "C X COS *",
                         "C 2 PI * X * SIN * X +"};
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> pick(-3, 3);
  for (int bif = 0; bif <= 4; ++bif) {
    const FnSlotCode& f = Compile(typed[bif]);
    const FnConsts k = FnConstsOf(m);
    for (int trial = 0; trial < 200; ++trial) {
      const double x = pick(rng), C = pick(rng);
      bool err = false;
      // Two passes with swapped seeds give d/dX and d/dC at the same point.
      const Dual dx = EvalCodeDual(f, k, {x, 1}, {C, 0}, err);
      ASSERT_FALSE(err);
      const Dual dc = EvalCodeDual(f, k, {x, 0}, {C, 1}, err);
      ASSERT_FALSE(err);
      const double Pi = m.map.Pi;
      EXPECT_TRUE(SameBits(dx.v, BuiltinMap(bif, x, C, Pi))) << typed[bif];
      EXPECT_TRUE(SameBits(dx.d, BuiltinMapDx(bif, x, C, Pi))) << typed[bif] << " at " << x;
      // BuiltinMapDC takes no C argument, so its result depends only on x and Pi.
      EXPECT_TRUE(SameBits(dc.d, BuiltinMapDC(bif, x, Pi))) << typed[bif] << " at " << x;
    }
  }
}

// The batched evaluation gives the scalar one's bits: values, derivatives and flags.
TEST_F(DualNumbers, BatchEqualsScalarBitForBit) {
  const char* texts[] = {"X X * C +", "X COS X SIN * X TAN + C ATAN -", "X SQRT X ABS / C EXP *",
                         "X ACOS X SQR + X NEG C ^ +", "X TSEXP C TSROOT *", "C X 1 + /",
                         // Runs of arithmetic, which DualFn evaluates run by run.
                         "X X * C + A X * +", "1 X C + / X X * C - /", "X X * C X * - 1 X - /",
                         "X B + X * C +"};
  // A = 30 feeds the TSEXP and TSROOT text and the "A X *" run.
  m.p.A = 30;
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> pick(-1.5, 1.5);
  const int n = 200;  // more than one block, and a part block
  std::vector<double> X(n), dX(n), C(n), dC(n), v(n), d(n);
  std::unique_ptr<bool[]> err(new bool[n]);
  for (int i = 0; i < n; ++i) {
    // Every 17th X is 0, and points with i % 23 == 1 get C = -X. These put zeros and exact
    // cancellations into the batch so that some points are flagged.
    X[i] = i % 17 == 0 ? 0 : pick(rng), C[i] = i % 23 == 1 ? -X[i] : pick(rng);
    // Every third point seeds only C (dX 0, dC 1); the rest pair dX 1 with a random dC, so the
    // directions are mixed.
    dX[i] = i % 3 == 0 ? 0 : 1, dC[i] = i % 3 == 0 ? 1 : pick(rng);
  }
  for (const char* text : texts) {
    const FnSlotCode& f = Compile(text);
    const FnConsts k = FnConstsOf(m);
    EvalCodeDualBatch(f, k, X.data(), dX.data(), C.data(), dC.data(), n, v.data(), d.data(),
                      err.get());
    // DualFn is built once from the slot and constants, then called per point like the scalar
    // evaluator.
    const DualFn compiled(f, k);
    int flagged = 0;
    for (int i = 0; i < n; ++i) {
      bool e = false, ce = false;
      const Dual r = EvalCodeDual(f, k, {X[i], dX[i]}, {C[i], dC[i]}, e);
      const Dual cr = compiled({X[i], dX[i]}, {C[i], dC[i]}, ce);
      ASSERT_EQ(err[i], e) << text << " point " << i;
      ASSERT_EQ(ce, e) << text << " point " << i;
      EXPECT_TRUE(SameBits(cr.v, r.v) && SameBits(cr.d, r.d)) << text << " point " << i;
      flagged += e;
      // At flagged points only the flag is compared, not the batch's value or derivative.
      if (e) continue;
      EXPECT_TRUE(SameBits(v[i], r.v)) << text << " point " << i;
      EXPECT_TRUE(SameBits(d[i], r.d)) << text << " point " << i;
    }
    // At least one point per text must be unflagged, so the bit comparisons are not empty.
    EXPECT_LT(flagged, n) << text;
  }
}

}  // namespace
}  // namespace kx
