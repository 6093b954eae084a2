#include "lorenz/shaded_segment.h"

#include <algorithm>
#include <cmath>

#include "core/model.h"
#include "window/scale.h"

namespace kx {

Rgb ShadeColor(double shade, Blend rule) {
  const int s = int(std::lround(std::clamp(shade, 0.0, 255.0)));
  switch (rule) {
    case Blend::Darker:
      return RGB(255 - s, 255 - s, 255 - s);
    case Blend::MoreBlue:
      return RGB(0, 0, s);
    case Blend::MoreRed:
      return RGB(s, 0, 0);
  }
  return 0;
}

void SegmentPainter::Segment(double u0, double v0, double s0, double u1, double v1, double s1,
                             Blend rule) {
  // A segment far longer than any canvas (a tiny window) is walked in at most this many steps.
  constexpr double kLongest = 65536;
  const double x0 = ColOf(m_, u0), y0 = RowOf(m_, v0);
  const double dx = ColOf(m_, u1) - x0, dy = RowOf(m_, v1) - y0;
  const double longer = std::max(std::fabs(dx), std::fabs(dy));
  if (!std::isfinite(longer)) return;
  const int n = int(std::ceil(std::min(longer, kLongest)));
  Batch& b = batches_[int(rule)];
  for (int i = 0; i <= n; ++i) {
    const double f = n == 0 ? 0.0 : double(i) / n;
    if (b.n == kBatch) Flush(b, rule);
    b.xs[b.n] = x0 + dx * f;
    b.ys[b.n] = y0 + dy * f;
    b.cs[b.n] = ShadeColor(s0 + (s1 - s0) * f, rule);
    ++b.n;
  }
}

void SegmentPainter::Flush() {
  for (int r = 0; r < 3; ++r) Flush(batches_[r], Blend(r));
}

void SegmentPainter::Flush(Batch& b, Blend rule) {
  if (b.n > 0) c_.BlendDots(b.xs.data(), b.ys.data(), b.cs.data(), b.n, rule);
  b.n = 0;
}

namespace {

bool OnScreen(const Projected& q) {
  return std::fabs(q.u) < 2 && std::fabs(q.v) < 2;
}

}  // namespace

void ShadedCurve::To(const Projected& q, bool draw) {
  double shade = 0;
  if (q.dist > 0) {
    maxSeen = std::max(maxSeen, q.dist);
    minSeen = std::min(minSeen, q.dist);
    shade = ShadeOf(q.dist, minDist_, maxDist_);
    if (draw && prev_.dist > 0 && OnScreen(prev_) && OnScreen(q)) {
      if (stereo_) {
        paint_.Segment(prev_.u, prev_.v, prevShade_, q.u, q.v, shade, Blend::MoreBlue);
        paint_.Segment(prev_.uR, prev_.vR, prevShade_, q.uR, q.vR, shade, Blend::MoreRed);
      } else {
        paint_.Segment(prev_.u, prev_.v, prevShade_, q.u, q.v, shade, Blend::Darker);
      }
    }
  }
  prev_ = q;
  prevShade_ = shade;
}

void ShadedCurve::Segment(const Projected& a, const Projected& b) {
  const double sa = ShadeOf(a.dist, minDist_, maxDist_), sb = ShadeOf(b.dist, minDist_, maxDist_);
  if (stereo_) {
    paint_.Segment(a.u, a.v, sa, b.u, b.v, sb, Blend::MoreBlue);
    paint_.Segment(a.uR, a.vR, sa, b.uR, b.vR, sb, Blend::MoreRed);
  } else {
    paint_.Segment(a.u, a.v, sa, b.u, b.v, sb, Blend::Darker);
  }
}

}  // namespace kx
