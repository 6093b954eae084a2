#include <gtest/gtest.h>

#include <limits>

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

TEST(NumStr, NonFiniteValuesGiveAWordNotACrash) {
  EXPECT_EQ(NumStr(std::numeric_limits<double>::quiet_NaN(), 5, 2), "  NaN");
  EXPECT_EQ(NumStr(-std::numeric_limits<double>::infinity(), 0, 2), "-Inf");
}

}  // namespace
}  // namespace kx
