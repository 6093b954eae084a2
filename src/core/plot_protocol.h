// The protocol every long drawing follows: stop window, polling, STOP.
#pragma once

#include "core/params.h"

namespace kx {

// The running plot: STOP, progress, and the dot size each kind of drawing used last.
struct PlotRun {
  bool gStopPlot = false;
  double PlotDone = -1;  // fraction of the running plot done, 0..1; below 0 not known
  std::uint8_t LastDotSizeClear = 0, LastDotSizeBifurDgm = 0, LastDotSizeOrbitDgm = 0,
               LastDotSizeFunction = 0;
};

struct Model;
class Host;

// frmStop up and the main window disabled; gStopPlot and FnError cleared; StartTimer.
void BeginPlot(Model& m, Host& host);
// Called after each unit of work: lets the host service the interface (where STOP may be
// pressed) and reports whether the one-second tick came, for the elapsed time and thumbnail.
bool PlotPoll(Model& m, Host& host);
// Main window enabled, frmStop gone, DS recorded as the last dot size of this kind of drawing.
void EndPlot(Model& m, Host& host, PlotKind kind);
// How far the plot has come, for the stop window: `at` on the way from `from` to `to`.
void PlotProgress(Model& m, double at, double from, double to);
// A pause of seconds inside a plot, cut short by STOP: the host is polled every kPauseSlice
// seconds at least, so STOP answers at once however long the pause.
inline constexpr double kPauseSlice = 0.05;
void PlotPause(Model& m, Host& host, double seconds);
// STOP: the running drawing ends after its current unit of work.
void cmdStopPlot_Click(Model& m);

}  // namespace kx
