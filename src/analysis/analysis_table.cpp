/*
 * Turns doubles into text that reads back as the same double, and collects analysis rows straight
 * into an in-memory table instead of a file.
 */
#include "analysis/analysis_table.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace kx {

std::string FullPrecision(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

void TableRows::Row(std::initializer_list<double> cells) {
  std::vector<std::string> row;
  // A NaN cell becomes an empty string, so the exported table leaves that cell blank instead of
  // writing "nan".
  for (double v : cells) row.push_back(std::isnan(v) ? std::string() : FullPrecision(v));
  table_.rows.push_back(std::move(row));
}

}  // namespace kx
