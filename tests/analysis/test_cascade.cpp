/*
 * Tests the period-doubling cascade finder on the built-in quadratic and logistic maps, on a typed
 * map, from period three, and through the script-driven button and export. The fixture's Find
 * selects the map by BIF and runs FindCascade from a starting C and period; Compile puts a postfix
 * function into a slot. Rows are indexed by n, with period P0 times 2^n.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/cascade.h"
#include "core/text_output.h"
#include "core/user_fn.h"
#include "support/script_run.h"

namespace kx {
namespace {

class Cascade : public test::ScriptRun {
 protected:
  void Compile(int slot, const std::string& text) {
    m.fn.FnSlot = slot;
    m.fn.slot[slot].FnText = text;
    ASSERT_TRUE(ParseFn(m, host)) << text;
    // Slot 1 is selected again so later parses and map evaluation use it.
    m.fn.FnSlot = 1;
  }
  CascadeResult Find(int bif, double C0, long P0 = 1) {
    m.map.BIF = std::int16_t(bif);
    return FindCascade(CascadeSetupOf(m), C0, P0);
  }
};

// Superstable parameters of x*x + C and of C*x*(1 - x) against their known values.
TEST_F(Cascade, KnownSuperstableParameters) {
  struct Case {
    int bif;
    int n;
    double c, tolerance;
  };
  // Tolerances loosen with n as the superstable parameters crowd together.
  const Case cases[] = {
      {0, 0, 0, 1e-15},
      {0, 1, -1, 1e-13},
      {0, 2, -1.310702641336833, 1e-13},
      {0, 3, -1.381547484432061, 1e-13},
      {0, 10, -1.401154782546618, 1e-12},
      {1, 0, 2, 1e-13},
      {1, 1, 1 + std::sqrt(5.0), 1e-12},
      {1, 2, 3.498561699328, 1e-11},
      {1, 10, 3.569945355486, 1e-11},
  };
  const CascadeResult quadratic = Find(0, 0.1), logistic = Find(1, 2.1);
  for (const Case& c : cases) {
    const CascadeResult& r = c.bif == 0 ? quadratic : logistic;
    ASSERT_GT(int(r.rows.size()), c.n) << r.end;
    // From period 1 the n-th row has period 2^n: n = 3 gives 8.
    EXPECT_EQ(r.rows[c.n].period, 1L << c.n);
    EXPECT_NEAR(r.rows[c.n].c, c.c, c.tolerance) << "map " << c.bif << " n = " << c.n;
  }
  // By n = 10 the ratio of gaps is near Feigenbaum's constant 4.669....
  EXPECT_NEAR(quadratic.rows[10].delta, 4.66919516, 1e-7);
  // A ratio needs two earlier gaps, so row 1 has none.
  EXPECT_TRUE(std::isnan(quadratic.rows[1].delta));
  EXPECT_FALSE(quadratic.end.empty());
}

// The map typed as a postfix function, its critical point from the critical-value function.
TEST_F(Cascade, TypedMapGivesTheSameCascade) {
  Compile(1, "X X * C +");
  // Slot 3 is the critical-value function; 0 is the critical point of x*x + C.
  Compile(3, "0");
  const CascadeResult typed = Find(5, 0.1), builtin = Find(0, 0.1);
  ASSERT_GE(typed.rows.size(), 11u) << typed.end;
  for (int n = 0; n <= 10; ++n) EXPECT_NEAR(typed.rows[n].c, builtin.rows[n].c, 1e-13) << n;
}

// From period 3: periods 3 * 2^n, the ratios approaching the same constant.
TEST_F(Cascade, FromPeriodThree) {
  const CascadeResult r = Find(0, -1.75, 3);
  ASSERT_GE(r.rows.size(), 8u) << r.end;
  EXPECT_NEAR(r.rows[0].c, -1.754877666246693, 1e-13);
  // Each row doubles the period: 3, 6, 12, ...
  for (std::size_t n = 0; n < r.rows.size(); ++n) EXPECT_EQ(r.rows[n].period, 3L << n);
  EXPECT_NEAR(r.rows[7].delta, 4.6692, 2e-3);
}

// The button: the table in the statistics, ticks on the picture, the export file.
TEST_F(Cascade, ButtonReportsDrawsAndExports) {
  m.p.C = 0.1;
  const std::string csv = (std::filesystem::temp_directory_path() / "kx_cascade.csv").string();
  EXPECT_EQ(Run("click cmdCascade\nexport " + csv + "\n").line, 0);
  EXPECT_NE(m.ctl(Ctl::txtStatBox).text.find("Period-doubling cascade from period 1"),
            std::string::npos);
  EXPECT_NE(m.ctl(Ctl::txtStatBox).text.find(ReportNum(-1.310702641336833)), std::string::npos);
  EXPECT_GE(host.main.Calls("Line").size(), 3u);
  std::ifstream in(csv);
  std::string line, header;
  int comments = 0, rows = 0;
  while (std::getline(in, line)) {
    // Lines starting "# " before the header count as comments.
    if (line.rfind("# ", 0) == 0 && header.empty()) {
      ++comments;
    } else if (header.empty()) {
      header = line;
    } else {
      ++rows;
    }
    // The second data row is n = 1: period 2, c = -1 and an empty delta.
    if (rows == 2) {
      EXPECT_EQ(line, "1,2,-1,") << "n = 1: no delta yet";
    }
  }
  EXPECT_GT(comments, 10);
  EXPECT_EQ(header, "n,period,c,delta");
  EXPECT_GE(rows, 11);
  std::filesystem::remove(csv);
}

TEST_F(Cascade, ExportWithoutAnalysisOrWritableFileFails) {
  // Exporting with no analysis done must fail and create no file.
  EXPECT_NE(Run("export /tmp/kx_nothing.csv\n").line, 0);
  EXPECT_FALSE(std::filesystem::exists("/tmp/kx_nothing.csv"));
  m.p.C = 0.1;
  EXPECT_NE(Run("click cmdCascade\nexport /no/such/folder/x.csv\n").line, 0);
}

}  // namespace
}  // namespace kx
