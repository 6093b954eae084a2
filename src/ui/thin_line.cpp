#include "ui/thin_line.h"

namespace kx {

bool thin_line::Clip(double& x1, double& y1, double& x2, double& y2, double xmin, double xmax,
                     double ymin, double ymax) {
  if (x1 < xmin) {
    if (x2 <= xmin) return false;
    y1 += (y2 - y1) / (x2 - x1) * (xmin - x1), x1 = xmin;
  } else if (x1 > xmax) {
    if (x2 >= xmax) return false;
    y1 += (y2 - y1) / (x2 - x1) * (xmax - x1), x1 = xmax;
  }
  if (x2 < xmin)
    y2 += (y2 - y1) / (x2 - x1) * (xmin - x2), x2 = xmin;
  else if (x2 > xmax)
    y2 += (y2 - y1) / (x2 - x1) * (xmax - x2), x2 = xmax;
  if (y1 < ymin) {
    if (y2 <= ymin) return false;
    x1 += (x2 - x1) / (y2 - y1) * (ymin - y1), y1 = ymin;
  } else if (y1 > ymax) {
    if (y2 >= ymax) return false;
    x1 += (x2 - x1) / (y2 - y1) * (ymax - y1), y1 = ymax;
  }
  if (y2 < ymin)
    x2 += (x2 - x1) / (y2 - y1) * (ymin - y2), y2 = ymin;
  else if (y2 > ymax)
    x2 += (x2 - x1) / (y2 - y1) * (ymax - y2), y2 = ymax;
  return true;
}

}  // namespace kx
