/*
 * Finds the period-doubling cascade of the current map. Newton's method in C finds each
 * superstable parameter c_n, where the critical orbit comes back to the critical point after
 * P0·2^n steps. A secant search in C finds where the first cycle's multiplier reaches -1, and that
 * point seeds the guess for c_1. Each later guess is extrapolated from the two before it, using
 * the latest spacing ratio. Dual numbers carry d/dC and d/dx through the built-in maps or the
 * user's function. The click handler runs the search under the stop window, reports the table,
 * keeps it for export and marks each c_n on the picture.
 */
#include "analysis/cascade.h"

#include <cmath>
#include <limits>

#include "analysis/analysis_table.h"
#include "core/canvas.h"
#include "core/controls.h"
#include "core/host.h"
#include "core/map_derivatives.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "core/user_fn_dual.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {

namespace {

constexpr double kFeigenbaum = 4.669201609102990;  // the first extrapolation's ratio
constexpr long kMaxPeriod = 1L << 24;
constexpr double kSpacingUlps = 64;
constexpr Rgb kTickColor = RGB(0, 160, 0);

double Ulp(double v) {
  // The gap from |v| to the next double above it. For v = 1 this is 2^-52.
  return std::nextafter(std::fabs(v), INFINITY) - std::fabs(v);
}

// The critical point at C and its derivative in C.
bool Critical(const CascadeSetup& s, double C, Dual& x) {
  // For the user's function, C is passed with derivative 1 both as X and as C, so x.d is d
  // crit/dC. Built-in critical points do not depend on C, so their derivative is 0.
  if (s.bif == 5) {
    bool err = false;
    x = EvalCodeDual(s.crit, s.k, {C, 1}, {C, 1}, err);
    return !err;
  }
  x.d = 0;
  return BuiltinCriticalPoint(s.bif, s.Pi, x.v);
}

// Newton in C on g(C) = 0 from C. The root once a step is within a few units in the last
// place, or once the steps stop shrinking at the level of rounding.
bool NewtonC(const CascadeSetup& s, long P, double& C) {
  double prev = INFINITY;
  for (int it = 0; it < 60; ++it) {
    double g = 0, dg = 0;
    // A zero or non-finite slope gives no usable Newton step, so the search gives up rather than
    // jump.
    if (!CriticalReturn(s, C, P, g, dg) || dg == 0 || !std::isfinite(dg)) return false;
    const double step = g / dg;
    if (!std::isfinite(step)) return false;
    C = C - step;
    const double a = std::fabs(step);
    if (a <= 4 * Ulp(C)) return true;
    // After four steps, a step that no longer shrinks and is already below 1e-12 relative is
    // rounding noise. The current C is accepted as the root.
    if (it > 3 && a >= prev && a < 1e-12 * std::max(1.0, std::fabs(C))) return true;
    prev = a;
  }
  return false;
}

// The multiplier (f^P)'(x) of the P-cycle through the point near x0 at C: Newton in x.
bool CycleMultiplier(const CascadeSetup& s, double C, long P, double x0, double& mult) {
  double x = x0;
  for (int it = 0; it < 60; ++it) {
    Dual y{x, 1};
    for (long k = 0; k < P; ++k) {
      if (s.bif == 5) {
        bool err = false;
        // Here C carries derivative 0 and x carries derivative 1, so y.d accumulates the
        // x-derivative of f^P through the chain rule.
        y = EvalCodeDual(s.map, s.k, y, {C, 0}, err);
        if (err) return false;
      } else {
        const double d = BuiltinMapDx(s.bif, y.v, C, s.Pi) * y.d;
        y = {BuiltinMap(s.bif, y.v, C, s.Pi), d};
      }
      if (IsHuge(y.v) || !std::isfinite(y.d)) return false;
    }
    mult = y.d;
    // A multiplier of exactly 1 makes the Newton denominator (y.d - 1) zero.
    if (y.d == 1) return false;
    const double step = (y.v - x) / (y.d - 1);
    x = x - step;
    if (std::fabs(step) <= 1e-15 * std::max(1.0, std::fabs(x))) return true;
  }
  return false;
}

// Where the P-cycle born superstable at c0 doubles (multiplier -1): secant steps in C.
bool DoublingPoint(const CascadeSetup& s, double c0, long P, double& pd) {
  Dual crit;
  if (!Critical(s, c0, crit)) return false;
  // The second secant point is a relative 1e-6 away. For c0 = 0 this gives h = 1e-6, and for c0 =
  // -1000 it gives h = 1e-3.
  const double h = 1e-6 * std::max(1.0, std::fabs(c0));
  double a = c0, b = c0 + h, ma = 0, mb = 0;
  if (!CycleMultiplier(s, a, P, crit.v, ma) || !CycleMultiplier(s, b, P, crit.v, mb)) return false;
  double x = crit.v;
  for (int it = 0; it < 40; ++it) {
    if (mb == ma) return false;
    // The secant root of mult + 1 = 0 through (a, ma) and (b, mb). At c0 the cycle is superstable,
    // so ma starts near 0.
    const double next = b - (mb + 1) * (b - a) / (mb - ma);
    a = b, ma = mb, b = next;
    if (!CycleMultiplier(s, b, P, x, mb)) return false;
    if (std::fabs(b - a) <= 1e-13 * std::max(1.0, std::fabs(b))) break;
  }
  pd = b;
  return std::isfinite(pd);
}

}  // namespace

CascadeSetup CascadeSetupOf(const Model& m) {
  // The aggregate order is bif, Pi, the map from slot 1, the critical point from slot 3, then the
  // constants.
  return {m.map.BIF, m.map.Pi, m.fn.slot[1], m.fn.slot[3], FnConstsOf(m)};
}

bool CriticalReturn(const CascadeSetup& s, double C, long P, double& g, double& dg) {
  Dual crit;
  if (!Critical(s, C, crit)) return false;
  Dual x = crit;
  for (long k = 0; k < P; ++k) {
    // STOP is polled only once every 4096 steps, when k ends in twelve 1-bits, so long orbits
    // still respond to it.
    if ((k & 4095) == 4095 && SweepStopping()) return false;
    if (s.bif == 5) {
      bool err = false;
      x = EvalCodeDual(s.map, s.k, x, {C, 1}, err);
      if (err) return false;
    } else {
      // Chain rule for d/dC of f(x(C), C): f_x·x' + f_C.
      const double d = BuiltinMapDx(s.bif, x.v, C, s.Pi) * x.d + BuiltinMapDC(s.bif, x.v, s.Pi);
      x = {BuiltinMap(s.bif, x.v, C, s.Pi), d};
    }
    if (IsHuge(x.v) || !std::isfinite(x.v) || !std::isfinite(x.d)) return false;
  }
  g = x.v - crit.v;
  // Subtracting crit.d makes dg the derivative of the whole difference f^P(crit) - crit, because
  // the critical point itself may move with C.
  dg = x.d - crit.d;
  return true;
}

CascadeResult FindCascade(const CascadeSetup& s, double C0, long P0) {
  CascadeResult r;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  double c = C0;
  if (!NewtonC(s, P0, c)) {
    r.end = "no superstable parameter of period" + WholeStr(P0) + " found from C =" + ReportNum(C0);
    return r;
  }
  // Row 0 has no spacing ratio yet, so its delta is NaN.
  r.rows.push_back({0, P0, c, nan});
  double pd = 0;
  if (!DoublingPoint(s, c, P0, pd)) {
    r.end = "the period-" + std::to_string(P0) + " cycle does not double near C =" + ReportNum(c);
    return r;
  }
  for (int n = 1;; ++n) {
    const long P = P0 << n;
    // With P0 = 3 the last period allowed is 3·2^22 = 12582912. The next one, 3·2^23, is over
    // 2^24.
    if (P > kMaxPeriod) {
      r.end = "period over" + WholeStr(kMaxPeriod);
      return r;
    }
    const CascadeRow& a = r.rows[n - 1];
    double guess = 0;
    if (n == 1) {
      guess = pd + 0.3 * (pd - a.c);  // c_1 lies about a third past the doubling again
    } else {
      // For n = 2 the only delta stored is row 1's NaN, so the fixed ratio is used. From n = 3 on,
      // the ratio measured last is used. Example: c_0 = 0 and c_1 = 1.3 give a guess for c_2 of
      // 1.3 + 1.3/4.669 ≈ 1.578.
      const double delta = n >= 3 ? r.rows[n - 1].delta : kFeigenbaum;
      guess = a.c + (a.c - r.rows[n - 2].c) / delta;
    }
    double cn = guess;
    if (!NewtonC(s, P, cn)) {
      r.end = SweepStopping() ? "stopped" : "Newton's method failed for period" + WholeStr(P);
      return r;
    }
    const double gap = cn - a.c;
    if (std::fabs(gap) <= kSpacingUlps * Ulp(cn)) {
      r.end = "consecutive values within" + WholeStr(long(kSpacingUlps)) +
              " units in the last place: the limit of doubles";
      return r;
    }
    // The new gap must point the same way the cascade has been moving. For n = 1 that direction is
    // from c_0 toward the doubling point.
    const bool sameWay = n == 1 ? (gap > 0) == (pd > a.c) : (gap > 0) == (a.c > r.rows[n - 2].c);
    // For n ≥ 2 the gap must also be shorter than the one before it. A gap that does not shrink
    // means Newton landed on some other superstable parameter.
    if (!sameWay || (n >= 2 && std::fabs(gap) >= std::fabs(a.c - r.rows[n - 2].c))) {
      r.end = "Newton's method left the cascade at period" + WholeStr(P);
      return r;
    }
    // Example: a previous gap of 1.3 and a new gap of 0.28 give delta ≈ 4.64.
    const double delta = n >= 2 ? (a.c - r.rows[n - 2].c) / gap : nan;
    r.rows.push_back({n, P, cn, delta});
  }
}

}  // namespace kx

namespace kx {

namespace {

std::string CascadeReport(const CascadeResult& r, long P0) {
  std::string text = "Period-doubling cascade from period" + WholeStr(P0);
  text += kCrLf + std::string("  n   period               c_n            delta_n");
  for (const CascadeRow& row : r.rows) {
    // Column widths of 3 and 9 line the rows up under the header. Row 0 prints no delta.
    text += kCrLf + NumStr(row.n, 3, 0) + NumStr(double(row.period), 9, 0) + "  " +
            ReportNum(row.c) +
            (std::isnan(row.delta) ? std::string() : "  " + ReportNum(row.delta));
  }
  return text + kCrLf + "ended: " + r.end;
}

AnalysisTable CascadeTable(const CascadeResult& r) {
  AnalysisTable t{"n,period,c,delta", {}};
  for (const CascadeRow& row : r.rows) {
    t.rows.push_back({std::to_string(row.n), std::to_string(row.period), FullPrecision(row.c),
                      std::isnan(row.delta) ? std::string() : FullPrecision(row.delta)});
  }
  return t;
}

// A short upright tick at the foot of the window at every c_n inside it.
void DrawTicks(Model& m, Host& host, const CascadeResult& r) {
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(1);
  // The ticks rise 12 pixels from the last pixel row of the picture.
  const double bottom = m.pic.PicHeightPx - 1;
  for (const CascadeRow& row : r.rows) {
    const double px = ColOf(m, row.c);
    // Only c_n that fall inside the picture's width are drawn.
    if (px >= 0 && px < m.pic.PicWidthPx) c.Line(px, bottom, px, bottom - 12, kTickColor);
  }
}

}  // namespace

void cmdCascade_Click(Model& m, Host& host) {
  // The cascade starts from period 3 when that box is ticked, otherwise from period 1.
  const long P0 = m.ctl(Ctl::chkCascadeFrom3).value == 1 ? 3 : 1;
  const CascadeSetup s = CascadeSetupOf(m);
  if (s.bif == 4) {
    ShowMsgBox(m, host, "? X + C*sin(2 pi X) has no fixed critical point to start a cascade from");
    return;
  }
  CascadeResult r;
  BeginPlot(m, host);
  // r is written inside the stoppable run. When done is false, r may be only partly built.
  const bool done = RunStoppable(m, host, [&] { r = FindCascade(s, m.p.C, P0); });
  EndPlot(m, host, PlotKind::Other);
  if (!done) return;  // stopped: nothing to report
  AppendStats(m, CascadeReport(r, P0));
  // The last analysis table is replaced, so export writes this cascade.
  m.analysis.last = CascadeTable(r);
  DrawBetweenOverlays(m, host, [&] { DrawTicks(m, host, r); });
}

}  // namespace kx
