// State of the complex-plane pictures: the family, the set, the anchor point of a cycle.
#pragma once

namespace kx {

struct PlaneState {
  int MJFunction = 1;  // 0 z^2+C, 1 z^2+C/z^2
  int MJWhichSet = 0;  // 0 Mandelbrot, 1 Julia
  double AnchorRe = 1000, AnchorIm = 1000;
  int CycleLength = 0;
  bool OrbitBackdropSaved = false;  // the temporary orbit display over the picture
  bool OrbitBackdropRestored = true;
};

}  // namespace kx
