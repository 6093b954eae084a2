// All state the program keeps, owned by one Model. Each part is a plain struct of the subsystem
// that defines it.
#pragma once

#include "analysis/analysis_state.h"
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

struct Model {
  Params p;
  MapChoice map;                // the current map, and C saved around a plot
  PlotRun run;                  // STOP, progress, the dot sizes of the last plots
  PlotTiming timing;            // start and tick of the running plot
  Dialogs dialogs;              // the message windows' text and answer
  MainPicture pic;              // the drawing window's size and background
  PeriodLabelStyle labelStyle;  // how period labels are drawn
  PageState page;               // the control page shown and what it implies
  Session session;              // the help file, the data folder, the last command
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
