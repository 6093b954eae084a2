/*
 * Writes a delimited data file in one pass: Open, then Columns, then Row or TextRow lines, then
 * Commit or Drop. Every byte goes through Put, which latches failed_ so that Commit refuses a
 * partly written file. Unless the target is a device or pipe, the text goes to a ".kestrix-tmp"
 * file beside it. Commit renames that file over the target and Drop removes it.
 */
#include "params/row_file.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace kx {

namespace {

// A 1 MiB stdio buffer, so that many short rows reach the file in large writes.
constexpr std::size_t kBuffer = std::size_t(1) << 20;

// %.17g into buf (at least 32 bytes); the number of characters. NaN gives none.
std::size_t FormatCell(double v, char* buf) {
  // A NaN writes nothing, which leaves an empty cell between two separators.
  if (std::isnan(v)) return 0;
  // General format with 17 significant digits matches %.17g, so 0.1 is written as
  // 0.10000000000000001.
  const auto r = std::to_chars(buf, buf + 32, v, std::chars_format::general, 17);
  return std::size_t(r.ptr - buf);
}

}  // namespace

std::string CellText(double v) {
  char buf[32];
  return std::string(buf, FormatCell(v, buf));
}

RowFile::~RowFile() {
  // An uncommitted file is thrown away and never replaces the target.
  Drop();
}

bool RowFile::Open(const std::string& setUp) {
  std::error_code error;
  const auto status = std::filesystem::status(file_, error);
  if (std::filesystem::is_directory(status)) return false;
  // An existing non-regular file such as a device or pipe can't be replaced by a rename, so it is
  // written directly.
  direct_ = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
  temp_ = direct_ ? file_ : file_ + ".kestrix-tmp";
  out_ = std::fopen(temp_.c_str(), "wb");
  if (!out_) return false;
  // setvbuf must come before any write on the stream.
  std::setvbuf(out_, nullptr, _IOFBF, kBuffer);
  std::size_t from = 0;
  while (from < setUp.size()) {
    std::size_t to = setUp.find('\n', from);
    if (to == std::string::npos) to = setUp.size();
    std::size_t end = to;
    // Strips the CR of a CRLF. "a\r\nb" writes "# a\n# b\n", and an empty setUp writes no lines.
    if (end > from && setUp[end - 1] == '\r') --end;
    Put("# ", 2);
    Put(setUp.data() + from, end - from);
    Put("\n", 1);
    from = to + 1;
  }
  return !failed_;
}

void RowFile::Put(const char* s, std::size_t n) {
  // Once set, failed_ stays set. Later Puts still write, but Commit refuses the file.
  if (out_ && std::fwrite(s, 1, n, out_) != n) failed_ = true;
}

void RowFile::Columns(const char* header) {
  std::string line(header);
  for (char& c : line)
    if (c == ',') c = sep_;
  line += '\n';
  Put(line.data(), line.size());
  columns_ = true;
}

void RowFile::Row(std::initializer_list<double> cells) {
  char line[40 * 8];
  std::size_t n = 0;
  for (double v : cells) {
    // Stops before a cell could run past the buffer, keeping room for the newline.
    if (n + 40 > sizeof line) break;  // rows are a few cells wide
    if (n > 0) line[n++] = sep_;
    n += FormatCell(v, line + n);
  }
  line[n++] = '\n';
  Put(line, n);
}

void RowFile::TextRow(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i)
    (line += i ? std::string(1, sep_) : "") += cells[i];
  line += '\n';
  Put(line.data(), line.size());
}

bool RowFile::Commit() {
  if (!out_) return false;
  // Both the flush result and the stream's error flag count as failure.
  failed_ |= std::fflush(out_) != 0 || std::ferror(out_) != 0;
  failed_ |= std::fclose(out_) != 0;
  out_ = nullptr;
  if (failed_) {
    Drop();
    return false;
  }
  if (direct_) return true;
  std::error_code error;
  std::filesystem::rename(temp_, file_, error);
  // A failed rename removes the temporary file and leaves the target as it was.
  if (error) Drop();
  temp_.clear();
  return !error;
}

void RowFile::Drop() {
  if (out_) std::fclose(out_), out_ = nullptr;
  // Only the temporary file is removed. In direct mode the target itself is never deleted.
  if (!direct_ && !temp_.empty()) {
    std::error_code error;
    std::filesystem::remove(temp_, error);
  }
  temp_.clear();
}

}  // namespace kx
