// What the last analysis (lambda(C), the cascade, a followed cycle) found, as the table its
// export writes: a header and rows of cells, numbers already at full precision.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kx {

// The values of a picture, one a pixel: a line each, "C,A,value", a column after another from
// the left, each from the top.
struct PixelValues {
  std::vector<double> across, up;  // C of the columns, A of the rows
  std::vector<double> values;      // across.size() columns of up.size(), as drawn
  bool whole = false;              // whole numbers (periods), written without a fraction
};

struct AnalysisTable {
  std::string header;                          // "C,lambda", ... ; empty: nothing run yet
  std::vector<std::vector<std::string>> rows;  // one per line, cells without commas
  std::shared_ptr<const PixelValues> pixels = nullptr;  // lines after the rows, a pixel each
};

struct AnalysisState {
  AnalysisTable last;
};

}  // namespace kx
