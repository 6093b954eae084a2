// All state the program keeps, owned by one Model. Each part is a plain struct of the subsystem
// that defines it.
#pragma once

#include "complex/complex_state.h"
#include "core/clock.h"
#include "core/controls.h"
#include "core/map_family.h"
#include "core/page.h"
#include "core/params.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "core/user_fn.h"
#include "diagrams/diagram_state.h"
#include "lorenz/lorenz_state.h"
#include "orbits/orbit_state.h"
#include "window/window_state.h"

namespace kx {

// The working values. Each part is defined beside the subsystem that keeps it; code reaches a
// field as m.w.Field, and a function that needs one part only may take that part.
struct Work : MapChoice,
              PlotRun,
              PlotTiming,
              Dialogs,
              MainPicture,
              PeriodLabelStyle,
              PageState,
              Session {};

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

  Control& lblArray(Lbl n) { return ctl(Ctl::lblArray, int(n)); }
};

}  // namespace kx
