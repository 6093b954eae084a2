#include "lorenz/shaded_segment.h"

#include <algorithm>
#include <cmath>

#include "core/model.h"

namespace kx {

namespace {

// The colour of a shade level s 0..255 for each rule, without a branch per pixel.
template <Blend rule>
Rgb LevelColor(int s) {
  if constexpr (rule == Blend::Darker) return Rgb(255 - s) * 0x010101u;
  if constexpr (rule == Blend::MoreBlue) return Rgb(s);
  return Rgb(s) << 16;
}

}  // namespace

Rgb ShadeColor(double shade, Blend rule) {
  const int s = int(std::clamp(shade, 0.0, 255.0) + 0.5);  // the level, rounded
  switch (rule) {
    case Blend::Darker:
      return LevelColor<Blend::Darker>(s);
    case Blend::MoreBlue:
      return LevelColor<Blend::MoreBlue>(s);
    case Blend::MoreRed:
      return LevelColor<Blend::MoreRed>(s);
  }
  return 0;
}

SegmentPainter::SegmentPainter(const Model& m, Canvas& c)
    : c_(c), left_(m.p.x), top_(m.p.Y), xscale_(m.win.scale.xscale), yscale_(m.win.scale.yscale) {}

namespace {

// count dots from dot `first` of the segment from p by (dx, dy), its level from p.a by ds.
template <Blend rule>
[[gnu::always_inline]] inline void PutDots(double* xs, double* ys, Rgb* cs, int first, int count,
                                           const SegmentEnd& p, double dx, double dy, double ds,
                                           double step) {
  for (int k = 0; k < count; ++k) {
    const double f = (first + k) * step;
    xs[k] = p.x + dx * f;
    ys[k] = p.y + dy * f;
    cs[k] = LevelColor<rule>(int(p.a + ds * f));
  }
}

}  // namespace

template <Blend rule>
void SegmentPainter::Walk(const SegmentEnd& p, const SegmentEnd& q) {
  // A segment far longer than any canvas (a tiny window) is walked in at most this many steps.
  constexpr double kLongest = 65536;
  // 1.0 / n for the short segments, as the division gives it.
  static constexpr double kStep[kShort] = {0.0,     1.0 / 1, 1.0 / 2, 1.0 / 3,
                                           1.0 / 4, 1.0 / 5, 1.0 / 6, 1.0 / 7};
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double longer = std::max(std::fabs(dx), std::fabs(dy));
  if (!std::isfinite(longer)) return;
  const int n = int(std::min(longer, kLongest) + 0.5);
  const double step = n < kShort ? kStep[n] : 1.0 / n;
  const double ds = q.a - p.a;  // shades clamped at the ends stay in 0..255 all along
  Batch& b = batches_[int(rule)];
  if (b.n > kBatch - kShort) Flush(b, rule);
  // The first dot where the last one waiting lies (the end of the segment before, mostly):
  // the two are one dot of the stronger colour.
  const double f0 = 0 * step;
  const bool joins = b.n > 0 && b.xs[b.n - 1] == p.x + dx * f0 && b.ys[b.n - 1] == p.y + dy * f0;
  const Rgb before = joins ? b.cs[b.n - 1] : 0;
  b.n -= joins;
  const int first = b.n;
  if (n < kShort) {
    PutDots<rule>(&b.xs[b.n], &b.ys[b.n], &b.cs[b.n], 0, kShort, p, dx, dy, ds, step);
    b.n += n + 1;  // the dots past the segment's last are left for the next to overwrite
  } else {
    for (int i = 0; i <= n;) {
      if (b.n == kBatch) Flush(b, rule);
      const int count = std::min(n + 1 - i, kBatch - b.n);
      PutDots<rule>(&b.xs[b.n], &b.ys[b.n], &b.cs[b.n], i, count, p, dx, dy, ds, step);
      if (i == 0 && joins) b.cs[first] = Stronger(before, b.cs[first], rule);
      b.n += count;
      i += count;
    }
    return;
  }
  if (joins) b.cs[first] = Stronger(before, b.cs[first], rule);
}

void SegmentPainter::Segment(const SegmentEnd& p, const SegmentEnd& q, Blend rule) {
  switch (rule) {
    case Blend::Darker:
      return Walk<Blend::Darker>(p, q);
    case Blend::MoreBlue:
      return Walk<Blend::MoreBlue>(p, q);
    case Blend::MoreRed:
      return Walk<Blend::MoreRed>(p, q);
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

void ShadedCurve::DrawQueued() {
  for (int i = 0; i < queued_; ++i) Draw(queue_[i].q, queue_[i].draw);
  queued_ = 0;
}

void ShadedCurve::Draw(const Projected& q, bool draw) {
  if (q.dist > 0) {
    maxSeen_ = std::max(maxSeen_, q.dist);
    minSeen_ = std::min(minSeen_, q.dist);
  }
  // Only a point in front of the eye and on the screen ends a segment: only its shade counts.
  const bool ends = q.dist > 0 && OnScreen(q);
  if (ends) {
    const double shade = ShadeOf(q.dist, minDist_, maxDist_);
    const SegmentEnd e = paint_.End(q.u, q.v, shade);
    const SegmentEnd eR = stereo_ ? paint_.End(q.uR, q.vR, shade) : e;
    if (draw && prevEnds_) {
      if (stereo_) {
        paint_.Segment(prevEnd_, e, Blend::MoreBlue);
        paint_.Segment(prevEndR_, eR, Blend::MoreRed);
      } else {
        paint_.Segment(prevEnd_, e, Blend::Darker);
      }
    }
    prevEnd_ = e;
    prevEndR_ = eR;
  }
  prevEnds_ = ends;
}

void ShadedCurve::Segment(const Projected& a, const Projected& b) {
  const double sa = ShadeOf(a.dist, minDist_, maxDist_), sb = ShadeOf(b.dist, minDist_, maxDist_);
  if (stereo_) {
    paint_.Segment(paint_.End(a.u, a.v, sa), paint_.End(b.u, b.v, sb), Blend::MoreBlue);
    paint_.Segment(paint_.End(a.uR, a.vR, sa), paint_.End(b.uR, b.vR, sb), Blend::MoreRed);
  } else {
    paint_.Segment(paint_.End(a.u, a.v, sa), paint_.End(b.u, b.v, sb), Blend::Darker);
  }
}

}  // namespace kx
