#include "ui/png_text.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace kx {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t BigEndian(const unsigned char* b) {
  return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

// The zlib stream inflated, at most most + 1 bytes of it; nothing when it is damaged.
std::optional<std::string> Inflate(const char* data, std::size_t size, std::size_t most) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  std::string out(most + 1, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  z.avail_in = uInt(size);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int r = inflate(&z, Z_FINISH);
  const std::size_t got = out.size() - z.avail_out;
  inflateEnd(&z);
  // Z_BUF_ERROR with the output full: longer than allowed, which the length shows.
  if (r != Z_STREAM_END && !(r == Z_BUF_ERROR && z.avail_out == 0)) return std::nullopt;
  out.resize(got);
  return out;
}

// The text of one text chunk (type, data) when its keyword is key.
std::optional<std::string> ChunkText(const std::string& type, const std::string& data,
                                     const std::string& key, std::size_t most) {
  const std::size_t keyEnd = data.find('\0');
  if (keyEnd == std::string::npos || data.compare(0, keyEnd, key) != 0 || keyEnd != key.size())
    return std::nullopt;
  std::size_t at = keyEnd + 1;
  bool deflated = false;
  if (type == "zTXt") {
    deflated = true;
    at += 1;  // the compression method
  } else if (type == "iTXt") {
    if (at + 2 > data.size()) return std::nullopt;
    deflated = data[at] != 0;
    at += 2;
    for (int skip = 0; skip < 2; ++skip) {  // language tag and translated keyword
      at = data.find('\0', at);
      if (at == std::string::npos) return std::nullopt;
      ++at;
    }
  }
  if (at > data.size()) return std::nullopt;
  if (deflated) return Inflate(data.data() + at, data.size() - at, most);
  return data.substr(at, most + 1);
}

}  // namespace

std::optional<std::string> PngText(const std::string& file, const std::string& key,
                                   std::size_t most) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[8];
  if (!in.read(reinterpret_cast<char*>(head), 8) || std::memcmp(head, kSignature, 8) != 0)
    return std::nullopt;
  // A compressed text never needs more room than its text (plus zlib's few bytes) would; a
  // larger chunk is read only as far as that.
  const std::size_t longestChunk = most + most / 8 + 1024;
  for (;;) {
    if (!in.read(reinterpret_cast<char*>(head), 8)) return std::nullopt;  // the end, or cut
    const std::uint32_t length = BigEndian(head);
    const std::string type(reinterpret_cast<const char*>(head) + 4, 4);
    if (type == "IEND") return std::nullopt;
    if (type != "tEXt" && type != "zTXt" && type != "iTXt") {
      if (!in.seekg(std::streamoff(length) + 4, std::ios::cur)) return std::nullopt;
      continue;
    }
    std::string data(std::min<std::size_t>(length, longestChunk), '\0');
    if (!in.read(data.data(), std::streamsize(data.size()))) return std::nullopt;
    if (auto text = ChunkText(type, data, key, most)) return text;
    if (!in.seekg(std::streamoff(length - data.size()) + 4, std::ios::cur)) return std::nullopt;
  }
}

}  // namespace kx
