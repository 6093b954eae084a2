#include "orbits/function_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/plot_protocol.h"
#include "core/simd.h"
#include "core/text_output.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {

namespace {

void DrawDiagonal(Model& m, Canvas& c, double left, double right, double bottom, double top) {
  if (m.graph.LineYX == 0) return;
  if (top < left) {
    AppendDebug(m, "y=x ABOVE box");
  } else if (bottom > right) {
    AppendDebug(m, "y=x BELOW box");
  } else {
    const double s = std::max(left, bottom), t = std::min(right, top);
    if (m.graph.LineYX == 2) c.SetPenWidth(m.p.GDS);
    if (m.graph.LineYX == 1) c.SetPenWidth(m.p.DS);
    c.Line(ColOf(m, s), RowOf(m, s), ColOf(m, t), RowOf(m, t),
           DiagonalColor(m.graph.YXColorChoice, m.colors.ODColor));
  }
}

// The blue dots that label the graph (chkLabelDots): a dot where the graph has come far enough
// from the last one, N of them close together, then the next group after a long way.
class LabelDots {
 public:
  LabelDots(Canvas& c, int size, int dotSize, int N)
      : c_(c),
        size_(size),
        dotSize_(dotSize),
        N_(N),
        near_((size + 3.0) * (size + 3.0)),
        far_(64.0 * (size + 4) * (size + 4)) {}
  // After the graph's dot at (col, row).
  void After(double col, double row) {
    const float dx = float(col - lastCol_), dy = float(row - lastRow_);
    const float q = dx * dx + dy * dy;
    if (labels_ >= N_) {
      if (q > far_) Last(), labels_ = 1, lastCol_ = col, lastRow_ = row;
    } else if (q > near_) {
      Last(), lastCol_ = col, lastRow_ = row, ++labels_;
    }
    c_.SetPenWidth(dotSize_);
  }
  // The dot at the last place marked.
  void Last() {
    c_.SetPenWidth(size_);
    c_.Dot(lastCol_, lastRow_, RGB(0, 0, 255));
  }

 private:
  Canvas& c_;
  const int size_, dotSize_, N_;
  const double near_, far_;
  double lastCol_ = -1, lastRow_ = -1;
  int labels_ = 0;
};

// What the sweep leaves for the statistics: the graph's values at the left and right edges
// (the last good one), the points computed and plotted, and the last column.
struct GraphTally {
  double lhY = 0, y = 0;
  int computed = 0, plotted = 0;
  double lastX = 0;
  bool lastOk = true;
  double joinCol = 0, joinRow = 0;  // the last column's point, while "Join Dots" may join it
  bool joinable = false;
};

struct PlaceScale {
  double x0, xscale, Ytop, yscale, height;
};

// GraphRuns::Place lane by lane, inlined into each instruction set's instance: the flags as
// wide as the values and combined with &, so that the loop vectorises.
[[gnu::always_inline]] inline void PlaceLanes(const PlaceScale s, const double* __restrict xs,
                                              const double* __restrict ys, int n,
                                              double* __restrict cols, double* __restrict rows,
                                              std::int64_t& computed, std::int64_t& plotted) {
  const double none = std::numeric_limits<double>::quiet_NaN();
  std::int64_t good = 0, in = 0;
  for (int i = 0; i < n; ++i) {
    const double v = ys[i], row = (v - s.Ytop) * s.yscale;
    const std::int64_t g = v == v;
    const std::int64_t inside = g & std::int64_t(!(row < 0)) & std::int64_t(!(row > s.height));
    good += g, in += inside;
    cols[i] = (xs[i] - s.x0) * s.xscale;
    rows[i] = inside ? row : none;
  }
  computed = good, plotted = in;
}

// Draws runs of columns of the graph and keeps the tally.
struct GraphRuns {
  Canvas& c;
  Rgb color;
  LabelDots& label;
  GraphTally& t;
  double left, x0, xscale, Ytop, yscale, e;
  int height;
  bool exaggerate, labelDots, joinDots;
  DataRows* out;  // every column's point (x, y) as drawn, or nullptr

  static constexpr int kPiece = 256;  // columns placed at a time

  // ys[i]: the N-th iterate of column xs[i], NaN when a step failed.
  void operator()(const double* xs, const double* ys, int n) const {
    for (int i = 0; i < n; i += kPiece) Piece(xs + i, ys + i, std::min(kPiece, n - i));
    t.lastX = xs[n - 1], t.lastOk = !std::isnan(ys[n - 1]);
  }

 private:
  void Piece(const double* xs, const double* ys, int n) const {
    double vs[kPiece], cols[kPiece], rows[kPiece];
    if (exaggerate) {
      for (int i = 0; i < n; ++i) vs[i] = Exaggerated(xs[i], ys[i]);
      ys = vs;
    }
    Keep(xs, ys, n);
    Place(xs, ys, n, cols, rows);
    if (!joinDots && !labelDots) {
      c.Dots(cols, rows, n, color);
      return;
    }
    for (int i = 0; i < n; ++i) {
      if (std::isnan(rows[i])) {
        t.joinable = false;  // a jump that leaves the window is not joined
        continue;
      }
      if (joinDots) Join(cols[i], rows[i]);
      c.Dot(cols[i], rows[i], color);
      if (labelDots) label.After(cols[i], rows[i]);  // the fat dots go over the graph's dots
    }
  }
  // The values at the edges and the rows written out.
  void Keep(const double* xs, const double* ys, int n) const {
    // Only the sweep's first column lies at the left edge: the columns only grow.
    if (n > 0 && xs[0] == left && !std::isnan(ys[0])) t.lhY = ys[0];
    for (int i = n - 1; i >= 0; --i) {
      if (!std::isnan(ys[i])) {
        t.y = ys[i];
        break;
      }
    }
    if (out) {
      for (int i = 0; i < n; ++i)
        if (!std::isnan(ys[i])) out->Row({xs[i], ys[i]});
    }
  }
  double Exaggerated(double x, double v) const {
    const double d = v - x;
    if (d > 0) return x + std::pow(d, e);
    if (d < 0) return x - std::pow(-d, e);
    return v;
  }
  // Where the dots of n columns go, rows[i] NaN for a column not drawn (its step failed or its
  // point lies outside the window), and the points computed and plotted.
  void Place(const double* xs, const double* ys, int n, double* cols, double* rows) const {
    const PlaceScale s{x0, xscale, Ytop, yscale, double(height)};
    std::int64_t computed = 0, plotted = 0;
    DispatchIsa([&](auto) KX_INLINE { PlaceLanes(s, xs, ys, n, cols, rows, computed, plotted); });
    t.computed += int(computed), t.plotted += int(plotted);
  }
  // "Join Dots": a line from the last column's point, when it was inside the window too.
  void Join(double col, double row) const {
    if (t.joinable) c.Line(t.joinCol, t.joinRow, col, row, color);
    t.joinCol = col, t.joinRow = row, t.joinable = true;
  }
};

void ShowGraphStats(Model& m, const GraphTally& t, double left, double right) {
  double y = t.y;
  // A failed last column leaves y at the last good iterate of its orbit.
  if (!t.lastOk) y = IterateN(m, t.lastX, m.p.N).x;
  const double slope = (y - t.lhY) / (right - left);
  AppendStats(m, std::string("Plot Stats:") + kCrLf + NumStr(t.lhY, 10, 5) + " LH y coord" + kCrLf +
                     NumStr(y, 10, 5) + " RH y coord" + kCrLf + NumStr(slope, 10, 5) +
                     " avg slope " + kCrLf + kCrLf + NumStr(t.computed, 2, 0) + " points computed" +
                     kCrLf + NumStr(t.plotted, 2, 0) + " points plotted");
}

}  // namespace

void PlotFunction(Model& m, Host& host, bool boxOnly) {
  BeginPlot(m, host);
  const CursorBox& box = m.win.box;
  const double left = boxOnly ? box.BoxLeft : m.p.x, right = boxOnly ? box.BoxRight : m.p.X;
  const double bottom = boxOnly ? box.BoxBottom : m.p.y, top = boxOnly ? box.BoxTop : m.p.Y;
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  LabelDots label(c, m.labelStyle.PerLblDotSize, m.p.DS, m.p.N);
  const double e = 1 - m.graph.ExaggerationK;
  const bool exaggerate = m.ctl(Ctl::chkExaggerate).value == 1;
  const bool labelDots = m.ctl(Ctl::chkLabelDots).value == 1;
  const bool joinDots = m.ctl(Ctl::chkJoinDots).value == 1;
  const Rgb color = GraphDotColor(m.graph.FnColorScheme, m.p.N, m.colors.ODColor);

  DrawDiagonal(m, c, left, right, bottom, top);
  c.SetPenWidth(m.p.DS);
  m.run.gStopPlot = false;
  m.fn.FnError = false;
  GraphTally t;
  t.lastX = left;
  const double step = m.p.H * m.win.scale.xincr;
  const int N = m.p.N;
  const double C = m.p.C, Ytop = m.p.Y, yscale = m.win.scale.yscale, xscale = m.win.scale.xscale;
  const int height = m.pic.PicHeightPx;
  auto compute = [&](const double* xs, int n, double* ys) {
    double Cs[kSweepLanes];
    std::fill(Cs, Cs + kSweepLanes, C);
    IterateBlock(m, xs, Cs, n, N, ys);
  };
  DataRows* out = host.Rows();
  if (out) out->Columns("x,y");
  GraphRuns drawRun{c,      color, label,  t,          left,      m.p.x,    xscale, Ytop,
                    yscale, e,     height, exaggerate, labelDots, joinDots, out};
  SweepOptions o;
  o.workPerColumn = N * (m.map.BIF == 5 ? 8.0 : 1.0);
  SweepColumnRuns<double>(m, host, {left, right, step, false}, o, compute, drawRun);
  if (labelDots) {
    label.Last();
    c.SetPenWidth(m.p.DS);
  }
  if (!m.run.gStopPlot) ShowGraphStats(m, t, left, right);
  EndPlot(m, host, PlotKind::Function);
}

void cmdPlotFnCFull_Click(Model& m, Host& host) {
  DrawBetweenOverlays(m, host, [&] { PlotFunction(m, host, false); });
}

void cmdPlotFnCbox_Click(Model& m, Host& host) {
  DrawBetweenOverlays(m, host, [&] { PlotFunction(m, host, true); });
}

void cmdExaggerateUpDown_Click(Model& m, int index) {
  double& k = m.graph.ExaggerationK;
  if (index == 0) k = k - 0.1;
  if (index == 1) k = k + 0.1;
  if (index == 2) k = 0;
  m.ctl(Ctl::chkExaggerate).text = "Exaggerate by " + NumStr(k, 4, 2);
}

void optFnColorScheme_Click(Model& m, int index) {
  m.graph.FnColorScheme = index;
}
void optYXclr_Click(Model& m, int index) {
  m.graph.YXColorChoice = index;
}
void optLineYX_Click(Model& m, int index) {
  m.graph.LineYX = index;
}

}  // namespace kx
