#include "diagrams/orbit_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/lyapunov.h"
#include "analysis/lyapunov_plot.h"
#include "core/clock.h"
#include "core/host.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "core/user_fn.h"
#include "diagrams/orbit_columns.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"
#include "window/small_window.h"

namespace kx {

namespace {

constexpr int kBackward = 11;  // the internal map number of backward iteration

void DrawRows(const Model& m, Canvas& c, double px, const OrbitColumn& col, bool density,
              Rgb color) {
  if (!(std::fabs(px) < m.pic.PicWidthPx)) return;
  if (!density) {
    c.DotRows(px, col.rows, color);
    return;
  }
  for (int t = 0; t < col.rows.n; ++t) {
    const std::int32_t y = col.rows.rows[std::size_t(t) * col.rows.stride];
    if (y >= 0) c.Dot(px, y, DensityColor(c.Point(px, y)));
  }
}

// The iterates of a piece kept as values (an export): each drawn one sent as the row (C, x).
void SendRows(const Model& m, DataRows& out, double px, const OrbitColumn& col) {
  if (!(std::fabs(px) < m.pic.PicWidthPx)) return;
  for (int t = 0; t < col.rows.n; ++t) {
    const double x = col.value[std::size_t(t) * col.rows.stride];
    if (x == x) out.Row({col.C, x});  // NaN: not drawn
  }
}

}  // namespace

Rgb DensityColor(Rgb under) {
  const double b = under & 0xFF;  // the blue intensity
  return RGB(0, 0, int(b + std::nearbyint((255 - b) * 0.1)));
}

bool BackwardStep(double& x, double C, const std::string& signs, int k) {
  const double y = x - C;
  if (y < 0) {
    x = 0;
    return false;
  }
  const bool plus = k >= 1 && k <= int(signs.size()) && signs[k - 1] == 'p';
  x = plus ? std::sqrt(y) : -std::sqrt(y);
  return true;
}

bool FindSmallDiagonal(const Model& m, double& s, double& e) {
  const Scale& w = m.win.scale;
  const double L = w.SmallLeft, R = w.SmallRight, B = w.SmallBottom, T = w.SmallTop;
  bool hasS = true, hasE = true;
  if (B <= L && L <= T)
    s = L;
  else if (L <= B && B <= R)
    s = B;
  else
    hasS = false;
  if (B <= R && R <= T)
    e = R;
  else if (L <= T && T <= R)
    e = T;
  else
    hasE = false;
  return hasS && hasE;
}

void AnimateSmallGraph(Model& m, Host& host) {
  const Scale& w = m.win.scale;
  Canvas& c = host.GetCanvas(CanvasId::Small);
  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(1);
  c.Cls();
  m.fn.FnError = false;
  auto col = [&](double v) { return SmallColOf(m, v); };
  auto row = [&](double v) { return SmallRowOf(m, v); };
  const Rgb green = RGB(0, 255, 0);
  if (w.SmallBottom < 0 && 0 < w.SmallTop) c.Line(0, row(0), c.Width(), row(0), green);
  if (w.SmallLeft < 0 && 0 < w.SmallRight) c.Line(col(0), 0, col(0), c.Height(), green);
  double s = 0, e = 0;
  if (FindSmallDiagonal(m, s, e)) c.Line(col(s), row(s), col(e), row(e), RGB(0, 0, 255));
  const int M = m.p.N + m.p.T;
  if (M <= 0 || m.map.BIF > 5) return;
  const double step = w.SmallXincr / M;
  for (double x0 = w.SmallLeft; x0 <= w.SmallRight; x0 = x0 + step) {
    double v = x0;
    for (int k = 1; k <= M; ++k) {
      const MapStep st = MapValue(m, v);
      if (m.fn.FnError || !std::isfinite(st.y)) break;
      v = st.y;
      const bool mark = (k == m.p.T && m.p.T >= 1) || k == M;
      if (mark && w.SmallBottom < v && v < w.SmallTop) {
        c.Dot(col(x0), row(v), k == M ? RGB(255, 100, 0) : RGB(200, 200, 250));
      }
      if (std::fabs(v) > 10000) break;
    }
    if (x0 + step == x0) break;
  }
  host.Repaint();
}

namespace {

// What the columns need from the model, but the map and the number of steps.
OrbitSetup OrbitSetupOf(Model& m) {
  OrbitSetup s;
  s.useCrit = m.ctl(Ctl::chkUseCritFn).value == 1;
  s.z = m.p.z;
  s.Pi = m.map.Pi;
  s.Y = m.p.Y;
  s.yscale = m.win.scale.yscale;
  s.height = m.pic.PicHeightPx;
  s.hidden = std::max(m.p.h, -1);  // a negative count hides nothing, as -1 does
  s.map = m.fn.slot[1];
  s.crit = m.fn.slot[3];
  s.k = FnConstsOf(m);
  return s;
}

// With d = 1 (a stopped drawing writes no statistics): the average slope of the drawn iterate
// over the columns' span of C.
void ShowQSlope(Model& m, double span, double rise) {
  // A single column gives no slope: say so rather than divide by zero.
  AppendStats(m, span != 0 ? "Q avg slope" + NumStr(rise / span, 8, 5)
                           : std::string("Q avg slope needs two columns"));
}

// The kernel's settings: h + d steps forward from the seed, or backwards along the sign
// sequence asked for (the map number set to backward iteration). Drawn again for its numbers,
// the diagram takes the signs it was drawn with, unasked, and keeps the iterates as values.
OrbitSetup DiagramSetup(Model& m, Host& host, bool backwards, DataRows* out) {
  OrbitSetup s = OrbitSetupOf(m);
  if (backwards) {
    s.signs = out ? m.session.LastSigns
                  : host.InputBox("Backwards Iteration", " Sign ('pm') sequence? (eg ppmmp)");
    m.session.LastSigns = s.signs;
    s.total = std::int64_t(s.signs.size());
    m.map.BIF = kBackward;
  } else {
    s.total = std::max<std::int64_t>(std::int64_t(m.p.h) + m.p.d, -1);
  }
  s.bif = m.map.BIF;
  s.keepValues = out != nullptr;
  if (out) out->Columns("C,x");
  return s;
}

}  // namespace

void PlotOrbitDiagram(Model& m, Host& host, bool box) {
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(m.p.DS);
  BeginPlot(m, host);
  const double step = m.p.H * m.win.scale.xincr;
  SaveC(m);
  const double start = box ? m.win.box.BoxLeft : m.p.x;
  const double end = box ? m.win.box.BoxRight : m.p.X;
  m.p.C = start;

  const bool backwards = m.ctl(Ctl::chkBackwards).value == 1;
  const std::int16_t savedBIF = m.map.BIF;
  DataRows* out = host.Rows();
  const OrbitSetup s = DiagramSetup(m, host, backwards, out);
  ShowElapsed(m, host);
  const bool animate = m.ctl(Ctl::chkAnimate).value == 1 && !m.win.scale.gBigPicture;
  const bool density = m.ctl(Ctl::chkODDensityPlot).value == 1;

  // Dots coloured by the sign of the column's Lyapunov exponent (same h, d and seed).
  const bool byLambda = m.ctl(Ctl::chkColorByLyapunov).value == 1 && !backwards && !density;
  const LyapunovSetup ls = byLambda ? LyapunovSetupOf(m) : LyapunovSetup{};

  double first = 0, lastDrawn = 0;
  auto draw = [&](double C, OrbitColumn& col) {
    m.p.C = C;
    if (animate) AnimateSmallGraph(m, host);
    const double px = ColOf(m, C);
    const Rgb color = byLambda ? LyapunovColor(col.lambda, m.colors.ODColor) : m.colors.ODColor;
    if (out) SendRows(m, *out, px, col);
    DrawRows(m, c, px, col, density, color);
    while (!col.done) {  // a long orbit: the rest piece by piece (it ends early on STOP)
      RunPiece(s, col);
      if (out) SendRows(m, *out, px, col);
      DrawRows(m, c, px, col, density, color);
    }
    if (col.ran) lastDrawn = col.last;  // a column without a step keeps the last one
    if (C == start) first = lastDrawn;
    m.p.C = C + step;
  };
  SweepOptions o;
  o.workPerColumn = (double(s.total) + 1) * (s.bif == 5 ? 8 : 1) * (byLambda ? 2 : 1);
  o.finishColumnAfterStop = true;
  o.showElapsed = true;
  SweepColumns<OrbitColumn>(
      m, host, {start, end, step, true}, o,
      [&](const double* C, int n, OrbitColumn* out) {
        StartColumns(s, C, n, out);
        if (!byLambda) return;
        double lambda[kSweepLanes];
        LyapunovColumns(ls, C, n, lambda);
        for (int i = 0; i < n; ++i) out[i].lambda = lambda[i];
      },
      draw);
  ShowElapsed(m, host);
  if (m.p.d == 1 && !m.run.gStopPlot) ShowQSlope(m, m.p.C - step - start, lastDrawn - first);
  if (backwards) m.map.BIF = savedBIF;
  EndPlot(m, host, PlotKind::OrbitDgm);
  RestoreC(m);
  c.SetPenWidth(1);
}

void cmdPlotODFull_Click(Model& m, Host& host) {
  DrawBetweenOverlays(m, host, [&] { PlotOrbitDiagram(m, host, false); });
}

void cmdPlotODBox_Click(Model& m, Host& host) {
  DrawBetweenOverlays(m, host, [&] { PlotOrbitDiagram(m, host, true); });
}

}  // namespace kx
