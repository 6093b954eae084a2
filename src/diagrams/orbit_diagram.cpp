#include "diagrams/orbit_diagram.h"

#include <algorithm>
#include <cmath>
#include <vector>

#ifdef _OPENMP
#include <omp.h>
#endif

#include "core/clock.h"
#include "core/host.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "core/user_fn.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"
#include "window/small_window.h"

namespace kx {

namespace {

constexpr int kBackward = 11;       // the internal map number of backward iteration
constexpr int kChunk = 256;         // columns computed together before they are drawn, at most
constexpr double kChunkWork = 4e6;  // iterates a chunk may take, so the window stays live

// Columns per chunk: enough for every thread, few enough that long orbits still let the
// interface breathe between chunks.
int ChunkColumns(int total) {
  int threads = 1;
#ifdef _OPENMP
  threads = omp_get_max_threads();
#endif
  const double fit = kChunkWork / (double(total) + 1);
  return std::max(threads, int(std::min<double>(kChunk, fit)));
}

// What one column draws: the rows of its visible iterates, and its last drawn iterate.
struct Column {
  double C = 0;
  std::vector<double> rows;
  double last = 0;
  bool ran = false;  // its orbit took at least one step
};

struct Setup {
  int bif = 0;
  int hidden = 0, total = 0;
  bool useCrit = false;
  std::string signs;
  double Y = 0, yscale = 0;
};

void Draw(Model& m, Canvas& c, const Column& col, bool density) {
  const double px = (col.C - m.p.x) * m.win.scale.xscale;
  if (!(std::fabs(px) < m.w.PicWidthPx)) return;
  for (double py : col.rows) {
    if (!(std::fabs(py) < m.w.PicHeightPx)) continue;
    c.Dot(px, py, density ? DensityColor(c.Point(px, py)) : m.colors.ODColor);
  }
}

}  // namespace

namespace {

// The next iterate of every lane; err[i] set where the step failed.
void NextIterates(const Model& m, const Setup& s, const double* x, const double* C, int n, int step,
                  double* next, bool* err) {
  const bool builtin = WithBuiltinMap(s.bif, [&](auto map) {
    for (int i = 0; i < n; ++i) next[i] = BuiltinMap(decltype(map)::value, x[i], C[i], m.w.Pi);
  });
  if (builtin) return;
  if (s.bif == 5) {
    EvalCodeBatch(m.fn.slot[1], FnConstsOf(m), x, C, n, next, err, nullptr);
    return;
  }
  for (int i = 0; i < n; ++i) {  // backward
    next[i] = x[i];
    err[i] = !BackwardStep(next[i], C[i], s.signs, step);
  }
}

// The orbits of up to kFnLanes columns in lockstep: one step of every lane at a time, so the
// columns' chains run side by side instead of one after another. A lane whose orbit ended
// stops changing. Each column gets exactly the rows and last iterate of the serial loop:
// while the iterate is not huge, the step count is within the total and the map did not fail,
// an iterate past the hidden ones is drawn, and the step is taken. The lane flags are as wide
// as the values so that the loops vectorise.
__attribute__((target_clones("avx2", "default"))) void RunColumns(const Model& m, const Setup& s,
                                                                  Column* cols, int n) {
  double x[kFnLanes], C[kFnLanes], next[kFnLanes], last[kFnLanes];
  std::int64_t ok[kFnLanes], alive[kFnLanes];
  bool err[kFnLanes];
  for (int i = 0; i < n; ++i) {
    C[i] = cols[i].C;
    x[i] = m.p.z;
    last[i] = 0;
    ok[i] = 1;
    cols[i].rows.clear();
    cols[i].ran = false;
  }
  if (s.useCrit) {
    EvalCodeBatch(m.fn.slot[3], FnConstsOf(m), C, C, n, x, err, nullptr);
    for (int i = 0; i < n; ++i) ok[i] = !err[i];
  }
  const bool canFail = s.bif == 5 || s.bif == kBackward;
  for (int step = 0; step <= s.total; ++step) {
    std::int64_t any = 0;
    for (int i = 0; i < n; ++i) {
      alive[i] = ok[i] & std::int64_t(!(x[i] > 1e50) & !(x[i] < -1e50));
      any |= alive[i];
    }
    if (!any) break;
    if (step > s.hidden) {
      for (int i = 0; i < n; ++i) {
        if (alive[i]) cols[i].rows.push_back((x[i] - s.Y) * s.yscale);
      }
    }
    for (int i = 0; i < n; ++i) last[i] = alive[i] ? x[i] : last[i];
    if (step == 0) {
      for (int i = 0; i < n; ++i) cols[i].ran = alive[i] != 0;
    }
    NextIterates(m, s, x, C, n, step + 1, next, err);
    for (int i = 0; i < n; ++i) x[i] = alive[i] ? next[i] : x[i];
    if (canFail) {
      for (int i = 0; i < n; ++i) ok[i] = alive[i] ? std::int64_t(!err[i]) : ok[i];
    }
  }
  for (int i = 0; i < n; ++i) cols[i].last = last[i];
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
  s.Y = m.p.Y;
  s.yscale = m.win.scale.yscale;
  s.hidden = m.p.h;
  const bool backwards = m.ctl("chkBackwards").value == 1;
  const std::int16_t savedBIF = m.w.BIF;
  if (backwards) {
    s.signs = host.InputBox("Backwards Iteration", " Sign ('pm') sequence? (eg ppmmp)");
    s.total = int(s.signs.size());
    m.w.BIF = kBackward;
  } else {
    s.total = m.p.h + m.p.d;
  }
  s.bif = m.w.BIF;
  ShowElapsed(m, host);
  const bool animate = m.ctl("chkAnimate").value == 1 && !m.win.scale.gBigPicture;
  Canvas& small = host.GetCanvas(CanvasId::Small);
  small.autoRedraw = !m.win.scale.gBigPicture;
  const bool density = m.ctl("chkODDensityPlot").value == 1;

  const int chunk = ChunkColumns(s.total);
  int chunkThreads = 1;
#ifdef _OPENMP
  chunkThreads = omp_get_max_threads();
#endif
  std::vector<Column> cols(chunk);
  double first = 0, lastDrawn = 0;
  bool more = true;
  while (m.p.C <= end && more) {
    int count = 0;  // the next columns, C by repeated addition as the serial loop has it
    for (double C = m.p.C; C <= end && count < chunk; C = C + step) {
      cols[count++].C = C;
      if (C + step == C) break;
    }
    // Blocks of lanes on the threads; when long orbits make the chunk small, a lane each.
    const int lanes = std::max(1, std::min(kFnLanes, count / std::max(1, chunkThreads)));
#pragma omp parallel for schedule(dynamic, 1)
    for (int b = 0; b < count; b += lanes) {
      RunColumns(m, s, cols.data() + b, std::min(lanes, count - b));
    }
    for (int i = 0; i < count && more; ++i) {
      m.p.C = cols[i].C;
      if (animate) AnimateSmallGraph(m, host);
      Draw(m, c, cols[i], density);
      if (m.w.gStopPlot) more = false;
      if (cols[i].ran) lastDrawn = cols[i].last;  // a column without a step keeps the last one
      if (cols[i].C == start) first = lastDrawn;
      m.p.C = cols[i].C + step;
      PlotProgress(m, cols[i].C, start, end);
      if (PlotPoll(m, host)) {
        ShowElapsed(m, host);
        if (m.win.scale.gBigPicture) ShowThumbnail(m, host);
      }
    }
    if (count == 0 || m.p.C == cols[count - 1].C) break;
  }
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
  small.autoRedraw = true;
}

void cmdPlotODFull_Click(Model& m, Host& host) {
  DrawBetweenOverlays(m, host, [&] { PlotOrbitDiagram(m, host, false); });
}

void cmdPlotODBox_Click(Model& m, Host& host) {
  DrawBetweenOverlays(m, host, [&] { PlotOrbitDiagram(m, host, true); });
}

}  // namespace kx
