#include "params/render_kinds.h"

#include <algorithm>

namespace kx {

const std::vector<RenderKind>& RenderKinds() {
  static const std::vector<RenderKind> kinds = {
      {"orbit-diagram", "cmdPlotODFull", -1},    {"bifurcation", "cmdPlotBDFull", -1},
      {"graph", "cmdPlotFnCFull", -1},           {"critical-function", "cmdPlotCritFn", -1},
      {"mandelbrot", "cmdPlotMSetFull", 0},      {"julia", "cmdPlotMSetFull", 1},
      {"julia-distance", "cmdPlotMSet2Full", 1}, {"lorenz", "cmdLORplot(0)", -1},
      {"lorenz-2d", "cmdLORplot(1)", -1},
  };
  return kinds;
}

const RenderKind* FindRenderKind(const std::string& name) {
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

bool IsPlotCommand(const std::string& command) {
  static const char* const kBoxOnly[] = {"cmdPlotODBox", "cmdPlotBDBox", "cmdPlotFnCbox",
                                         "cmdPlotMSetBox"};
  for (const RenderKind& k : RenderKinds())
    if (command == k.command) return true;
  return std::find(std::begin(kBoxOnly), std::end(kBoxOnly), command) != std::end(kBoxOnly);
}

}  // namespace kx
