// What the last analysis (lambda(C), the cascade, a followed cycle) found, as the table its
// export writes: a header and rows of cells, numbers already at full precision.
#pragma once

#include <string>
#include <vector>

namespace kx {

struct AnalysisTable {
  std::string header;                          // "C,lambda", ... ; empty: nothing run yet
  std::vector<std::vector<std::string>> rows;  // one per line, cells without commas
};

struct AnalysisState {
  AnalysisTable last;
};

}  // namespace kx
