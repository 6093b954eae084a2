// The plot loop of the Lorenz pages: one Runge-Kutta step, its picture, a poll, until the end.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "core/clock.h"
#include "core/host.h"
#include "core/model.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "lorenz/lorenz.h"
#include "lorenz/lorenz_math.h"
#include "lorenz/shaded_segment.h"
#include "lorenz/state_recovery.h"
#include "window/scale.h"

namespace kx {

namespace {

constexpr Rgb kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255);

// The return map of the extrema of x: (previous minimum, this minimum) in red, (previous
// maximum, this maximum) in blue; every 100th maximum a summary replaces the statistics.
class ReturnMap {
 public:
  ReturnMap(Model& m, Canvas& c, double x0) : m_(m), c_(c), lastX_(x0) {}

  void To(double x, double t) {
    const double dx = x - lastX_;
    lastX_ = x;
    if (dx * lastDx_ < 0) {
      if (dx >= 0) {
        if (!std::isnan(prevMin_)) c_.Dot(ColOf(m_, prevMin_), RowOf(m_, x), kRed);
        prevMin_ = x;
      } else {
        if (!std::isnan(prevMax_)) c_.Dot(ColOf(m_, prevMax_), RowOf(m_, x), kBlue);
        prevMax_ = x;
        Summary(x, t);
      }
    }
    lastDx_ = dx;
  }

 private:
  void Summary(double x, double t) {
    ++maxima_;
    highest_ = std::max(highest_, x);
    lowest_ = std::min(lowest_, x);
    if (maxima_ % 100 != 0) return;
    m_.ctl(Ctl::txtStatBox).text = NumStr(maxima_, 10, 5) + kCrLf + NumStr(t, 10, 5) + kCrLf +
                                   NumStr(lowest_, 10, 5) + kCrLf + NumStr(highest_, 10, 5);
  }

  Model& m_;
  Canvas& c_;
  double lastX_, lastDx_ = 0;
  double prevMin_ = std::numeric_limits<double>::quiet_NaN(), prevMax_ = prevMin_;
  int maxima_ = 0;
  double highest_ = -std::numeric_limits<double>::infinity(), lowest_ = -highest_;
};

// The signal P rebuilt as a point: its past values (delay coordinates) or its derivatives.
struct Recovery {
  double dT = 0.5, a1 = 0.1, a2 = 0.001;
  double p1 = 0, p2 = 0;  // P(t - dT), P(t - 2 dT)
  double accumulator = 0;
  int samples = 0;
  int mode = 0;

  Vec3 Point(double p) const {
    if (mode == 0) return {p, p1, p2};
    return {p, a1 * (p - p1) / dT, a2 * (p - 2 * p1 + p2) / (dT * dT)};
  }
};

bool Finite(const Vec3& s) {
  return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z);
}

// The main picture made ready: the window of the 3-D view, pen width and background; whether
// the view is the stereo one (black background).
bool SetUpCanvas(Model& m, Host& host, Canvas& c, bool threeD) {
  c.SetDrawMode(DrawMode::CopyPen);
  m.ctl(Ctl::txtOutput).text.clear();
  if (threeD) {
    SaveWindowRanges(m);
    m.p.x = -1, m.p.X = 1, m.p.Y = 1, m.p.y = -1;
    SetScales(m, host);
    c.Cls();
    c.SetPenWidth(1);
  } else {
    c.SetPenWidth(m.p.DS);
  }
  m.lorenz.Real3D = m.ctl(Ctl::chkReal3D).value == 1;
  const bool stereo = threeD && m.lorenz.Real3D;
  if (stereo) {
    c.SetBackColor(RGB(0, 0, 0));
    c.Cls();
  } else if (c.BackColor() != kWhite) {
    c.SetBackColor(kWhite);
    c.Cls();
  }
  return stereo;
}

// The state recovery set up from the fields: from the data file (its spline built, maxPts set
// to its samples) or from x of the equations.
Recovery StartRecovery(Model& m, bool fromFile, double& maxPts) {
  LorenzState& L = m.lorenz;
  Recovery rec;
  L.SRPlotMode = std::int16_t(m.ctl(Ctl::optLORSRbyTime, 1).value == 1 ? 1 : 0);
  rec.mode = L.SRPlotMode;
  rec.dT = L.field[kSRdT];
  if (fromFile) {
    BuildSpline(L);
    maxPts = L.SampleLast - 1;
    L.field[kMaxPts] = maxPts;
    m.ctl(Ctl::txtLORinput, kMaxPts).text = std::to_string(int(maxPts));
    rec.p1 = rec.p2 = 0;
    rec.a1 = 0.5, rec.a2 = 0.1;
  } else {
    rec.p1 = rec.p2 = L.field[kInitX];
  }
  return rec;
}

// The three axes of the 3-D view, 20 units long.
void DrawAxes(const View& view, ShadedCurve& curve) {
  const Projected o = ProjectPoint(view, 0, 0, 0);
  for (const Vec3& e : {Vec3{20, 0, 0}, Vec3{0, 20, 0}, Vec3{0, 0, 20}}) {
    const Projected q = ProjectPoint(view, e.x, e.y, e.z);
    curve.Segment(o, q);
  }
}

// What the plot loop runs on, fixed before it starts.
struct LoopSetup {
  bool fromFile, recover, threeD, byTime;
  double h, delay, maxPts, endTime;
  const View& view;
  DataRows* out;  // every step (t, x, y, z), or every recovered point (t, p1, p2, p3)
};

// Where the plot loop stands.
struct LoopState {
  Vec3 s;
  double t;
  long long steps = 0;
  bool overflow = false;
};

// One step of the state recovery: every dT of time a sample of P, drawn as a point.
void RecoveryStep(Model& m, const LoopSetup& run, const LoopState& at, Recovery& rec,
                  ShadedCurve& curve) {
  if (rec.accumulator <= rec.dT) {
    rec.accumulator += run.h;
    return;
  }
  rec.accumulator = 0;
  ++rec.samples;
  const double p = run.fromFile ? 5 * SplineValue(m.lorenz, at.t) : at.s.x;
  if (run.fromFile) {
    AppendStats(m, NumStr(p / 5, 10, 5) + NumStr(rec.p1 / 5, 10, 5) + NumStr(rec.p2 / 5, 10, 5));
  }
  const Vec3 q = rec.Point(p);
  if (run.out) run.out->Row({at.t, q.x, q.y, q.z});
  curve.To(ProjectPoint(run.view, q.x, q.y, q.z), rec.samples > 3);
  rec.p2 = rec.p1;
  rec.p1 = p;
}

// Every 1024 steps: the dots drawn so far, the progress and the elapsed time.
void ShowProgress(Model& m, Host& host, const LoopSetup& run, const LoopState& at,
                  ShadedCurve& curve) {
  curve.Flush();
  if (run.byTime)
    PlotProgress(m, at.t, run.recover ? 0 : m.lorenz.field[kStartTime], run.endTime);
  else
    PlotProgress(m, double(at.steps), 0, run.maxPts);
  if (OneSecondPassed(m, host)) ShowElapsed(m, host);
}

// One step's picture, poll and progress; false when the plot ends after it.
bool AfterStep(Model& m, Host& host, const LoopSetup& run, LoopState& at, Recovery& rec,
               ShadedCurve& curve, ReturnMap& returnMap) {
  ++at.steps;
  if (run.recover)
    RecoveryStep(m, run, at, rec, curve);
  else if (run.threeD)
    curve.To(ProjectPoint(run.view, at.s.x, at.s.y, at.s.z), true);
  else
    returnMap.To(at.s.x, at.t);
  at.t += run.h;
  if (run.out && !run.recover) run.out->Row({at.t, at.s.x, at.s.y, at.s.z});
  host.Poll();
  if ((at.steps & 1023) == 0) ShowProgress(m, host, run, at, curve);
  if (run.byTime ? at.t > run.endTime : at.steps > run.maxPts) return false;
  if (run.delay >= 1) {
    curve.Flush();
    m.ctl(Ctl::txtLorenzTime).text = NumStr(at.t, 8, 3);
    host.Repaint();
    PlotPause(m, host, 0.001 * std::trunc(run.delay));
  }
  return true;
}

// Steps until the end time or point count, STOP, or an overflow (the last finite state kept).
// A few steps are worked out ahead of their pictures and polls: the state then stays in
// registers from one step to the next, where a call after each step would store and load it.
// Steps past the end or STOP are worked out and dropped.
void RunLoop(Model& m, Host& host, const LoopSetup& run, LoopState& at, Recovery& rec,
             ShadedCurve& curve, ReturnMap& returnMap) {
  constexpr int kAhead = 8;
  std::array<Vec3, kAhead> ahead;
  for (bool going = true; going;) {
    Vec3 s = at.s;
    for (Vec3& next : ahead) next = s = LorenzStep(s, run.h);
    for (const Vec3& next : ahead) {
      if (m.run.gStopPlot) {
        going = false;
        break;
      }
      if (!Finite(next)) {
        at.overflow = true;
        going = false;
        break;
      }
      at.s = next;
      if (!AfterStep(m, host, run, at, rec, curve, returnMap)) {
        going = false;
        break;
      }
    }
  }
  curve.Flush();
}

// The statistics after the plot: an overflow, the distances seen, the last time and state.
std::string LoopStats(const LoopState& at, const ShadedCurve& curve) {
  std::string stats = "Plot Stats:";
  if (at.overflow) {
    stats +=
        std::string(kCrLf) + "overflow: the numbers grew too large after t = " + NumStr(at.t, 8, 5);
  }
  stats += std::string(kCrLf) + "max dist " + NumStr(curve.MaxSeen(), 10, 5) + kCrLf + "min dist " +
           NumStr(curve.MinSeen(), 10, 5) + kCrLf + "last Time " + NumStr(at.t, 8, 5) + kCrLf +
           NumStr(at.s.x, 10, 5) + kCrLf + NumStr(at.s.y, 10, 5) + kCrLf + NumStr(at.s.z, 10, 5);
  return stats;
}

}  // namespace

void PlotLorenz(Model& m, Host& host, int mode) {
  LorenzState& L = m.lorenz;
  const auto& f = L.field;
  const bool fromFile = m.ctl(Ctl::chkDataPlot).value == 1;
  const bool recover = fromFile || m.ctl(Ctl::chkStateRecovery).value == 1;
  // A plot that runs until a time needs time to move forward.
  if ((fromFile || (mode != 1 && !recover)) && !(f[kStepSize] > 0)) {
    ShowMsgBox(m, host, std::string("? step size must be > 0") + kCrLf + "Try again.");
    return;
  }
  // The data file first: one that cannot be read leaves the picture as it was.
  if (fromFile && !ReadDataFile(m, host)) return;

  Canvas& c = host.GetCanvas(CanvasId::Main);
  const DrawMode oldMode = c.Mode();
  const bool threeD = mode == 1;
  const bool stereo = SetUpCanvas(m, host, c, threeD);
  const double delay = f[kDelayTime];
  m.ctl(Ctl::txtLorenzTime).visible = delay > 0;

  LoopState at{{f[kInitX], f[kInitY], f[kInitZ]}, f[kStartTime]};
  Recovery rec;
  double maxPts = f[kMaxPts];
  if (recover) {
    rec = StartRecovery(m, fromFile, maxPts);
    at.t = 0;
  }
  const double lastSample = L.SampleLast - 1;

  BeginPlot(m, host);
  const View view = MakeView(f[kTheta], f[kPhi], f[kSquish], f[kXTranslate], f[kYTranslate],
                             f[kZTranslate], f[kViewAngle], L.Real3D, m.map.Pi);
  ShadedCurve curve(m, c, stereo, f[kMinDist], f[kMaxDist]);
  if (threeD) DrawAxes(view, curve);
  ReturnMap returnMap(m, c, at.s.x);
  const LoopSetup run{fromFile,     recover,    threeD, fromFile || (!threeD && !recover),
                      f[kStepSize], delay,      maxPts, fromFile ? lastSample : f[kEndTime],
                      view,         host.Rows()};
  if (run.out) run.out->Columns(recover ? "t,p1,p2,p3" : "t,x,y,z");
  RunLoop(m, host, run, at, rec, curve, returnMap);

  if (threeD) {
    c.SetForeColor(kBlue);
    // At its usual place, or further left when its digits would run off the picture.
    const std::string end = std::to_string(at.steps) + "F";
    const double col = std::min(ColOf(m, 0.75), m.pic.PicWidthPx - c.TextWidth(end) - 4);
    c.SetCurrentXY(std::max(0.0, col), RowOf(m, -0.85));
    c.Print(end + " -   ");
  }
  EndPlot(m, host, PlotKind::Other);
  AppendStats(m, LoopStats(at, curve));
  c.SetDrawMode(oldMode);
  if (threeD) RestoreWindowRanges(m, host);
}

}  // namespace kx
