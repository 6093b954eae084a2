/*
 * Maps each command-line picture name to the button and array index that draws it, and sorts
 * dispatched command strings into plot, analysis, label and orbit commands. RenderKinds holds the
 * table, and every lookup compares the command against the string CommandOf builds from a button's
 * text and index. IsDataCommand is the union of the four sorting tests.
 */
#include "params/render_kinds.h"

#include <algorithm>

#include "core/controls.h"

namespace kx {

const std::vector<RenderKind>& RenderKinds() {
  // A function-local static is built once, on first use, so the returned reference and the
  // pointers FindRenderKind hands out stay valid. "mandelbrot" and "julia" share one button with
  // index -1, so CommandOf gives both the same command; only whichSet tells them apart.
  static const std::vector<RenderKind> kinds = {
      {"orbit-diagram", Ctl::cmdPlotODFull, -1, -1},
      {"bifurcation", Ctl::cmdPlotBDFull, -1, -1},
      {"graph", Ctl::cmdPlotFnCFull, -1, -1},
      {"critical-function", Ctl::cmdPlotCritFn, -1, -1},
      {"period-map", Ctl::cmdPlotPeriodMap, -1, -1},
      {"lyapunov-map", Ctl::cmdPlotLyapunovMap, -1, -1},
      {"mandelbrot", Ctl::cmdPlotMSetFull, -1, 0},
      {"julia", Ctl::cmdPlotMSetFull, -1, 1},
      {"julia-distance", Ctl::cmdPlotMSet2Full, -1, 1},
      {"lorenz", Ctl::cmdLORplot, 0, -1},
      {"lorenz-2d", Ctl::cmdLORplot, 1, -1},
  };
  return kinds;
}

const RenderKind* FindRenderKind(const std::string& name) {
  // A linear, case-sensitive scan. The first exact match wins, and the result points into the
  // static table.
  for (const RenderKind& k : RenderKinds())
    if (name == k.name) return &k;
  return nullptr;
}

std::string RenderKindNames() {
  std::string names;
  for (const RenderKind& k : RenderKinds())
    names += (names.empty() ? "" : ", ") + std::string(k.name);
  return names;
}

std::string CommandOf(const RenderKind& k) {
  // With index -1 the command is the bare button text. "lorenz" gives ControlKey(cmdLORplot, 0)
  // and "lorenz-2d" gives ControlKey(cmdLORplot, 1).
  return k.index < 0 ? std::string(k.button.text) : ControlKey(k.button.text, k.index);
}

bool DrawsWholeWindow(const std::string& command) {
  // Only table kinds match, so the cursor-box buttons of IsPlotCommand return false here.
  return std::any_of(RenderKinds().begin(), RenderKinds().end(),
                     [&](const RenderKind& k) { return command == CommandOf(k); });
}

bool IsPlotCommand(const std::string& command) {
  // Cursor-box buttons that are in no RenderKind. They count as plots but not as whole-window
  // draws.
  static const CtlName kBoxOnly[] = {Ctl::cmdPlotODBox, Ctl::cmdPlotBDBox, Ctl::cmdPlotFnCbox,
                                     Ctl::cmdPlotMSetBox};
  for (const RenderKind& k : RenderKinds())
    if (command == CommandOf(k)) return true;
  return std::any_of(std::begin(kBoxOnly), std::end(kBoxOnly),
                     [&](CtlName b) { return command == b.text; });
}

bool IsAnalysisCommand(const std::string& command) {
  struct Table {
    CtlName button;
    int index;  // -1: a button of no array
  };
  // The analyses, and the searches of the Find page (bifurcation value, P-curve slope,
  // periodic point): their few results are kept, as a search can't be run again unasked.
  static const Table kTables[] = {{Ctl::cmdLyapunov, -1},
                                  {Ctl::cmdCascade, -1},
                                  {Ctl::cmdFollowCycle, -1},
                                  {Ctl::cmdPlotPeriodMap, -1},
                                  {Ctl::cmdPlotLyapunovMap, -1},
                                  {Ctl::cmdFind, 0},
                                  {Ctl::cmdFind, 1},
                                  {Ctl::cmdFind, 4}};
  // Uses the same -1 rule as CommandOf. Of the Find array only indices 0, 1 and 4 count.
  return std::any_of(std::begin(kTables), std::end(kTables), [&](const Table& t) {
    return command ==
           (t.index < 0 ? std::string(t.button.text) : ControlKey(t.button.text, t.index));
  });
}

// The period labels of the bifurcation and orbit-diagram pages: "#'s", "Plot" and "Dots".
bool IsLabelCommand(const std::string& command) {
  // Indices 0, 1 and 2 inclusive.
  for (int i = 0; i <= 2; ++i)
    if (command == ControlKey(Ctl::cmdLabelPeriods.text, i)) return true;
  return false;
}

bool IsOrbitCommand(const std::string& command) {
  // Only indices 0 and 2 of the array count; index 1 is not an orbit command.
  return command == ControlKey(Ctl::cmdStartOrbit.text, 0) ||
         command == ControlKey(Ctl::cmdStartOrbit.text, 2);
}

bool IsDataCommand(const std::string& command) {
  // The period and Lyapunov maps are in both the plot table and the analysis table; either test
  // alone returns true.
  return IsPlotCommand(command) || IsAnalysisCommand(command) || IsOrbitCommand(command) ||
         IsLabelCommand(command);
}

}  // namespace kx
