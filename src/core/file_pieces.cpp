/*
 * Reads a file in fixed-size pieces and splits the bytes into items. ReadInPieces owns the stream
 * and buffer and reports any failure as false. ReadItems keeps the current item, the line count
 * and the byte total across pieces, so an item split between two pieces is joined.
 */
#include "core/file_pieces.h"

#include <fstream>
#include <vector>

namespace kx {

bool ReadInPieces(const std::string& file, const std::function<bool(std::string_view)>& piece) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<char> buffer(kFilePiece);
  // istream::read turns a failing read (EISDIR for a folder) into badbit instead of throwing.
  while (in) {
    in.read(buffer.data(), std::streamsize(buffer.size()));
    const std::size_t n = std::size_t(in.gcount());
    if (in.bad()) return false;
    // A zero-byte read at end of file is skipped, so piece never receives an empty view.
    if (n > 0 && !piece(std::string_view(buffer.data(), n))) return true;
  }
  return !in.bad();
}

bool ReadItems(const std::string& file, std::size_t longest,
               const std::function<bool(const std::string& item, int line)>& take,
               const std::function<bool(double bytes)>& afterPiece, int* lines) {
  std::string item;
  int line = 1;
  bool stopped = false;
  double done = 0;
  const bool read = ReadInPieces(file, [&](std::string_view piece) {
    for (const char ch : piece) {
      if (ch == ',' || ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
        if (!item.empty() && !take(item, line)) {
          stopped = true;
          return false;
        }
        item.clear();
        if (ch == '\n') ++line;
      } else if (item.size() <= longest) {
        item += ch;
      }
    }
    done += double(piece.size());
    stopped = afterPiece && !afterPiece(done);
    return !stopped;
  });
  if (!read) return false;
  // The last item has no separator after it, so it is handed over here unless reading was stopped.
  if (!stopped && !item.empty()) take(item, line);
  if (lines) *lines = line;
  return true;
}

}  // namespace kx
