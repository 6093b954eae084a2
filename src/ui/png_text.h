// The text chunks of a PNG file read straight from its chunks, without decoding the image: a
// picture cut short inside its image data still gives the text written before it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kx {

// The text kept under key (tEXt, zTXt or uncompressed-or-deflated iTXt), at most most + 1
// bytes of it: a longer text is cut there, so that the caller can tell it is too long without
// holding it. Nothing when the file can't be read, is not a PNG or has no such text.
std::optional<std::string> PngText(const std::string& file, const std::string& key,
                                   std::size_t most);

}  // namespace kx
