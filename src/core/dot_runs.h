// Single dots down a column, one colour each: a column goes to the canvas in one call.
#pragma once

#include <vector>

#include "core/canvas.h"

namespace kx {

class DotRuns {
 public:
  explicit DotRuns(Canvas& c) : c_(c) {}
  void Add(double x, double y, Rgb col) {
    if (!ys_.empty() && x != x_) Flush();
    x_ = x;
    ys_.push_back(y);
    cs_.push_back(col);
  }
  void Flush() {
    if (!ys_.empty()) c_.ColorColumn(x_, ys_.data(), cs_.data(), int(ys_.size()));
    ys_.clear();
    cs_.clear();
  }

 private:
  Canvas& c_;
  std::vector<double> ys_;
  std::vector<Rgb> cs_;
  double x_ = 0;
};

}  // namespace kx
