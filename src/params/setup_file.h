// The set-up file: the settings behind a drawing as key and value lines among comment lines,
// written beside every saved picture (or kept inside a PNG) and read back by "Set Up".
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kx {

struct Model;
class Host;

// A set-up is about 1.5 KB; anything over this is refused unread.
inline constexpr std::size_t kSetUpMaxBytes = std::size_t(1) << 20;
// The first kSetUpMaxBytes + 1 bytes of a file, so that a file too big shows as such unread;
// nothing, with "? Can't read the file F" in error, when it cannot be read.
std::optional<std::string> ReadLimited(const std::string& file, std::string& error);
// Bad lines reported one message each; the rest are counted in one message at the end.
inline constexpr int kSetUpMessagesShown = 10;

// The set-up of the current state, every line ended by CR LF.
std::string SetUpText(const Model& m);
// Writes SetUpText(m) to name and makes its folder the data folder. A file of that name is
// replaced only once the new one is complete; false, leaving it untouched, when it cannot be.
bool WriteSetUpFile(Model& m, const std::string& name);
// The two halves of WriteSetUpFile, for a set-up that must replace its old file together with a
// picture: the text written beside name (the name of that file, nothing when it cannot be
// written), then put in place (false when it cannot be) or dropped.
std::optional<std::string> WriteSetUpAside(const Model& m, const std::string& name);
bool PutSetUpInPlace(Model& m, const std::string& aside, const std::string& name);
void DropSetUpAside(const std::string& aside);

// Any text file written the same way: complete beside file, then renamed over it; a file that
// is not a plain file (a device, a pipe) is written directly. False, with file untouched, when
// it cannot be written.
bool WriteFileReplacing(const std::string& file, const std::string& text);

// Applies the lines of a set-up text in order. A refused line is reported with its number and
// skipped; a window left without a finite, positive width goes back to what it was.
void ApplySetUpLines(Model& m, Host& host, const std::string& text);
// ApplySetUpLines, then the canvas sized from W, the ticks checked, a new zoom history started
// with the window read, and the labels refreshed.
void ReadSetUp(Model& m, Host& host, const std::string& text);
// The set-up text of a .sup or .asu file, or the one inside a .png picture; nothing, with the
// message to show in error, when there is none or it is too big.
std::optional<std::string> LoadSetUp(Host& host, const std::string& file, std::string& error);
// "Set Up": asks for a .sup, .asu or .png file and reads its set-up.
void cmdReadFile_Click(Model& m, Host& host);
// "Set Up" with the file already chosen (the command line, a recent file): reads its set-up;
// false, with the message shown, when it has none.
bool OpenSetUp(Model& m, Host& host, const std::string& name);

// The line-number ending of a message about a data file: a line break, "File Line n".
std::string AtFileLine(int n);
// A piece of a data file as a message shows it: 40 characters at most, then "...".
std::string Shortened(const std::string& text);

// A name ending in .png, in any case: a picture that carries its set-up inside.
bool IsPngName(const std::string& file);
// The folder of file becomes the data folder (where the zPlotr files are looked for); file is
// the set-up file read or written last.
void RememberDataFolder(Model& m, const std::string& file);

}  // namespace kx
