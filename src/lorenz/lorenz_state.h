// The Lorenz pages' state: the eighteen typed fields, the plot mode and list shown, the window
// kept during a 3-D plot, and the samples of the data file with their spline.
#pragma once

#include <array>
#include <cstdint>

namespace kx {

// The fields txtLORinput(0..17) by index.
enum LorenzField : int {
  kTheta = 0,       // first view rotation, about z, degrees
  kPhi = 1,         // second view rotation, about y, degrees
  kSquish = 2,      // scale of the translated coordinates
  kXTranslate = 3,  // subtracted from the rotated x, y, z
  kYTranslate = 4,
  kZTranslate = 5,
  kInitX = 6,  // initial state
  kInitY = 7,
  kInitZ = 8,
  kViewAngle = 9,   // eye parameter of the perspective divide
  kStepSize = 10,   // integration step h
  kMaxPts = 11,     // most steps of a 3-D or state-recovery plot (a whole number)
  kMinDist = 12,    // distance drawn darkest (mono) or brightest (stereo)
  kMaxDist = 13,    // distance drawn faintest
  kStartTime = 14,  // t at the first step
  kEndTime = 15,    // t at which a 2-D plot stops
  kSRdT = 16,       // state recovery interval dT
  kDelayTime = 17,  // slows the animation; 0 none
  kLorenzFields = 18,
};

// The data file holds at most this many samples (indexes 0..500).
inline constexpr int kMaxSamples = 501;

struct LorenzState {
  std::array<double, kLorenzFields> field{};
  int LorenzMode3D = 1;  // 1 "Plot 3D", 0 "Plot 2D"
  bool Real3D = false;   // chkReal3D, read when a plot starts
  std::int16_t LorenzList = 1;
  std::array<double, 4> SavedWindow{};  // x, X, Y, y kept during a 3-D plot
  std::array<double, kMaxSamples> SampleValues{};
  std::int16_t SampleLast = -1;  // index of the last sample read; -1 none
  std::array<double, kMaxSamples> SplineM{}, SplineDiag{}, SplineRhs{};
  std::int16_t SRPlotMode = 0;  // 0 delay coordinates, 1 derivatives
};

}  // namespace kx
