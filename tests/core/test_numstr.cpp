#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "core/text_output.h"

namespace kx {
namespace {

struct NumStrCase {
  double value;
  int width, places;
  const char* text;
};

TEST(NumStr, FormatsEveryPattern) {
  const NumStrCase cases[] = {
      {0.5, 10, 5, "   0.50000"},
      {-0.5, 0, 2, "-0.50"},
      {12345.678, 0, 3, "1.234568E+04"},
      {2.5E-7, 0, 3, "2.500000E-07"},
      {1E-6, 0, 3, "1.000000E-06"},
      {1.1E-6, 0, 3, "0.000"},
      {0, 0, 5, "0.00000"},
      {-0.0, 0, 2, "0.00"},
      {3.7, 4, 0, "   4"},
      {-3.7, 0, 0, "-4"},
      {10000, 0, 2, "1.000000E+04"},
      {9999.5, 0, 1, "9999.5"},
      {-12345.678, 14, 3, " -1.234568E+04"},
      {1E-20, 0, 4, "1.000000E-20"},
      {9E-21, 0, 4, "0.0000"},  // below 1e-20: fixed point
      {1.5E-300, 0, 4, "0.0000"},
      {2.5E+300, 0, 1, "2.500000E+300"},  // three exponent digits when needed
      {123456789, 0, 0, "123456789"},     // places 0 never uses the exponent
      {1.23456, 3, 4, "1.2346"},          // a longer text is not cut
      {0.001234, 0, 12, "0.001234000000"},
      {1234.5678, 22, 15, "  1234.567800000000034"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumStr(c.value, c.width, c.places), c.text)
        << c.value << " width " << c.width << " places " << c.places;
  }
}

// The texts are printf's to the last character, whatever the magnitude and the places.
TEST(NumStr, TextsArePrintfs) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-30, 30), places(0, 20);
  char want[600];
  for (int i = 0; i < 20000; ++i) {
    const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
    const int p = places(rng);
    const double a = std::fabs(v);
    if (p == 0)
      std::snprintf(want, sizeof want, "%.*f", 0, v);
    else if ((a >= 1e-20 && a <= 1e-6) || a >= 10000)
      std::snprintf(want, sizeof want, "%.*E", 6, v);
    else
      std::snprintf(want, sizeof want, "%.*f", p, v);
    ASSERT_EQ(NumStr(v, 0, std::uint8_t(p)), want) << v << " places " << p;
    std::snprintf(want, sizeof want, "%.*g", 15, v);
    ASSERT_EQ(ShortNum(v), want) << v;
  }
  EXPECT_EQ(NumStr(0.125, 0, 255), "0.125" + std::string(252, '0'));  // the most places
  EXPECT_EQ(NumStr(-1.5e308, 0, 0).size(), 310u);                     // the longest whole
}

TEST(NumStr, NonFiniteValuesGiveAWordNotACrash) {
  EXPECT_EQ(NumStr(std::numeric_limits<double>::quiet_NaN(), 5, 2), "  NaN");
  EXPECT_EQ(NumStr(-std::numeric_limits<double>::infinity(), 0, 2), "-Inf");
}

// Prompts and read-outs: at most 15 significant digits, so a double's binary noise is not shown.
TEST(NumStr, PromptsAndReadOutsShowFifteenDigits) {
  const double noisy = std::nextafter(66.6, 100.0);  // 66.60000000000001 at 16 digits
  ASSERT_EQ(NumStr(noisy, 16, 14), "66.60000000000001");
  const struct {
    double value;
    const char* shortText;
    const char* readout;  // width 16, 14 places asked
  } cases[] = {
      {noisy, "66.6", "66.6000000000000"},
      {-2.2000000000000002, "-2.2", "-2.20000000000000"},
      {0.1 + 0.2, "0.3", "0.30000000000000"},
      {-1.417, "-1.417", "-1.41700000000000"},
      {123456.5, "123456.5", "    1.234565E+05"},
      {1e-7, "1e-07", "    1.000000E-07"},
      {-0.0, "0", "0.00000000000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortNum(c.value), c.shortText) << c.value;
    EXPECT_EQ(ReadoutNum(c.value, 16, 14), c.readout) << c.value;
  }
  EXPECT_EQ(ReadoutNum(12.5, 3, 0), " 12");  // whole numbers stay whole
}

}  // namespace
}  // namespace kx
