#include "bifurcation_lanes.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bench {

namespace {

constexpr int kVectors = 4;           // 8 lanes each
constexpr int kBlock = 8 * kVectors;  // samples a block
constexpr int kNew = kBlock - 1;      // lane 0 repeats the previous block's last sample
constexpr double kHuge = 1e50;

void StorePixel(Raster r, int px, double row, std::uint32_t color) {
  const int py = int(std::floor(float(row) + 0.5f));
  if (px >= 0 && px < r.width && py >= 0 && py < r.height) r.pixels[py * r.width + px] = color;
}

std::uint32_t SlopeColour(double s) {
  return s < -1 ? 0xff0000ffu : s < 0 ? 0xff8080ffu : s < 1 ? 0xffffff00u : 0xffff0000u;
}

// Each lane's neighbour below: lane l gets lane l - 1 (lane 0 that of the vector before).
__m512d Below(__m512d v, __m512d before) {
  return _mm512_castsi512_pd(
      _mm512_maskz_alignr_epi64(0xff, _mm512_castpd_si512(v), _mm512_castpd_si512(before), 7));
}

struct Lanes {
  __m512d x[kVectors], d[kVectors];
  std::uint32_t ok = 0, open = 0, atN = 0;  // one bit a lane
};

// N steps of the block's orbits; the pairs (l - 1, l) of `pairs` are open until their first
// sign change of f^i(x) - x; atN marks those whose first one is at i = N.
void Iterate(const double* x0p, double C, int N, std::uint32_t pairs, Lanes& b) {
  const __m512d c = _mm512_set1_pd(C), zero = _mm512_setzero_pd();
  __m512d x0[kVectors];
  for (int v = 0; v < kVectors; ++v) {
    x0[v] = b.x[v] = _mm512_loadu_pd(x0p + 8 * v);
    b.d[v] = zero;
  }
  __mmask8 open[kVectors];
  for (int v = 0; v < kVectors; ++v) open[v] = __mmask8(pairs >> (8 * v));
  int i = 1;
  for (; i <= N; ++i) {
    for (int v = 0; v < kVectors; ++v) {
      b.x[v] = _mm512_add_pd(_mm512_mul_pd(b.x[v], b.x[v]), c);
      b.d[v] = _mm512_sub_pd(b.x[v], x0[v]);
    }
    __mmask8 any = 0;
    for (int v = 0; v < kVectors; ++v) {
      const __m512d below = Below(b.d[v], v == 0 ? b.d[0] : b.d[v - 1]);
      const __m512d prod = _mm512_mul_pd(b.d[v], below);
      const __mmask8 cross = _mm512_mask_cmp_pd_mask(open[v], prod, zero, _CMP_LE_OQ);
      if (i == N) b.atN |= std::uint32_t(cross) << (8 * v);
      open[v] &= __mmask8(~cross);
      any |= open[v];
    }
    if (!any) break;
  }
  for (++i; i <= N; ++i)  // every pair decided: the orbits only, for their validity
    for (int v = 0; v < kVectors; ++v) b.x[v] = _mm512_add_pd(_mm512_mul_pd(b.x[v], b.x[v]), c);
  const __m512d huge = _mm512_set1_pd(kHuge), minusHuge = _mm512_set1_pd(-kHuge);
  for (int v = 0; v < kVectors; ++v) {
    const __mmask8 below = _mm512_cmp_pd_mask(b.x[v], huge, _CMP_LE_OQ);
    b.ok |= std::uint32_t(_mm512_mask_cmp_pd_mask(below, b.x[v], minusHuge, _CMP_GE_OQ)) << (8 * v);
    b.open |= std::uint32_t(open[v]) << (8 * v);
  }
}

}  // namespace

bool HaveAvx512() {
  return __builtin_cpu_supports("avx512f");
}

BifurcationCounts BifurcationLanes(Raster r, double left, double step, int columns, double bottom,
                                   double top, double dy, int N, double Y, double yscale) {
  std::vector<double> s{bottom - dy};
  for (double x = bottom; x < top; x = x + dy) s.push_back(x);
  const long K = long(s.size());
  s.resize(s.size() + kBlock, 0.0);
  BifurcationCounts n;
  alignas(64) double x[kBlock], d[kBlock];
  double C = left;
  for (int i = 0; i < columns; ++i, C = C + step) {
    for (long j0 = 1; j0 < K; j0 += kNew) {  // lanes: samples j0 - 1 .. j0 + 30
      const int lanes = int(std::min<long>(kBlock, K - (j0 - 1)));
      const std::uint32_t pairs = (lanes == 32 ? ~0u : (1u << lanes) - 1) & ~1u;
      Lanes b;
      Iterate(s.data() + j0 - 1, C, N, pairs, b);
      const std::uint32_t live = pairs & b.ok & (b.ok << 1), accepted = live & b.atN;
      n.tested += __builtin_popcount(live);
      n.crossings += __builtin_popcount(live & ~b.open);
      if (!accepted) continue;
      for (int v = 0; v < kVectors; ++v) {
        _mm512_store_pd(x + 8 * v, b.x[v]);
        _mm512_store_pd(d + 8 * v, b.d[v]);
      }
      for (std::uint32_t a = accepted; a; a &= a - 1) {
        const int l = __builtin_ctz(a);
        const double slope = (x[l] - x[l - 1]) / dy, xc = s[j0 - 1 + l];
        const bool lower = !(std::fabs(d[l]) < std::fabs(d[l - 1]));
        StorePixel(r, i, ((lower ? xc - dy : xc) - Y) * yscale, SlopeColour(slope));
        if (j0 - 1 + l == 1) ++n.firstCrossings;
      }
    }
  }
  return n;
}

}  // namespace bench
