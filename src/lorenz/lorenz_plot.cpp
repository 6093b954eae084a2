// The plot loop of the Lorenz pages: one Runge-Kutta step, its picture, a poll, until the end.
#include <algorithm>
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
  c.SetDrawMode(DrawMode::CopyPen);
  m.ctl(Ctl::txtOutput).text.clear();
  const bool threeD = mode == 1;
  if (threeD) {
    SaveWindowRanges(m);
    m.p.x = -1, m.p.X = 1, m.p.Y = 1, m.p.y = -1;
    SetScales(m, host);
    c.Cls();
    c.SetPenWidth(1);
  } else {
    c.SetPenWidth(m.p.DS);
  }

  const double h = f[kStepSize];
  Vec3 s{f[kInitX], f[kInitY], f[kInitZ]};
  double t = f[kStartTime];
  long long steps = 0;

  L.Real3D = m.ctl(Ctl::chkReal3D).value == 1;
  const bool stereo = threeD && L.Real3D;
  if (stereo) {
    c.SetBackColor(RGB(0, 0, 0));
    c.Cls();
  } else if (c.BackColor() != kWhite) {
    c.SetBackColor(kWhite);
    c.Cls();
  }
  const double delay = f[kDelayTime];
  m.ctl(Ctl::txtLorenzTime).visible = delay > 0;

  Recovery rec;
  double maxPts = f[kMaxPts];
  if (recover) {
    L.SRPlotMode = std::int16_t(m.ctl(Ctl::optLORSRbyTime, 1).value == 1 ? 1 : 0);
    rec.mode = L.SRPlotMode;
    rec.dT = f[kSRdT];
    t = 0;
    if (fromFile) {
      BuildSpline(L);
      maxPts = L.SampleLast - 1;
      L.field[kMaxPts] = maxPts;
      m.ctl(Ctl::txtLORinput, kMaxPts).text = std::to_string(int(maxPts));
      rec.p1 = rec.p2 = 0;
      rec.a1 = 0.5, rec.a2 = 0.1;
    } else {
      rec.p1 = rec.p2 = f[kInitX];
    }
  }
  const double lastSample = L.SampleLast - 1;

  BeginPlot(m, host);
  const View view = MakeView(f[kTheta], f[kPhi], f[kSquish], f[kXTranslate], f[kYTranslate],
                             f[kZTranslate], f[kViewAngle], L.Real3D, m.map.Pi);
  ShadedCurve curve(m, c, stereo, f[kMinDist], f[kMaxDist]);
  if (threeD) {
    const Projected o = ProjectPoint(view, 0, 0, 0);
    for (const Vec3& e : {Vec3{20, 0, 0}, Vec3{0, 20, 0}, Vec3{0, 0, 20}}) {
      const Projected q = ProjectPoint(view, e.x, e.y, e.z);
      curve.Segment(o, q);
    }
  }
  ReturnMap returnMap(m, c, s.x);

  bool overflow = false;
  const double endTime = fromFile ? lastSample : f[kEndTime];
  const bool byTime = fromFile || (!threeD && !recover);
  while (!m.run.gStopPlot) {
    const Vec3 next = LorenzStep(s, h);
    if (!Finite(next)) {
      overflow = true;
      break;
    }
    s = next;
    ++steps;
    if (recover) {
      if (rec.accumulator <= rec.dT) {
        rec.accumulator += h;
      } else {
        rec.accumulator = 0;
        ++rec.samples;
        const double p = fromFile ? 5 * SplineValue(L, t) : s.x;
        if (fromFile) {
          AppendStats(m,
                      NumStr(p / 5, 10, 5) + NumStr(rec.p1 / 5, 10, 5) + NumStr(rec.p2 / 5, 10, 5));
        }
        const Vec3 q = rec.Point(p);
        curve.To(ProjectPoint(view, q.x, q.y, q.z), rec.samples > 3);
        rec.p2 = rec.p1;
        rec.p1 = p;
      }
    } else if (threeD) {
      curve.To(ProjectPoint(view, s.x, s.y, s.z), true);
    } else {
      returnMap.To(s.x, t);
    }
    t += h;
    host.Poll();
    if ((steps & 1023) == 0) {
      curve.Flush();
      if (byTime)
        PlotProgress(m, t, recover ? 0 : f[kStartTime], endTime);
      else
        PlotProgress(m, double(steps), 0, maxPts);
      if (OneSecondPassed(m, host)) ShowElapsed(m, host);
    }
    if (byTime ? t > endTime : steps > maxPts) break;
    if (delay >= 1) {
      curve.Flush();
      m.ctl(Ctl::txtLorenzTime).text = NumStr(t, 8, 3);
      host.Repaint();
      PlotPause(m, host, 0.001 * std::trunc(delay));
    }
  }
  curve.Flush();

  if (threeD) {
    c.SetForeColor(kBlue);
    c.SetCurrentXY(ColOf(m, 0.75), RowOf(m, -0.85));
    c.Print(std::to_string(steps) + "F -   ");
  }
  EndPlot(m, host, PlotKind::Other);
  std::string stats = "Plot Stats:";
  if (overflow) {
    stats +=
        std::string(kCrLf) + "overflow: the numbers grew too large after t = " + NumStr(t, 8, 5);
  }
  stats += std::string(kCrLf) + "max dist " + NumStr(curve.MaxSeen(), 10, 5) + kCrLf + "min dist " +
           NumStr(curve.MinSeen(), 10, 5) + kCrLf + "last Time " + NumStr(t, 8, 5) + kCrLf +
           NumStr(s.x, 10, 5) + kCrLf + NumStr(s.y, 10, 5) + kCrLf + NumStr(s.z, 10, 5);
  AppendStats(m, stats);
  c.SetDrawMode(oldMode);
  if (threeD) RestoreWindowRanges(m, host);
}

}  // namespace kx
