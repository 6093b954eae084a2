// A data file written row by row: the set-up as "#" lines, the header, then the rows, numbers
// at full precision (%.17g). Memory stays one buffer whatever the number of rows; the file is
// written beside its name and put in place only when complete.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/data_rows.h"

namespace kx {

class RowFile : public DataRows {
 public:
  // separator ',' for CSV, '\t' for TSV. Nothing is written until Open.
  RowFile(std::string file, char separator) : file_(std::move(file)), sep_(separator) {}
  ~RowFile() override;
  RowFile(const RowFile&) = delete;
  RowFile& operator=(const RowFile&) = delete;

  // Starts the file with every line of setUp after "# ". False when it can't be created.
  bool Open(const std::string& setUp);
  void Columns(const char* header) override;  // "C,x": the commas become the separator
  void Row(std::initializer_list<double> cells) override;
  // A row of cells already written as text (the analysis tables).
  void TextRow(const std::vector<std::string>& cells);
  bool HasColumns() const { return columns_; }
  // Puts the complete file in place of any earlier one; false, and that one untouched, when
  // a write failed or it can't be put there.
  bool Commit();
  // Throws the unfinished file away; an earlier file stays as it was.
  void Drop();

 private:
  void Put(const char* s, std::size_t n);
  std::string file_, temp_;
  char sep_;
  std::FILE* out_ = nullptr;
  bool direct_ = false;  // a device or pipe: written in place
  bool columns_ = false, failed_ = false;
};

// A number as a data file writes it: %.17g, so that it reads back as the same double.
std::string CellText(double v);

}  // namespace kx
