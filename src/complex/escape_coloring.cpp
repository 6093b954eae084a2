#include "complex/escape_coloring.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "complex/complex_state.h"
#include "core/simd.h"

namespace kx {

namespace {

int Clamped(double i) {
  return std::isfinite(i) ? int(std::clamp(std::floor(i), 0.0, double(kPaletteSize - 1))) : 0;
}

// fmod(a, span), the same bits, for span a whole number within 1..2^32. For 0 <= a < 2^52 the
// rounded quotient is never too small and at most one too big, every product and difference
// below is exact, and one correction gives the remainder; fmod's own loop costs far more.
double Wrapped(double a, double span) {
  if (!(a >= 0 && a < 0x1p52)) return std::fmod(a, span);
  const double r = a - std::floor(a / span) * span;
  return r < 0 ? r + span : r;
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
      return Clamped(span > 0 ? Wrapped(spread * count, span) + lo : lo);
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

namespace {

using V = VecOf<8>::D;
using I32 = int __attribute__((vector_size(32)));
constexpr int kWidth = 8;

// SmoothIndex of eight counts at once for "Cap", "Recycle" and "Fit", by the same operations.
// "Recycle": floor(x) for 0 <= x < 2^52 is x rounded to a whole number by adding and taking
// away 2^52, less one where that rounded up; Wrapped needs 0 <= Spread * count < 2^52 (the
// caller sees to it).
template <int Mode, bool Roots>
[[gnu::always_inline]] inline void IndexVector(const ColorScheme& scheme, double top, V nu,
                                               int* out) {
  const V lo = V{} + double(scheme.Lo), hi = V{} + double(scheme.Hi);
  const V spread = V{} + double(scheme.Spread), zero = V{};
  // Each select on one comparison (two on one lane make GCC take the lanes one by one).
  V count = nu < zero ? zero : nu;
  count = count <= DBL_MAX ? count : zero;  // NaN and the infinities: 0
  if constexpr (Roots) {
    for (int l = 0; l < kWidth; ++l) count[l] = std::sqrt(count[l]);
  }
  V i;
  if constexpr (Mode == 0) {
    const V a = spread * count + lo;
    i = hi < a ? hi : a;
  } else if constexpr (Mode == 1) {
    const double spanD = double(scheme.Hi) - double(scheme.Lo) + 1;
    const V span = V{} + spanD, a = spread * count;
    const V q = a / span, big = V{} + 0x1p52;
    V f = (q + big) - big;
    f = f > q ? f - 1.0 : f;
    V r = a - f * span;
    r = r < zero ? r + span : r;
    i = r + lo;
    if (!(spanD > 0)) i = lo;
  } else {
    i = top > 0 ? (hi - lo) * count / top + lo : lo;
  }
  // Clamped: NaN and the infinities give 0; floor within 0..511 is the truncation.
  const V top511 = V{} + double(kPaletteSize - 1);
  V c = i >= zero ? i : zero;
  c = c >= top511 ? top511 : c;
  c = i <= DBL_MAX ? c : zero;
  const I32 got = __builtin_convertvector(c, I32);
  __builtin_memcpy(out, &got, sizeof got);
}

template <int Mode, bool Roots>
[[gnu::always_inline]] inline void Indices(const ColorScheme& scheme, int M, const double* nu,
                                           int n, int* index) {
  // "Recycle" with a negative Spread or a count of 2^51 / Spread or more: SmoothIndex itself.
  if (Mode == 1) {
    bool slow = scheme.Spread < 0;
    const double most = 0x1p51 / std::max(scheme.Spread, 1);
    for (int i = 0; i < n; ++i) slow |= !(nu[i] <= most);
    if (slow) {
      for (int i = 0; i < n; ++i) index[i] = SmoothIndex(scheme, M, nu[i]);
      return;
    }
  }
  const double top = Roots ? std::sqrt(double(std::max(M, 0))) : double(std::max(M, 0));
  int b = 0;
  for (; b + kWidth <= n; b += kWidth) {
    V v;
    __builtin_memcpy(&v, nu + b, sizeof v);
    IndexVector<Mode, Roots>(scheme, top, v, index + b);
  }
  if (b < n) {  // the last few, padded
    double x[kWidth] = {};
    int got[kWidth];
    for (int l = 0; b + l < n; ++l) x[l] = nu[b + l];
    V v;
    __builtin_memcpy(&v, x, sizeof v);
    IndexVector<Mode, Roots>(scheme, top, v, got);
    for (int l = 0; b + l < n; ++l) index[b + l] = got[l];
  }
}

template <int Mode>
[[gnu::always_inline]] inline void IndicesOf(const ColorScheme& scheme, int M, const double* nu,
                                             int n, int* index) {
  if (scheme.UseRoots)
    Indices<Mode, true>(scheme, M, nu, n, index);
  else
    Indices<Mode, false>(scheme, M, nu, n, index);
}

}  // namespace

void SmoothIndices(const ColorScheme& scheme, int M, const double* nu, int n, int* index) {
  if (scheme.RangeMode < 0 || scheme.RangeMode > 2) {
    for (int i = 0; i < n; ++i) index[i] = SmoothIndex(scheme, M, nu[i]);
    return;
  }
  DispatchIsa([&](auto) KX_INLINE {
    if (scheme.RangeMode == 0) IndicesOf<0>(scheme, M, nu, n, index);
    if (scheme.RangeMode == 1) IndicesOf<1>(scheme, M, nu, n, index);
    if (scheme.RangeMode == 2) IndicesOf<2>(scheme, M, nu, n, index);
  });
}

namespace {

constexpr int kKeyShift = 42;  // 10 bits of mantissa: 1024 keys an octave
constexpr std::size_t kMostKeys = std::size_t(1) << 15;

std::uint64_t KeyOf(double x) {
  return __builtin_bit_cast(std::uint64_t, x) >> kKeyShift;
}

// Sorts x by value, as std::sort does (only the sign of a zero may differ, which no
// comparison sees): by the bits, turned so that they rise with the value, 16 at a time, least
// significant first; a digit all share is passed over. NaN, which has no place, goes to
// std::sort.
void SortCounts(std::vector<double>& x) {
  const std::size_t n = x.size();
  if (n < 2) return;
  std::vector<std::uint64_t> key(n), other(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (std::isnan(x[i])) return std::sort(x.begin(), x.end());
    const std::uint64_t u = __builtin_bit_cast(std::uint64_t, x[i]);
    key[i] = u >> 63 ? ~u : u | (std::uint64_t(1) << 63);
  }
  std::vector<std::size_t> count(std::size_t(1) << 16);
  for (int shift = 0; shift < 64; shift += 16) {
    std::fill(count.begin(), count.end(), 0);
    for (std::uint64_t k : key) ++count[(k >> shift) & 0xFFFF];
    if (count[(key[0] >> shift) & 0xFFFF] == n) continue;
    std::size_t sum = 0;
    for (std::size_t& c : count) sum += c, c = sum - c;
    for (std::uint64_t k : key) other[count[(k >> shift) & 0xFFFF]++] = k;
    key.swap(other);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t k = key[i];
    x[i] = __builtin_bit_cast(double, k >> 63 ? k & ~(std::uint64_t(1) << 63) : ~k);
  }
}

}  // namespace

void CountRanks::Finish(int bands) {
  SortCounts(sorted_);
  bounds_.clear();
  below_.clear();
  if (sorted_.empty()) return;
  const std::size_t size = sorted_.size();
  for (int k = 1; k < bands; ++k) {
    const std::size_t at = (std::size_t(k) * size + std::size_t(bands) - 1) / std::size_t(bands);
    bounds_.push_back(sorted_[std::min(at, size - 1)]);
  }
  if (bounds_.empty() || !(bounds_.front() > 0) || !std::isfinite(bounds_.back())) return;
  key0_ = KeyOf(bounds_.front());
  const std::uint64_t keys = KeyOf(bounds_.back()) - key0_ + 1;
  if (keys > kMostKeys) return;
  below_.resize(keys);
  std::size_t j = 0;
  for (std::uint64_t c = 0; c < keys; ++c) {
    while (j < bounds_.size() && KeyOf(bounds_[j]) < key0_ + c) ++j;
    below_[c] = std::uint16_t(j);
  }
}

int CountRanks::Band(double nu) const {
  return int(std::upper_bound(bounds_.begin(), bounds_.end(), nu) - bounds_.begin());
}

void CountRanks::Bands(const double* nu, int n, int* band) const {
  const std::size_t size = bounds_.size();
  for (int i = 0; i < n; ++i) {
    const double x = nu[i];
    if (below_.empty() || !(x > 0)) {
      band[i] = Band(x);
      continue;
    }
    // A smaller key is a smaller count, a bigger key a bigger one: only the bounds of x's own
    // key are compared.
    const std::uint64_t key = KeyOf(x);
    if (key < key0_ || key - key0_ >= below_.size()) {
      band[i] = key < key0_ ? 0 : int(size);
      continue;
    }
    std::size_t j = below_[key - key0_];
    while (j < size && !(x < bounds_[j])) ++j;
    band[i] = int(j);
  }
}

int HistogramBands(const ColorScheme& scheme) {
  return std::clamp(scheme.Hi - scheme.Lo + 1, 1, kPaletteSize);
}

int HistogramIndex(const ColorScheme& scheme, int band) {
  return Clamped(double(scheme.Lo) + band);
}

void HistogramIndices(const ColorScheme& scheme, const CountRanks& ranks, const double* nu, int n,
                      int* index) {
  ranks.Bands(nu, n, index);
  for (int i = 0; i < n; ++i) index[i] = HistogramIndex(scheme, index[i]);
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
