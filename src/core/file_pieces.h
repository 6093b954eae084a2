// Data files read piece by piece: memory stays bounded however long the file is, and a file
// that can't be read (a folder in its place, a device error) is a plain failure, never an
// exception.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kx {

inline constexpr std::size_t kFilePiece = 1 << 16;  // bytes handed over at a time, at most

// Hands the bytes of file to piece in order, kFilePiece at most each time; piece returns false
// to stop reading. False when the file can't be opened or a read fails; true when it was read to
// its end or piece stopped it.
bool ReadInPieces(const std::string& file, const std::function<bool(std::string_view)>& piece);

// Hands the items of a file of numbers to take in order, each with its line number: the text
// between commas, blanks, tabs and line breaks. An item longer than longest reaches take cut to
// longest + 1 characters, so take can refuse it. take returns false to stop reading; so does
// afterPiece, which runs after each piece with the bytes read so far. lines, when given, gets
// the line reached (1 + the line breaks read). False when the file can't be read.
bool ReadItems(const std::string& file, std::size_t longest,
               const std::function<bool(const std::string& item, int line)>& take,
               const std::function<bool(double bytes)>& afterPiece = {}, int* lines = nullptr);

}  // namespace kx
