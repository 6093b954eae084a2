/*
 * Draws a button's picture into a file of any size by running the button band by band on a private
 * copy of the model, and works out the model of each frame of a picture sequence. RenderPicture
 * copies the model, sets its canvas size and scales, opens the target with the set-up text, then
 * has DrawInBands call DrawBand for each band. A failed click sets gStopPlot so drawing stops, and
 * its error is returned.
 */
#include "params/render.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/model.h"
#include "params/commands.h"
#include "params/parameters.h"
#include "params/setup_file.h"
#include "window/axes.h"
#include "window/cursor_box.h"
#include "window/scale.h"

namespace kx {

void ApplySetUpForRender(Model& m, Host& host, const std::string& text) {
  ApplySetUpLines(m, host, text);
  // The size goes only into the picture fields; the ticks are then checked against it.
  m.pic.PicWidthPx = m.p.W;
  m.pic.PicHeightPx = HeightForWidth(m, m.p.W);
  CheckTickSpacing(m, host);
}

namespace {

// Only Done gives ""; the other messages quote the command as given, index included.
std::string Explain(CommandResult r, const std::string& command) {
  switch (r) {
    case CommandResult::Done:
      return "";
    case CommandResult::NoSuchControl:
      return "no control " + command;
    case CommandResult::Disabled:
      return command + " is disabled";
    case CommandResult::NotBuiltYet:
      return command + " is not built yet";
  }
  return "";
}

// One band: cleared with its axes as a new canvas is, drawn by the button, overlays off.
std::string DrawBand(Model& m, Host& host, const std::string& command) {
  // Each band starts from a cleared canvas at the drawing font size, so no band keeps what an
  // earlier one drew.
  SetDrawFontSize(m, host);
  ClearItAll(m, host, 1);
  const std::size_t open = command.find('(');  // a button of an array: "name(index)"
  const int index = open == std::string::npos ? -1 : std::atoi(command.c_str() + open + 1);
  const CommandResult r = Click(m, host, command.substr(0, open), index);
  const std::string failed = Explain(r, command);
  DrawTheBox(m, host, 0);
  DrawPrecCursor(m, host, 0);
  return failed;
}

}  // namespace

std::string RenderPicture(const Model& start, Host& host, const std::string& command, int width,
                          int height, const std::string& file, const PictureBands& open,
                          int bandRows) {
  // The copy leaves the caller's model unchanged, whatever the button does.
  auto m = std::make_unique<Model>(start);  // a model is large: off the stack
  m->pic.PicWidthPx = width, m->pic.PicHeightPx = height;
  // Either side of at least 1001 pixels counts: 1000 by 1001 is big, 1000 by 1000 is not.
  m->win.scale.gBigPicture = width >= 1001 || height >= 1001;
  SetScales(*m, host);
  std::unique_ptr<BandTarget> target = open(file, width, height, SetUpText(*m));
  if (!target) return "cannot write " + file;
  std::string failed;
  const bool done =
      DrawInBands(*m, host, *target, bandRows > 0 ? bandRows : BandRows(width, height),
                  [&](Model& bm, Host& bh) {
                    failed = DrawBand(bm, bh, command);
                    if (!failed.empty()) bm.run.gStopPlot = true;  // no file
                  });
  // A click error takes precedence over a stop, and a stop over a failed write.
  if (!failed.empty()) return failed;
  if (m->run.gStopPlot) return "stopped";
  if (!done) return "cannot write " + file;
  return "";
}

// The zero-based i is written as i + 1, padded to four digits: i = 0 of 3 turns "dir/out.png" into
// "dir/out-0001.png".
std::string FrameName(const std::string& file, int i, int n) {
  if (n <= 1) return file;
  const std::filesystem::path p(file);
  char number[16];
  std::snprintf(number, sizeof number, "-%04d", i + 1);
  return (p.parent_path() / (p.stem().string() + number + p.extension().string())).string();
}

void ApplyFrame(Model& m, const FrameChange& change, int i, int n) {
  // t runs from 0 to 1: with n = 5, frame 2 gets t = 0.5; a single frame uses from.
  const double t = n > 1 ? double(i) / (n - 1) : 0;
  if (change.letter == "zoom") {
    // The shrink compounds from frame 0: factor 2 at i = 3 gives 8, a window an eighth as wide and
    // tall about the same centre, with the box matching it and the ticks scaled down alike.
    const double shrink = std::pow(change.factor, i);
    const double cx = m.p.x / 2 + m.p.X / 2, cy = m.p.y / 2 + m.p.Y / 2;
    const double hw = (m.p.X - m.p.x) / 2 / shrink, hh = (m.p.Y - m.p.y) / 2 / shrink;
    m.p.x = cx - hw, m.p.X = cx + hw, m.p.y = cy - hh, m.p.Y = cy + hh;
    m.win.box.BoxLeft = m.p.x, m.win.box.BoxRight = m.p.X;
    m.win.box.BoxBottom = m.p.y, m.win.box.BoxTop = m.p.Y;
    m.p.xTICK /= shrink, m.p.yTICK /= shrink;
    return;
  }
  // An unknown letter changes nothing; whole letters are rounded by SetNumber, and a value that
  // does not fit is dropped without notice.
  if (const Parameter* p = FindParameter(change.letter))
    SetNumber(*p, m.p, change.from + (change.to - change.from) * t);
}

}  // namespace kx
