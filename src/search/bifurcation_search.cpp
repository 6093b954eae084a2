/*
 * Narrows down, by bisection in C, the value between a vertical line of the diagram that holds two
 * points of prime period N and one that holds none. CountPrimePeriodPoints samples x along one C
 * line, takes the N + T step orbit of each sample, and lets PrimePair decide whether a point of
 * prime period N lies between neighbouring samples. FindBifurcationValue keeps a Search bracket,
 * counts on its midpoint and lets Move shift one side by the count. It logs a table row and a
 * stats block each step, and ends on STOP, 50 moves in a row of one side, a bracket under
 * kResolution, or step 51. Verbose mode draws each trial and asks between steps.
 */
#include "search/bifurcation_search.h"

#include <string>
#include <vector>

#include "analysis/analysis_table.h"
#include "core/host.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "diagrams/bifurcation_diagram.h"
#include "window/scale.h"
#include "window/zoom.h"

namespace kx {

namespace {

// The width of the C bracket at which the search ends and reports CL.
constexpr double kResolution = 1e-12;
constexpr int kMostMoves = 50;  // consecutive moves of one side
// Steps in all; the step that reaches it ends the loop with a suspect-resolution message.
constexpr int kMostSteps = 51;
// With V at 1, each trial line is sampled 9 times, from lo to hi in eighths, plus one point at lo
// minus an eighth.
constexpr double kDivisor = 8;
const Rgb kTickColor = RGB(255, 0, 0);
const Rgb kMidColor = RGB(0, 0, 255);
const Rgb kSecondColor = RGB(0, 255, 0);
const Rgb kSearchBoxColor = RGB(255, 150, 30);

// The orbit of x for steps steps; false when a step overflows or fails.
bool OrbitOf(Model& m, double x, int steps, std::vector<double>& orbit) {
  // orbit must hold steps + 1 entries, index 0 being x itself; after a failure the later entries
  // are stale.
  orbit[0] = x;
  for (int k = 1; k <= steps; ++k) {
    const MapStep s = MapValue(m, orbit[k - 1]);
    if (!s.ok) return false;
    orbit[k] = s.y;
  }
  return true;
}

bool Changes(double a, double b) {
  // Strict: a zero on either side is no change, unlike the T = 0 test in PrimePair, which counts a
  // zero.
  return a * b < 0;
}

// The pair (prev, cur) holds a point of prime period N: with T = 0 the first sign change (zero
// included) of f^i(x) - x comes at i = N; with T > 0 the points that become periodic after T.
bool PrimePair(const std::vector<double>& prev, const std::vector<double>& cur, int N, int T) {
  if (T == 0) {
    // Example with N = 2: a sign change already at i = 1 means a fixed point lies between the two
    // x, so the pair is refused; a first change at i = 2 accepts it.
    for (int i = 1; i <= N; ++i)
      if ((cur[i] - cur[0]) * (prev[i] - prev[0]) <= 0) return i == N;
    return false;
  }
  // The pair is refused when the shift-N difference already changes sign at some step before T, so
  // only points that reach the cycle exactly at step T count.
  for (int j = 0; j < T; ++j)
    if (Changes(cur[j] - cur[j + N], prev[j] - prev[j + N])) return false;
  // Every shift d below N is tested, not only divisors of N; a change at any of them refuses the
  // pair.
  for (int d = 1; d < N; ++d)
    if (Changes(cur[T] - cur[T + d], prev[T] - prev[T + d])) return false;
  return Changes(cur[T] - cur[T + N], prev[T] - prev[T + N]);
}

void BlueDot(Model& m, Canvas& c, double C, double x, Rgb color) {
  c.SetPenWidth(5);
  c.Dot(ColOf(m, C), RowOf(m, x), color);
  c.SetPenWidth(m.p.DS);
}

// The search's working state.
struct Search {
  double CL = 0, CR = 0, Cmid = 0, XLo = 0, XHi = 0;
  int step = 0, rightMoves = 0, leftMoves = 0;
  // Set after a count of one point; the next Cmid then goes two thirds of the way from the old
  // Cmid to CR, e.g. Cmid 0 and CR 3 give 2.
  bool onePoint = false;
  std::string lastChange = "(just started)";
  std::string leftMarker, rightMarker;

  std::string StepBlock() const {
    std::string t = kCrLf;
    t.append("Step #:   ").append(WholeStr(step));
    t.append(kCrLf).append("Last Step Changed: ").append(kCrLf).append(lastChange);
    t.append(kCrLf)
        .append("ConsecMovesL/R")
        .append(WholeStr(leftMoves))
        .append(WholeStr(rightMoves));
    t.append(kCrLf).append("XLo:      ").append(ReportNum(XLo));
    t.append(kCrLf).append("XHi:      ").append(ReportNum(XHi));
    t.append(kCrLf).append("C lft:    ").append(ReportNum(CL));
    t.append(kCrLf).append("C mid:    ").append(ReportNum(Cmid));
    t.append(kCrLf).append("C rgt:    ").append(ReportNum(CR));
    t.append(kCrLf).append("RC-LC:    ").append(ReportNum(CR - CL));
    t.append(kCrLf).append("HiX-LoX:  ").append(ReportNum(XHi - XLo));
    t.append(kCrLf).append("RATIO:    ").append(ReportNum((CR - CL) / (XHi - XLo)));
    return t;
  }

  std::string Question(const std::string& outcome) const {
    std::string t = outcome;
    t.append(kCrLf).append("Blue Line at MID = ").append(NumStr(Cmid, 18, 15));
    t.append(kCrLf).append("successive moves to the right : ").append(WholeStr(rightMoves));
    t.append(kCrLf).append("successive moves to the left  : ").append(WholeStr(leftMoves));
    t.append(kCrLf).append("LEFT:  ").append(NumStr(CL, 18, 15)).append(leftMarker);
    t.append(kCrLf).append("RIGHT: ").append(NumStr(CR, 18, 15)).append(rightMarker);
    t.append(kCrLf).append(kCrLf).append("Keep Going?");
    return t;
  }
};

// The outcome of one trial: the bracket moves by the count; the text says what happened.
std::string Move(Model& m, Host& host, Search& s, const PrimeCount& n, bool verbose) {
  Canvas& c = host.GetCanvas(CanvasId::Main);
  if (n.count == 1) {
    const std::string text = "Only found ONE point of PRIME period N! Push Back tothe RIGHT";
    if (verbose) {
      BlueDot(m, c, s.Cmid, n.first, kMidColor);
      ShowMsgBox(m, host, text);
    }
    s.onePoint = true;
    s.lastChange = "?1PP!?:RightC ->";
    return text;
  }
  if (n.count == 2) {
    // Two points: the left side moves to the midpoint and the x range shrinks to the x values
    // where they were found.
    s.CL = s.Cmid, s.XLo = n.first, s.XHi = n.second;
    ++s.rightMoves, s.leftMoves = 0;
    s.leftMarker = " <--- NEW! ", s.rightMarker.clear();
    if (verbose) {
      BlueDot(m, c, s.Cmid, n.first, kMidColor);
      BlueDot(m, c, s.Cmid, n.second, kSecondColor);
    }
    s.lastChange = "2PPs:NewX's; LeftC-->";
    return "There are periodic points on the blue line, so the search moves RIGHT ";
  }
  // Three or more: the bracket and the counts stay, so the next step tries the same midpoint
  // again.
  if (n.count >= 3) {
    s.lastChange = "too many PPoints";
    return "?? Found " + WholeStr(n.count) + " periodic points...something's WRONG";
  }
  s.CR = s.Cmid;
  ++s.leftMoves, s.rightMoves = 0;
  s.leftMarker.clear(), s.rightMarker = " <--- NEW! ";
  s.lastChange = "NO PPs: RightC <--";
  return "Found NO periodic points on the blue line, so the search moves LEFT ";
}

// The verbose questions after a trial: go on? zoom in to the search box?
bool AskAndZoom(Model& m, Host& host, const Search& s, const std::string& outcome) {
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  c.Rect(ColOf(m, s.CL), RowOf(m, s.XHi), ColOf(m, s.CR), RowOf(m, s.XLo), kSearchBoxColor);
  // The keep-going answer is taken before the zoom question; zooming never changes it.
  const bool keepGoing = ShowMsgBoxOK(m, host, s.Question(outcome));
  if (ShowMsgBoxOK(m, host, "Zoom In?")) {
    // The cursor box becomes the search box; the diagram is redrawn only when ZoomWindow reports
    // success.
    CursorBox& b = m.win.box;
    b.BoxLeft = s.CL, b.BoxRight = s.CR, b.BoxBottom = s.XLo, b.BoxTop = s.XHi;
    if (ZoomWindow(m, host, 0)) PlotBifurcationDiagram(m, host, false);
  }
  return keepGoing;
}

}  // namespace

PrimeCount CountPrimePeriodPoints(Model& m, Host& host, double divisor, double C, double lo,
                                  double hi) {
  PrimeCount r;
  const int N = m.p.N, M = N + m.p.T;
  // N below 1 or a negative T gives a count of 0 before C is touched.
  if (N < 1 || m.p.T < 0) return r;
  SaveC(m);
  m.p.C = C;
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(m.p.DS);
  // With kDivisor at 8, verbose drawing follows the check box alone.
  const bool verbose = m.ctl.IsChecked(Ctl::chkVerbose) && divisor < 10;
  const double dy = (hi - lo) * m.p.V / divisor;
  BeginPlot(m, host);  // clears FnError and gStopPlot; STOP ends the count early
  std::vector<double> prev(M + 1), cur(M + 1);
  // prev starts one step below lo so the first x sampled already forms a pair.
  bool prevOk = OrbitOf(m, lo - dy, M, prev);
  for (double x = lo; x < hi + dy / 2 && !m.run.gStopPlot; x += dy) {
    if (verbose) {  // in mask mode: black where a tick crosses the blue mid-line
      const double px = ColOf(m, C), py = RowOf(m, x);
      c.SetDrawMode(DrawMode::MaskPen);
      c.Line(px, py, px - 5, py, kTickColor);
      c.SetDrawMode(DrawMode::CopyPen);
    }
    const bool curOk = OrbitOf(m, x, M, cur);
    if (prevOk && curOk && PrimePair(prev, cur, N, m.p.T)) {
      ++r.count;
      // first is the lower x of the first pair; second is the upper x of the second pair or, when
      // there is one, the third.
      if (r.count == 1) r.first = x - dy;
      if (r.count == 2 || r.count == 3) r.second = x;
    }
    if (curOk) prev.swap(cur);
    prevOk = curOk;                       // after a failed orbit the next pair is not tested
    if (!(dy > 0) || x + dy == x) break;  // a step too small to move would never end
    PlotPoll(m, host);
  }
  EndPlot(m, host, PlotKind::BifurDgm);
  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(1);
  RestoreN(m, N);
  RestoreC(m);
  return r;
}

BifurcationValue FindBifurcationValue(Model& m, Host& host) {
  BifurcationValue r;
  TableRows steps(m.analysis.last);  // a row a step: the bracket as reported, and the count
  steps.Columns("step,C_left,C_mid,C_right,x_lo,x_hi,count");
  if (!StepsAccepted(m, host)) return r;
  const CursorBox& b = m.win.box;
  Search s;
  s.CL = b.BoxLeft, s.CR = b.BoxRight, s.XLo = b.BoxBottom, s.XHi = b.BoxTop;
  const bool verbose = m.ctl.IsChecked(Ctl::chkVerbose);
  // The first count runs at the box's left edge over the whole box height; CL must hold 2 or 3
  // points to start.
  const PrimeCount start = CountPrimePeriodPoints(m, host, kDivisor, s.CL, s.XLo, s.XHi);
  r.found = start.count == 2 || start.count == 3;
  if (!r.found) {
    ShowMsgBox(m, host,
               "? Unable to find 2 or 3 points of prime period " + NumStr(m.p.N, 1, 0) +
                   " in the cursor box!");
    return r;
  }
  // The x range narrows to the points found, from the lower x of the first pair to the upper x of
  // the last pair counted.
  s.XLo = start.first, s.XHi = start.second;
  AppendStats(m, std::string(kCrLf) + "** START Bif Search **" + kCrLf);
  Canvas& c = host.GetCanvas(CanvasId::Main);
  for (bool keepGoing = true; keepGoing;) {
    ++s.step;
    s.Cmid = s.onePoint ? (2 * s.CR + s.Cmid) / 3 : (s.CR + s.CL) / 2;
    s.onePoint = false;
    if (verbose) {
      c.SetDrawMode(DrawMode::CopyPen);
      const double px = ColOf(m, s.Cmid);
      c.Line(px, RowOf(m, s.XLo), px, RowOf(m, s.XHi), kMidColor);
      ShowMsgBox(m, host, "Ready to Search Blue MIDline for periodic points...");
    }
    AppendStats(m, s.StepBlock());
    const PrimeCount n = CountPrimePeriodPoints(m, host, kDivisor, s.Cmid, s.XLo, s.XHi);
    // A STOP leaves r as set before the loop, with no row logged for this step.
    if (m.run.gStopPlot) break;  // STOP pressed during the count
    steps.Row({double(s.step), s.CL, s.Cmid, s.CR, s.XLo, s.XHi, double(n.count)});
    const std::string outcome = Move(m, host, s, n, verbose);
    // Without verbose, keepGoing stays true and only the limits below end the search.
    if (verbose) keepGoing = AskAndZoom(m, host, s, outcome);
    const bool resolution = s.CR - s.CL < kResolution;
    keepGoing = keepGoing && s.rightMoves < kMostMoves && s.leftMoves < kMostMoves && !resolution;
    if (s.leftMoves >= kMostMoves)
      ShowMsgBox(m, host, "Search Stopped: Too many moves to the Left");
    if (s.rightMoves >= kMostMoves)
      ShowMsgBox(m, host, "Search Stopped: Too many moves to the Right");
    if (resolution) {
      ShowMsgBox(m, host,
                 "Search Stopped: Resolution Reached. " + std::string(kCrLf) + "Left C:  " +
                     NumStr(s.CL, 15, 13) + kCrLf + "Right C: " + NumStr(s.CR, 15, 13));
      // CL is reported, the side last seen holding two points.
      r = {s.CL, true};
    }
    if (s.step >= kMostSteps) {
      ShowMsgBox(m, host, "Stopping: Suspect resolution problem");
      break;
    }
  }
  return r;
}

}  // namespace kx
