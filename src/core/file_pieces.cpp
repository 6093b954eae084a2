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
    if (n > 0 && !piece(std::string_view(buffer.data(), n))) return true;
  }
  return !in.bad();
}

}  // namespace kx
