#include "orbits/function_graph.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"
#include "window/small_window.h"

namespace kx {

namespace {

constexpr int kChunk = 1024;  // columns computed together before they are drawn
constexpr int kBlock = 64;    // columns a thread evaluates at once

Rgb DotColor(const Model& m) {
  switch (m.graph.FnColorScheme) {
    case 1:
      return m.colors.ODColor;
    case 2:
      switch (m.p.N) {
        case 1:
          return RGB(255, 255, 0);
        case 2:
          return RGB(255, 150, 0);
        case 3:
          return RGB(0, 150, 255);
        case 4:
          return RGB(255, 0, 0);
        case 5:
          return RGB(50, 200, 50);
        case 6:
          return RGB(0, 90, 170);
        case 7:
          return RGB(30, 170, 20);
        case 8:
          return RGB(150, 0, 0);
        case 9:
          return RGB(0, 90, 100);
        case 16:
          return RGB(100, 0, 0);
        default:
          return RGB(100, 75, 50);
      }
    case 3:
      return RGB(255, 0, 0);
    default:
      return RGB(0, 0, 0);
  }
}

Rgb DiagonalColor(const Model& m) {
  switch (m.graph.YXColorChoice) {
    case 0:
      return RGB(0, 0, 255);
    case 1:
      return RGB(100, 100, 100);
    case 3:
      return m.colors.ODColor;
    default:
      return RGB(0, 0, 0);
  }
}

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
    c.Line(ColOf(m, s), RowOf(m, s), ColOf(m, t), RowOf(m, t), DiagonalColor(m));
  }
}

// f^N of a chunk of columns, in parallel blocks; every value is independent of the others.
void ComputeChunk(const Model& m, const std::vector<double>& xs, int count, double* ys, bool* ok) {
  const std::vector<double> C(count, m.p.C);
#pragma omp parallel for schedule(static)
  for (int b = 0; b < count; b += kBlock) {
    const int len = std::min(kBlock, count - b);
    IterateBlock(m, xs.data() + b, C.data() + b, len, m.p.N, ys + b, ok + b);
  }
}

}  // namespace

void PlotFunction(Model& m, Host& host, bool boxOnly) {
  BeginPlot(m, host);
  Canvas& small = host.GetCanvas(CanvasId::Small);
  small.autoRedraw = !m.win.scale.gBigPicture;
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
  const bool exaggerate = m.ctl("chkExaggerate").value == 1;
  const bool labelDots = m.ctl("chkLabelDots").value == 1;
  const Rgb color = DotColor(m);

  DrawDiagonal(m, c, left, right, bottom, top);
  c.SetPenWidth(m.p.DS);
  m.w.gStopPlot = false;
  m.fn.FnError = false;
  double lhY = 0, y = 0;
  int computed = 0, plotted = 0;
  const double step = m.p.H * m.win.scale.xincr;

  std::vector<double> xs;
  std::unique_ptr<double[]> ys(new double[kChunk]);
  std::unique_ptr<bool[]> ok(new bool[kChunk]);
  double x = left;
  double lastX = left;
  bool lastOk = true;
  while (x < right && !m.w.gStopPlot) {
    xs.clear();  // the next columns, by repeated addition as the serial loop has them
    for (double t = x; t < right && int(xs.size()) < kChunk; t = t + step) {
      xs.push_back(t);
      if (t + step == t) break;  // a step too small to move: one column, then stop
    }
    const int count = int(xs.size());
    ComputeChunk(m, xs, count, ys.get(), ok.get());
    for (int i = 0; i < count && !m.w.gStopPlot; ++i) {
      lastX = xs[i];
      lastOk = ok[i];
      if (ok[i]) {
        y = ys[i];
        if (exaggerate) {
          const double d = y - xs[i];
          if (d > 0) y = xs[i] + std::pow(d, e);
          if (d < 0) y = xs[i] - std::pow(-d, e);
        }
        if (xs[i] == left) lhY = y;
        const double row = (y - m.p.Y) * m.win.scale.yscale;
        ++computed;
        if (!(row < 0 || row > m.w.PicHeightPx)) {
          const double col = (xs[i] - m.p.x) * m.win.scale.xscale;
          c.Dot(col, row, color);
          if (labelDots) {
            const float dx = float(col - lastCol), dy = float(row - lastRow);
            const float q = dx * dx + dy * dy;
            auto fatDot = [&] {
              c.SetPenWidth(p);
              c.Dot(lastCol, lastRow, RGB(0, 0, 255));
            };
            if (labels >= m.p.N) {
              if (q > far) fatDot(), labels = 1, lastCol = col, lastRow = row;
            } else if (q > near) {
              fatDot(), lastCol = col, lastRow = row, ++labels;
            }
            c.SetPenWidth(m.p.DS);
          }
          ++plotted;
        }
      }
      PlotProgress(m, xs[i], left, right);
      if (PlotPoll(m, host) && m.win.scale.gBigPicture) ShowThumbnail(m, host);
    }
    x = xs.back() + step;
    if (x == xs.back()) break;
  }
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
  small.autoRedraw = true;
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
  m.ctl("chkExaggerate").text = "Exaggerate by " + NumStr(k, 4, 2);
  m.ctl.focus = "picMainDraw";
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
