// How escaped points are coloured beyond the iterate count: the smooth, histogram and distance
// colourings chosen in the colour-scheme window, and the averaging of supersampled pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "core/colors.h"

namespace kx {

struct ColorScheme;

// optEscapeColoring: 0 "Counts" (the count's palette entry, as always), 1 "Smooth" (by the
// continuous count), 2 "Histogram" (the palette spread by the distribution of the continuous
// counts in the picture), 3 "Distance" (smooth, with every point within a pixel of the set
// drawn as the set).
enum EscapeColoringMode : int { kCounts = 0, kSmooth = 1, kHistogram = 2, kDistance = 3 };
inline constexpr int kColoringModes = 4;
// optSuperSample(i): i + 1 by i + 1 samples a pixel.
inline constexpr int kMostSubSamples = 3;

// The palette index of continuous count nu (>= 0) by a scheme, as the count's index would be
// with nu in place of n: "Cap" and "Fit" rise with nu, "Recycle" wraps within Lo..Hi, the last
// two modes take the whole count. Within 0..511; nothing is reported.
int SmoothIndex(const ColorScheme& scheme, int M, double nu);
// index[i] = SmoothIndex(scheme, M, nu[i]) for i < n, eight at a time.
void SmoothIndices(const ColorScheme& scheme, int M, const double* nu, int n, int* index);

// The continuous counts of a sample of the picture's escaped points, cut into bands that hold
// an equal share of them.
class CountRanks {
 public:
  void Add(double nu) { sorted_.push_back(nu); }
  void Finish(int bands);  // after the last Add; bands >= 1
  // The band of continuous count nu, 0..bands-1.
  int Band(double nu) const;
  void Bands(const double* nu, int n, int* band) const;  // band[i] = Band(nu[i]), i < n

 private:
  std::vector<double> sorted_, bounds_;  // bounds_[k - 1]: where band k begins
  // A positive count's leading bits (exponent and the top of the mantissa) rise with it: for
  // the keys key0_ + c from the first bound's to the last's, below_[c] is how many bounds have
  // a smaller key, so a band is found with a look-up and a short scan. Empty when the bounds
  // are not all positive or span too many keys.
  std::vector<std::uint16_t> below_;
  std::uint64_t key0_ = 0;
};

// The bands for a scheme: one a palette entry of Lo..Hi.
int HistogramBands(const ColorScheme& scheme);
// The palette index of band b: Lo + b, within 0..511.
int HistogramIndex(const ColorScheme& scheme, int band);
// index[i] = HistogramIndex(scheme, ranks.Band(nu[i])) for i < n.
void HistogramIndices(const ColorScheme& scheme, const CountRanks& ranks, const double* nu, int n,
                      int* index);

// The mean of k colours, each channel rounded to the nearest.
Rgb MeanColor(const Rgb* colors, int k);

}  // namespace kx
