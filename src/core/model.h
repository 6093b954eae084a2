// All state the program keeps, owned by one Model. Each part is a plain struct of the subsystem
// that defines it.
#pragma once

#include "analysis/analysis_state.h"
#include "complex/complex_state.h"
#include "core/controls.h"
#include "core/params.h"
#include "core/user_fn.h"
#include "diagrams/diagram_state.h"
#include "lorenz/lorenz_state.h"
#include "orbits/orbit_state.h"
#include "window/window_state.h"

namespace kx {

struct Model {
  Params p;
  Work w;
  UserFns fn;
  Controls ctl;
  WindowState win;
  PlaneState plane;
  DiagramColors colors;
  OrbitState orbit;
  GraphSettings graph;
  LorenzState lorenz;
  AnalysisState analysis;

  Control& lblArray(Lbl n) { return ctl(Ctl::lblArray, int(n)); }
};

}  // namespace kx
