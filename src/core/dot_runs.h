// Single dots in runs of one colour down a column: a run goes to the canvas in one call.
#pragma once

#include <vector>

#include "core/canvas.h"

namespace kx {

class DotRuns {
 public:
  explicit DotRuns(Canvas& c) : c_(c) {}
  void Add(double x, double y, Rgb col) {
    if (!ys_.empty() && (x != x_ || col != col_)) Flush();
    x_ = x, col_ = col;
    ys_.push_back(y);
  }
  void Flush() {
    if (!ys_.empty()) c_.DotColumn(x_, ys_.data(), int(ys_.size()), col_);
    ys_.clear();
  }

 private:
  Canvas& c_;
  std::vector<double> ys_;
  double x_ = 0;
  Rgb col_ = 0;
};

}  // namespace kx
