// "Follow": the cycle of period N near S at the current C followed across the window, drawn as
// it goes (attracting solid, repelling dotted), its folds and doublings reported and kept.
#include <cmath>

#include "analysis/analysis_table.h"
#include "analysis/cycle_follow.h"
#include "core/canvas.h"
#include "core/host.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {

namespace {

// Attracting stretches of the branch are drawn as lines, repelling ones as dots, and fold and
// doubling points as filled squares.
constexpr Rgb kAttractingColor = RGB(0, 128, 0);
constexpr Rgb kRepellingColor = RGB(160, 0, 160);
constexpr Rgb kEventColor = RGB(255, 0, 0);

// When no cycle point was found, only that fact is reported. Otherwise there is one line per
// event, in the order the events were found.
std::string FollowReport(const FollowResult& r, long N, double S, double C) {
  if (!r.found) {
    return "Follow: no point of period" + WholeStr(N) + " found near S =" + ReportNum(S) +
           " at C =" + ReportNum(C);
  }
  std::string text = "Follow: the cycle of period" + WholeStr(N) + " from C =" + ReportNum(C);
  for (const CycleEvent& e : r.events) {
    text += kCrLf + e.kind + " period" + NumStr(double(e.period), 4, 0) + "  C =" + ReportNum(e.C) +
            "  x =" + ReportNum(e.x) + "  multiplier =" + ReportNum(e.multiplier);
  }
  if (r.events.empty()) text += kCrLf + std::string("no fold or period doubling in the window");
  // stopped covers both STOP and the step budget, so the message names both causes.
  if (r.stopped)
    text += kCrLf + std::string("ended before the window's edge (STOP or 100000 steps)");
  return text;
}

AnalysisTable FollowTable(const FollowResult& r) {
  AnalysisTable t{"kind,period,C,x,multiplier", {}};
  for (const CycleEvent& e : r.events) {
    t.rows.push_back({e.kind, std::to_string(e.period), FullPrecision(e.C), FullPrecision(e.x),
                      FullPrecision(e.multiplier)});
  }
  return t;
}

}  // namespace

void cmdFollowCycle_Click(Model& m, Host& host) {
  const CascadeSetup s = CascadeSetupOf(m);
  FollowLimits l;
  // The branch is followed across the window's horizontal range, whichever way round x and X
  // stand.
  l.Cmin = std::min(m.p.x, m.p.X), l.Cmax = std::max(m.p.x, m.p.X);
  const double S = m.p.S, C = m.p.C;
  const long N = m.p.N;
  FollowResult r;
  bool done = false;
  DrawBetweenOverlays(m, host, [&] {
    Canvas& c = host.GetCanvas(CanvasId::Main);
    c.SetDrawMode(DrawMode::CopyPen);
    c.SetPenWidth(1);
    // A repelling piece draws only its end point. Successive steps therefore leave a dotted trail,
    // while attracting pieces join up into a solid line.
    auto piece = [&](long, double x0, double C0, double x1, double C1, bool attracting) {
      const double px0 = ColOf(m, C0), py0 = RowOf(m, x0), px1 = ColOf(m, C1), py1 = RowOf(m, x1);
      if (attracting)
        c.Line(px0, py0, px1, py1, kAttractingColor);
      else
        c.Dot(px1, py1, kRepellingColor);
    };
    // The plot runs inside DrawBetweenOverlays, so the pieces drawn during the walk and the event
    // squares land under the overlays.
    BeginPlot(m, host);
    done = RunStoppable(m, host, [&] { r = FollowCycle(s, S, C, N, l, piece); });
    EndPlot(m, host, PlotKind::Other);
    // The event squares are 5×5 pixels, drawn after the walk so that no later branch piece paints
    // over them.
    for (const CycleEvent& e : r.events) {
      const double px = ColOf(m, e.C), py = RowOf(m, e.x);
      c.FillRect(px - 2, py - 2, px + 2, py + 2, kEventColor);
    }
  });
  // The drawing made before STOP stays on the picture, but the statistics and the export table are
  // left untouched.
  if (!done) return;  // stopped: nothing to report
  AppendStats(m, FollowReport(r, N, S, C));
  m.analysis.last = FollowTable(r);
}

}  // namespace kx
