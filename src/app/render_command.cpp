/*
 * Draws a picture, or several numbered frames, without a window. It builds a Model and a window in
 * script mode only to get a Host, loads the start-up state, applies any set-up file and picks the
 * Mandelbrot or Julia set when the kind needs one. Each frame then renders from its own copy of
 * that base model. Exit status is 2 when the set-up cannot be read and 1 for any other failure.
 */
#include "app/render_command.h"

#include <cstdio>
#include <iostream>
#include <memory>

#include "core/model.h"
#include "params/commands.h"
#include "params/render.h"
#include "params/render_kinds.h"
#include "params/setup_file.h"
#include "params/startup.h"
#include "ui/main_window.h"
#include "ui/png_bands.h"

namespace kx {

namespace {

// Prefixes the message with the program's name and hands back the exit status.
int Failed(const std::string& what, int status) {
  std::fprintf(stderr, "kestrix: %s\n", what.c_str());
  return status;
}

}  // namespace

int RunRender(const RenderRequest& r) {
  auto model = std::make_unique<Model>();
  Model& m = *model;
  MainWindow window(m);
  // Script output goes to standard error, keeping standard output free.
  window.UseScript([](const std::string& line) { std::cerr << line << std::endl; });
  Host& host = window.host();
  Form_Load(m, host);
  if (!r.setUp.empty()) {
    std::string error;
    const std::optional<std::string> text = LoadSetUp(host, r.setUp, error);
    // A set-up that cannot be read ends the run with status 2, before anything is drawn.
    if (!text) return Failed(error, 2);
    RememberDataFolder(m, r.setUp);
    ApplySetUpForRender(m, host, *text);
  }
  // The command-line parser has already refused unknown kinds, so the lookup is taken as found.
  const RenderKind& kind = *FindRenderKind(r.kind);
  // A negative whichSet means the kind draws no complex-plane set, so no choice is clicked.
  if (kind.whichSet >= 0 && Click(m, host, Ctl::optMvsJ.text, kind.whichSet) != CommandResult::Done)
    return Failed("render: cannot choose the set to draw", 1);
  // A size of 0, meaning --size was not given, falls back to the set-up's canvas.
  const int width = r.width > 0 ? r.width : m.pic.PicWidthPx;
  const int height = r.height > 0 ? r.height : m.pic.PicHeightPx;
  const PictureBands open = [](const std::string& file, int w, int h, const std::string& setUp) {
    return std::unique_ptr<BandTarget>(PngBands::Open(file, w, h, setUp));
  };
  FrameChange change;
  if (r.vary) change = {r.vary->letter, r.vary->from, r.vary->to, r.vary->factor};
  for (int i = 0; i < r.frames; ++i) {
    // Each frame starts from a fresh copy of the base model, so frame i gets the change for its
    // own step rather than adding to the previous frame's.
    auto frame = std::make_unique<Model>(m);
    if (r.vary) ApplyFrame(*frame, change, i, r.frames);
    const std::string file = FrameName(r.output, i, r.frames);
    const std::string failed = RenderPicture(*frame, host, CommandOf(kind), width, height, file, open);
    // The first failed frame stops the run; frames already written stay on disk.
    if (!failed.empty()) return Failed("render " + file + ": " + failed, 1);
  }
  return 0;
}

}  // namespace kx
