#include "analysis/analysis_table.h"

#include <cmath>
#include <cstdio>

namespace kx {

std::string FullPrecision(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

}  // namespace kx
