// The command line of kestrix: the window (optionally opening a set-up file or picture), a
// script run without a window, or a one-shot render of a picture of any size.
#pragma once

#include <QStringList>
#include <optional>
#include <string>

namespace kx {

enum class RunMode { Window, Batch, Render, Help, Version, Error };

// `--vary LETTER:FROM:TO` moves one parameter over the frames; `--vary zoom:FACTOR` narrows
// the window about its centre by FACTOR from one frame to the next.
struct Vary {
  std::string letter;  // a parameter letter, or "zoom"
  double from = 0, to = 0, factor = 1;
};

struct RenderRequest {
  std::string setUp;          // a .asu/.sup file or a .png that carries one; "" for none
  std::string kind;           // a name of RenderKinds()
  int width = 0, height = 0;  // 0: the set-up's canvas
  std::string output;         // a .png name
  int frames = 1;             // frames > 1 number the outputs
  std::optional<Vary> vary;
};

struct CommandLine {
  RunMode mode = RunMode::Window;
  std::optional<int> threads;
  std::string batch;  // the script of --batch
  std::string file;   // the set-up file or picture to open
  RenderRequest render;
  std::string text;  // help, version or the error to print
};

// The arguments as the program gets them (the program's name first). Never exits: Help and
// Version carry their text for standard output, Error the message for standard error.
CommandLine ParseCommandLine(const QStringList& arguments);

// The usage line printed after an error.
extern const char kUsageLine[];

}  // namespace kx
