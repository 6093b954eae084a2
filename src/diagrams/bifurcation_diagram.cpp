/*
 * Plots the bifurcation diagram and the return-distance picture, one column per C across the
 * chosen range. Each plot checks N and T, saves C, copies what the columns need into a BifSetup,
 * and hands SweepColumns two callbacks: one computes columns (ComputeBifColumn or
 * ComputeReturnColumn), the other draws them in column order. For the diagram, DiagramDrawing
 * turns each column's points into dots, P-curve labels, data rows and running counters. m.p.C and
 * m.p.N change during the sweep and are put back afterwards by RestoreN and RestoreC. Both click
 * handlers go through PlotBifurcationOrDistance, which picks the picture by the Measure Dist box.
 */
#include "diagrams/bifurcation_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/clock.h"
#include "core/host.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "diagrams/bifurcation_columns.h"
#include "diagrams/orbit_diagram.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {

namespace {

// Bounds N + T, which sets the number of orbit rows each column keeps (N + T + 1 of them).
constexpr int kMaxSteps = 4096;         // N + T: far beyond what the letters allow, still bounded
// Above this many samples SampleTable returns empty, and each column then steps through its
// samples itself.
constexpr long kMostSamples = 1 << 20;  // samples of a column worked out once for all columns

// The pixels of a fat dot: offsets lo..hi in both directions, a plus, or nothing.
struct Pattern {
  int lo = 0, hi = 0;
  bool plus = false, none = false;
};

// DS must be 0..7. The square is max(DS, 1) pixels wide; for example, DS = 4 gives offsets -1..2.
Pattern SquareOf(int DS) {
  static constexpr int kLo[] = {0, 0, 0, -1, -1, -2, -2, -3}, kHi[] = {0, 0, 1, 1, 2, 2, 3, 3};
  return {kLo[DS], kHi[DS]};
}

// DS 1 draws a five-pixel plus instead of a single pixel; DS outside 0..7 draws nothing.
Pattern RgbPattern(int DS) {
  if (DS == 1) return {0, 0, true};
  if (DS < 0 || DS > 7) return {0, 0, false, true};
  return SquareOf(DS);
}

// DS 8..10 all draw the 7 by 7 square of DS 7; DS 0 and values beyond 10 draw nothing.
Pattern FatPattern(int DS) {
  if (DS < 1 || DS > 10) return {0, 0, false, true};
  return DS >= 8 ? Pattern{-3, 3} : SquareOf(DS);
}

void DrawPattern(Canvas& c, double px, double py, Pattern p, Rgb color) {
  if (p.none) return;
  if (p.plus) {
    static constexpr int kPlus[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : kPlus) c.Dot(px + d[0], py + d[1], color);
    return;
  }
  for (int dx = p.lo; dx <= p.hi; ++dx)
    for (int dy = p.lo; dy <= p.hi; ++dy) c.Dot(px + dx, py + dy, color);
}

// Four bands: below -1, -1 up to 0, 0 up to 1, and 1 or more. A NaN slope fails every test and
// gets GP1Color.
Rgb SlopeColor(const DiagramColors& k, double s) {
  if (s < -1) return k.LM1Color;
  if (s < 0) return k.M1to0Color;
  return s < 1 ? k.ZeroToP1Color : k.GP1Color;
}

// NaN gives black; other levels are clamped to 0..255 and then truncated.
Rgb Grey(double level) {
  const int v = std::isnan(level) ? 0 : int(std::clamp(level, 0.0, 255.0));
  return RGB(v, v, v);
}

struct Range {
  double left, right, bottom, top;
};

Range RangeOf(const Model& m, bool box) {
  const CursorBox& b = m.win.box;
  if (box) return {b.BoxLeft, b.BoxRight, b.BoxBottom, b.BoxTop};
  return {m.p.x, m.p.X, m.p.y, m.p.Y};
}

// Rough map steps of a column, to size the engine's chunks.
double WorkPerColumn(const BifSetup& s, int steps) {
  // The + 2 covers the extra sample below bottom and rounding. The user function counts eight
  // times a built-in map. For example, a range of 2 with dy 0.01 and 16 steps gives 202 * 17 =
  // 3434.
  const double rows = std::clamp((s.top - s.bottom) / s.dy, 0.0, 1e9) + 2;
  return rows * (steps + 1) * (s.bif == 5 ? 8 : 1);
}

}  // namespace

// Shows a message and refuses when N < 1, T < 0, or N + T exceeds kMaxSteps.
bool StepsAccepted(Model& m, Host& host) {
  if (m.p.N >= 1 && m.p.T >= 0 && m.p.N + m.p.T <= kMaxSteps) return true;
  ShowMsgBox(m, host,
             "? N must be at least 1, T at least 0 and N + T at most " + std::to_string(kMaxSteps) +
                 kCrLf + "Try again.");
  return false;
}

namespace {

// The diagram's drawing, column after column in order: dots, P-curve labels and counters.
class DiagramDrawing {
 public:
  // The label slots are sized for the largest period that can occur: 16 under Vary N (the top of
  // VaryN), otherwise N, or T if that is larger.
  DiagramDrawing(Model& m, Host& host, Canvas& c, double start)
      : m_(m),
        host_(host),
        c_(c),
        startN_(m.p.N),
        slots_(m, start, std::max(m.ctl.IsChecked(Ctl::chkVaryN) ? 16 : m.p.N, m.p.T)),
        out_(host.Rows()) {
    scheme_ = m.ctl.SelectedOption(Ctl::optBDColorScheme, 6, 0);
    grayAsymptotes_ = m.ctl.SelectedOption(Ctl::optAsymptote, 3, 0) == 1;
    varyN_ = m.ctl.IsChecked(Ctl::chkVaryN);
    labels_ = m.ctl.IsChecked(Ctl::chkLabelPCurves);
    animate_ = m.ctl.IsChecked(Ctl::chkAnimate) && !m.win.scale.gBigPicture;
    text_ = LabelTextColor(m);
    // The thick pen used for stable points in scheme 1. For example, DS = 2 gives nearbyint(7) =
    // 7; the result is kept to a byte.
    thick_ = int(std::nearbyint(1.5 * m.p.DS + 4)) & 0xFF;
    ch_ = c.TextHeight("8");
    if (out_) out_->Columns("C,x,period,slope");
    AppendDebug(m, "char height is " + Shortest(ch_));
  }

  // Sets C and, under Vary N, this column's N on the model before drawing, so the animation and
  // labels see the column's own values.
  void Column(double C, const BifColumn& col) {
    m_.p.C = C;
    if (varyN_) {
      m_.p.N = col.N;
      m_.ctl(Ctl::chkVaryN).text = WholeStr(col.N);
    }
    if (animate_) AnimateSmallGraph(m_, host_);
    const double px = ColOf(m_, C);
    for (const BifPoint& pt : col.points) {
      const double py = RowOf(m_, pt.height);
      if (pt.asymptote) {
        // Asymptote points are written out and drawn only when the grey-asymptote option is
        // chosen, with a pen two pixels wider that is reset afterwards.
        if (!grayAsymptotes_) continue;
        if (out_) out_->Row({C, pt.height, kNoCell, pt.s});
        c_.SetPenWidth(m_.p.DS + 2);
        c_.Dot(px, py, kAsymptoteGrey);
        c_.SetPenWidth(m_.p.DS);
        continue;
      }
      if (out_) out_->Row({C, pt.height, double(pt.p), pt.s});
      // A label is attempted only when the point was actually drawn and the label slots say this
      // column is due.
      if (Point(C, pt, px, py) && labels_ && slots_.Due(C)) Label(px, py, pt.p);
    }
    c1 += col.c1, c2 += col.c2, c3 += col.c3, firstCrossings += col.firstCrossings;
    slots_.EndColumn(C);
  }

  // Sums of the columns' counters, read by PlotBifurcationDiagram after the sweep.
  long c1 = 0, c2 = 0, c3 = 0, firstCrossings = 0;

 private:
  // Draws an accepted point by the colour scheme; false when nothing was drawn.
  bool Point(double C, const BifPoint& pt, double px, double py) {
    const double s = pt.s, p = pt.p;
    const Model& m = m_;
    switch (scheme_) {
      case 1:
        if (std::fabs(s) >= 1) {
          c_.Dot(px, py, SlopeColor(m.colors, s));
          return true;
        }
        // A slope of magnitude below 1 gets the thick pen.
        c_.SetPenWidth(thick_);
        c_.Dot(px, py, SlopeColor(m.colors, s));
        c_.SetPenWidth(m.p.DS);
        return true;
      case 2:
        // When T > 0, pt.p holds T rather than a period, so the starting N picks the colour.
        c_.Dot(px, py, PeriodColor(m.p.T > 0 ? startN_ : pt.p));
        return true;
      case 3: {
        // Grey falls from black at q = 0 (255 - 255) towards 190 as q grows.
        const double q = std::pow(std::fabs(s / std::pow(p, m.p.A)), m.p.B);
        PlotFatDot(m_, c_, C, pt.height, Grey(255 - std::trunc(190 / (1 + q) + 65)));
        return !FatPattern(m.p.DS).none;
      }
      case 4: {
        // A slope of 0 gives e = 1 and a black dot; the level is capped at 200.
        const double e = std::exp(-m.p.B * s * s / std::pow(p, m.p.D));
        PlotFatDot(m_, c_, C, pt.height, Grey(std::min(255 - std::nearbyint(255 * e), 200.0)));
        return !FatPattern(m.p.DS).none;
      }
      case 5:
        // Only slopes of magnitude above 1 are drawn; a NaN slope fails the test and is skipped.
        if (!(std::fabs(s) > 1)) return false;
        [[fallthrough]];
      default:
        c_.Dot(px, py, SlopeColor(m.colors, s));
        return true;
    }
  }

  // The period at the left end of a leader, once per 1.2 character heights for each period.
  void Label(double cx, double cy, int p) {
    // Each period gets at most one label per 1.2 character heights in a column. For example, p = 4
    // with ch 12 gives a leader 10 + 24 = 34 pixels long.
    if (!slots_.Free(p, cy, 1.2 * ch_)) return;
    const double endX = cx - 10 - p * ch_ / 2;
    c_.SetPenWidth(1);
    c_.Line(cx, cy, endX, cy, text_);
    c_.SetForeColor(text_);
    c_.SetCurrentXY(endX - 0.75 * ch_, cy - ch_ / 2);
    c_.Print(WholeStr(p));
    c_.SetPenWidth(m_.p.DS);
    slots_.Take(p, cy);
  }

  Model& m_;
  Host& host_;
  Canvas& c_;
  int startN_, scheme_ = 0, thick_ = 0;
  bool grayAsymptotes_ = false, varyN_ = false, labels_ = false, animate_ = false;
  Rgb text_ = 0;
  double ch_ = 0;
  LabelSlots slots_;
  DataRows* out_;  // every accepted point (C, x, period, slope), or nullptr
};

}  // namespace

// Resets N and the N captions after a sweep that may have overwritten them under Vary N.
void RestoreN(Model& m, int N) {
  m.p.N = N;
  m.ctl(Ctl::chkVaryN).text = "~N?";
  m.lblArray(Lbl::BifN).text = "N: " + NumStr(N, 1, 0);
  m.lblArray(Lbl::BifNCopy).text = m.lblArray(Lbl::BifN).text;
}

// Formats with up to seven significant digits.
std::string Shortest(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  return buf;
}

BifSetup BifSetupOf(const Model& m, double bottom, double top, bool varyN, bool algorithm) {
  BifSetup s;
  // Values of BIF outside 0..5 are clamped, so 5 (the user function) is the highest.
  s.bif = std::clamp<int>(m.map.BIF, 0, 5);
  s.N = m.p.N, s.T = m.p.T;
  s.varyN = varyN;
  s.mode = m.ctl.SelectedOption(Ctl::optSearchFor, 3, 0);
  s.algorithm = algorithm;
  // The asymptote check applies only to the user function, because only it returns divisors.
  s.checkAsymptotes = s.bif == 5 && m.ctl.SelectedOption(Ctl::optAsymptote, 3, 0) >= 1;
  s.bottom = bottom, s.top = top;
  s.dy = m.p.V * m.win.scale.yincr;
  // Worked out once here so every column can share it; it comes back empty when there are too many
  // samples.
  s.samples = SampleTable(bottom, top, s.dy, kMostSamples);
  s.Pi = m.map.Pi;
  s.map = m.fn.slot[1];
  s.k = FnConstsOf(m);
  return s;
}

Rgb LabelTextColor(const Model& m) {
  return m.pic.BackColor == RGB(0, 0, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

LabelSlots::LabelSlots(const Model& m, double start, int periods)
    : tick_(m.p.xTICK),
      height_(m.pic.PicHeightPx),
      column_(std::trunc(start / m.p.xTICK) * m.p.xTICK),
      rows_(std::max(64, periods) + 1, height_) {}

// Once a tick column is passed, the next tick becomes due and every period's row is freed.
void LabelSlots::EndColumn(double C) {
  if (!Due(C)) return;
  column_ += tick_;
  std::fill(rows_.begin(), rows_.end(), height_);
}

void PlotFatDotRGB(Model& m, Canvas& c, double C, double x, int red, int green, int blue) {
  auto byte = [](int v) { return std::clamp(v, 0, 255); };
  // A negative red carries a packed colour in -red, and its low 24 bits are used as is.
  const Rgb color = red < 0 ? Rgb(-red) & 0xFFFFFF : RGB(byte(red), byte(green), byte(blue));
  DrawPattern(c, ColOf(m, C), RowOf(m, x), RgbPattern(m.p.DS), color);
}

void PlotFatDot(Model& m, Canvas& c, double C, double x, Rgb color) {
  // Dots are drawn one pixel at a time, and the caller's pen width is put back afterwards.
  const int width = c.PenWidth();
  c.SetPenWidth(1);
  DrawPattern(c, ColOf(m, C), RowOf(m, x), FatPattern(m.p.DS), color);
  c.SetPenWidth(width);
}

void PlotBifurcationDiagram(Model& m, Host& host, bool box) {
  if (!StepsAccepted(m, host)) return;
  const double step = m.p.H * m.win.scale.xincr;
  const int savedN = m.p.N;
  SaveC(m);
  const Range r = RangeOf(m, box);
  // C is set before the drawing and setup are built, since both read the model.
  m.p.C = r.left;
  Canvas& c = host.GetCanvas(CanvasId::Main);
  BeginPlot(m, host);
  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(m.p.DS);
  DiagramDrawing drawing(m, host, c, r.left);
  const bool varyN = m.ctl.IsChecked(Ctl::chkVaryN);
  const BifSetup s = BifSetupOf(m, r.bottom, r.top, varyN, m.ctl.IsChecked(Ctl::chkAlgorithm));
  ShowElapsed(m, host);
  host.Poll();

  SweepOptions o;
  // Under Vary N the work is sized for the largest N, 16.
  o.workPerColumn = WorkPerColumn(s, (varyN ? 16 : s.N) + s.T);
  o.showElapsed = true;
  SweepColumns<BifColumn>(
      m, host, {r.left, r.right, step, false}, o,
      [&](const double* C, int n, BifColumn* out) {
        for (int i = 0; i < n; ++i) ComputeBifColumn(s, C[i], out[i]);
      },
      [&](double C, BifColumn& col) {
        drawing.Column(C, col);
        // Leaves C on the next column in case the sweep stops early.
        m.p.C = C + step;
      });

  ShowElapsed(m, host);
  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(1);
  AppendStats(m, "Plot Stats:" + std::string(kCrLf) + std::to_string(drawing.firstCrossings) +
                     " first crossings");
  EndPlot(m, host, PlotKind::BifurDgm);
  AppendDebug(m, "here");
  AppendStats(m, "counters c1c2c3 " + std::string(kCrLf) + std::to_string(drawing.c1) + kCrLf +
                     std::to_string(drawing.c2) + kCrLf + std::to_string(drawing.c3));
  RestoreN(m, savedN);
  RestoreC(m);
}

void PlotReturnDistance(Model& m, Host& host, bool box) {
  if (!StepsAccepted(m, host)) return;
  SaveC(m);
  const double step = m.p.H * m.win.scale.xincr;
  const int savedN = m.p.N;
  const Range r = RangeOf(m, box);
  Canvas& c = host.GetCanvas(CanvasId::Main);
  BeginPlot(m, host);
  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(1);
  const BifSetup s = BifSetupOf(m, r.bottom, r.top, false, false);
  DataRows* out = host.Rows();
  if (out) out->Columns("C,x,distance");
  SweepOptions o;
  o.workPerColumn = WorkPerColumn(s, s.N);
  SweepColumns<ReturnColumn>(
      m, host, {r.left, r.right, step, false}, o,
      [&](const double* C, int n, ReturnColumn* out) {
        for (int i = 0; i < n; ++i) ComputeReturnColumn(s, C[i], out[i]);
      },
      [&](double C, ReturnColumn& col) {
        m.p.C = C;
        const double px = ColOf(m, C);
        for (std::size_t i = 0; i < col.rows.size(); ++i) {
          if (out) out->Row({C, col.rows[i], col.distance[i]});
          c.Dot(px, RowOf(m, col.rows[i]), RGB(0, 0, col.blue[i]));
        }
        // A marker dot in row 0 shows which columns are done.
        c.Dot(px, 0, kReturnMarker);
        m.p.C = C + step;
      });
  EndPlot(m, host, PlotKind::Other);
  RestoreN(m, savedN);
  RestoreC(m);
}

namespace {

// "Measure Dist" turns both plot buttons into the return-distance picture.
void PlotBifurcationOrDistance(Model& m, Host& host, bool box) {
  // The chosen plot runs between DrawBetweenOverlays' before and after steps.
  DrawBetweenOverlays(m, host, [&] {
    if (m.ctl.IsChecked(Ctl::chkMeasureDistance))
      PlotReturnDistance(m, host, box);
    else
      PlotBifurcationDiagram(m, host, box);
  });
}

}  // namespace

void cmdPlotBDFull_Click(Model& m, Host& host) {
  PlotBifurcationOrDistance(m, host, false);
}

void cmdPlotBDBox_Click(Model& m, Host& host) {
  PlotBifurcationOrDistance(m, host, true);
}

}  // namespace kx
