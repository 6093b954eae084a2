/*
 * Draws the Lyapunov exponent across the window's C range. It sweeps columns through
 * LyapunovColumns and joins columns that have values into a curve, placing λ = -infinity on the
 * bottom row. It collects every C and λ for the statistics report, the list of sign changes and
 * the export table. m.p.C is overwritten for each column while the sweep runs and restored at the
 * end.
 */
#include "analysis/lyapunov_plot.h"

#include <algorithm>
#include <cmath>

#include "analysis/analysis_table.h"
#include "analysis/lyapunov.h"
#include "core/canvas.h"
#include "core/clock.h"
#include "core/host.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {

namespace {

constexpr int kMaxSignLines = 200;  // sign changes listed in the statistics; export has them all

bool Negative(double lambda) {
  // -infinity counts as negative, so a superattracting column is on the stable side when signs are
  // compared.
  return lambda < 0;  // -infinity included
}

}  // namespace

Rgb LyapunovColor(double lambda, Rgb fallback) {
  if (std::isnan(lambda)) return fallback;
  // Values within kNeutralLyapunov of 0 are drawn gray, whatever their sign.
  if (std::fabs(lambda) <= kNeutralLyapunov) return RGB(128, 128, 128);
  return lambda < 0 ? RGB(0, 0, 255) : RGB(255, 0, 0);
}

std::vector<std::pair<double, double>> LyapunovSignChanges(const std::vector<double>& C,
                                                           const std::vector<double>& lambda) {
  std::vector<std::pair<double, double>> out;
  int prev = -1;
  for (int i = 0; i < int(C.size()); ++i) {
    // NaN columns are skipped, so a sign change is bracketed by the nearest columns that have
    // values. For λ = -0.1, NaN, 0.2 at C = 1, 2, 3, the pair reported is (1, 3).
    if (std::isnan(lambda[i])) continue;
    if (prev >= 0 && Negative(lambda[prev]) != Negative(lambda[i])) out.push_back({C[prev], C[i]});
    prev = i;
  }
  return out;
}

std::string LyapunovReport(const std::vector<double>& C, const std::vector<double>& lambda) {
  double lo = INFINITY, hi = -INFINITY;
  long superattracting = 0, none = 0;
  for (double l : lambda) {
    if (std::isnan(l)) {
      ++none;
      continue;
    }
    if (std::isinf(l)) ++superattracting;
    // -infinity is kept out of the printed numbers, but it can still set lo. The -infinity text
    // below covers that case.
    lo = std::min(lo, l), hi = std::max(hi, l);
  }
  std::string text = "Lyapunov exponent over " + WholeStr(long(C.size())) + " columns";
  // When every column is NaN, there is no range or sign to report.
  if (none == long(C.size())) return text + kCrLf + "no column has a value";
  const std::string loText = std::isinf(lo) ? std::string("-infinity") : ReportNum(lo);
  text += kCrLf + std::string("lambda from ") + loText + " to " + ReportNum(hi);
  if (superattracting > 0) {
    text += kCrLf + std::string("lambda = -infinity (superattracting) in") +
            WholeStr(superattracting) + " columns: drawn at the bottom of the window";
  }
  if (none > 0) text += kCrLf + std::string("no value in") + WholeStr(none) + " columns";
  const auto changes = LyapunovSignChanges(C, lambda);
  if (changes.empty()) text += kCrLf + std::string("lambda keeps its sign");
  for (int i = 0; i < int(changes.size()) && i < kMaxSignLines; ++i) {
    text += kCrLf + std::string("lambda changes sign between C = ") + ReportNum(changes[i].first) +
            " and " + ReportNum(changes[i].second);
  }
  // The statistics list stops at 200 sign changes and gives only a count for the rest.
  if (int(changes.size()) > kMaxSignLines) {
    text += kCrLf + std::string("... and") + WholeStr(long(changes.size()) - kMaxSignLines) +
            " more sign changes (export lists every column)";
  }
  return text;
}

void PlotLyapunov(Model& m, Host& host) {
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(1);
  BeginPlot(m, host);
  // draw writes each column's C into m.p.C, so C is saved here and restored after EndPlot.
  SaveC(m);
  const LyapunovSetup s = LyapunovSetupOf(m);
  // Columns are H pixels apart in C units.
  const double step = m.p.H * m.win.scale.xincr;
  const double start = m.p.x, end = m.p.X;
  const double bottom = m.pic.PicHeightPx - 1;
  // The λ = 0 line is drawn only when 0 lies strictly inside the vertical range.
  if (m.p.y < 0 && 0 < m.p.Y)
    c.Line(0, RowOf(m, 0), m.pic.PicWidthPx, RowOf(m, 0), kLyapunovZeroColor);
  std::vector<double> Cs, lambdas;
  double lastPx = 0, lastPy = 0;
  bool joined = false;  // the previous column had a value: the curve goes on from it
  auto draw = [&](double C, double& lambda) {
    m.p.C = C;
    Cs.push_back(C), lambdas.push_back(lambda);
    if (std::isnan(lambda)) {
      // A NaN breaks the curve, so the next column with a value starts with a dot.
      joined = false;
      return;
    }
    const double px = ColOf(m, C);
    const double py = std::isinf(lambda) ? bottom : RowOf(m, lambda);
    if (joined)
      c.Line(lastPx, lastPy, px, py, kLyapunovCurveColor);
    else
      c.Dot(px, py, kLyapunovCurveColor);
    lastPx = px, lastPy = py, joined = true;
  };
  SweepOptions o;
  o.workPerColumn =
      (double(s.hidden) + double(std::max<std::int64_t>(s.steps, 0)) + 1) * (s.bif == 5 ? 16 : 1);
  o.showElapsed = true;
  SweepColumns<double>(
      m, host, {start, end, step, true}, o,
      [&](const double* C, int n, double* out) { LyapunovColumns(s, C, n, out); }, draw);
  ShowElapsed(m, host);
  // After STOP, the partial curve stays on the picture, but the statistics and the previous export
  // table are left unchanged.
  if (!m.run.gStopPlot) {
    AppendStats(m, LyapunovReport(Cs, lambdas));
    AnalysisTable t{"C,lambda", {}};
    for (std::size_t i = 0; i < Cs.size(); ++i) {
      t.rows.push_back({FullPrecision(Cs[i]), FullPrecision(lambdas[i])});
    }
    m.analysis.last = std::move(t);
  }
  EndPlot(m, host, PlotKind::Other);
  RestoreC(m);
}

void cmdLyapunov_Click(Model& m, Host& host) {
  DrawBetweenOverlays(m, host, [&] { PlotLyapunov(m, host); });
}

}  // namespace kx
