// The pixels of a straight line one pixel wide with square caps, exactly as the raster paint
// engine sets them for a pen of width 1 without antialiasing: the ends in 26.6 fixed point,
// stepped in 16.16 along the longer axis, each end stretched by half a pixel, and the line first
// clipped to one pixel beyond the device. The canvas draws such lines itself, without a painter.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace kx {

namespace thin_line {

// x / y in 16.16 fixed point, truncated.
inline std::int64_t Ratio16(int x, int y) {
  return std::int64_t(x) * 65536 / y;
}

// Clips the line to xmin..xmax, ymin..ymax in floating point, as the engine does; false when
// nothing is left.
bool Clip(double& x1, double& y1, double& x2, double& y2, double xmin, double xmax, double ymin,
          double ymax);

// Steps along the major axis u from u1 to u2 (26.6, u1 < u2), the minor axis starting at v1:
// plot(u, v) for each pixel with uFrom <= u < uTo and vFrom <= v < vTo, in order.
template <class Plot>
void Run(int u1, int u2, int v1, std::int64_t vinc, int uFrom, int uTo, int vFrom, int vTo,
         Plot&& plot) {
  std::int64_t v = std::int64_t(v1) * 1024;
  u1 -= 32, v -= vinc >> 1, u2 += 32;  // the square caps: half a pixel more at each end
  int u = (u1 + 32) >> 6;
  int us = (u2 + 32) >> 6;
  if (u == us) return;
  v += ((std::int64_t(u) * 64 + (vinc > 0 ? 32 : 0) - u1) * vinc) >> 6;
  // v only grows or only shrinks, so the pixels wanted are one stretch of the run: what lies
  // outside is cut from the ends, and the stretch is set without a test.
  auto wanted = [&](int uu, std::int64_t vv) {
    return uu >= uFrom && uu < uTo && (vv >> 16) >= vFrom && (vv >> 16) < vTo;
  };
  while (u < us && !wanted(u, v)) ++u, v += vinc;
  std::int64_t last = v + (us - 1 - u) * vinc;
  while (us > u && !wanted(us - 1, last)) --us, last -= vinc;
  for (; u < us; ++u, v += vinc) plot(u, int(v >> 16));
}

}  // namespace thin_line

// The pixels (x, y) of the line from (x1, y1) to (x2, y2) on a device of width x height
// pixels, each once; plot is called only for pixels on the device in rows rowFrom .. rowTo - 1.
template <class Plot>
void ThinLine(double x1, double y1, double x2, double y2, int width, int height, int rowFrom,
              int rowTo, Plot&& plot) {
  if (!thin_line::Clip(x1, y1, x2, y2, -1, width + 1, -1, height + 1)) return;
  rowFrom = std::max(rowFrom, 0), rowTo = std::min(rowTo, height);
  int ax = int(x1 * 64.), ay = int(y1 * 64.), bx = int(x2 * 64.), by = int(y2 * 64.);
  if (std::abs(bx - ax) < std::abs(by - ay)) {
    if (ay > by) std::swap(ax, bx), std::swap(ay, by);
    thin_line::Run(ay, by, ax, thin_line::Ratio16(bx - ax, by - ay), rowFrom, rowTo, 0, width,
                   [&](int y, int x) { plot(x, y); });
  } else if (bx != ax) {
    if (ax > bx) std::swap(ax, bx), std::swap(ay, by);
    thin_line::Run(ax, bx, ay, thin_line::Ratio16(by - ay, bx - ax), 0, width, rowFrom, rowTo,
                   plot);
  }
}

}  // namespace kx
