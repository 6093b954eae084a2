// State of the complex-plane pictures: the family, the set, the anchor point of a cycle, the
// palettes and how iterate counts pick their entries.
#pragma once

#include "core/colors.h"

namespace kx {

// How an iterate count becomes a palette index. RangeMode: 0 "Cap Colors at Max", 1 "Recycle
// Colors", 2 "Fit Colors", 3 "Two Colors (Min, Max)", 4 "One Color!".
struct ColorScheme {
  int Lo = 0, Hi = 200, Spread = 20, RangeMode = 1;
  bool UseRoots = false;  // colour by the square root of the count
};

struct PlaneState {
  int MJFunction = 1;  // 0 z^2+C, 1 z^2+C/z^2
  int MJWhichSet = 0;  // 0 Mandelbrot, 1 Julia
  double AnchorRe = 1000, AnchorIm = 1000;
  int CycleLength = -1;  // the period of the cycle last found; -1 before any search
  double CritPointX = 0, CritPointY = 0;
  bool OrbitBackdropSaved = false;  // the temporary orbit display over the picture
  bool OrbitBackdropRestored = true;

  int MaxColorIndex = 0;  // the highest index "Fit Colors" reported
  Palette EscapeColors{}, TrappedColors{};
  ColorScheme EscapeScheme{0, 200, 20, 1, false};
  ColorScheme TrappedScheme{0, 374, 20, 1, false};
  int EscapeSchemeChoice = 0;   // optESCAPEScheme
  int TrappedSchemeChoice = 0;  // optTRAPPEDscheme
  int JOrbitColor = 2;          // 0 by iterate, 1 white, 2 grey, 3 black
  int EscapeColoring = 0;       // optEscapeColoring: 0 counts, 1 smooth, 2 histogram, 3 distance
  int SuperSample = 1;          // samples a pixel each way: 1, 2 or 3 (optSuperSample)
  int EscapeIndexUnderMouse = -1, TrappedIndexUnderMouse = -1;  // on the previews; -1 none
};

}  // namespace kx
