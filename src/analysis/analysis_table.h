// The table of the last analysis as a CSV file: "#" lines with the set-up text, the header,
// then the rows.
#pragma once

#include <string>

namespace kx {

struct Model;
struct AnalysisTable;

// %.17g: every double read back as the same double. NaN as "nan", infinities as "-inf"/"inf".
std::string FullPrecision(double v);

// Writes t to path, every line of setupText first as a comment ("# " and the line). False, with
// a message in error, when there is no table yet or the file cannot be written.
bool WriteAnalysisCsv(const AnalysisTable& t, const std::string& setupText, const std::string& path,
                      std::string& error);

}  // namespace kx
