// The pictures the command line renders, by name, and the command that draws each.
#pragma once

#include <string>
#include <vector>

#include "core/control_names.h"

namespace kx {

struct RenderKind {
  const char* name;  // the name on the command line: "orbit-diagram", "mandelbrot", ...
  CtlName button;    // the button that draws it
  int index;         // its index in its array, -1 for none
  int whichSet;      // the optMvsJ choice it needs first (0 M-Set, 1 J-Set), -1 for none
};

// The command that draws a kind, as Dispatch records it: "name", or "name(index)".
std::string CommandOf(const RenderKind& k);

const std::vector<RenderKind>& RenderKinds();
// The kind of that name; nullptr for none.
const RenderKind* FindRenderKind(const std::string& name);
// The names joined by ", ", for messages and the help text.
std::string RenderKindNames();
// A button that draws a whole picture (full window or cursor box), which a script's render
// line draws again at any size.
bool IsPlotCommand(const std::string& command);
// A button whose analysis keeps its table of numbers (lambda(C), the cascade, a followed cycle,
// the searches of the Find page).
bool IsAnalysisCommand(const std::string& command);
// cmdLabelPeriods(0..2): period labels, drawn again for their numbers like a picture.
bool IsLabelCommand(const std::string& command);
// "Start"/"Next" or "Auto" of the orbit page: an orbit followed step by step.
bool IsOrbitCommand(const std::string& command);
// A command whose picture or table an export writes: one of the four kinds above.
bool IsDataCommand(const std::string& command);
// A button that draws the whole window (no cursor-box plots): what "Redraw After Zoom" redraws.
bool DrawsWholeWindow(const std::string& command);

}  // namespace kx
