/*
 * Keeps the postfix functions of two dialogs, each compiled into its own evaluator slot: 1 for the
 * chooser and 3 for the critical-value dialog. Compile switches FnSlot to the target slot only for
 * ParseFn and then sets it back to 1. AcceptFunction recompiles the kept text when the new text
 * fails. PlotCritFn evaluates slot 3 across the window in batches through SweepColumns, saving C
 * beforehand and restoring both C and slot 1 afterwards.
 */
#include "orbits/function_chooser.h"

#include <algorithm>
#include <cmath>

#include "core/host.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "core/user_fn.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {

namespace {

// Any name other than kFnChooser, not just kCritFnForm, maps to slot 3; DialogOf splits the forms
// the same way.
int SlotOf(const std::string& form) {
  return form == kFnChooser ? 1 : 3;
}

// Compiles text into slot; the evaluator is back on slot 1 afterwards.
bool Compile(Model& m, Host& host, int slot, const std::string& text) {
  m.fn.FnSlot = slot;
  m.fn.slot[slot].FnText = text;
  const bool ok = ParseFn(m, host);
  // FnSlot returns to 1 whether or not the compile succeeded.
  m.fn.FnSlot = 1;
  return ok;
}

}  // namespace

const FnDialog& DialogOf(const std::string& form) {
  static const FnDialog chooser{Ctl::frmChooseFunction::txtNewFn,
                                Ctl::frmChooseFunction::lblCurrentFn};
  static const FnDialog crit{Ctl::frmCritFn::txtNewFn, Ctl::frmCritFn::lblCurrentFn};
  return form == kFnChooser ? chooser : crit;
}

void MakeOriginalFn(Model& m, Host& host, const std::string& form) {
  const char* text = form == kFnChooser ? "1 X X * C + /" : "0.5 A + Pi * C /";
  m.ctl(DialogOf(form).txtNewFn).text = text;
  Compile(m, host, SlotOf(form), text);
  // The label shows the slot's FnText as it stands after compiling.
  m.ctl(DialogOf(form).lblCurrentFn).text = m.fn.slot[SlotOf(form)].FnText;
}

void LoadFunctionForm(Model& m, const std::string& form) {
  const std::string& text = m.fn.slot[SlotOf(form)].FnText;
  m.ctl(DialogOf(form).lblCurrentFn).text = text;
  m.ctl(DialogOf(form).txtNewFn).text = text;
  if (form == kFnChooser) optFunctionNumber_Click(m, m.map.BIF);
}

// An index outside 0..5 is ignored, leaving BIF and the dialog unchanged.
void optFunctionNumber_Click(Model& m, int index) {
  if (index < 0 || index > 5) return;
  m.map.BIF = std::int16_t(index);
  m.ctl.SelectOption(Ctl::frmChooseFunction::optFunctionNumber, index);
  m.ctl(Ctl::frmChooseFunction::txtNewFn).enabled = index == 5;
  m.ctl(Ctl::frmChooseFunction::cmdMakeFn).enabled = index == 5;
}

bool AcceptFunction(Model& m, Host& host, const std::string& form, const std::string& text) {
  const int slot = SlotOf(form);
  // Copied before Compile overwrites the slot's FnText.
  const std::string kept = m.fn.slot[slot].FnText;
  if (!Compile(m, host, slot, text)) {
    // The result of recompiling the old text is not checked.
    Compile(m, host, slot, kept);  // the previous function stays in force
    return false;
  }
  // Only on success does the label change; the entry keeps whatever was typed.
  m.ctl(DialogOf(form).lblCurrentFn).text = m.fn.slot[slot].FnText;
  return true;
}

void cmdMakeFn_Click(Model& m, Host& host, const std::string& form) {
  AcceptFunction(m, host, form, m.ctl(DialogOf(form).txtNewFn).text);
}

void GetFunctionNumber(Model& m, Host& host) {
  LoadFunctionForm(m, kFnChooser);
  host.ShowForm(kFnChooser);
  // Runs after the modal form closes, marking whatever BIF the clicks inside it left.
  m.ctl.SelectOption(Ctl::frmChooseFunction::optFunctionNumber, m.map.BIF);
}

void cmdChangeCritFn_Click(Model& m, Host& host) {
  LoadFunctionForm(m, kCritFnForm);
  host.ShowForm("frmCritFn");
}

void PlotCritFn(Model& m, Host& host) {
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(m.p.DS);
  BeginPlot(m, host);
  // C advances by H times the window's xincr per column.
  const double step = m.p.H * m.win.scale.xincr;
  // The sweep writes each point's C into m.p.C, so C is saved here and restored after EndPlot.
  SaveC(m);
  m.p.C = m.p.x;
  const double end = m.p.X;
  m.run.gStopPlot = false;
  m.fn.FnSlot = 3;
  struct Point {
    double v, divisor;
    bool err;
  };
  const FnSlotCode& f = m.fn.slot[3];
  const FnConsts k = FnConstsOf(m);
  // Every lane's divisor starts at the divisor in force before the plot, so a lane that never
  // divides reports that value.
  const double divisor = m.fn.LastDivisor;
  auto compute = [&](const double* C, int n, Point* out) {
    double v[kSweepLanes], d[kSweepLanes];
    bool err[kSweepLanes];
    std::fill(d, d + n, divisor);  // kept where the function divides by nothing
    EvalCodeBatch(f, k, C, C, n, v, err, d);
    for (int i = 0; i < n; ++i) out[i] = {v[i], d[i], err[i]};
  };
  DataRows* out = host.Rows();
  if (out) out->Columns("C,x");
  // Writing C, FnError and LastDivisor for each point leaves the model holding the values of the
  // last point drawn. A point with an error gives neither a row nor a dot.
  auto draw = [&](double C, const Point& r) {
    m.p.C = C;
    m.fn.FnError = r.err;
    m.fn.LastDivisor = r.divisor;
    if (!r.err && out) out->Row({C, r.v});
    if (!r.err) {
      const double col = ColOf(m, C), row = RowOf(m, r.v);
      // Dots whose column or row lies a whole picture width or height or more from zero, in either
      // direction, are not drawn.
      if (std::fabs(col) < m.pic.PicWidthPx && std::fabs(row) < m.pic.PicHeightPx) {
        c.Dot(col, row, m.colors.ODColor);
      }
    }
  };
  SweepOptions o;
  o.workPerColumn = 8;
  o.finishColumnAfterStop = true;  // STOP ends the loop after the point it arrives at
  SweepColumns<Point>(m, host, {m.p.x, end, step, false}, o, compute, draw);
  EndPlot(m, host, PlotKind::OrbitDgm);
  RestoreC(m);
  // Evaluation returns to the map's slot 1 after the plot.
  m.fn.FnSlot = 1;
}

void cmdPlotCritFn_Click(Model& m, Host& host) {
  DrawBetweenOverlays(m, host, [&] { PlotCritFn(m, host); });
}

void frmChooseFunction_cmdMakeFn_Click(Model& m, Host& host) {
  cmdMakeFn_Click(m, host, kFnChooser);
}

void frmCritFn_cmdMakeFn_Click(Model& m, Host& host) {
  cmdMakeFn_Click(m, host, kCritFnForm);
}

}  // namespace kx
