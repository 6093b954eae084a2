#include "orbits/orbit_plot.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/host.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/text_output.h"
#include "window/scale.h"

namespace kx {

namespace {

constexpr double kPi = 3.141592653589793;

void Report(Model& m, int k, double v) {
  AppendStats(m, NumStr(k, 3, 0) + "  " + ReportNum(v));
}

// Adds ln|f'(x)| of the step about to be taken from x to the orbit's running sum.
void AddSlope(Model& m, double x, double C) {
  OrbitState& o = m.orbit;
  if (o.OrbitCount == 0) o.LambdaSum = 0, o.LambdaValid = true;
  const MapStep slope = MapSlopeAt(m, x, C);
  if (!slope.ok) o.LambdaValid = false;
  o.LambdaSum = o.LambdaSum + std::log(std::fabs(slope.y));
}

// The Lyapunov exponent of the orbit so far, when "Show λ" is checked: the mean of ln|f'| over
// the k steps taken.
void ReportLambda(Model& m) {
  const OrbitState& o = m.orbit;
  if (m.ctl(Ctl::chkOrbitLyapunov).value != 1 || o.OrbitCount < 1) return;
  std::string text = "     lambda = ";
  if (!o.LambdaValid)
    text += "undefined (the map has no slope at some iterate)";
  else if (std::isinf(o.LambdaSum) && o.LambdaSum < 0)
    text += "-infinity (a slope of 0: superattracting)";
  else
    text += ReportNum(o.LambdaSum / o.OrbitCount);
  AppendStats(m, text);
}

// The pattern letter of iterate k: P at position k mod length, the last one when that is 0.
char PatternLetter(const std::string& P, int k) {
  if (P.empty()) return ' ';
  const int len = int(P.size());
  const int r = k % len;
  return P[r == 0 ? len - 1 : r - 1];
}

Rgb PieceColor(int i) {
  return RGB(200 + 5 * i, 50 + 20 * i, 0);
}

// Ten pieces from angle a in steps of step (already scaled by 0.99), each drawn from its
// clockwise end; with wrap, every end angle is brought back into [0, 2 Pi] in single precision.
// A piece across angle 0 then has its start above its end, and the canvas runs it through 0:
// ordering its ends by size would draw the long way round instead.
void DrawArcPieces(Canvas& c, double cx, double cy, double radius, float a, float step,
                   float aspect, bool wrap) {
  const float twoPi = float(2 * kPi);
  for (int i = 0; i < 10; ++i) {
    float b = a + step;
    if (wrap) {
      if (b > twoPi) b -= twoPi;
      if (b < 0) b += twoPi;
    }
    c.Arc(cx, cy, radius, step > 0 ? a : b, step > 0 ? b : a, aspect, PieceColor(i));
    a = b;
  }
}

// The orbit ends at a step that failed from x: the value was too big, or the user's function
// had no value there (a domain error), which is no iterate to list.
void Ended(Model& m, int k, double x, double y) {
  m.orbit.OrbitStopped = true;
  if (m.fn.FnError) {
    AppendStats(m, "The function could not be evaluated at x = " + NumStr(x, 1, 12));
    return;
  }
  Report(m, k, y);
  AppendStats(m, "That's BIG!");
}

}  // namespace

void OrbitRestart(Model& m) {
  m.orbit.OrbitFirstStep = true;
  m.orbit.OrbitStopped = false;
  m.orbit.ArcAspect = 1.0f;
  Control& start = m.ctl(Ctl::cmdStartOrbit, 0);
  start.text = "Start";
  start.enabled = true;
}

void cmdStartOrbit_Click(Model& m, Host& host, int index) {
  OrbitState& o = m.orbit;
  if (index == 1) {
    OrbitRestart(m);
    return;
  }
  m.ctl(Ctl::cmdStartOrbit, 0).text = "Next";
  const int steps = index == 2 ? 10 : 1;
  if (o.OrbitFirstStep) {
    o.OrbitCount = 0;
    AppendStats(m, std::string("Starting a new orbit") + kCrLf);
  }
  auto run = [&] {
    for (int i = 0; i < steps && !o.OrbitStopped && !SweepStopping(); ++i) {
      if (o.OrbitPlotStyle <= 1)
        OrbitStepGraph(m, host, o.OrbitFirstStep);
      else
        OrbitStepDiagram(m, host, o.OrbitFirstStep);
      host.Repaint();
      if (steps > 1) host.Pause(0.1);  // so the steps of "Auto" can be followed
      if (o.OrbitStopped) m.ctl(Ctl::cmdStartOrbit, 0).enabled = false;
    }
  };
  // A step of a series may take for ever: such steps run under the stop window, and a step
  // STOP cut short is dropped.
  if (MapCanRunLong(m)) {
    BeginPlot(m, host);
    RunStoppable(m, host, run);
    EndPlot(m, host, PlotKind::Other);
  } else {
    run();
  }
}

void OrbitStepGraph(Model& m, Host& host, bool first) {
  OrbitState& o = m.orbit;
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  const int pen = c.PenWidth();
  c.SetPenWidth(m.p.DS);
  m.fn.FnError = false;
  if (first) {
    const double x0 = m.ctl(Ctl::optOrbitOption, 0).value == 1 ? m.win.box.PrecCursorX : m.p.S;
    o.OrbitPrevX = o.OrbitX = x0;
    o.OrbitFirstStep = false;
    o.OrbitCount = 0;
    Report(m, 0, x0);
  }
  const MapStep s = MapValue(m, o.OrbitX);
  if (SweepStopping()) return c.SetPenWidth(pen);
  AddSlope(m, o.OrbitX, m.p.C);
  o.OrbitCount += 1;
  if (!s.ok) {
    Ended(m, o.OrbitCount, o.OrbitX, s.y);
    c.SetPenWidth(pen);
    return;
  }
  if (DataRows* out = host.Rows()) out->Row({double(o.OrbitCount - 1), o.OrbitX, s.y});
  o.OrbitPrevX = o.OrbitX;
  o.OrbitX = s.y;
  Report(m, o.OrbitCount, s.y);
  ReportLambda(m);
  const double c1 = ColOf(m, o.OrbitPrevX), r1 = RowOf(m, o.OrbitPrevX);
  const double r2 = RowOf(m, o.OrbitX), c2 = ColOf(m, o.OrbitX);
  const double W = 11.0 * m.pic.PicWidthPx, H = 11.0 * m.pic.PicHeightPx;
  auto inCol = [&](double v) { return std::fabs(v) < W; };
  auto inRow = [&](double v) { return std::fabs(v) < H; };
  if (o.OrbitPlotStyle == 0) {
    const Rgb red = RGB(255, 0, 0);
    if (inCol(c1) && inRow(r1) && inRow(r2)) c.Line(c1, r1, c1, r2, red);
    if (inCol(c1) && inCol(c2) && inRow(r2)) c.Line(c1, r2, c2, r2, red);
  } else {
    const double radius = std::fabs(c1 - c2) / 2, cx = (c1 + c2) / 2, cy = RowOf(m, 0);
    const bool down = PatternLetter(m.p.P, o.OrbitCount) == 'D';
    float start, step = float(kPi / 10);
    const char* label;
    if (!down && c1 <= c2)
      start = float(kPi), step = -step, label = "Angle: D";
    else if (!down)
      start = 0, label = "Angle: C";
    else if (c1 <= c2)
      start = float(kPi), label = "Angle: B";
    else
      start = float(2 * kPi), step = -step, label = "Angle: A";
    AppendDebug(m, label);
    if (inCol(c1) && inCol(c2) && inRow(cy)) {
      DrawArcPieces(c, cx, cy, radius, start, step * 0.99f, o.ArcAspect, false);
    }
    if (o.ArcAspect > 0.2f) o.ArcAspect = 0.95f * o.ArcAspect;
  }
  c.SetPenWidth(pen);
}

void OrbitStepDiagram(Model& m, Host& host, bool first) {
  OrbitState& o = m.orbit;
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  const int pen = c.PenWidth();
  c.SetPenWidth(m.p.DS);
  const double Cv = m.ctl(Ctl::optWhichC, 1).value == 1 ? m.win.box.PrecCursorX : m.p.C;
  m.fn.FnError = false;
  if (first) {
    const double seed = m.ctl(Ctl::optOrbitOption, 0).value == 1 ? m.win.box.PrecCursorY : m.p.S;
    o.OrbitDiagX = seed;
    o.OrbitCount = 0;
    o.OrbitFirstStep = false;
    Report(m, 0, seed);
  }
  const double col = ColOf(m, Cv), r0 = RowOf(m, o.OrbitDiagX);
  const bool colIn = std::fabs(col) < m.pic.PicWidthPx;
  if (colIn && std::fabs(r0) < m.pic.PicHeightPx) c.Dot(col, r0, RGB(0, 255, 0));
  // The map at Cv; for map 1, x*Cv*(1-x) and (Cv*x)*(1-x) are the same to the bit.
  const MapStep s = MapValueAt(m, o.OrbitDiagX, Cv);
  if (SweepStopping()) return c.SetPenWidth(pen);
  AddSlope(m, o.OrbitDiagX, Cv);
  o.OrbitCount += 1;
  if (!s.ok) {
    Ended(m, o.OrbitCount, o.OrbitDiagX, s.y);
    c.SetPenWidth(pen);
    return;
  }
  if (DataRows* out = host.Rows()) out->Row({double(o.OrbitCount - 1), o.OrbitDiagX, s.y});
  o.OrbitDiagX = s.y;
  Report(m, o.OrbitCount, s.y);
  ReportLambda(m);
  const double r1 = RowOf(m, s.y);
  if (colIn && std::fabs(r1) < m.pic.PicHeightPx) {
    c.Dot(col, r1, RGB(0, 0, 255));
    if (o.OrbitPlotStyle == 3) {
      const double radius = std::fabs(r1 - r0) / 2, cy = (r0 + r1) / 2;
      const bool left = PatternLetter(m.p.P, o.OrbitCount) == 'L';
      float start, step = float(kPi / 10);
      const char* label;
      if (!left && r1 <= r0)
        start = float(3 * kPi / 2), label = "Angle: D";
      else if (!left)
        start = float(kPi / 2), step = -step, label = "Angle: C";
      else if (r1 <= r0)
        start = float(3 * kPi / 2), step = -step, label = "Angle: B";
      else
        start = float(kPi / 2), label = "Angle: A";
      AppendDebug(m, label);
      DrawArcPieces(c, col, cy, radius, start, step * 0.99f, o.ArcAspect, true);
      if (o.ArcAspect < 10) o.ArcAspect = o.ArcAspect / 0.95f;
    }
  }
  c.SetPenWidth(pen);
}

void ReplayOrbit(Model& m, Host& host) {
  OrbitState& o = m.orbit;
  const int steps = o.OrbitFirstStep ? 0 : o.OrbitCount;
  if (DataRows* out = host.Rows()) out->Columns("k,x,fx");
  o.OrbitFirstStep = true;
  o.OrbitStopped = false;
  o.ArcAspect = 1.0f;
  for (int i = 0; i < steps && !o.OrbitStopped && !m.run.gStopPlot; ++i) {
    if (o.OrbitPlotStyle <= 1)
      OrbitStepGraph(m, host, o.OrbitFirstStep);
    else
      OrbitStepDiagram(m, host, o.OrbitFirstStep);
    if ((i & 1023) == 0) host.Poll();
  }
}

void optOrbitOption_Click(Model& m, Host& host, int) {
  cmdStartOrbit_Click(m, host, 1);
}
void optWhichC_Click(Model& m, Host& host, int) {
  cmdStartOrbit_Click(m, host, 1);
}
void optOrbitPlotStyle_Click(Model& m, int index) {
  m.orbit.OrbitPlotStyle = index;
}

}  // namespace kx
