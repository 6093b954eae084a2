#include "orbits/function_graph.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/plot_protocol.h"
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

// The N-th iterate of one column: its value, or ok false when a step failed.
struct GraphPoint {
  double y;
  bool ok;
};

// The graph's dots, handed to the canvas a batch at a time.
class DotBatch {
 public:
  DotBatch(Canvas& c, Rgb color) : c_(c), color_(color) {}
  void Add(double x, double y) {
    xs_[n_] = x, ys_[n_] = y;
    if (++n_ == kSize) Flush();
  }
  void Flush() {
    if (n_ > 0) c_.Dots(xs_, ys_, n_, color_);
    n_ = 0;
  }

 private:
  static constexpr int kSize = 256;
  Canvas& c_;
  const Rgb color_;
  double xs_[kSize], ys_[kSize];
  int n_ = 0;
};

}  // namespace

void PlotFunction(Model& m, Host& host, bool boxOnly) {
  BeginPlot(m, host);
  const CursorBox& box = m.win.box;
  const double left = boxOnly ? box.BoxLeft : m.p.x, right = boxOnly ? box.BoxRight : m.p.X;
  const double bottom = boxOnly ? box.BoxBottom : m.p.y, top = boxOnly ? box.BoxTop : m.p.Y;
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  const int p = m.w.PerLblDotSize;
  const double near = (p + 3.0) * (p + 3.0), far = 64.0 * (p + 4) * (p + 4);
  double lastCol = -1, lastRow = -1;
  int labels = 0;
  const double e = 1 - m.graph.ExaggerationK;
  const bool exaggerate = m.ctl(Ctl::chkExaggerate).value == 1;
  const bool labelDots = m.ctl(Ctl::chkLabelDots).value == 1;
  const Rgb color = GraphDotColor(m.graph.FnColorScheme, m.p.N, m.colors.ODColor);

  DrawDiagonal(m, c, left, right, bottom, top);
  c.SetPenWidth(m.p.DS);
  m.w.gStopPlot = false;
  m.fn.FnError = false;
  double lhY = 0, y = 0;
  int computed = 0, plotted = 0;
  const double step = m.p.H * m.win.scale.xincr;

  double lastX = left;
  bool lastOk = true;
  const int N = m.p.N;
  const double C = m.p.C, Ytop = m.p.Y, yscale = m.win.scale.yscale, xscale = m.win.scale.xscale;
  const int height = m.w.PicHeightPx;
  auto compute = [&](const double* xs, int n, GraphPoint* out) {
    double Cs[kSweepLanes], ys[kSweepLanes];
    bool ok[kSweepLanes];
    std::fill(Cs, Cs + n, C);
    IterateBlock(m, xs, Cs, n, N, ys, ok);
    for (int i = 0; i < n; ++i) out[i] = {ys[i], ok[i]};
  };
  // The label dots after the graph's dot at (col, row).
  auto label = [&](double col, double row) {
    const float dx = float(col - lastCol), dy = float(row - lastRow);
    const float q = dx * dx + dy * dy;
    auto fatDot = [&] {
      c.SetPenWidth(p);
      c.Dot(lastCol, lastRow, RGB(0, 0, 255));
    };
    if (labels >= N) {
      if (q > far) fatDot(), labels = 1, lastCol = col, lastRow = row;
    } else if (q > near) {
      fatDot(), lastCol = col, lastRow = row, ++labels;
    }
    c.SetPenWidth(m.p.DS);
  };
  // A run of columns, its running values in locals.
  const double x0 = m.p.x;
  auto drawRun = [&, left, exaggerate, labelDots, e, Ytop, yscale, height, x0, xscale](
                     const double* xs, const GraphPoint* r, int n) {
    DotBatch dots(c, color);
    double yl = y, lh = lhY;
    int comp = computed, plot = plotted;
    for (int i = 0; i < n; ++i) {
      if (!r[i].ok) continue;
      const double x = xs[i];
      double v = r[i].y;
      if (exaggerate) {
        const double d = v - x;
        if (d > 0) v = x + std::pow(d, e);
        if (d < 0) v = x - std::pow(-d, e);
      }
      if (x == left) lh = v;
      yl = v;
      const double row = (v - Ytop) * yscale;
      ++comp;
      if (row < 0 || row > height) continue;
      const double col = (x - x0) * xscale;
      dots.Add(col, row);
      if (labelDots) {
        dots.Flush();  // the fat dots go over the graph's dots drawn so far
        label(col, row);
      }
      ++plot;
    }
    dots.Flush();
    y = yl, lhY = lh, computed = comp, plotted = plot;
    lastX = xs[n - 1], lastOk = r[n - 1].ok;
  };
  SweepOptions o;
  o.workPerColumn = N * (m.w.BIF == 5 ? 8.0 : 1.0);
  SweepColumnRuns<GraphPoint>(m, host, {left, right, step, false}, o, compute, drawRun);
  if (labelDots) {
    c.SetPenWidth(p);
    c.Dot(lastCol, lastRow, RGB(0, 0, 255));
    c.SetPenWidth(m.p.DS);
  }
  if (!m.w.gStopPlot) {
    // A failed last column leaves y at the last good iterate of its orbit.
    if (!lastOk) y = IterateN(m, lastX, m.p.N).x;
    const double slope = (y - lhY) / (right - left);
    AppendStats(m, std::string("Plot Stats:") + kCrLf + NumStr(lhY, 10, 5) + " LH y coord" + kCrLf +
                       NumStr(y, 10, 5) + " RH y coord" + kCrLf + NumStr(slope, 10, 5) +
                       " avg slope " + kCrLf + kCrLf + NumStr(computed, 2, 0) + " points computed" +
                       kCrLf + NumStr(plotted, 2, 0) + " points plotted");
  }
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
