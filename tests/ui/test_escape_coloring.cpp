// The smooth, histogram and distance colourings of escaped points and supersampling, against
// plain one-point loops and reference pictures written here; on one thread and on several.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "complex/escape_coloring.h"
#include "complex/escape_lanes.h"
#include "complex/julia_preview.h"
#include "complex/mj_color_schemes.h"
#include "complex/mj_plots.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "params/pages.h"
#include "params/parameter_buttons.h"
#include "params/picture_commands.h"
#include "params/plane_orbits.h"
#include "params/startup.h"
#include "support/isa_levels.h"
#include "ui/image_host.h"
#include "window/scale.h"

namespace kx {
namespace {

// The Mandelbrot set of z^2+C on the default window ("SW"), W pixels wide.
void MandelbrotWindow(Model& m, test::ImageHost& host, int W, int M) {
  Form_Load(m, host);
  m.p.W = W, m.p.Pct = 100;
  optWIDTH_Click(m, host, 7);  // the user's width W
  m.plane.MJFunction = 0;
  m.plane.MJWhichSet = 0;
  cmdSW_Click(m, host);
  m.p.M = M, m.p.G = 1;
}

// A window side's samples as the plot walks them: start, start + step, ... (n of them).
std::vector<double> Side(double start, double step, int n) {
  std::vector<double> s;
  for (double w = start; int(s.size()) < n; w = w + step) s.push_back(w);
  return s;
}

// The continuous count of C = u + iv as the description reads: n steps to |z|^2 >= 4 (none
// when n reaches M), then on to |z|^2 >= 1e20, nu = N + 1 - log2(ln|z_N|).
bool SmoothCount(double u, double v, int M, double& nu) {
  double zx = 0, zy = 0;
  int n = 0;
  for (; zx * zx + zy * zy < 4; ++n) {
    if (n >= M) return false;
    const double x = zx * zx - zy * zy + u;
    zy = 2 * zx * zy + v, zx = x;
  }
  for (; zx * zx + zy * zy < 1e20; ++n) {
    const double x = zx * zx - zy * zy + u;
    zy = 2 * zx * zy + v, zx = x;
  }
  nu = n + 1 - std::log2(0.5 * std::log(zx * zx + zy * zy));
  return true;
}

// The palette index of continuous count nu as the description reads, fmod and all.
int PlainSmoothIndex(const ColorScheme& scheme, int M, double nu) {
  double top = std::max(M, 0), count = std::isfinite(nu) ? std::max(nu, 0.0) : 0;
  if (scheme.UseRoots) top = std::sqrt(top), count = std::sqrt(count);
  const double lo = scheme.Lo, hi = scheme.Hi, spread = scheme.Spread;
  double i = 0;
  switch (scheme.RangeMode) {
    case 0:
      i = std::min(spread * count + lo, hi);
      break;
    case 1:
      i = hi - lo + 1 > 0 ? std::fmod(spread * count, hi - lo + 1) + lo : lo;
      break;
    case 2:
      i = top > 0 ? (hi - lo) * count / top + lo : lo;
      break;
    case 3:
      i = std::fmod(std::floor(count), 2.0) == 0 ? lo : hi;
      break;
    case 4:
      i = hi;
      break;
  }
  return std::isfinite(i) ? int(std::clamp(std::floor(i), 0.0, 511.0)) : 0;
}

// Continuous counts that try the edges: whole multiples of the recycled span and their
// neighbours, negatives, zeros, huge values, NaN and the infinities.
std::vector<double> TrickyCounts(const ColorScheme& s) {
  std::vector<double> nu = {-0.0, 0.0, -3.5, 1e-300, 0.5, 1e15, 1e300, NAN, INFINITY, -INFINITY};
  const double span = double(s.Hi) - s.Lo + 1;
  for (int k = 0; k < 400; ++k) {
    const double at = s.Spread != 0 ? k * span / s.Spread : k;
    for (double x : {at, std::nextafter(at, 0.0), std::nextafter(at, 1e300)}) nu.push_back(x);
    nu.push_back(k * 2.718281828 + 0.001 * k * k);
  }
  return nu;
}

TEST(EscapeColoring, SmoothIndicesAreThoseOfTheFormulaWithFmod) {
  const ColorScheme schemes[] = {
      {0, 200, 20, 1, false},      {3, 400, 7, 0, false},   {10, 300, 5, 2, true},
      {0, 511, 3, 3, false},       {5, 90, 20, 4, false},   {7, 77, 13, 1, true},
      {0, 0, 20, 1, false},        {100, 50, 20, 1, false}, {2, 9, -6, 1, false},
      {0, 300, 1 << 30, 1, false}, {1, 511, 3, 2, false},   {-40, 600, 17, 0, true}};
  for (const ColorScheme& s : schemes) {
    const std::vector<double> nu = TrickyCounts(s);
    for (int M : {0, 250}) {
      test::ForEachIsa([&] {
        std::vector<int> index(nu.size());
        SmoothIndices(s, M, nu.data(), int(nu.size()), index.data());
        for (std::size_t i = 0; i < nu.size(); ++i) {
          const int plain = PlainSmoothIndex(s, M, nu[i]);
          ASSERT_EQ(SmoothIndex(s, M, nu[i]), plain) << "mode " << s.RangeMode << " nu " << nu[i];
          ASSERT_EQ(index[i], plain) << "mode " << s.RangeMode << " nu " << nu[i];
        }
      });
    }
  }
}

TEST(EscapeColoring, BandsAreThoseOfTheSortedSample) {
  struct Sample {
    std::vector<double> nu;
    int bands;
  };
  std::vector<double> spread, crowded, mixed;
  for (int i = 0; i < 5000; ++i) spread.push_back(1 + i * 0.37 + std::sin(i) * 0.1);
  for (int i = 0; i < 5000; ++i) crowded.push_back(2 + (i % 97) * 1e-4);  // many bounds a key
  for (int i = 0; i < 3000; ++i)
    mixed.push_back(i % 3 == 0 ? -1.0 * i : i % 3 == 1 ? i * 1e-3 : 0.0);
  for (const Sample& c : {Sample{spread, 200}, Sample{crowded, 64}, Sample{mixed, 512},
                          Sample{spread, 1}, Sample{{}, 16}}) {
    CountRanks ranks;
    for (double x : c.nu) ranks.Add(x);
    ranks.Finish(c.bands);
    std::vector<double> probe = {0.0, -0.0, 1e-300, 1e300, NAN, INFINITY, -INFINITY};
    for (double x : c.nu) probe.insert(probe.end(), {x, std::nextafter(x, -1e300), x + 0.01});
    // Where band k begins: the sample sorted, at ceil(k * size / bands).
    std::vector<double> sorted = c.nu, bounds;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t k = 1; k < std::size_t(c.bands) && !sorted.empty(); ++k) {
      bounds.push_back(
          sorted[std::min((k * sorted.size() + c.bands - 1) / c.bands, sorted.size() - 1)]);
    }
    std::vector<int> band(probe.size());
    ranks.Bands(probe.data(), int(probe.size()), band.data());
    for (std::size_t i = 0; i < probe.size(); ++i) {
      const long expected =
          std::upper_bound(bounds.begin(), bounds.end(), probe[i]) - bounds.begin();
      ASSERT_EQ(ranks.Band(probe[i]), expected) << probe[i] << " of " << c.bands << " bands";
      ASSERT_EQ(band[i], expected) << probe[i] << " of " << c.bands << " bands";
    }
  }
}

// A palette whose entry i is the colour i + 1: the picture tells each pixel's index.
Palette IndexPalette() {
  Palette p{};
  for (int i = 0; i < kPaletteSize; ++i) p[i] = Rgb(i + 1);
  return p;
}

// The biggest jump of palette index between 4-neighbour escaped pixels whose continuous counts
// differ by less than 1, beyond what Spread times the difference accounts for.
double WorstJump(const ImageCanvas& img, int M, const Model& m) {
  const int w = img.Width(), h = img.Height();
  std::vector<double> nu(std::size_t(w) * h, -1);
  const std::vector<double> us = Side(m.p.x, m.win.scale.xincr, w);
  const std::vector<double> vs = Side(m.p.Y, -m.win.scale.yincr, h);
  for (int px = 0; px < w; ++px) {
    for (int py = 0; py < h; ++py) {
      double t;
      if (SmoothCount(us[px], vs[py], M, t)) nu[std::size_t(py) * w + px] = t;
    }
  }
  double worst = 0;
  for (int py = 0; py + 1 < h; ++py) {
    for (int px = 0; px + 1 < w; ++px) {
      const double a = nu[std::size_t(py) * w + px];
      for (auto [qx, qy] : {std::array{px + 1, py}, std::array{px, py + 1}}) {
        const double b = nu[std::size_t(qy) * w + qx];
        if (a < 0 || b < 0 || std::fabs(a - b) >= 1) continue;
        const int ia = int(img.Point(px, py)) - 1, ib = int(img.Point(qx, qy)) - 1;
        worst = std::max(worst, std::abs(ia - ib) - m.plane.EscapeScheme.Spread * std::fabs(a - b));
      }
    }
  }
  return worst;
}

TEST(EscapeColoring, SmoothHasNoBandsWhereCountsHave) {
  Model m;
  test::ImageHost host;
  MandelbrotWindow(m, host, 1000, 200);
  m.plane.EscapeColors = IndexPalette();
  m.plane.EscapeScheme = {0, 511, 20, 0, false};  // "Cap Colors at Max": no wrapping
  ASSERT_EQ(host.imgMain.Width(), 1000);
  m.plane.EscapeColoring = kSmooth;
  PlotMandelbrot(m, host, false);
  EXPECT_LE(WorstJump(host.imgMain, 200, m), 1.0);
  m.plane.EscapeColoring = kCounts;  // the bands of the counts jump by Spread
  PlotMandelbrot(m, host, false);
  EXPECT_GT(WorstJump(host.imgMain, 200, m), 10.0);
}

TEST(EscapeColoring, HistogramPutsAnEqualShareInEachBand) {
  for (int family : {0, 1}) {
    Model m;
    test::ImageHost host;
    MandelbrotWindow(m, host, 1000, 200);
    m.plane.MJFunction = family;
    Palette bands{};
    for (int i = 0; i < kPaletteSize; ++i) bands[i] = Rgb(i / 32 + 1);  // 16 bands of 32
    m.plane.EscapeColors = bands;
    m.plane.EscapeScheme = {0, 511, 20, 1, false};
    m.plane.EscapeColoring = kHistogram;
    PlotMandelbrot(m, host, false);
    std::array<long, 17> in{};
    const ImageCanvas& img = host.imgMain;
    for (int py = 0; py < img.Height(); ++py) {
      for (int px = 0; px < img.Width(); ++px) ++in[std::min<Rgb>(img.Point(px, py), 16)];
    }
    long escaped = 0;
    for (int b = 1; b <= 16; ++b) escaped += in[b];
    ASSERT_GT(escaped, 100000);
    for (int b = 1; b <= 16; ++b) {
      EXPECT_NEAR(double(in[b]) / escaped, 1.0 / 16, 0.01) << "family " << family << " band " << b;
    }
  }
}

// Distance from each pixel's sample point to the nearest point of a 4 x 4 supersampled
// reference of the set (counts reaching refM), in pixels; looked for within 3 pixels.
std::vector<double> DistanceToSet(const Model& m, EscapeSetup s, int w, int h, int refM) {
  constexpr int k = 4, reach = 3 * k;
  const double du = m.win.scale.xincr / k, dv = m.win.scale.yincr / k;
  const int W = w * k + 2 * reach, H = h * k + 2 * reach;  // with a margin round the picture
  std::vector<char> in(std::size_t(W) * H);
  s.M = refM;
  std::vector<double> v(static_cast<std::size_t>(H));
  std::vector<int> count(static_cast<std::size_t>(H));
  for (int j = 0; j < H; ++j) v[j] = m.p.Y - (j - reach) * dv;
  for (int i = 0; i < W; ++i) {
    for (int j = 0; j < H; j += 64) {
      const int n = std::min(64, H - j);
      double zx[64], zy[64];
      EscapeColumn(s, m.p.x + (i - reach) * du, v.data() + j, n, count.data() + j, zx, zy);
    }
    for (int j = 0; j < H; ++j) in[std::size_t(j) * W + i] = count[j] == refM;
  }
  std::vector<double> d(std::size_t(w) * h, 1e9);
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      double& best = d[std::size_t(py) * w + px];
      const int ci = px * k + reach, cj = py * k + reach;
      for (int j = cj - reach; j <= cj + reach; ++j) {
        for (int i = ci - reach; i <= ci + reach; ++i) {
          if (in[std::size_t(j) * W + i]) best = std::min(best, std::hypot(i - ci, j - cj) / k);
        }
      }
    }
  }
  return d;
}

// Julia sets whose boundary a supersampled picture resolves: every boundary point borders a
// basin. (Sampling misses the hairs of the Mandelbrot set, which the estimate finds.)
TEST(EscapeColoring, DistanceMarksTheBoundaryOnePixelWide) {
  struct Julia {
    int family;
    double j, J;
  };
  for (const Julia& c : {Julia{0, -1, 0}, Julia{0, -0.122561, 0.744862}}) {
    Model m;
    test::ImageHost host;
    MandelbrotWindow(m, host, 241, 300);
    m.plane.MJFunction = c.family, m.plane.MJWhichSet = 1;
    m.p.j = c.j, m.p.J = c.J;
    cmdSW_Click(m, host);  // the square of 1.25
    m.plane.EscapeColors.fill(RGB(255, 255, 255));
    m.plane.EscapeColoring = kDistance;
    PlotJulia(m, host, false);
    const ImageCanvas& img = host.imgMain;
    const int w = img.Width() - 1, h = img.Height() - 1;  // the right and bottom edges: unsampled
    EscapeSetup s;
    s.julia = true, s.family = c.family, s.R2 = c.family == 1 ? 1000 : 4;
    s.cx = c.j, s.cy = c.J, s.ax = s.ay = 1000;
    s.M = m.p.M;
    const std::vector<double> d = DistanceToSet(m, s, w, h, 4 * s.M);
    const std::vector<double> us = Side(m.p.x, m.win.scale.xincr, w);
    const std::vector<double> vs = Side(m.p.Y, -m.win.scale.yincr, h);
    long near = 0, marked = 0, far = 0;
    for (int px = 0; px < w; ++px) {
      for (int py = 0; py < h; ++py) {
        int n = 0;
        double zx, zy;
        EscapeColumn(s, us[px], &vs[py], 1, &n, &zx, &zy);
        if (n == s.M) continue;  // inside: black anyway
        const bool mark = img.Point(px, py) == 0;
        const double dist = d[std::size_t(py) * w + px];
        if (dist <= 0.5) {
          ++near;
          EXPECT_TRUE(mark) << "pixel " << px << ", " << py << " at " << dist << " px";
        }
        marked += mark;
        far += mark && dist > 2;
      }
    }
    EXPECT_GT(near, 200);
    EXPECT_GT(marked, near);
    EXPECT_LT(double(far), 0.01 * marked) << far << " of " << marked;
  }
}

// The mean of the S x S sub-samples' count colours, by the plain loop, equals the picture.
TEST(EscapeColoring, SupersamplesAreExactCountsAveraged) {
  Model m;
  test::ImageHost host;
  MandelbrotWindow(m, host, 241, 150);
  for (int S : {2, 3}) {
    m.plane.SuperSample = S;
    PlotMandelbrot(m, host, false);
    EscapeSetup s;
    s.M = m.p.M;
    const double du = m.win.scale.xincr, dv = m.win.scale.yincr;
    const std::vector<double> us = Side(m.p.x, du, 241), vs = Side(m.p.Y, -dv, 241);
    int wrong = 0;
    for (int px = 0; px < 240; px += 7) {  // the right and bottom edges are not sampled
      for (int py = 0; py < 240; py += 5) {
        Rgb cols[9];
        for (int b = 0; b < S; ++b) {
          for (int a = 0; a < S; ++a) {
            const double u = us[px], v = vs[py];
            const double su = a == 0 ? u : u + a * du / S, sv = b == 0 ? v : v + b * -dv / S;
            int n = 0;
            EscapeColumn(s, su, &sv, 1, &n, nullptr, nullptr);
            cols[b * S + a] = n == s.M ? 0 : EscapeColor(m, n);
          }
        }
        wrong += host.imgMain.Point(px, py) != MeanColor(cols, S * S);
      }
    }
    EXPECT_EQ(wrong, 0) << S << " x " << S;
  }
}

struct Case {
  int family, set, mode, S;
  bool box;
};

TEST(EscapeColoring, OneThreadAndSeveralDrawTheSameBytes) {
  const Case cases[] = {{0, 0, kSmooth, 1, false},    {1, 0, kSmooth, 2, false},
                        {0, 1, kHistogram, 1, false}, {1, 0, kHistogram, 3, true},
                        {0, 0, kDistance, 2, true},   {1, 1, kDistance, 1, false},
                        {0, 1, kCounts, 3, false}};
  for (const Case& c : cases) {
    Model m;
    test::ImageHost host;
    Form_Load(m, host);
    m.plane.MJFunction = c.family;
    m.plane.MJWhichSet = c.set;
    m.p.M = 150, m.p.G = 2;
    m.p.j = -0.122561, m.p.J = 0.744862;
    cmdSW_Click(m, host);
    m.win.box.BoxLeft = m.p.x + 0.3, m.win.box.BoxRight = m.p.x + 1.1;
    m.win.box.BoxTop = m.p.Y - 0.4, m.win.box.BoxBottom = m.p.Y - 1.0;
    m.plane.EscapeColoring = c.mode, m.plane.SuperSample = c.S;
    const int w = host.imgMain.Width(), h = host.imgMain.Height();
    ImageCanvas blank(w, h), first(w, h);
    blank.CopyFrom(host.imgMain, 0, 0, w, h, 0, 0);
    bool have = false;
    for (int threads : {1, 3}) {
      SetPlotThreads(threads);
      test::ForEachIsa([&] {
        host.imgMain.CopyFrom(blank, 0, 0, w, h, 0, 0);
        if (c.set == 0) PlotMandelbrot(m, host, c.box);
        if (c.set == 1) PlotJulia(m, host, c.box);
        if (!have) first.CopyFrom(host.imgMain, 0, 0, w, h, 0, 0), have = true;
        EXPECT_TRUE(host.imgMain.image() == first.image())
            << "family " << c.family << " set " << c.set << " mode " << c.mode << " S " << c.S
            << " threads " << threads;
      });
    }
    EXPECT_FALSE(first.image() == blank.image());
  }
  SetPlotThreads(2);
}

TEST(EscapeColoring, JuliaPreviewFollowsTheMouse) {
  Model m;
  test::ImageHost host;
  MandelbrotWindow(m, host, 481, 100);
  ShowPage(m, host, kMandelbrotPage);
  m.plane.EscapeColors.fill(RGB(255, 255, 255));
  ImageCanvas& small = host.imgSmall;
  small.Cls();
  const double px = (-1 - m.p.x) * m.win.scale.xscale, py = (0 - m.p.Y) * m.win.scale.yscale;
  picMainDraw_MouseMove(m, host, 0, 0, px, py);  // C = -1, "Preview" not checked
  EXPECT_EQ(small.Point(2, 2), 0u);
  m.ctl(Ctl::chkPreviewJulia).value = 1;
  picMainDraw_MouseMove(m, host, 0, 0, px, py);
  const int w = small.Width(), h = small.Height();
  EXPECT_EQ(small.Point(w / 2, h / 2), 0u);  // 0 lies in the Julia set of -1
  EXPECT_NE(small.Point(2, 2), 0u);          // the corner (-2, 2) escapes at once
  for (int x = 1; x < w; x += 9) {           // the set is symmetric about 0
    for (int y = 1; y < h; y += 7) {
      EXPECT_EQ(small.Point(x, y) == 0, small.Point(w - x, h - y) == 0) << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace kx
