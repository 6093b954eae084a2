// Depth-shaded segments walked pixel by pixel, handed to the canvas in batches of blended dots
// (a mono grey that never lightens a darker pixel, or one channel of a red/blue stereo pair).
#pragma once

#include <algorithm>
#include <array>

#include "core/canvas.h"
#include "lorenz/lorenz_math.h"

namespace kx {

struct Model;

// The colour of a shade 0..255: mono (255 - s) grey; stereo s in the view's own channel.
Rgb ShadeColor(double shade, Blend rule);

// An end of a segment on the canvas: its position in pixels and its shade clamped to 0..255
// plus one half (the level interpolated along the segment, truncated).
struct SegmentEnd {
  double x = 0, y = 0, a = 0.5;
};

class SegmentPainter {
 public:
  // Draws in the drawing scale of the main window as it is now.
  SegmentPainter(const Model& m, Canvas& c);
  ~SegmentPainter() { Flush(); }
  SegmentPainter(const SegmentPainter&) = delete;
  SegmentPainter& operator=(const SegmentPainter&) = delete;

  // World (u, v) with shade s on the canvas; worked out once for the two segments it ends.
  SegmentEnd End(double u, double v, double s) const {
    return {(u - left_) * xscale_, (v - top_) * yscale_, std::clamp(s, 0.0, 255.0) + 0.5};
  }
  // From p to q, one dot a pixel along the longer direction, the shade interpolated.
  // Blend::Darker is the mono picture, MoreBlue and MoreRed the two views of the stereo one.
  // Every segment paints all its pixels, its first included: a chain of segments shorter than
  // a pixel still leaves a continuous curve.
  void Segment(const SegmentEnd& p, const SegmentEnd& q, Blend rule);
  // Hands the waiting dots to the canvas.
  void Flush();

 private:
  static constexpr int kBatch = 1024;
  // Segments of fewer dots are written as this many without a branch, the count moved on by
  // the dots they have: most segments of a curve are a few pixels long.
  static constexpr int kShort = 8;
  struct Batch {
    std::array<double, kBatch> xs, ys;
    std::array<Rgb, kBatch> cs;
    int n = 0;
  };
  void Flush(Batch& b, Blend rule);
  template <Blend rule>
  void Walk(const SegmentEnd& p, const SegmentEnd& q);

  Canvas& c_;
  double left_, top_, xscale_, yscale_;
  std::array<Batch, 3> batches_;  // by Blend
};

// Projected points drawn as a depth-shaded curve: each point is joined to the one before unless
// either lies behind the eye (dist 0) or off the screen (|u| or |v| of 2 or more). Stereo
// curves draw the first view in blue and the second in red. Points wait in a short queue and
// are drawn together, so that the shading of one overlaps the arithmetic of the next.
class ShadedCurve {
 public:
  ShadedCurve(const Model& m, Canvas& c, bool stereo, double minDist, double maxDist)
      : paint_(m, c), stereo_(stereo), minDist_(minDist), maxDist_(maxDist) {}
  ~ShadedCurve() { Flush(); }
  ShadedCurve(const ShadedCurve&) = delete;
  ShadedCurve& operator=(const ShadedCurve&) = delete;

  // The next point; draw false only moves to it (and still counts its distance).
  void To(const Projected& q, bool draw) {
    queue_[queued_++] = {q, draw};
    if (queued_ == kQueue) DrawQueued();
  }
  // A segment between two points, whatever they are (the axes).
  void Segment(const Projected& a, const Projected& b);
  // Draws every point given and hands the dots to the canvas.
  void Flush() {
    DrawQueued();
    paint_.Flush();
  }
  // The largest and smallest distance of the points drawn so far (0 and 10000 for none).
  double MaxSeen() const { return maxSeen_; }
  double MinSeen() const { return minSeen_; }

 private:
  static constexpr int kQueue = 256;
  struct Queued {
    Projected q;
    bool draw;
  };
  void DrawQueued();
  void Draw(const Projected& q, bool draw);

  SegmentPainter paint_;
  bool stereo_;
  double minDist_, maxDist_;
  double maxSeen_ = 0, minSeen_ = 10000;
  bool prevEnds_ = false;          // the point before may start a segment
  SegmentEnd prevEnd_, prevEndR_;  // where it lies on the canvas (both views)
  std::array<Queued, kQueue> queue_;
  int queued_ = 0;
};

}  // namespace kx
