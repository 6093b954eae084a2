#include "ui/thin_line.h"

namespace kx {

namespace {

// The clip of a segment to lo <= a <= hi along one axis a (b the other), in the raster engine's
// arithmetic. False when the segment lies wholly outside.
bool ClipAxis(double& a1, double& b1, double& a2, double& b2, double lo, double hi) {
  if (a1 < lo) {
    if (a2 <= lo) return false;
    b1 += (b2 - b1) / (a2 - a1) * (lo - a1), a1 = lo;
  } else if (a1 > hi) {
    if (a2 >= hi) return false;
    b1 += (b2 - b1) / (a2 - a1) * (hi - a1), a1 = hi;
  }
  if (a2 < lo)
    b2 += (b2 - b1) / (a2 - a1) * (lo - a2), a2 = lo;
  else if (a2 > hi)
    b2 += (b2 - b1) / (a2 - a1) * (hi - a2), a2 = hi;
  return true;
}

}  // namespace

bool thin_line::Clip(double& x1, double& y1, double& x2, double& y2, double xmin, double xmax,
                     double ymin, double ymax) {
  return ClipAxis(x1, y1, x2, y2, xmin, xmax) && ClipAxis(y1, x1, y2, x2, ymin, ymax);
}

}  // namespace kx
