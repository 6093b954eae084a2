// Numbers of the analysis tables as their export writes them.
#pragma once

#include <string>

#include "analysis/analysis_state.h"
#include "core/data_rows.h"

namespace kx {

// %.17g: every double read back as the same double. NaN as "nan", infinities as "-inf"/"inf".
std::string FullPrecision(double v);

// Rows kept in a table instead of a file: the few results of a search, which can't be run again
// for its export (it may ask questions and zoom on the way). Starts the table afresh; a kNoCell
// cell is kept empty.
class TableRows : public DataRows {
 public:
  explicit TableRows(AnalysisTable& table) : table_(table) { table_ = AnalysisTable{}; }
  void Columns(const char* header) override { table_.header = header; }
  void Row(std::initializer_list<double> cells) override;

 private:
  AnalysisTable& table_;
};

}  // namespace kx
