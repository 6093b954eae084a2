#include "search/find_commands.h"

#include <cmath>
#include <string>

#include "analysis/analysis_table.h"
#include "core/host.h"
#include "core/model.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "search/bifurcation_search.h"
#include "search/periodic_point.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {

namespace {

const Rgb kReferenceColor = RGB(255, 255, 0);
const Rgb kSpecialColor = RGB(200, 200, 0);
constexpr long kSpecialPoll = 4096;  // dots of "???" between two polls

constexpr char kQSlopeText[] =
    "The slope of a Q-curve is given in the stats box when the Q-curve is drawn from the "
    "\"Orbit Diagram\" Control Page(orb D).  Set d=1.  Press \"Full Screen\" for the slope "
    "across the whole screen, or \"Box Only\" to get the slope just between the left and right "
    "edges of the Cursor Box";
constexpr char kFnSlopeText[] =
    "The slope of f^N is given in the stats box when the function is drawn from the "
    "\"Functions\" Control Page (fns). Press \"Full Screen\" for the slope across the whole "
    "screen, or \"Box Only\" to get the slope just between the left and right edges of the "
    "Cursor Box";

// Q_k = Q_{k-1}^2 + C from Q_0 = 0; P repeats it at C + dC, so D is a forward difference quotient.
// E sums the products 2Q_{k-1}·…·2Q_{k-j}, which unrolls dQ_k/dC = 1 + 2Q_{k-1} dQ_{k-1}/dC. At C
// = -1 the orbit is -1, 0, -1, 0, so E runs 1, -1, 1, -1: k = 2 gives 1 + 2(-1) = -1.
std::string QInfoText() {
  constexpr int kTerms = 16;
  const double C = -1, dC = 1e-8;
  double Q[kTerms + 1] = {0}, P[kTerms + 1] = {0};
  std::string text;
  for (int k = 1; k <= kTerms; ++k) {
    Q[k] = Q[k - 1] * Q[k - 1] + C;
    P[k] = P[k - 1] * P[k - 1] + (C + dC);
    const double D = (P[k] - Q[k]) / dC;
    double E = 0;
    for (int j = 0; j <= k - 1; ++j) {
      double product = 1;
      for (int i = 1; i <= j; ++i) product *= 2 * Q[k - i];
      E += product;
    }
    // Each k yields three lines: k with Q_k, then D and E, each indented by 13 spaces.
    text.append(kCrLf).append(std::to_string(k)).append("   ").append(NumStr(Q[k], 14, 11));
    text.append(kCrLf).append(13, ' ').append(NumStr(D, 12, 9));
    text.append(kCrLf).append(13, ' ').append(NumStr(E, 12, 9));
  }
  return text;
}

}  // namespace

void cmdFind_Click(Model& m, Host& host, int index) {
  const CursorBox& b = m.win.box;
  switch (index) {
    case 0:
      // The search's result is dropped here; the search reports through the statistics box and
      // message box itself.
      DrawBetweenOverlays(m, host, [&] { FindBifurcationValue(m, host); });
      break;
    case 1:
      FindPCurveSlope(m, host);
      break;
    case 2:
      ShowMsgBox(m, host, kQSlopeText);
      break;
    case 3:
      ShowMsgBox(m, host, kFnSlopeText);
      break;
    case 4: {
      // A row (period N, point, C) is added only when the search succeeds.
      TableRows found(m.analysis.last);
      found.Columns("period,x,C");
      const double C = b.BoxLeft;
      const PeriodicPoint p = FindPeriodicPoint(m, host, b.BoxBottom, b.BoxTop, C);
      if (p.found) found.Row({double(m.p.N), p.point, C});
      break;
    }
    default:
      break;
  }
}

void FindPCurveSlope(Model& m, Host& host) {
  const CursorBox& b = m.win.box;
  TableRows found(m.analysis.last);
  found.Columns("period,x,C,slope");
  AppendStats(m, "Looking for P-Qurve, left side of box:");
  const PeriodicPoint L = FindPeriodicPoint(m, host, b.BoxBottom, b.BoxTop, b.BoxLeft);
  AppendStats(m, "Looking for P-Qurve, right side of box:");
  const PeriodicPoint R = FindPeriodicPoint(m, host, b.BoxBottom, b.BoxTop, b.BoxRight);
  // Either failure ends here with no rows; FindPeriodicPoint has already restored C.
  if (!L.found || !R.found) {
    ShowMsgBox(m, host,
               "wrong numbers of periodic points pass through the left and/or right sides of the "
               "BOX");
    return;
  }
  // Chord slope between the edges: points 0.2 at C = -1.0 and 0.5 at C = -0.4 give 0.3 / 0.6 =
  // 0.5.
  const double slope = (R.point - L.point) / (b.BoxRight - b.BoxLeft);
  AppendStats(m, "avg slope is " + ReportNum(slope) + kCrLf + "  LHS periodic point " +
                     ReportNum(L.point) + kCrLf + "  RHS periodic point " + ReportNum(R.point));
  found.Row({double(m.p.N), L.point, b.BoxLeft, slope});
  found.Row({double(m.p.N), R.point, b.BoxRight, slope});
}

void GetQInfo(Model& m) {
  m.ctl(Ctl::txtOutput).text = QInfoText();
}

void cmdGetQInfo_Click(Model& m) {
  GetQInfo(m);
}

// tan(arcsin x) = x / sqrt(1 - x^2), so the atan yields arcsin x: x = 0.5 gives atan(0.5 / 0.866)
// = 0.5236, which is pi/6.
double ArcSine(double x) {
  const double d = 1 - x * x;
  return d <= 0 ? 0 : std::atan(x / std::sqrt(d));
}

void cmdShowC_Click(Model& m, Host& host) {
  // The bounds are strict: a C equal to m.p.x or m.p.X draws nothing.
  if (m.p.x < m.p.C && m.p.C < m.p.X) {
    DrawBetweenOverlays(m, host, [&] {
      Canvas& c = host.GetCanvas(CanvasId::Main);
      c.SetDrawMode(DrawMode::CopyPen);
      const double col = ColOf(m, m.p.C);
      c.Line(col, 0, col, c.Height(), kReferenceColor);
    });
  }
}

void cmdShowS_Click(Model& m, Host& host) {
  if (m.p.y < m.p.S && m.p.S < m.p.Y) {
    DrawBetweenOverlays(m, host, [&] {
      Canvas& c = host.GetCanvas(CanvasId::Main);
      c.SetDrawMode(DrawMode::CopyPen);
      const double row = RowOf(m, m.p.S);
      c.Line(0, row, c.Width(), row, kReferenceColor);
    });
  }
}

void cmdSpecial_Click(Model& m, Host& host) {
  const double step = m.win.scale.xincr;
  // A narrow window makes millions of columns: the curves are drawn under the stop window.
  BeginPlot(m, host);
  DrawBetweenOverlays(m, host, [&] {
    Canvas& c = host.GetCanvas(CanvasId::Main);
    c.SetDrawMode(DrawMode::CopyPen);
    // Scales the arcsine's range of ±pi/2 to about ±19.2 units.
    const double k = 38.4 / 3.14159;
    long dots = 0;
    // Five curves, n = 10, 20, …, 50; a STOP ends the remaining curves as well as the current one.
    for (int n = 10; n <= 50 && !m.run.gStopPlot; n += 10) {
      // A step too small to move x would never reach 20.
      for (double x = 0; x <= 20 && step > 0; x += step) {
        // Polling every 4096 dots lets a STOP be seen without the cost of polling every dot.
        if (++dots % kSpecialPoll == 0) {
          PlotPoll(m, host);
          if (m.run.gStopPlot) break;
        }
        // t falls from 1 at x = 0 to 0 at x = 14.784 and climbs to about 0.353 at x = 20. u
        // averages t with t^(1/n + 1/2), which keeps it in [0, 1] for t in [0, 1].
        const double t = std::fabs(x / 14.784 - 1);
        const double u = (std::pow(t, 1.0 / n + 0.5) + t) / 2;
        double v = ArcSine(u) * k;
        // Past x = 14.784 the curve is mirrored below zero.
        if (x > 14.784) v = -v;
        c.Dot(x, v, kSpecialColor);
        if (x + step == x) break;
      }
    }
  });
  // EndPlot closes the plot opened by BeginPlot on every path, including after a STOP.
  EndPlot(m, host, PlotKind::Other);
}

}  // namespace kx
