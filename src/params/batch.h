// Batch scripts: the lines of a script run through the same command table and handlers as the
// window's controls.
#pragma once

#include <istream>
#include <memory>
#include <string>

#include "core/band_render.h"

namespace kx {

struct Model;
class ScriptHost;

// What only the program's window can do for a script.
class BatchWindow {
 public:
  virtual ~BatchWindow() = default;
  virtual bool SaveShot(const std::string& file) = 0;  // the whole main window as PNG
  virtual void Refresh() = 0;                          // the widgets re-read the model
  // A picture file written band by band (the render line); nothing when it cannot be opened.
  virtual std::unique_ptr<BandTarget> PictureBands(const std::string& file, int width,
                                                   int height, const std::string& setUp) {
    (void)file, (void)width, (void)height, (void)setUp;
    return nullptr;
  }
};

// The largest side of a rendered picture, in pixels.
inline constexpr int kMostRenderPixels = 100000;

struct BatchFailure {
  int line = 0;  // 0: every line ran
  std::string message;
};

// A script line longer than this is refused.
inline constexpr std::size_t kMaxScriptLine = std::size_t(1) << 20;

// Runs the script with host, which answers the dialogs from the "answer" lines; stops at the
// first line it cannot run, or after "click cmdExit". A UTF-8 byte-order mark before the first
// line is skipped; a line holding a NUL byte or longer than kMaxScriptLine is not run. Messages
// show bytes that can't be printed as \xNN.
BatchFailure RunBatch(Model& m, ScriptHost& host, BatchWindow& window, std::istream& script);

// The dumps: "NAME<TAB>text" for every control; "name<TAB>value" for every parameter and
// working value (reals with 17 significant digits).
std::string DumpLabels(const Model& m);
std::string DumpState(const Model& m);

}  // namespace kx
