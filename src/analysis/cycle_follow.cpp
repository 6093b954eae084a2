#include "analysis/cycle_follow.h"

#include <cmath>
#include <deque>

#include "core/map_derivatives.h"
#include "core/map_family.h"
#include "core/plot_engine.h"
#include "core/user_fn_dual.h"

namespace kx {

namespace {

// F = f^N(x) - x at (x, C) with its partial derivatives and the multiplier (f^N)'(x).
struct CycleEval {
  double F = 0, Fx = 0, FC = 0, mu = 0;
};

bool EvalCycle(const CascadeSetup& s, double x0, double C, long N, CycleEval& e) {
  double x = x0, dx = 1, dC = 0;
  for (long k = 0; k < N; ++k) {
    if (s.bif == 5) {
      bool e1 = false, e2 = false;
      const Dual a = EvalCodeDual(s.map, s.k, {x, dx}, {C, 0}, e1);
      const Dual b = EvalCodeDual(s.map, s.k, {x, dC}, {C, 1}, e2);
      if (e1 || e2) return false;
      x = a.v, dx = a.d, dC = b.d;
    } else {
      const double fx = BuiltinMapDx(s.bif, x, C, s.Pi);
      dC = fx * dC + BuiltinMapDC(s.bif, x, s.Pi);
      dx = fx * dx;
      x = BuiltinMap(s.bif, x, C, s.Pi);
    }
    if (IsHuge(x) || !std::isfinite(x) || !std::isfinite(dx) || !std::isfinite(dC)) return false;
  }
  e = {x - x0, dx - 1, dC, dx};
  return true;
}

bool NewtonX(const CascadeSetup& s, double& x, double C, long N) {
  for (int it = 0; it < 60; ++it) {
    CycleEval e;
    if (!EvalCycle(s, x, C, N, e) || e.Fx == 0) return false;
    const double step = e.F / e.Fx;
    x = x - step;
    if (!std::isfinite(x)) return false;
    if (std::fabs(step) <= 1e-14 * std::max(1.0, std::fabs(x))) return true;
  }
  return false;
}

// A point of the branch with its multiplier and unit tangent (tx, tC).
struct Pt {
  double x = 0, C = 0, mu = 0, tx = 0, tC = 0;
};

// Newton on F = 0 and t . (z - zp) = 0 from the predicted point zp.
bool Correct(const CascadeSetup& s, long N, double xp, double Cp, double tx, double tC, Pt& out) {
  double x = xp, C = Cp;
  CycleEval e;
  for (int it = 0; it < 12; ++it) {
    if (!EvalCycle(s, x, C, N, e)) return false;
    const double g = tx * (x - xp) + tC * (C - Cp);
    const double det = e.Fx * tC - e.FC * tx;
    if (det == 0 || !std::isfinite(det)) return false;
    const double dx = (e.F * tC - e.FC * g) / det, dC = (e.Fx * g - tx * e.F) / det;
    x = x - dx, C = C - dC;
    if (std::fabs(dx) + std::fabs(dC) <= 1e-14 * (1 + std::fabs(x) + std::fabs(C))) {
      if (!EvalCycle(s, x, C, N, e)) return false;
      const double n = std::hypot(e.FC, e.Fx);
      if (n == 0) return false;
      out = {x, C, e.mu, -e.FC / n, e.Fx / n};
      if (out.tx * tx + out.tC * tC < 0) out.tx = -out.tx, out.tC = -out.tC;  // keep the way
      return true;
    }
  }
  return false;
}

// The point between a and the next point h further along a's tangent where mu - target changes
// sign, by regula falsi (Illinois) on the arclength.
bool Locate(const CascadeSetup& s, long N, const Pt& a, double h, double target, Pt& at) {
  double s0 = 0, s1 = h, f0 = a.mu - target;
  Pt p1;
  if (!Correct(s, N, a.x + h * a.tx, a.C + h * a.tC, a.tx, a.tC, p1)) return false;
  double f1 = p1.mu - target;
  at = p1;
  int side = 0;
  for (int it = 0; it < 200 && s1 - s0 > 1e-15 * h; ++it) {
    const double sm = (s0 * f1 - s1 * f0) / (f1 - f0);
    Pt pm;
    if (!Correct(s, N, a.x + sm * a.tx, a.C + sm * a.tC, a.tx, a.tC, pm)) return false;
    const double fm = pm.mu - target;
    at = pm;
    if (fm == 0) break;
    if ((fm < 0) == (f0 < 0)) {
      s0 = sm, f0 = fm;
      if (side == -1) f1 /= 2;
      side = -1;
    } else {
      s1 = sm, f1 = fm;
      if (side == 1) f0 /= 2;
      side = 1;
    }
  }
  return true;
}

struct Branch {
  Pt start;
  long N;
};

class Follower {
 public:
  Follower(const CascadeSetup& s, const FollowLimits& l, const BranchPiece& piece, FollowResult& r)
      : s_(s), l_(l), piece_(piece), r_(r) {}

  void Run(std::deque<Branch>& todo) {
    while (!todo.empty() && !r_.stopped) {
      const Branch b = todo.front();
      todo.pop_front();
      Walk(b, todo);
    }
  }

 private:
  bool Inside(const Pt& p) const {
    return p.C >= l_.Cmin && p.C <= l_.Cmax && std::fabs(p.x) <= l_.xBound;
  }

  void Walk(const Branch& b, std::deque<Branch>& todo) {
    const double span = l_.Cmax - l_.Cmin, hmax = span / 50, hmin = span * 1e-13;
    double h = span / 400;
    Pt cur = b.start;
    while (Inside(cur)) {
      if (++r_.steps > l_.maxSteps || (r_.steps % 64 == 0 && SweepStopping())) {
        r_.stopped = true;
        return;
      }
      Pt next;
      if (!Correct(s_, b.N, cur.x + h * cur.tx, cur.C + h * cur.tC, cur.tx, cur.tC, next)) {
        h = h / 2;
        if (h < hmin) return;
        continue;
      }
      // While the multiplier is near +-1 it may move only a little a step: no event missed.
      if (std::fabs(next.mu - cur.mu) > 0.25 && std::fabs(cur.mu) < 4 && h > 1e3 * hmin) {
        h = h / 2;
        continue;
      }
      Events(cur, next, h, b.N, todo);
      if (piece_) piece_(b.N, cur.x, cur.C, next.x, next.C, std::fabs(next.mu) < 1);
      cur = next;
      h = std::min(h * 1.5, hmax);
    }
  }

  void Events(const Pt& cur, const Pt& next, double h, long N, std::deque<Branch>& todo) {
    for (double target : {1.0, -1.0}) {
      if ((cur.mu - target < 0) == (next.mu - target < 0)) continue;
      Pt at;
      // A sign change through a jump of the multiplier (a step that left the branch) is no
      // crossing: at a true one the located multiplier is target to rounding.
      if (!Locate(s_, N, cur, h, target, at) || !(std::fabs(at.mu - target) < 1e-6)) continue;
      r_.events.push_back({target > 0 ? "LP" : "PD", N, at.C, at.x, at.mu});
      if (target < 0 && 2 * N <= l_.maxPeriod) Doubled(at, next.C > cur.C ? 1 : -1, N, todo);
    }
  }

  // The doubled cycle just past a PD: a point of period 2N (not N) near the PD point, on the
  // side the branch was heading, followed away from the PD.
  void Doubled(const Pt& pd, int way, long N, std::deque<Branch>& todo) {
    for (double eps : {1e-6, 1e-5, 1e-4, 1e-3}) {
      const double scale = std::max(1.0, std::fabs(pd.C)) * eps;
      for (int side : {way, -way}) {
        for (double a : {1.0, 0.3, 3.0, 10.0}) {
          for (int sign : {1, -1}) {
            if (TryDoubled(pd, pd.C + side * scale, pd.x + sign * a * std::sqrt(scale), side, N,
                           todo)) {
              return;
            }
          }
        }
      }
    }
  }

  bool TryDoubled(const Pt& pd, double C, double x, int side, long N, std::deque<Branch>& todo) {
    CycleEval e;
    if (!NewtonX(s_, x, C, 2 * N) || !EvalCycle(s_, x, C, N, e)) return false;
    if (std::fabs(e.F) <= 1e-9 * (1 + std::fabs(x))) return false;        // the N-cycle itself
    if (std::fabs(x - pd.x) > 0.5 * (1 + std::fabs(pd.x))) return false;  // another cycle
    Pt start;
    if (!Correct(s_, 2 * N, x, C, 0, 1, start)) return false;
    if ((start.tC > 0) != (side > 0)) start.tx = -start.tx, start.tC = -start.tC;
    todo.push_back({start, 2 * N});
    return true;
  }

  const CascadeSetup& s_;
  const FollowLimits& l_;
  const BranchPiece& piece_;
  FollowResult& r_;
};

}  // namespace

FollowResult FollowCycle(const CascadeSetup& s, double x0, double C0, long N,
                         const FollowLimits& limits, const BranchPiece& piece) {
  FollowResult r;
  double x = x0;
  Pt start;
  if (N < 1 || !NewtonX(s, x, C0, N) || !Correct(s, N, x, C0, 0, 1, start)) return r;
  r.found = true;
  std::deque<Branch> todo{{start, N}};
  Pt back = start;
  back.tx = -back.tx, back.tC = -back.tC;
  todo.push_back({back, N});
  Follower(s, limits, piece, r).Run(todo);
  return r;
}

}  // namespace kx
