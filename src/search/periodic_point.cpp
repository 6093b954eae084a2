/*
 * Finds a point whose period divides N at one C, by bisection on the sign of f^N(x) - x. The three
 * Bracket values lo, mid and hi are first iterated N times together through MapValue. After that,
 * each new mid is iterated afresh through IterateN, and the bracket shrinks toward the half where
 * the sign changes. Block writes the three points to the statistics box after each step, and C is
 * put back through RestoreC on every return.
 */
#include "search/periodic_point.h"

#include <string>

#include "core/host.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/text_output.h"

namespace kx {

namespace {

constexpr double kResolution = 1e-12;

// One bracket point: its height, N-th iterate, the sign of g = f^N(x) - x and its mark.
struct Bracket {
  double x = 0, fx = 0;
  int s = 0;
  std::string mark;  // "v" below the diagonal, "^" above; kept when g = 0

  void Sign() {
    const double g = fx - x;
    // Signs are -1, 0 or 1, so the product of two is -1 exactly when they differ and neither is
    // zero.
    s = g > 0 ? 1 : g < 0 ? -1 : 0;
    if (s != 0) mark.assign(1, s < 0 ? 'v' : '^');
  }
};

std::string Block(const char* head, double C, const Bracket& hi, const Bracket& mid,
                  const char* midLabel, const Bracket& lo) {
  std::string t = kCrLf;
  t.append(head).append(kCrLf);
  t.append("C:      ").append(ReportNum(C)).append(kCrLf);
  t.append(hi.mark).append("HiX:    ").append(ReportNum(hi.x)).append(kCrLf);
  t.append(" iter'd ").append(ReportNum(hi.fx)).append(kCrLf);
  t.append(mid.mark).append(midLabel).append(ReportNum(mid.x)).append(kCrLf);
  t.append(" iter'd ").append(ReportNum(mid.fx)).append(kCrLf);
  t.append(lo.mark).append("LoX:    ").append(ReportNum(lo.x)).append(kCrLf);
  t.append(" iter'd ").append(ReportNum(lo.fx));
  return t;
}

}  // namespace

PeriodicPoint FindPeriodicPoint(Model& m, Host& host, double Lo, double Hi, double C) {
  PeriodicPoint r;
  const int N = m.p.N;
  SaveC(m);
  m.p.C = C;
  m.fn.FnError = false;
  // fx starts at x, so after N map steps fx holds the N-th iterate.
  Bracket lo{Lo, Lo, 0, ""}, hi{Hi, Hi, 0, ""}, mid{(Lo + Hi) / 2, (Lo + Hi) / 2, 0, ""};
  bool failed = false;
  for (int k = 1; k <= N && !failed; ++k) {
    const MapStep a = MapValue(m, lo.fx), b = MapValue(m, hi.fx), c = MapValue(m, mid.fx);
    lo.fx = a.y, hi.fx = b.y, mid.fx = c.y;
    failed = IsHuge(lo.fx) || IsHuge(hi.fx) || !a.ok || !b.ok || m.fn.FnError;
  }
  if (failed) {
    ShowMsgBox(m, host, " Initial error in finding iterates ");
    RestoreC(m);
    return r;
  }
  lo.Sign(), hi.Sign(), mid.Sign();
  AppendStats(m, Block("SEARCH begins:  ", C, hi, mid, "MidX:   ", lo));
  host.Repaint();
  while (true) {
    if (mid.s == 0) {
      r = {mid.x, true};
      AppendStats(m, " for C = " + NumStr(C, 20, 15));
      AppendStats(m, "right at " + NumStr(r.point, 20, 15));
      AppendStats(m, "Point of period " + NumStr(N, 1, 0) + " exists");
      break;
    }
    // Once the bracket is narrower than 1e-12, the point is taken halfway between mid and hi.
    if (hi.x - lo.x < kResolution) {
      r = {(mid.x + hi.x) / 2, true};
      AppendStats(m, "Take periodic point to be " + NumStr(r.point, 20, 17));
      AppendStats(m, "Resolution Reached; Search Stops");
      break;
    }
    const std::string mark = mid.mark;
    // Sign change in the lower half: with lo negative and mid positive, hi moves to mid and mid
    // moves to the new centre.
    if (mid.s * lo.s == -1) {
      hi = mid;
      mid.x = (lo.x + hi.x) / 2;
    } else if (mid.s * hi.s == -1) {
      lo = mid;
      mid.x = (mid.x + hi.x) / 2;
    } else {
      AppendStats(m, "Can't find a point of period " + std::to_string(N) + "; Search Stops");
      break;
    }
    const IterateResult it = IterateN(m, mid.x, N);
    if (!it.ok || m.fn.FnError) {
      ShowMsgBox(m, host, "error in finding iterates: ");
      break;
    }
    mid.fx = it.x;
    mid.mark = mark;
    mid.Sign();
    AppendStats(m, Block("SEARCH continues:  ", C, hi, mid, "MidX:  ", lo));
    host.Repaint();
  }
  RestoreC(m);
  return r;
}

}  // namespace kx
