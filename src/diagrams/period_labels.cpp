/*
 * Draws labels for the curves at the cursor box's left edge. LabelPeriodicPoints sweeps columns
 * from BoxLeft, works out each column's periodic points with ComputeBifColumn, and draws either
 * one numbered label per point or, over N + T passes, a row of dots. LabelQCurves follows the
 * seed's orbit at C = BoxLeft and labels each iterate past h that falls inside the box. Both place
 * text through PlaceLabel and DrawLabel, save C before the plot and restore it afterwards, and
 * send rows when host.Rows() is not null.
 */
#include "diagrams/period_labels.h"

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/data_rows.h"
#include "core/host.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "diagrams/bifurcation_columns.h"
#include "diagrams/bifurcation_diagram.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {

namespace {

// LabelQCurves polls once in this many steps, at k = 4095, 8191 and so on.
constexpr long kStepsBetweenPolls = 4096;

}  // namespace

// The leader grows with mult: with ch = 16 and mult = 3, L = 34, so the middle option gives a
// level leader 34 long and the first option gives dx = 23.8, dy = -23.8.
LabelPlacement PlaceLabel(const Model& m, double w, double ch, double mult) {
  double L = ch / 2 * mult + 10;
  LabelPlacement at;
  // On the left the leader is mirrored, and the text is moved back by its own width so that it
  // ends at the leader.
  if (m.ctl.SelectedOption(Ctl::optLeftRight, 2, 1) == 0) L = -L, at.ox = -w;  // right unless L
  switch (m.ctl.SelectedOption(Ctl::optUpMidDown, 3, 1)) {
    case 0:
      at.dx = 0.7 * L, at.dy = -std::fabs(0.7 * L), at.oy = -ch / 4;
      break;
    case 2:
      at.dx = 0.7 * L, at.dy = std::fabs(0.7 * L), at.oy = ch / 4;
      break;
    default:
      at.dx = L;
  }
  return at;
}

void DrawLabel(Canvas& c, double px, double py, const LabelPlacement& at, double ch,
               const std::string& text, Rgb color) {
  const double ex = px + at.dx, ey = py + at.dy;
  c.Line(px, py, ex, ey, color);
  c.SetForeColor(color);
  // Subtracting half the character height centres the text on the leader's end before the option's
  // oy is added.
  c.SetCurrentXY(ex + at.ox, ey - ch / 2 + at.oy);
  c.Print(text);
}

namespace {

// A point's label: its period p, or with transients "T-N"; "A" after it at an asymptote.
std::string PeriodLabel(int p, int N, int T, bool asymptote) {
  // With transients the label leads with T and then N: T = 2, N = 3 gives "2-3", and "2-3A" at an
  // asymptote.
  std::string label = WholeStr(T < 1 ? p : T);
  if (T >= 1) label.append(1, '-').append(std::to_string(N));
  if (asymptote) label += "A";
  return label;
}

}  // namespace

void LabelPeriodicPoints(Model& m, Host& host, bool dots) {
  if (!StepsAccepted(m, host)) return;
  const int N = m.p.N, T = m.p.T;
  SaveC(m);
  const CursorBox& box = m.win.box;
  m.p.C = box.BoxLeft;
  Canvas& c = host.GetCanvas(CanvasId::Main);
  BeginPlot(m, host);
  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(dots ? m.labelStyle.PerLblDotSize : 1);
  const Rgb text = LabelTextColor(m);
  // Columns are PerLblDotSize + 2 pixels apart, turned into C by xincr.
  const double step = (m.labelStyle.PerLblDotSize + 2) * m.win.scale.xincr;
  const double ch = c.TextHeight("8");
  AppendDebug(m, "char height is " + Shortest(ch));
  const BifSetup s = BifSetupOf(m, box.BoxBottom, box.BoxTop, false, false);
  // LabelSlots keeps the heights already taken by each period, so a label is drawn only where Free
  // finds no other within 1.1 character heights.
  LabelSlots slots(m, box.BoxLeft, N);
  DataRows* out = host.Rows();  // a row a label (or a dot): where it points and its period
  if (out) out->Columns("C,x,period");

  // One pass a column: the passes' values of C by repeated addition, as the sweep takes them.
  const int passes = dots ? N + T : 1;
  // The end of the sweep is reached by the same repeated addition the sweep uses, so the last pass
  // is not lost to rounding; with 3 passes, last = BoxLeft + step + step, and numbers use the
  // single column BoxLeft.
  double last = box.BoxLeft;
  for (int k = 1; k < passes; ++k) last = last + step;
  int k = dots ? 0 : N + T;  // the pass
  SweepOptions o;
  // The work estimate is the column's row count, clamped to 0..1e9, times the N + T + 1 steps each
  // row takes.
  o.workPerColumn = std::clamp((s.top - s.bottom) / s.dy, 0.0, 1e9) * (N + T + 1);
  o.showElapsed = true;
  SweepColumns<BifColumn>(
      m, host, {box.BoxLeft, last, step, true}, o,
      [&](const double* C, int n, BifColumn* out) {
        for (int i = 0; i < n; ++i) ComputeBifColumn(s, C[i], out[i]);
      },
      [&](double C, BifColumn& col) {
        m.p.C = C;
        if (dots) ++k;
        const double px = ColOf(m, C);
        for (const BifPoint& pt : col.points) {
          const int p = T < 1 ? pt.p : N;  // with transients the label names N
          const double py = RowOf(m, pt.height);
          if (dots) {
            // A point of period p gets p + T dots: with T = 1 and p = 2, pass 1 is grey, passes 2
            // and 3 use the text colour, and pass 4 and later draw nothing.
            if (k > p + T) continue;
            c.Dot(px, py, k <= T ? kDotLabelGrey : text);
            if (out) out->Row({C, pt.height, double(p)});
            continue;
          }
          const std::string label = PeriodLabel(p, N, T, pt.asymptote);
          const LabelPlacement at = PlaceLabel(m, c.TextWidth(label), ch, p);
          // A label is drawn only when its slot is free and the left end of its text lies right of
          // the picture's edge.
          if (slots.Free(p, py, 1.1 * ch) && px + at.dx + at.ox > 0) {
            DrawLabel(c, px, py, at, ch, label, text);
            slots.Take(p, py);
            if (out) out->Row({C, pt.height, double(p)});
          }
        }
        slots.EndColumn(C);
        m.p.C = C + step;
      });

  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(1);
  EndPlot(m, host, PlotKind::BifurDgm);
  AppendDebug(m, "here");
  RestoreN(m, N);
  RestoreC(m);
}

// A single column at BoxLeft; total = h + d steps, and only the iterates after the first h are
// labelled.
void LabelQCurves(Model& m, Host& host) {
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(m.p.DS);
  const double ch = c.TextHeight("8");
  BeginPlot(m, host);
  const long total = long(m.p.h) + m.p.d;
  SaveC(m);
  const CursorBox& box = m.win.box;
  m.p.C = box.BoxLeft;
  const Rgb text = LabelTextColor(m);
  const double px = ColOf(m, m.p.C);
  DataRows* out = host.Rows();  // a row a label: the iterate k and where it lies
  if (out) out->Columns("C,x,k");
  // One step of a series may take for ever: STOP reaches inside it.
  RunStoppable(m, host, [&] {
    // The seed is z, or the critical function's value at C when that box is checked.
    double x = m.p.z;
    if (m.ctl.IsChecked(Ctl::chkUseCritFn)) {
      double divisor = 0;
      x = EvalCode(m.fn.slot[3], FnConstsOf(m), m.p.C, m.p.C, m.fn.FnError, divisor);
    }
    for (long k = 0; k <= total; ++k) {
      // The orbit ends at a huge or non-finite value, a function error or STOP; the step that
      // follows is never taken.
      if (IsHuge(x) || !std::isfinite(x) || m.fn.FnError || m.run.gStopPlot) break;
      if (k > m.p.h && box.BoxBottom < x && x < box.BoxTop) {
        const std::string label = WholeStr(k);
        DrawLabel(c, px, RowOf(m, x), PlaceLabel(m, c.TextWidth(label), ch, double(k)), ch, label,
                  text);
        if (out) out->Row({m.p.C, x, double(k)});
      }
      x = MapValue(m, x).y;
      if (SweepStopping()) break;
      if (k % kStepsBetweenPolls == kStepsBetweenPolls - 1 && PlotPoll(m, host)) {
        ShowElapsed(m, host);
      }
    }
  });
  EndPlot(m, host, PlotKind::OrbitDgm);
  RestoreC(m);
  c.SetPenWidth(1);
}

void cmdLabelPeriods_Click(Model& m, Host& host, int index) {
  // Index 0 draws numbers, 1 the Q-curves and 2 dots; any other index does nothing.
  if (index < 0 || index > 2) return;
  DrawBetweenOverlays(m, host, [&] {
    if (index == 1)
      LabelQCurves(m, host);
    else
      LabelPeriodicPoints(m, host, index == 2);
  });
}

}  // namespace kx
