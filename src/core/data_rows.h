// The numbers behind a picture, row by row: a plot that has somewhere to send them (an export
// running the picture again) hands each drawn point over as it draws it, in the serial order.
#pragma once

#include <initializer_list>
#include <limits>

namespace kx {

// A cell left empty (an asymptote point of a bifurcation diagram has no period).
inline constexpr double kNoCell = std::numeric_limits<double>::quiet_NaN();

class DataRows {
 public:
  virtual ~DataRows() = default;
  // The names of the columns, "C,x": once, before the first row of the picture.
  virtual void Columns(const char* header) = 0;
  // One row of numbers; a NaN cell (kNoCell) is written empty.
  virtual void Row(std::initializer_list<double> cells) = 0;
};

}  // namespace kx
