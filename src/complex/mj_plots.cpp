#include "complex/mj_plots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "complex/escape_coloring.h"
#include "complex/escape_fraction.h"
#include "complex/escape_lanes.h"
#include "core/dot_runs.h"
#include "core/host.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"

namespace kx {

namespace {

enum class Picture { Mandelbrot, Julia, Distance };
enum Kind : std::uint8_t { kBlack, kEscaped, kTrapped };

// One sample point: its count and what it is; for the smooth colourings its continuous count.
// The colour is made on the computing thread where it does not depend on the drawing: the
// distance picture's grey, and an escaped point's colour by its continuous count.
struct Point {
  int n = 0;
  Kind kind = kBlack;
  Rgb color = 0;
  double nu = 0;
};

// A pixel's S by S sample points, row by row.
template <int S>
struct Cell {
  Point p[S * S];
};

// Samples of a window side: start, start + step, ... while before `end` (repeated addition, as
// a one-point loop walks them). A step too small to move ends the list.
std::vector<double> Samples(double start, double end, double step) {
  std::vector<double> s;
  const bool down = step < 0;
  for (double w = start; down ? w > end : w < end; w = w + step) {
    s.push_back(w);
    if (w + step == w || s.size() >= 100000) break;
  }
  return s;
}

// What the lanes need, read from the model before the sweep.
EscapeSetup SetupOf(const Model& m, Picture pic) {
  EscapeSetup s;
  s.family = m.plane.MJFunction == 0 ? 0 : 1;
  s.julia = pic != Picture::Mandelbrot;
  s.M = std::max(m.p.M, 0);
  s.R2 = s.julia && s.family == 1 ? 1000.0 : 4.0;
  s.cx = m.p.j, s.cy = m.p.J;
  s.ax = m.plane.AnchorRe, s.ay = m.plane.AnchorIm;
  // A Mandelbrot point that never escapes is black in every colouring and with any number of
  // samples, and its data row reads -1: its count alone matters, so the lanes may skip it.
  s.interiorShortcut = pic == Picture::Mandelbrot;
  return s;
}

// The distance picture's greys: T = E (1 for E = 0), k = 256 / T.
struct DistanceShade {
  double T = 1, k = 256;
  bool inverted = false;  // chkINVERT: black outside, lighter inwards
};

DistanceShade ShadeOf(Model& m) {
  DistanceShade d;
  d.T = m.p.E == 0 ? 1.0 : m.p.E;
  d.k = 256 / d.T;
  d.inverted = m.ctl(Ctl::chkINVERT).value == 1;
  return d;
}

// How a plot samples and colours its pixels, fixed before the sweep.
struct Sampling {
  Picture pic = Picture::Mandelbrot;
  int mode = kCounts;     // EscapeColoringMode
  double du = 0, dv = 0;  // a pixel's (or block's) size in world units
  double pixel = 0;       // the distance within which a point counts as on the set
  CountRanks ranks;       // for "Histogram"
  // The escaped points' colours beyond "Counts": the scheme, the palette and M.
  ColorScheme scheme;
  Palette colors{};
  int M = 0;
};

// The palette indices of continuous counts nu[0..n): "Histogram" by the ranks (once they are
// made), the other colourings by the scheme.
void SmoothIndicesOf(const Sampling& g, const double* nu, int n, int* index) {
  if (g.mode == kHistogram)
    HistogramIndices(g.scheme, g.ranks, nu, n, index);
  else
    SmoothIndices(g.scheme, g.M, nu, n, index);
}

// What the point (u, v) is, from its count and last iterate (zx, zy).
Point PointOf(const EscapeSetup& s, Picture pic, const DistanceShade& shade, double u, double v,
              int count, double zx, double zy) {
  Point o;
  o.n = count;
  if (pic == Picture::Mandelbrot) {
    o.kind = count == s.M ? kBlack : kEscaped;
    return o;
  }
  const double dx = zx - s.ax, dy = zy - s.ay;
  o.kind = dx * dx + dy * dy < 1e-5 ? kTrapped : zx * zx + zy * zy > s.R2 ? kEscaped : kBlack;
  if (pic != Picture::Distance) return o;
  const double T = shade.T, d = std::fabs(zx - u) + std::fabs(zy - v);
  if (d < T) {
    const int level = int(std::sqrt((2 * T - d) * d) * shade.k);
    o.color =
        shade.inverted ? RGB(level, level, level) : RGB(255 - level, 255 - level, 255 - level);
  } else {
    o.color = shade.inverted ? RGB(255, 255, 255) : RGB(0, 0, 0);
  }
  return o;
}

// The continuous counts and colours of the escaped points among out[0..n).
void AddFractions(const EscapeSetup& s, const Sampling& g, double u, const double* v,
                  const int* count, int n, Point* out) {
  double ev[kSweepLanes], nu[kSweepLanes], dist[kSweepLanes];
  int ec[kSweepLanes], at[kSweepLanes], index[kSweepLanes], k = 0;
  for (int i = 0; i < n; ++i) {
    if (out[i].kind == kEscaped) at[k++] = i;
  }
  for (int j = 0; j < k; ++j) ev[j] = v[at[j]], ec[j] = count[at[j]];
  const bool near = g.mode == kDistance;
  EscapeFractionColumn(s, u, ev, ec, k, nu, near ? dist : nullptr);
  SmoothIndicesOf(g, nu, k, index);
  for (int j = 0; j < k; ++j) {
    out[at[j]].nu = nu[j];
    // "Distance": black within a pixel of the set.
    out[at[j]].color = near && !(dist[j] >= g.pixel) ? 0 : g.colors[index[j]];
  }
}

// The points (u, v[i]), i < n <= kSweepLanes.
void ComputePoints(const EscapeSetup& s, const Sampling& g, const DistanceShade& shade, double u,
                   const double* v, int n, Point* out) {
  double zx[kSweepLanes], zy[kSweepLanes];
  int count[kSweepLanes];
  EscapeColumn(s, u, v, n, count, zx, zy);
  for (int i = 0; i < n; ++i) out[i] = PointOf(s, g.pic, shade, u, v[i], count[i], zx[i], zy[i]);
  if (g.mode != kCounts) AddFractions(s, g, u, v, count, n, out);
}

// Sub-sample k of S along a side from w: w itself for the first.
double SubSample(double w, int k, int S, double step) {
  return k == 0 ? w : w + k * step / S;
}

// For "Histogram": the continuous counts of every t-th sample each way of the whole picture
// (not only a band of it), at most about kRankSample of them, computed on the plot's threads.
// False when STOP was pressed.
constexpr double kRankSample = 65536;
bool RankSample(Model& m, Host& host, const EscapeSetup& s, const std::vector<double>& us,
                const std::vector<double>& vs, Sampling& g) {
  const double cells = double(us.size()) * double(vs.size());
  const std::size_t t = std::size_t(std::max(4.0, std::ceil(std::sqrt(cells / kRankSample))));
  std::vector<double> columns, rows;
  for (std::size_t i = 0; i < us.size(); i += t) columns.push_back(us[i]);
  for (std::size_t j = 0; j < vs.size(); j += t) rows.push_back(vs[j]);
  struct Escaped {
    std::vector<double> nu;  // of a sample column's escaped points
  };
  const Sampling sample = g;  // the computing threads' own: the ranks grow meanwhile
  const DistanceShade shade;
  auto compute = [&](const double* at, int n, Escaped* out) {
    Point pts[kSweepLanes];
    for (int i = 0; i < n; ++i) {
      out[i].nu.clear();
      for (std::size_t j = 0; j < rows.size(); j += kSweepLanes) {
        const int k = int(std::min<std::size_t>(kSweepLanes, rows.size() - j));
        ComputePoints(s, sample, shade, columns[std::size_t(at[i])], rows.data() + j, k, pts);
        for (int r = 0; r < k; ++r) {
          if (pts[r].kind == kEscaped) out[i].nu.push_back(pts[r].nu);
        }
      }
    }
  };
  SweepOptions o;
  o.workPerColumn = std::max(1.0, s.M / 4.0) * double(rows.size());
  const long drawn =
      SweepColumns<Escaped>(m, host, ColumnRange{0, double(columns.size()), 1, false}, o, compute,
                            [&](double, Escaped& e) {
                              for (double nu : e.nu) g.ranks.Add(nu);
                            });
  g.ranks.Finish(HistogramBands(m.plane.EscapeScheme));
  return drawn == long(columns.size());
}

// "Counts" colours on the drawing thread: "Fit Colors" reports in the serial order.
Rgb PointColor(Model& m, const Sampling& g, const Point& r) {
  if (g.pic == Picture::Distance) return r.color;
  if (r.kind == kTrapped) return TrappedColor(m, r.n);
  if (r.kind != kEscaped) return 0;
  return g.mode == kCounts ? EscapeColor(m, r.n) : r.color;
}

// A sample as a row of numbers: its point, its escape count (-1 when it did not escape) and,
// for a trapped point, the index of its trapped colour.
void SendSample(Model& m, DataRows& out, double u, double v, const Point& r) {
  const double count = r.kind == kEscaped ? r.n : -1;
  const double trapped = r.kind == kTrapped ? ColorIndex(m, m.plane.TrappedScheme, r.n) : kNoCell;
  out.Row({u, v, count, trapped});
}

// The sweep over the samples us x vs, S by S points a pixel.
template <int S>
void SweepPlot(Model& m, Host& host, Canvas& c, const std::vector<double>& us,
               const std::vector<double>& vs, int block, const EscapeSetup& s, const Sampling& g,
               DataRows* out) {
  const Scale& sc = m.win.scale;
  const DistanceShade shade = ShadeOf(m);
  auto compute = [&](int px, const int* py, int n, Cell<S>* out) {
    const double u = us[px / block];
    double v[kSweepLanes] = {};
    Point pts[kSweepLanes];
    for (int b = 0; b < S; ++b) {
      for (int i = 0; i < n; ++i) v[i] = SubSample(vs[py[i] / block], b, S, -g.dv);
      for (int a = 0; a < S; ++a) {
        ComputePoints(s, g, shade, SubSample(u, a, S, g.du), v, n, pts);
        for (int i = 0; i < n; ++i) out[i].p[b * S + a] = pts[i];
      }
    }
  };
  const double nudge = g.pic == Picture::Mandelbrot ? 0 : 0.01;
  const int h = block / 2;
  DotRuns dots(c);
  auto draw = [&](int px, int py, Cell<S>& r) {
    if (out) {
      for (int k = 0; k < S * S; ++k) {
        const double u = SubSample(us[px / block], k % S, S, g.du);
        SendSample(m, *out, u, SubSample(vs[py / block], k / S, S, -g.dv), r.p[k]);
      }
    }
    const double fx = (us[px / block] - m.p.x) * sc.xscale;
    const double fy = (vs[py / block] - m.p.Y) * sc.yscale;
    Rgb cols[S * S];
    for (int k = 0; k < S * S; ++k) cols[k] = PointColor(m, g, r.p[k]);
    const Rgb col = S == 1 ? cols[0] : MeanColor(cols, S * S);
    if (block == 1 || g.pic == Picture::Distance) {
      dots.Add(fx + nudge, fy + nudge, col);
      return;
    }
    const double ix = std::nearbyint(fx), iy = std::nearbyint(fy);
    c.FillRect(ix - h, iy - h, ix + h, iy + h, col);
  };
  SweepOptions o;
  o.workPerColumn = std::max(1.0, s.M / 4.0) * S * S;  // most points escape early
  o.finishColumnAfterStop = true;
  o.workFinishesAfterStop = true;  // the escape lanes finish a column STOP came into
  o.showElapsed = true;
  const int cols = int(us.size()), rows = int(vs.size());
  // A band of a bigger picture: only the cells whose block reaches into it.
  int first = 0, count = 0;
  c.KeptRows(first, count);
  const int reach = h + 1;  // a block's half size, and a pixel for rounding
  const int rowFrom = first > 0 ? first - reach : 0;
  const int rowTo = first + count + reach;
  SweepGrid<Cell<S>>(m, host, cols * block, rows * block, block, o, compute, draw, rowFrom, rowTo);
  dots.Flush();
}

void RunPlot(Model& m, Host& host, bool box, Picture pic) {
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  const int pen = c.PenWidth();
  c.SetPenWidth(1);
  BeginPlot(m, host);

  const Scale& sc = m.win.scale;
  const CursorBox& b = m.win.box;
  const int G = std::clamp(m.p.G, 1, 255);
  const int block = box ? 1 : G;
  const std::vector<double> us =
      box ? Samples(b.BoxLeft, b.BoxRight, sc.xincr) : Samples(m.p.x, m.p.X, G * sc.xincr);
  const std::vector<double> vs =
      box ? Samples(b.BoxTop, b.BoxBottom, -sc.yincr) : Samples(m.p.Y, m.p.y, -(G * sc.yincr));
  const EscapeSetup s = SetupOf(m, pic);
  // The page-12 picture keeps its own greys, one sample a pixel.
  const bool plain = pic == Picture::Distance;
  Sampling g;
  g.pic = pic;
  g.mode = plain ? kCounts : std::clamp(m.plane.EscapeColoring, 0, kColoringModes - 1);
  g.du = block * sc.xincr, g.dv = block * sc.yincr;
  g.pixel = std::max(std::fabs(g.du), std::fabs(g.dv));
  g.scheme = m.plane.EscapeScheme, g.colors = m.plane.EscapeColors, g.M = m.p.M;
  const int S = plain ? 1 : std::clamp(m.plane.SuperSample, 1, kMostSubSamples);
  DataRows* out = host.Rows();
  if (out) out->Columns("re,im,count,trapped");
  if (g.mode != kHistogram || RankSample(m, host, s, us, vs, g)) {
    if (S == 1) SweepPlot<1>(m, host, c, us, vs, block, s, g, out);
    if (S == 2) SweepPlot<2>(m, host, c, us, vs, block, s, g, out);
    if (S == 3) SweepPlot<3>(m, host, c, us, vs, block, s, g, out);
  }

  EndPlot(m, host, PlotKind::Other);
  c.SetPenWidth(pen);
  if (pic == Picture::Mandelbrot) m.plane.MaxColorIndex = 0;
}

}  // namespace

int ColorIndex(Model& m, const ColorScheme& scheme, int n) {
  std::int64_t top = m.p.M, count = n;
  if (scheme.UseRoots) {
    top = std::int64_t(std::nearbyint(std::sqrt(double(std::max(m.p.M, 0)))));
    count = std::int64_t(std::nearbyint(std::sqrt(double(std::max(n, 0)))));
  }
  const std::int64_t lo = scheme.Lo, hi = scheme.Hi, spread = scheme.Spread;
  std::int64_t i = 0;
  switch (scheme.RangeMode) {
    case 0:
      i = std::min(spread * count + lo, hi);
      break;
    case 1: {
      const std::int64_t span = hi - lo + 1;
      i = span > 0 ? (spread * count) % span + lo : lo;
      break;
    }
    case 2:
      i = top > 0 ? std::int64_t(std::floor(double(hi - lo) * double(count) / double(top))) + lo
                  : lo;
      if (i > m.plane.MaxColorIndex) {
        m.plane.MaxColorIndex = int(std::clamp<std::int64_t>(i, INT32_MIN, INT32_MAX));
        m.ctl(Ctl::txtOutput).text +=
            std::string(kCrLf) + std::to_string(i) + "   (" + std::to_string(count) + ")";
      }
      break;
    case 3:
      i = count % 2 == 0 ? lo : hi;
      break;
    case 4:
      i = hi;
      break;
    default:
      break;
  }
  return int(std::clamp<std::int64_t>(i, 0, kPaletteSize - 1));
}

Rgb EscapeColor(Model& m, int n) {
  return m.plane.EscapeColors[ColorIndex(m, m.plane.EscapeScheme, n)];
}

Rgb TrappedColor(Model& m, int n) {
  return m.plane.TrappedColors[ColorIndex(m, m.plane.TrappedScheme, n)];
}

void PlotMandelbrot(Model& m, Host& host, bool box) {
  RunPlot(m, host, box, Picture::Mandelbrot);
}

void PlotJulia(Model& m, Host& host, bool box) {
  RunPlot(m, host, box, Picture::Julia);
}

void PlotJuliaDistance(Model& m, Host& host, bool box) {
  RunPlot(m, host, box, Picture::Distance);
}

void cmdPlotMSetFull_Click(Model& m, Host& host) {
  DrawBetweenOverlays(m, host, [&] {
    if (m.plane.MJWhichSet == 0) PlotMandelbrot(m, host, false);
    if (m.plane.MJWhichSet == 1) PlotJulia(m, host, false);
  });
}

void cmdPlotMSetBox_Click(Model& m, Host& host) {
  DrawBetweenOverlays(m, host, [&] {
    if (m.plane.MJWhichSet == 0) PlotMandelbrot(m, host, true);
    if (m.plane.MJWhichSet == 1) PlotJulia(m, host, true);
  });
}

void cmdPlotMSet2Full_Click(Model& m, Host& host) {
  RemoveOverlays(m, host);
  if (m.plane.MJWhichSet == 1) PlotJuliaDistance(m, host, false);
  DrawTheBox(m, host, 2);
  DrawPrecCursor(m, host, 2);
}

void optMJFn_Click(Model& m, int index) {
  m.plane.MJFunction = index;
}

void optMvsJ_Click(Model& m, int index) {
  if (index != 0 && index != 1) return;
  m.plane.MJWhichSet = index;
  m.ctl(Ctl::lblPlotWhichSet).text = index == 1 ? "Plot Julia Set in:" : "Plot Mandelbrot Set in:";
}

}  // namespace kx
