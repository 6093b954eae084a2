// The reference loops again, eight lanes to an AVX-512 register and a few registers at once:
// the same operations in the same order on each lane as the plain loops (no contraction, no
// shortcut), so they set exactly the same pixels, as fast as this machine computes them.
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "reference_loops.h"

namespace bench {

namespace {

constexpr int kGroup = 4;  // registers in flight: the latency of a map step hidden
constexpr int kLanes = 8 * kGroup;

// C = left, left + step, ... as the plain loops add them; n of them from `from`.
std::vector<double> Repeated(double left, double step, int n) {
  std::vector<double> v(std::size_t(n) + kLanes);
  double c = left;
  for (int i = 0; i < n; ++i, c = c + step) v[i] = c;
  for (std::size_t i = n; i < v.size(); ++i) v[i] = c;
  return v;
}

// The pixel of the plain loops' Store for the rows of one register, with the lanes whose pixel
// lies on the raster; columns px (lanes).
__mmask8 Pixels(Raster r, __m512d row, __m256i px, __mmask8 live, __m256i& index) {
  const __m256 f = _mm256_add_ps(_mm512_cvtpd_ps(row), _mm256_set1_ps(0.5f));
  const __m256i py = _mm256_cvttps_epi32(_mm256_floor_ps(f));
  const __mmask8 in = _mm256_mask_cmpge_epi32_mask(live, py, _mm256_setzero_si256()) &
                      _mm256_cmplt_epi32_mask(py, _mm256_set1_epi32(r.height)) &
                      _mm256_cmplt_epi32_mask(px, _mm256_set1_epi32(r.width));
  index = _mm256_add_epi32(_mm256_mullo_epi32(py, _mm256_set1_epi32(r.width)), px);
  return in;
}

template <int Map>
__m512d Step(__m512d x, __m512d C) {
  if constexpr (Map == 1) {
    return _mm512_mul_pd(_mm512_mul_pd(C, x), _mm512_sub_pd(_mm512_set1_pd(1), x));
  } else {
    return _mm512_add_pd(_mm512_mul_pd(x, x), C);
  }
}

__mmask8 Small(__m512d x) {
  return _mm512_cmp_pd_mask(_mm512_abs_pd(x), _mm512_set1_pd(1e50), _CMP_LE_OQ);
}

template <int Map>
void OrbitLanes(Raster r, const double* Cs, int first, int columns, double z, int h, int d,
                double top, double yscale) {
  __m512d x[kGroup], C[kGroup];
  __mmask8 live[kGroup];
  __m256i px[kGroup];
  for (int g = 0; g < kGroup; ++g) {
    C[g] = _mm512_loadu_pd(Cs + first + 8 * g);
    x[g] = _mm512_set1_pd(z);
    const int left = columns - first - 8 * g;
    live[g] = left >= 8 ? 0xff : left <= 0 ? 0 : __mmask8((1u << left) - 1);
    px[g] = _mm256_add_epi32(_mm256_set1_epi32(first + 8 * g),
                             _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  }
  const __m512d topv = _mm512_set1_pd(top), scale = _mm512_set1_pd(yscale);
  const __m256i red = _mm256_set1_epi32(int(0xffff0000u));
  for (int k = 0; k <= h + d; ++k) {
    unsigned any = 0;
    for (int g = 0; g < kGroup; ++g) any |= live[g] &= Small(x[g]);
    if (!any) return;
    if (k > h) {
      for (int g = 0; g < kGroup; ++g) {
        __m256i index;
        const __m512d row = _mm512_mul_pd(_mm512_sub_pd(x[g], topv), scale);
        const __mmask8 in = Pixels(r, row, px[g], live[g], index);
        _mm256_mask_i32scatter_epi32(r.pixels, in, index, red, 4);
      }
    }
    for (int g = 0; g < kGroup; ++g) x[g] = Step<Map>(x[g], C[g]);
  }
}

}  // namespace

void OrbitDiagramLanes(Raster r, double left, double step, int columns, double z, int h, int d,
                       double top, double yscale, int map) {
  const std::vector<double> Cs = Repeated(left, step, columns);
  for (int i = 0; i < columns; i += kLanes) {
    if (map == 1)
      OrbitLanes<1>(r, Cs.data(), i, columns, z, h, d, top, yscale);
    else
      OrbitLanes<0>(r, Cs.data(), i, columns, z, h, d, top, yscale);
  }
}

void GraphLanes(Raster r, double left, double step, int columns, double C, int n, double top,
                double yscale) {
  const std::vector<double> xs = Repeated(left, step, columns);
  const __m512d Cv = _mm512_set1_pd(C), topv = _mm512_set1_pd(top), scale = _mm512_set1_pd(yscale);
  const __m256i black = _mm256_set1_epi32(int(0xff000000u));
  for (int i = 0; i < columns; i += kLanes) {
    __m512d y[kGroup];
    __mmask8 ok[kGroup];
    for (int g = 0; g < kGroup; ++g) {
      y[g] = _mm512_loadu_pd(xs.data() + i + 8 * g);
      const int left = columns - i - 8 * g;
      ok[g] = left >= 8 ? 0xff : left <= 0 ? 0 : __mmask8((1u << left) - 1);
    }
    for (int k = 0; k < n; ++k) {
      for (int g = 0; g < kGroup; ++g) {
        y[g] = _mm512_add_pd(_mm512_mul_pd(y[g], y[g]), Cv);
        ok[g] &= Small(y[g]);
      }
    }
    for (int g = 0; g < kGroup; ++g) {
      const __m256i px =
          _mm256_add_epi32(_mm256_set1_epi32(i + 8 * g), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
      __m256i index;
      const __m512d row = _mm512_mul_pd(_mm512_sub_pd(y[g], topv), scale);
      const __mmask8 in = Pixels(r, row, px, ok[g], index);
      _mm256_mask_i32scatter_epi32(r.pixels, in, index, black, 4);
    }
  }
}

namespace {

// The escape counts of kLanes points (u, v[l]) of z*z + C from 0, at most M steps. A lane
// that escaped stops counting for good (its mask stays clear) while it goes on computing with
// the others: its count is then final, and the lanes are looked at every fourth step only.
long long EscapeLanes(double u, const double* v, int M, std::int64_t* counts) {
  constexpr int kCheck = 4;
  __m512d zx[kGroup], zy[kGroup], zx2[kGroup], zy2[kGroup], vv[kGroup];
  __m512i n[kGroup];
  __mmask8 go[kGroup];
  const __m512d uu = _mm512_set1_pd(u), four = _mm512_set1_pd(4);
  const __m512i one = _mm512_set1_epi64(1);
  for (int g = 0; g < kGroup; ++g) {
    zx[g] = zy[g] = zx2[g] = zy2[g] = _mm512_setzero_pd();
    vv[g] = _mm512_loadu_pd(v + 8 * g);
    n[g] = _mm512_setzero_si512();
    go[g] = 0xff;
  }
  for (int step = 0; step < M; step += kCheck) {
    const int k = std::min(kCheck, M - step);
    for (int j = 0; j < k; ++j) {
#pragma GCC unroll 4
      for (int g = 0; g < kGroup; ++g) {
        go[g] &= _mm512_cmp_pd_mask(_mm512_add_pd(zx2[g], zy2[g]), four, _CMP_LT_OQ);
        const __m512d y = _mm512_add_pd(_mm512_mul_pd(_mm512_add_pd(zx[g], zx[g]), zy[g]), vv[g]);
        zx[g] = _mm512_add_pd(_mm512_sub_pd(zx2[g], zy2[g]), uu);
        zy[g] = y;
        zx2[g] = _mm512_mul_pd(zx[g], zx[g]);
        zy2[g] = _mm512_mul_pd(zy[g], zy[g]);
        n[g] = _mm512_mask_add_epi64(n[g], go[g], n[g], one);
      }
    }
    unsigned any = 0;
    for (int g = 0; g < kGroup; ++g) any |= go[g];
    if (!any) break;
  }
  long long steps = 0;
  for (int g = 0; g < kGroup; ++g) {
    _mm512_storeu_si512(counts + 8 * g, n[g]);
    steps += _mm512_reduce_add_epi64(n[g]);
  }
  return steps;
}

}  // namespace

long long MandelbrotLanes(Raster r, const std::uint32_t* palette, double left, double right,
                          double du, double top, double bottom, double dv, int M) {
  std::vector<double> vs;
  for (double v = top; v > bottom && int(vs.size()) < r.height; v = v - dv) vs.push_back(v);
  const int rows = int(vs.size());
  vs.resize(std::size_t(rows) + kLanes, 0.0);
  long long steps = 0;
  std::int64_t counts[kLanes];
  int i = 0;
  for (double u = left; u < right && i < r.width; u = u + du, ++i) {
    for (int k = 0; k < rows; k += kLanes) {
      steps += EscapeLanes(u, vs.data() + k, M, counts);
      for (int l = 0; l < kLanes; ++l) {
        const std::int64_t c = counts[l];
        if (k + l >= rows) {
          steps -= c;  // a lane past the last row
          continue;
        }
        r.pixels[(k + l) * r.width + i] = c == M ? 0xff000000u : palette[(20 * c) % 201];
      }
    }
  }
  return steps;
}

void UserFnLanes(const double* X, const double* C, int n, double* out, bool* err) {
  int i = 0;
  const __m512d zero = _mm512_setzero_pd(), one = _mm512_set1_pd(1);
  static_assert(sizeof(bool) == 1);
  for (; i + kLanes <= n; i += kLanes) {
    for (int g = 0; g < kGroup; ++g) {
      const int at = i + 8 * g;
      const __m512d x = _mm512_loadu_pd(X + at);
      const __m512d divisor = _mm512_add_pd(_mm512_mul_pd(x, x), _mm512_loadu_pd(C + at));
      const __m512d v = _mm512_div_pd(one, divisor);
      _mm512_storeu_pd(out + at, v);
      const __mmask8 bad = _mm512_cmp_pd_mask(divisor, zero, _CMP_EQ_OQ) |
                           _mm512_cmp_pd_mask(_mm512_sub_pd(v, v), zero, _CMP_NEQ_UQ);
      // The flags as the bytes 0 and 1 of eight bools.
      const __m128i bytes = _mm_and_si128(_mm_movm_epi8(bad), _mm_set1_epi8(1));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(err + at), bytes);
    }
  }
  for (; i < n; ++i) {
    const double divisor = X[i] * X[i] + C[i];
    const double v = 1 / divisor;
    out[i] = v;
    err[i] = (divisor == 0) | !(v - v == 0);
  }
}

}  // namespace bench
