#include "complex/escape_coloring.h"

#include <algorithm>
#include <cmath>

#include "complex/complex_state.h"

namespace kx {

namespace {

int Clamped(double i) {
  return std::isfinite(i) ? int(std::clamp(std::floor(i), 0.0, double(kPaletteSize - 1))) : 0;
}

}  // namespace

int SmoothIndex(const ColorScheme& scheme, int M, double nu) {
  double top = std::max(M, 0), count = std::isfinite(nu) ? std::max(nu, 0.0) : 0;
  if (scheme.UseRoots) top = std::sqrt(top), count = std::sqrt(count);
  const double lo = scheme.Lo, hi = scheme.Hi, spread = scheme.Spread;
  switch (scheme.RangeMode) {
    case 0:
      return Clamped(std::min(spread * count + lo, hi));
    case 1: {
      const double span = hi - lo + 1;
      return Clamped(span > 0 ? std::fmod(spread * count, span) + lo : lo);
    }
    case 2:
      return Clamped(top > 0 ? (hi - lo) * count / top + lo : lo);
    case 3:
      return Clamped(std::fmod(std::floor(count), 2.0) == 0 ? lo : hi);
    case 4:
      return Clamped(hi);
    default:
      return 0;
  }
}

void CountRanks::Finish(int bands) {
  std::sort(sorted_.begin(), sorted_.end());
  bounds_.clear();
  if (sorted_.empty()) return;
  const std::size_t size = sorted_.size();
  for (int k = 1; k < bands; ++k) {
    const std::size_t at = (std::size_t(k) * size + std::size_t(bands) - 1) / std::size_t(bands);
    bounds_.push_back(sorted_[std::min(at, size - 1)]);
  }
}

int CountRanks::Band(double nu) const {
  return int(std::upper_bound(bounds_.begin(), bounds_.end(), nu) - bounds_.begin());
}

int HistogramBands(const ColorScheme& scheme) {
  return std::clamp(scheme.Hi - scheme.Lo + 1, 1, kPaletteSize);
}

int HistogramIndex(const ColorScheme& scheme, int band) {
  return Clamped(double(scheme.Lo) + band);
}

Rgb MeanColor(const Rgb* colors, int k) {
  if (k <= 1) return k == 1 ? colors[0] : 0;
  Rgb mean = 0;
  for (int shift : {16, 8, 0}) {
    int sum = 0;
    for (int i = 0; i < k; ++i) sum += int(colors[i] >> shift & 0xFF);
    mean |= Rgb((sum + k / 2) / k) << shift;
  }
  return mean;
}

}  // namespace kx
