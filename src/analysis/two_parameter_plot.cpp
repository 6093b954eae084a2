/*
 * Draws a picture over the window where each pixel (C across, A upwards) shows either the
 * attracting period of the map or its Lyapunov exponent, forced by a letter sequence when one is
 * given. PlotTwoParameter first checks that the picture can be drawn, then builds the setup and
 * the pixel grid and hands SweepGrid a compute step and a draw step. The compute step hands a
 * column's pixels to PeriodColumn or LyapunovMapColumn. The draw step colours the pixel, counts it
 * in a Tally and, on a small enough window, keeps its value. Unless the sweep was stopped, the
 * tally becomes the statistics text and the kept values become the export table.
 */
#include "analysis/two_parameter_plot.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_table.h"
#include "analysis/two_parameter.h"
#include "core/canvas.h"
#include "core/clock.h"
#include "core/dot_runs.h"
#include "core/host.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "window/picture_copies.h"

namespace kx {

namespace {

enum class Picture { Periods, Lyapunov };

// The pixels of the window: C of each column and A of each row, the edges exact.
struct PixelGrid {
  // across holds the C of each column from left to right; up holds the A of each row from the top
  // down.
  std::vector<double> across, up;
};

// The last column and row take m.p.X and m.p.y exactly, so rounding in the increment cannot leave
// the far edge short. With width 3, x = 0, X = 1 and xincr = 0.5 the columns are 0, 0.5, 1. A size
// of 0 or less still gives one pixel, and that pixel takes the far edge.
PixelGrid GridOf(const Model& m) {
  PixelGrid g;
  const int width = std::max(m.pic.PicWidthPx, 1), height = std::max(m.pic.PicHeightPx, 1);
  for (int px = 0; px < width; ++px)
    g.across.push_back(px == width - 1 ? m.p.X : m.p.x + px * m.win.scale.xincr);
  for (int py = 0; py < height; ++py)
    g.up.push_back(py == height - 1 ? m.p.y : m.p.Y - py * m.win.scale.yincr);
  return g;
}

// What the report says of a picture: how many pixels of each period, or the range and signs
// of lambda.
struct Tally {
  // Slot p + 1 holds period p: escaped (-1) at 0, chaotic (0) at 1. The clamp in AddPeriod counts
  // anything below -1 as escaped and anything above 64 as period 64.
  long byPeriod[kLongestMapPeriod + 2] = {};  // escaped, chaotic, 1..64
  // lo and hi start at the opposite infinities, so the first counted value sets both; the report
  // prints the range only once a value has been counted.
  double lo = INFINITY, hi = -INFINITY;
  long negative = 0, positive = 0, none = 0;
  void AddPeriod(int p) { ++byPeriod[std::clamp(p, kPeriodEscaped, kLongestMapPeriod) + 1]; }
  void AddLambda(double l) {
    if (std::isnan(l)) {
      ++none;
      return;
    }
    lo = std::min(lo, l), hi = std::max(hi, l);
    (l < 0 ? negative : positive) += 1;
  }
};

std::string SizeText(const PixelGrid& g) {
  return WholeStr(long(g.across.size())) + " x" + WholeStr(long(g.up.size())) + " pixels";
}

std::string PeriodReport(const Tally& t, const PixelGrid& g, long h) {
  std::string text = "Periods over C x A:" + SizeText(g) + ", h =" + WholeStr(h);
  for (int p = 1; p <= kLongestMapPeriod; ++p) {
    if (t.byPeriod[p + 1] > 0)
      text += kCrLf + ("period" + WholeStr(p) + ":" + WholeStr(t.byPeriod[p + 1]));
  }
  text += kCrLf + ("chaotic or longer than 64:" + WholeStr(t.byPeriod[kPeriodChaotic + 1]));
  text += kCrLf + ("escaped:" + WholeStr(t.byPeriod[kPeriodEscaped + 1]));
  return text;
}

std::string LyapunovMapReport(const Tally& t, const PixelGrid& g, const std::string& sequence) {
  std::string text = sequence.empty()
                         ? "Lyapunov exponent over C x A:"
                         : "Lyapunov exponent over r_A x r_B forced by " + sequence + ":";
  text += SizeText(g);
  if (t.negative + t.positive > 0) {
    text += kCrLf + std::string("lambda from ") +
            (std::isinf(t.lo) ? "-infinity" : ReportNum(t.lo)) + " to " + ReportNum(t.hi);
  }
  text += kCrLf + std::string("lambda < 0:") + WholeStr(t.negative) +
          "  lambda >= 0:" + WholeStr(t.positive) + "  no value:" + WholeStr(t.none);
  return text;
}

// Why the picture can't be drawn, "" when it can; the forcing letters into sequence.
std::string Problem(const Model& m, Picture pic, std::string& sequence) {
  if (pic == Picture::Lyapunov) {
    std::string error;
    const auto* box = m.ctl.Find(Ctl::txtLyapunovSequence);
    const std::optional<std::string> letters = ParseSequence(box ? box->text : "", error);
    if (!letters) return error + kCrLf + "Try again.";
    sequence = *letters;
    if (!sequence.empty()) return "";
  }
  const std::string problem = TwoParameterMapProblem(m);
  return problem.empty() ? "" : problem + kCrLf + "Try again.";
}

void PlotTwoParameter(Model& m, Host& host, Picture pic) {
  std::string sequence;
  if (const std::string problem = Problem(m, pic, sequence); !problem.empty()) {
    ShowMsgBox(m, host, problem);
    return;
  }
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  const int pen = c.PenWidth();
  c.SetPenWidth(1);
  BeginPlot(m, host);
  const TwoParameterSetup s = TwoParameterSetupOf(m, sequence);
  const PixelGrid g = GridOf(m);
  const int width = int(g.across.size()), height = int(g.up.size());
  // The product is formed in long so a large window cannot overflow int.
  const bool keep = long(width) * height <= kMostExportPixels;
  auto kept = std::make_shared<PixelValues>();
  // Room only: the pages are touched as the columns are drawn, between the polls.
  if (keep) kept->values.reserve(std::size_t(width) * height);
  Tally tally;

  // Gathers A for the n rows listed in py of column px; periods are written out as doubles, and
  // draw casts them back to int.
  auto compute = [&](int px, const int* py, int n, double* out) {
    std::vector<double> A(n);
    for (int i = 0; i < n; ++i) A[i] = g.up[py[i]];
    if (pic == Picture::Lyapunov) return LyapunovMapColumn(s, g.across[px], A.data(), n, out);
    std::vector<int> period(n);
    PeriodColumn(s, g.across[px], A.data(), n, period.data());
    std::copy(period.begin(), period.end(), out);
  };
  DotRuns dots(c);
  auto draw = [&](int px, int py, double& v) {
    dots.Add(px, py, pic == Picture::Lyapunov ? LyapunovPixelColor(v) : PeriodPixelColor(int(v)));
    if (pic == Picture::Lyapunov)
      tally.AddLambda(v);
    else
      tally.AddPeriod(int(v));
    if (keep) kept->values.push_back(v);  // the sweep draws a column after another
  };
  const LyapunovSetup& ls = s.lyapunov;
  SweepOptions o;
  // The work estimate is h hidden steps plus d measured steps, or 64 for periods, and a user
  // function counts 8 times. For example, h = 1000 with the period picture of a built-in map gives
  // 1065.
  const double steps =
      double(ls.hidden) +
      (pic == Picture::Lyapunov ? double(std::max<std::int64_t>(ls.steps, 0)) : kLongestMapPeriod);
  o.workPerColumn = (steps + 1) * (ls.bif == 5 ? 8 : 1);
  o.showElapsed = true;
  if (pic == Picture::Periods) o.cellsPerCompute = height;  // a lane done takes the next pixel
  SweepGrid<double>(m, host, width, height, 1, o, compute, draw);
  dots.Flush();
  ShowElapsed(m, host);
  // After a stop neither the report nor m.analysis.last changes.
  if (!m.run.gStopPlot) {
    AppendStats(m, pic == Picture::Lyapunov ? LyapunovMapReport(tally, g, sequence)
                                            : PeriodReport(tally, g, long(ls.hidden)));
    if (keep) {
      kept->across = g.across, kept->up = g.up, kept->whole = pic == Picture::Periods;
      m.analysis.last =
          AnalysisTable{pic == Picture::Periods ? "C,A,period" : "C,A,lambda", {}, kept};
    } else {
      AppendStats(m, "too many pixels to keep the values for export");
    }
  }
  EndPlot(m, host, PlotKind::Other);
  // Restores the pen width saved before it was set to 1.
  c.SetPenWidth(pen);
}

}  // namespace

Rgb PeriodPixelColor(int period) {
  if (period == kPeriodEscaped) return kEscapedBlack;
  if (period < 1 || period > kLongestMapPeriod) return kChaoticGrey;
  return PeriodColor(period);
}

// For lambda = -0.5, t = e^-1 ≈ 0.368 and pale = 94, giving RGB(94, 94, 255). lambda = 0 gives
// white through the red branch, and NaN gives black.
Rgb LyapunovPixelColor(double lambda) {
  if (std::isnan(lambda)) return kEscapedBlack;
  const double t = std::exp(-2 * std::fabs(lambda));  // 1 at lambda = 0, 0 at +-infinity
  const int pale = int(std::lround(255 * t));
  return lambda < 0 ? RGB(pale, pale, 255) : RGB(255, pale, pale);
}

void PlotPeriodMap(Model& m, Host& host) {
  PlotTwoParameter(m, host, Picture::Periods);
}

void PlotLyapunovMap(Model& m, Host& host) {
  PlotTwoParameter(m, host, Picture::Lyapunov);
}

void cmdPlotPeriodMap_Click(Model& m, Host& host) {
  DrawBetweenOverlays(m, host, [&] { PlotPeriodMap(m, host); });
}

void cmdPlotLyapunovMap_Click(Model& m, Host& host) {
  DrawBetweenOverlays(m, host, [&] { PlotLyapunovMap(m, host); });
}

}  // namespace kx
