#include "analysis/analysis_table.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "analysis/analysis_state.h"

namespace kx {

std::string FullPrecision(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

namespace {

void WritePixelLines(const PixelValues& p, std::ostream& out) {
  const std::size_t height = p.up.size();
  for (std::size_t c = 0; c < p.across.size(); ++c) {
    std::string C = FullPrecision(p.across[c]);
    C += ',';
    for (std::size_t r = 0; r < height; ++r) {
      const double v = p.values[c * height + r];
      out << C << FullPrecision(p.up[r]) << ','
          << (p.whole ? std::to_string(std::int64_t(v)) : FullPrecision(v)) << '\n';
    }
  }
}

}  // namespace

bool WriteAnalysisCsv(const AnalysisTable& t, const std::string& setupText, const std::string& path,
                      std::string& error) {
  if (t.header.empty()) {
    error = "Nothing to export: run an analysis first";
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "Cannot write " + path;
    return false;
  }
  std::size_t from = 0;
  while (from < setupText.size()) {
    std::size_t to = setupText.find('\n', from);
    if (to == std::string::npos) to = setupText.size();
    std::string line = setupText.substr(from, to - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out << "# " << line << '\n';
    from = to + 1;
  }
  out << t.header << '\n';
  for (const auto& row : t.rows) {
    for (std::size_t i = 0; i < row.size(); ++i) out << (i ? "," : "") << row[i];
    out << '\n';
  }
  if (t.pixels) WritePixelLines(*t.pixels, out);
  out.flush();
  if (!out) {
    error = "Cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace kx
