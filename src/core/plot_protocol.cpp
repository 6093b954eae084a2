/*
 * Carries out the plot protocol: BeginPlot locks the main window, clears STOP and the error flag,
 * marks progress unknown and starts the timer; PlotPoll and PlotPause let the host run, which is
 * where STOP sets gStopPlot; EndPlot unlocks the window and records the dot size for the plot
 * kind.
 */
#include "core/plot_protocol.h"

#include <algorithm>

#include "core/clock.h"
#include "core/host.h"
#include "core/model.h"
#include "core/text_output.h"

namespace kx {

void BeginPlot(Model& m, Host& host) {
  m.ctl(Ctl::frmMainForm).enabled = false;  // only STOP reacts while the drawing runs
  host.BeginPlot();
  m.run.gStopPlot = false;
  m.fn.FnError = false;
  m.run.PlotDone = -1;
  StartTimer(m, host);
}

void PlotProgress(Model& m, double at, double from, double to) {
  // Example: at 5 between 0 and 10 gives 0.5; an empty or reversed range gives 0.
  m.run.PlotDone = to > from ? std::clamp((at - from) / (to - from), 0.0, 1.0) : 0.0;
}

bool PlotPoll(Model& m, Host& host) {
  host.Poll();
  return OneSecondPassed(m, host);
}

void EndPlot(Model& m, Host& host, PlotKind kind) {
  host.EndPlot();
  m.ctl(Ctl::frmMainForm).enabled = true;
  switch (kind) {
    case PlotKind::Function:
      m.run.LastDotSizeFunction = m.p.DS;
      break;
    case PlotKind::OrbitDgm:
      m.run.LastDotSizeOrbitDgm = m.p.DS;
      break;
    case PlotKind::BifurDgm:
      m.run.LastDotSizeBifurDgm = m.p.DS;
      break;
    case PlotKind::Other:
      break;
  }
}

void PlotPause(Model& m, Host& host, double seconds) {
  // A pause of 0.12 seconds runs as slices of 0.05, 0.05 and 0.02, each followed by a poll.
  for (double left = seconds; left > 0 && !m.run.gStopPlot; left -= kPauseSlice) {
    host.Pause(std::min(left, kPauseSlice));
    host.Poll();
  }
}

void cmdStopPlot_Click(Model& m) {
  m.run.gStopPlot = true;
  AppendDebug(m, "Stopping the PLOT!");
}

}  // namespace kx
