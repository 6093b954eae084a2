#include "diagrams/orbit_diagram.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "core/clock.h"
#include "core/host.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/plot_protocol.h"
#include "core/simd.h"
#include "core/text_output.h"
#include "core/user_fn.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"
#include "window/small_window.h"

namespace kx {

namespace {

constexpr int kBackward = 11;           // the internal map number of backward iteration
constexpr int kLanes = kSweepLanes;     // columns whose orbits run side by side
constexpr int kRowsPerPiece = 1 << 16;  // drawn iterates a column holds at once
constexpr int kBurst = 32;              // steps whose rows are gathered before they are kept

// What a plot reads, copied so that the workers never touch the model.
struct Setup {
  int bif = 0;
  int hidden = 0, total = 0;
  bool useCrit = false;
  std::string signs;
  double z = 0, Pi = 0, Y = 0, yscale = 0, height = 0;
  FnSlotCode map, crit;
  FnConsts k;
};

// The rows of a piece of a column: room for the whole piece at its start, kept from piece to
// piece and chunk to chunk, never cleared.
struct Rows {
  std::unique_ptr<double[]> data;
  int size = 0, capacity = 0;
  void Start(int n) {
    size = 0;
    if (n > capacity) data = std::make_unique_for_overwrite<double[]>(n), capacity = n;
  }
};

// One column's orbit, computed in pieces of at most kRowsPerPiece drawn iterates: its state
// between pieces and the rows of the current piece that fall within the canvas height.
struct Column {
  double C = 0;
  Rows rows;
  double x = 0, last = 0;
  std::int64_t ok = 1;
  int next = 0;       // the step the orbit continues with
  bool ran = false;   // its orbit took at least one step
  bool done = false;  // the orbit ended
};

// The next iterate of every lane of the maps that are not evaluated inline; err[i] set where
// the step failed.
void NextOutOfLine(const Setup& s, const double* x, const double* C, int n, int step, double* next,
                   bool* err) {
  if (s.bif == 5) {
    EvalCodeBatch(s.map, s.k, x, C, n, next, err, nullptr);
    return;
  }
  for (int i = 0; i < n; ++i) {  // backward
    next[i] = x[i];
    err[i] = !BackwardStep(next[i], C[i], s.signs, step);
  }
}

// Lane state of a block of columns while it runs.
struct Lanes {
  int n = 0;
  double x[kLanes], C[kLanes], last[kLanes];
  std::int64_t ok[kLanes], ran[kLanes];
};

// Steps from..to-1 of every lane in lockstep, exactly as the serial loop takes them: while the
// iterate is not huge and the map did not fail, an iterate past the hidden ones is a row, the
// iterate is remembered as the last one and the step is taken. A lane whose orbit ended stops
// changing. Rows within the canvas height are appended to cols[i].rows. Returns the step
// reached (below to when every orbit ended).
template <int Map>
[[gnu::always_inline]] inline int Checked(const Setup& s, Lanes& L, Column* cols, int from,
                                          int to) {
  const int n = L.n;
  double rows[kBurst][kLanes];
  std::int64_t alive[kLanes];
  double next[kLanes];
  bool err[kLanes];
  int step = from;
  while (step < to) {
    const int burst = std::min(kBurst, to - step);
    int j = 0;
    bool any = true;
    for (; j < burst; ++j) {
      std::int64_t anyAlive = 0;
      for (int i = 0; i < n; ++i) {
        alive[i] = L.ok[i] & std::int64_t(!(L.x[i] > 1e50) & !(L.x[i] < -1e50));
        anyAlive |= alive[i];
      }
      if (!anyAlive) {
        any = false;
        break;
      }
      if (step + j > s.hidden) {  // a drawn step: its row, or NaN where nothing is drawn
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (int i = 0; i < n; ++i) {
          const double row = (L.x[i] - s.Y) * s.yscale;
          rows[j][i] = alive[i] & std::int64_t(std::fabs(row) < s.height) ? row : nan;
        }
      }
      for (int i = 0; i < n; ++i) L.last[i] = alive[i] ? L.x[i] : L.last[i];
      if (step + j == 0) {
        for (int i = 0; i < n; ++i) L.ran[i] = alive[i];
      }
      if constexpr (Map <= 4) {
        for (int i = 0; i < n; ++i) {
          const double v = BuiltinMap(Map, L.x[i], L.C[i], s.Pi);
          L.x[i] = alive[i] ? v : L.x[i];
        }
      } else {
        NextOutOfLine(s, L.x, L.C, n, step + j + 1, next, err);
        for (int i = 0; i < n; ++i) {
          L.x[i] = alive[i] ? next[i] : L.x[i];
          L.ok[i] = alive[i] ? std::int64_t(!err[i]) : L.ok[i];
        }
      }
    }
    // Keep the rows of drawn steps (past the hidden ones) that fall within the canvas.
    const int firstDrawn = std::max(0, s.hidden + 1 - step);
    for (int i = 0; i < n && firstDrawn < j; ++i) {
      double* o = cols[i].rows.data.get();
      int size = cols[i].rows.size;
      for (int t = firstDrawn; t < j; ++t) {
        const double v = rows[t][i];
        o[size] = v;
        size += v == v;
      }
      cols[i].rows.size = size;
    }
    step += j;
    if (!any) return step;
  }
  return step;
}

// x*x + C: iterates beyond 1e50 stay beyond it while |C| <= 1e50, so the hidden steps can run
// without the test; lanes that ended up huge (or not a number) are run again with it.
template <int Map>
[[gnu::always_inline]] inline int Run(const Setup& s, Lanes& L, Column* cols, int from, int to) {
  if constexpr (Map == 0) {
    bool bare = from == 0 && s.hidden >= 0 && to > s.hidden + 1;
    for (int i = 0; i < L.n; ++i) bare &= std::fabs(L.C[i]) <= 1e50;
    if (bare) {
      // Eight vectors of eight lanes, kept in registers through all the hidden steps.
      using V = double __attribute__((vector_size(64)));
      constexpr int kV = kLanes / 8;
      V x[kV], c[kV], prev[kV];
      double xs[kLanes] = {}, cs[kLanes] = {};
      std::copy(L.x, L.x + L.n, xs);
      std::copy(L.C, L.C + L.n, cs);
      std::memcpy(x, xs, sizeof xs);
      std::memcpy(c, cs, sizeof cs);
      for (int step = 0; step < s.hidden; ++step) {
#pragma GCC unroll 8
        for (int k = 0; k < kV; ++k) x[k] = x[k] * x[k] + c[k];
      }
#pragma GCC unroll 8
      for (int k = 0; k < kV; ++k) prev[k] = x[k], x[k] = x[k] * x[k] + c[k];
      double ps[kLanes];
      std::memcpy(xs, x, sizeof xs);
      std::memcpy(ps, prev, sizeof ps);
      std::int64_t exact = 1;
      for (int i = 0; i < L.n; ++i) {
        exact &= std::int64_t(!L.ok[i] | (std::fabs(xs[i]) <= 1e50));
      }
      if (exact) {
        for (int i = 0; i < L.n; ++i) {
          L.x[i] = L.ok[i] ? xs[i] : L.x[i];
          L.last[i] = L.ok[i] ? ps[i] : L.last[i];
          L.ran[i] = L.ok[i];
        }
        return Checked<0>(s, L, cols, s.hidden + 1, to);
      }
    }
  }
  return Checked<Map>(s, L, cols, from, to);
}

// Advances cols[0..n) (all at the same step) by one piece; inlined into one instance per
// instruction set below, with the map steps.
[[gnu::always_inline]] inline void RunPieceBody(const Setup& s, Column* cols, int n) {
  Lanes L;
  L.n = n;
  const int from = cols[0].next;
  for (int i = 0; i < n; ++i) {
    L.x[i] = cols[i].x, L.C[i] = cols[i].C, L.last[i] = cols[i].last;
    L.ok[i] = cols[i].ok, L.ran[i] = cols[i].ran;
  }
  const int firstDrawn = std::max(from, s.hidden + 1);
  const int to = int(std::min<long>(long(s.total) + 1, long(firstDrawn) + kRowsPerPiece));
  for (int i = 0; i < n; ++i) cols[i].rows.Start(std::max(0, to - firstDrawn));
  int reached = to;
  switch (s.bif) {
    case 0:
      reached = Run<0>(s, L, cols, from, to);
      break;
    case 1:
      reached = Run<1>(s, L, cols, from, to);
      break;
    case 2:
      reached = Run<2>(s, L, cols, from, to);
      break;
    case 3:
      reached = Run<3>(s, L, cols, from, to);
      break;
    case 4:
      reached = Run<4>(s, L, cols, from, to);
      break;
    default:
      reached = Run<5>(s, L, cols, from, to);
  }
  for (int i = 0; i < n; ++i) {
    cols[i].x = L.x[i], cols[i].last = L.last[i], cols[i].ok = L.ok[i];
    cols[i].ran = L.ran[i] != 0;
    cols[i].next = reached;
    cols[i].done = reached < to || to > s.total;
  }
}

KX_AVX512 void RunPieceAvx512(const Setup& s, Column* cols, int n) {
  RunPieceBody(s, cols, n);
}
KX_AVX2 void RunPieceAvx2(const Setup& s, Column* cols, int n) {
  RunPieceBody(s, cols, n);
}
void RunPieceBaseline(const Setup& s, Column* cols, int n) {
  RunPieceBody(s, cols, n);
}
void RunPiece(const Setup& s, Column* cols, int n) {
  DispatchIsa([&] { RunPieceAvx512(s, cols, n); }, [&] { RunPieceAvx2(s, cols, n); },
              [&] { RunPieceBaseline(s, cols, n); });
}

// The first piece of n columns: seeds, then the orbits.
void StartColumns(const Setup& s, const double* C, int n, Column* cols) {
  double seed[kLanes];
  bool err[kLanes];
  if (s.useCrit) EvalCodeBatch(s.crit, s.k, C, C, n, seed, err, nullptr);
  for (int i = 0; i < n; ++i) {
    Column& c = cols[i];
    c.C = C[i];
    c.x = s.useCrit ? seed[i] : s.z;
    c.ok = s.useCrit ? std::int64_t(!err[i]) : 1;
    c.last = 0, c.next = 0, c.ran = false, c.done = false;
  }
  RunPiece(s, cols, n);
}

void DrawRows(const Model& m, Canvas& c, double px, const Column& col, bool density) {
  if (!(std::fabs(px) < m.w.PicWidthPx)) return;
  const double* rows = col.rows.data.get();
  if (!density) {
    c.DotColumn(px, rows, col.rows.size, m.colors.ODColor);
    return;
  }
  for (int i = 0; i < col.rows.size; ++i) c.Dot(px, rows[i], DensityColor(c.Point(px, rows[i])));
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
  if (M <= 0 || m.w.BIF > 5) return;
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

  Setup s;
  s.useCrit = m.ctl("chkUseCritFn").value == 1;
  s.z = m.p.z;
  s.Pi = m.w.Pi;
  s.Y = m.p.Y;
  s.yscale = m.win.scale.yscale;
  s.height = m.w.PicHeightPx;
  s.hidden = std::max(m.p.h, -1);  // a negative count hides nothing, as -1 does
  s.map = m.fn.slot[1];
  s.crit = m.fn.slot[3];
  s.k = FnConstsOf(m);
  const bool backwards = m.ctl("chkBackwards").value == 1;
  const std::int16_t savedBIF = m.w.BIF;
  if (backwards) {
    s.signs = host.InputBox("Backwards Iteration", " Sign ('pm') sequence? (eg ppmmp)");
    s.total = int(s.signs.size());
    m.w.BIF = kBackward;
  } else {
    s.total = int(std::clamp(long(m.p.h) + m.p.d, -1L, long(INT_MAX) - 1));
  }
  s.bif = m.w.BIF;
  ShowElapsed(m, host);
  const bool animate = m.ctl("chkAnimate").value == 1 && !m.win.scale.gBigPicture;
  const bool density = m.ctl("chkODDensityPlot").value == 1;

  double first = 0, lastDrawn = 0;
  auto draw = [&](double C, Column& col) {
    m.p.C = C;
    if (animate) AnimateSmallGraph(m, host);
    const double px = (C - m.p.x) * m.win.scale.xscale;
    DrawRows(m, c, px, col, density);
    while (!col.done) {  // a long orbit: the rest piece by piece
      RunPiece(s, &col, 1);
      DrawRows(m, c, px, col, density);
    }
    if (col.ran) lastDrawn = col.last;  // a column without a step keeps the last one
    if (C == start) first = lastDrawn;
    m.p.C = C + step;
  };
  SweepOptions o;
  o.workPerColumn = (double(s.total) + 1) * (s.bif == 5 ? 8 : 1);
  o.finishColumnAfterStop = true;
  o.showElapsed = true;
  SweepColumns<Column>(
      m, host, {start, end, step, true}, o,
      [&](const double* C, int n, Column* out) { StartColumns(s, C, n, out); }, draw);
  ShowElapsed(m, host);
  if (m.p.d == 1) {
    const double lastC = m.p.C - step;
    const double span = lastC - start;
    // A single column gives no slope: say so rather than divide by zero.
    AppendStats(m, span != 0 ? "Q avg slope" + NumStr((lastDrawn - first) / span, 8, 5)
                             : std::string("Q avg slope needs two columns"));
  }
  if (backwards) m.w.BIF = savedBIF;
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
