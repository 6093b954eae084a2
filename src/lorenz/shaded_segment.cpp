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

template <Blend rule>
void SegmentPainter::Walk(double u0, double v0, double s0, double u1, double v1, double s1) {
  // A segment far longer than any canvas (a tiny window) is walked in at most this many steps.
  constexpr double kLongest = 65536;
  const double x0 = (u0 - left_) * xscale_, y0 = (v0 - top_) * yscale_;
  const double dx = (u1 - left_) * xscale_ - x0, dy = (v1 - top_) * yscale_ - y0;
  const double longer = std::max(std::fabs(dx), std::fabs(dy));
  if (!std::isfinite(longer)) return;
  const int n = int(std::min(longer, kLongest) + 0.5);
  const double step = n == 0 ? 0.0 : 1.0 / n;
  // Shades clamped at the ends stay in 0..255 all along.
  const double a = std::clamp(s0, 0.0, 255.0) + 0.5, ds = std::clamp(s1, 0.0, 255.0) + 0.5 - a;
  Batch& b = batches_[int(rule)];
  for (int i = 0; i <= n;) {
    if (b.n == kBatch) Flush(b, rule);
    const int count = std::min(n + 1 - i, kBatch - b.n);
    double* xs = b.xs.data() + b.n;
    double* ys = b.ys.data() + b.n;
    Rgb* cs = b.cs.data() + b.n;
    for (int k = 0; k < count; ++k) {
      const double f = (i + k) * step;
      xs[k] = x0 + dx * f;
      ys[k] = y0 + dy * f;
      cs[k] = LevelColor<rule>(int(a + ds * f));
    }
    b.n += count;
    i += count;
  }
}

void SegmentPainter::Segment(double u0, double v0, double s0, double u1, double v1, double s1,
                             Blend rule) {
  switch (rule) {
    case Blend::Darker:
      return Walk<Blend::Darker>(u0, v0, s0, u1, v1, s1);
    case Blend::MoreBlue:
      return Walk<Blend::MoreBlue>(u0, v0, s0, u1, v1, s1);
    case Blend::MoreRed:
      return Walk<Blend::MoreRed>(u0, v0, s0, u1, v1, s1);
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
  double shade = 0;
  if (q.dist > 0) {
    maxSeen_ = std::max(maxSeen_, q.dist);
    minSeen_ = std::min(minSeen_, q.dist);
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
