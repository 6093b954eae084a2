// Mandelbrot and Julia pictures on a recording canvas: palettes, colour indices, the sampling
// grid, the escape counts at their edges, the anchor search, the plane orbits and the colour
// scheme window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <vector>

#include "complex/escape_lanes.h"
#include "complex/mj_color_schemes.h"
#include "complex/mj_plots.h"
#include "complex/plane_points.h"
#include "core/model.h"
#include "core/plot_protocol.h"
#include "params/commands.h"
#include "params/plane_orbits.h"
#include "support/script_run.h"
#include "support/window_fixture.h"
#include "window/scale.h"

namespace kx {
namespace {

struct PaletteCase {
  bool trapped;
  int scheme, index;
  Rgb rgb;
};

TEST(Palettes, EntriesOfEachScheme) {
  const PaletteCase cases[] = {
      {false, 0, 0, RGB(0, 0, 0)},        {false, 0, 255, RGB(255, 0, 0)},
      {false, 0, 300, RGB(255, 44, 0)},   {false, 0, 511, RGB(255, 255, 0)},
      {false, 1, 0, RGB(255, 0, 0)},      {false, 1, 85, RGB(255, 255, 0)},
      {false, 1, 341, RGB(0, 0, 255)},    {false, 1, 426, RGB(255, 0, 128)},
      {false, 1, 511, RGB(255, 0, 0)},    {false, 2, 0, RGB(255, 255, 255)},
      {false, 2, 20, RGB(245, 245, 245)}, {false, 2, 511, RGB(0, 0, 0)},
      {false, 7, 100, RGB(0, 0, 0)},      {true, 0, 300, RGB(255, 0, 44)},
      {true, 0, 511, RGB(255, 0, 255)},   {true, 1, 426, RGB(255, 0, 128)},
      {true, 2, 300, RGB(0, 0, 0)},
  };
  for (const PaletteCase& c : cases) {
    const Palette p = c.trapped ? TrappedPalette(c.scheme) : EscapePalette(c.scheme);
    EXPECT_EQ(p[c.index], c.rgb) << c.trapped << " " << c.scheme << " " << c.index;
  }
}

struct IndexCase {
  ColorScheme s;
  int M, n, index;
};

TEST(ColorIndex, EveryRangeModeKeptWithinThePalette) {
  const IndexCase cases[] = {
      {{0, 200, 20, 0, false}, 100, 1, 20},    // cap
      {{0, 200, 20, 0, false}, 100, 50, 200},  // capped at Hi
      {{0, 200, 20, 1, false}, 100, 11, 19},   // recycle: 220 mod 201
      {{5, 5, 20, 1, false}, 100, 3, 5},       // one entry
      {{0, 200, 20, 2, false}, 100, 50, 100},  // fit
      {{0, 200, 20, 2, true}, 100, 25, 100},   // fit by roots: 5 of 10
      {{0, 200, 20, 0, true}, 100, 6, 40},     // roots: sqrt 6 rounds to 2
      {{10, 99, 20, 3, false}, 100, 4, 10},    // two colours: even
      {{10, 99, 20, 3, false}, 100, 7, 99},    // odd
      {{10, 99, 20, 4, false}, 100, 7, 99},    // one colour
      {{0, 900, 20, 0, false}, 100, 40, 511},  // past the palette
      {{-50, 200, 20, 0, false}, 100, 1, 0},   // below it
  };
  for (const IndexCase& c : cases) {
    Model m;
    m.p.M = c.M;
    EXPECT_EQ(ColorIndex(m, c.s, c.n), c.index) << c.s.RangeMode << " n " << c.n;
  }
}

TEST(ColorIndex, GrayScaleCountOneIsEntryTwenty) {
  Model m;
  gMakeESCAPEColorScheme(m, 2);
  m.plane.EscapeScheme = {0, 200, 20, 0, false};
  EXPECT_EQ(EscapeColor(m, 1), RGB(245, 245, 245));
}

// One point through the lanes.
int Count(const EscapeSetup& s, double u, double v, double* zx = nullptr, double* zy = nullptr) {
  int n = -1;
  double x = 0, y = 0;
  EscapeColumn(s, u, &v, 1, &n, &x, &y);
  if (zx) *zx = x, *zy = y;
  return n;
}

struct EdgeCase {
  const char* what;
  int family;
  bool julia;
  double R2, u, v, ax, ay;
  int count;
};

TEST(EscapeCounts, EdgesOfBothFamilies) {
  const EdgeCase cases[] = {
      {"Julia z = 0 in z^2+C/z^2 takes M", 1, true, 1000, 0, 0, 1000, 1000, 50},
      {"... and stops at once at an anchor there", 1, true, 1000, 0, 0, 0, 0, 0},
      {"Mandelbrot C = 0 in z^2+C/z^2: seed 0 takes M", 1, false, 4, 0, 0, 0, 0, 50},
      {"Mandelbrot bound 4 for z^2+C/z^2: seed 20^(1/4)", 1, false, 4, 20, 0, 0, 0, 0},
      {"Julia z^2+C escapes at 4", 0, true, 4, 3, 0, 1000, 1000, 0},
      {"Julia z^2+C/z^2 escapes only at 1000", 1, true, 1000, 3, 0, 1000, 1000, 2},
      {"Mandelbrot z^2+C, C = -1 stays", 0, false, 4, -1, 0, 0, 0, 50},
      {"Mandelbrot z^2+C, C = 1 escapes at z = 2", 0, false, 4, 1, 0, 0, 0, 2},
  };
  for (const EdgeCase& c : cases) {
    EscapeSetup s;
    s.family = c.family, s.julia = c.julia, s.M = 50, s.R2 = c.R2;
    s.cx = 0.1, s.cy = 0.1, s.ax = c.ax, s.ay = c.ay;
    EXPECT_EQ(Count(s, c.u, c.v), c.count) << c.what;
  }
}

// A view of the plane sampled as the plots walk it: columns u = x0, x0 + du, ... and rows
// v = y1, y1 - dv, ... by repeated addition.
struct View {
  const char* what;
  double x0, y1, du, dv;
  int w, h;
};

// The counts of a view's points, the interior shortcut on or off, in columns of 64 as the
// plots ask for them.
std::vector<int> ViewCounts(EscapeSetup s, const View& view, bool shortcut) {
  s.interiorShortcut = shortcut;
  std::vector<double> vs;
  for (double v = view.y1; int(vs.size()) < view.h; v = v - view.dv) vs.push_back(v);
  std::vector<int> out(std::size_t(view.w) * std::size_t(view.h));
  double u = view.x0;
  for (int i = 0; i < view.w; ++i, u = u + view.du) {
    for (int j = 0; j < view.h; j += 64) {
      double zx[64], zy[64];  // a Julia set's last iterates
      EscapeColumn(s, u, vs.data() + j, std::min(64, view.h - j), out.data() + i * view.h + j, zx,
                   zy);
    }
  }
  return out;
}

const View kInteriorViews[] = {
    {"default view", -2, 1.25, 2.5 / 160, 2.5 / 160, 160, 160},
    {"cusp at 1/4, through u = 1/4 exactly", 0.25 - 48 * 0x1p-12, 48 * 0x1p-12, 0x1p-12, 0x1p-12,
     96, 97},
    {"cusp, closer", 0.25 - 48 * 0x1p-30, 48 * 0x1p-30, 0x1p-30, 0x1p-30, 96, 97},
    {"neck at -3/4", -0.75 - 48 * 0x1p-12, 48 * 0x1p-12, 0x1p-12, 0x1p-12, 96, 97},
    {"neck, closer", -0.75 - 48 * 0x1p-26, 48 * 0x1p-26, 0x1p-26, 0x1p-26, 96, 97},
    {"cardioid edge at 1/4 + i/2", 0.25 - 0.003, 0.5 + 0.003, 0.0000625, 0.0000625, 96, 96},
    {"left end of the disc", -1.25 - 0.002, 0.002, 0.00004, 0.00004, 96, 97},
};

// The shortcut changes no count of z^2+C's Mandelbrot set however near the boundary; with
// the other family and with Julia sets it must not act (there points of the cardioid escape).
TEST(InteriorShortcut, CountsEqualTheStepsNearEveryBoundary) {
  struct Setup {
    int family;
    bool julia;
  };
  const Setup setups[] = {{0, false}, {1, false}, {0, true}};
  for (const Setup& k : setups) {
    for (int M : {1, 100, 1000, 10000}) {
      if (M == 10000 && k.family != 0) continue;  // only the boundary of z^2+C is slow
      EscapeSetup s;
      s.family = k.family, s.julia = k.julia, s.M = M;
      s.cx = 0.3, s.cy = 0.5;  // a Julia set that is dust: every point escapes
      int escapedInside = 0;
      for (const View& view : kInteriorViews) {
        const std::vector<int> on = ViewCounts(s, view, true), off = ViewCounts(s, view, false);
        ASSERT_EQ(on, off) << view.what << ", family " << k.family << (k.julia ? " Julia" : "")
                           << ", M " << M;
        for (std::size_t i = 0; i < on.size(); ++i) {
          const double u = view.x0 + double(i / std::size_t(view.h)) * view.du;
          const double v = view.y1 - double(i % std::size_t(view.h)) * view.dv;
          if (ProvedInterior(u, v) && on[i] < M) ++escapedInside;
        }
      }
      if (k.family == 0 && !k.julia) {
        EXPECT_EQ(escapedInside, 0);
      } else if (M > 1) {
        EXPECT_GT(escapedInside, 100) << "family " << k.family << ", M " << M;
      }
    }
  }
}

// Points the test takes and leaves: the centres, the cusp, the neck and their near sides.
TEST(InteriorShortcut, ProvesOnlyPointsWellInside) {
  const struct {
    double u, v;
    bool inside;
  } cases[] = {
      {0, 0, true},         {-1, 0, true},           {0.2499, 0, true},
      {0.25, 0, false},     {0.25 - 1e-9, 0, false}, {-0.75, 0, false},
      {-0.75001, 0, false}, {-0.74999, 0, false},    {-0.76, 0, true},
      {-0.74, 0, true},     {-1.2499, 0, true},      {-1.25, 0, false},
      {0.25, 0.5, false},   {0.0, 1.0, false},       {NAN, 0, false},
      {INFINITY, 0, false}, {-INFINITY, 0, false},   {0, INFINITY, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ProvedInterior(c.u, c.v), c.inside) << c.u << " " << c.v;
}

// Just within the proved region (multiplier 1 - 1e-4 of the fixed point or the 2-cycle), all
// around both boundaries: the steps do not escape in 200000 steps.
TEST(InteriorShortcut, PointsJustWithinTheMarginNeverEscape) {
  EscapeSetup s;
  s.M = 200000, s.interiorShortcut = false;
  const double r = (1 - 1e-4) * (1 - 1e-12);
  int taken = 0;
  for (int k = 0; k < 256; ++k) {
    const std::complex<double> lambda = std::polar(r, 2 * M_PI * (k + 0.5) / 256);
    const std::complex<double> cardioid = lambda / 2.0 - lambda * lambda / 4.0;
    const std::complex<double> disc = lambda / 4.0 - 1.0;
    for (std::complex<double> c : {cardioid, disc}) {
      if (!ProvedInterior(c.real(), c.imag())) continue;
      ++taken;
      EXPECT_EQ(Count(s, c.real(), c.imag()), s.M) << c;
    }
  }
  EXPECT_GT(taken, 400);
}

TEST(CritPoint, IsAFourthRootOfCAlsoOnTheImaginaryAxis) {
  const std::complex<double> cs[] = {{1, 0},  {-1, 0.5}, {0.3, -2}, {0, 1},
                                     {0, -1}, {-0.0, 1}, {-4, 0},   {0, 0}};
  for (std::complex<double> c : cs) {
    double x = 0, y = 0;
    CritPointOf(c.real(), c.imag(), x, y);
    const std::complex<double> z(x, y);
    EXPECT_NEAR(std::abs(z * z * z * z - c), 0, 1e-12) << c;
  }
}

// The plots on the recording canvas of the started program.
class Plots : public test::Started {
 protected:
  void SetUp() override {
    m.p.M = 30;
    host.main.calls.clear();
  }
  std::vector<std::string> Fills() { return host.main.Calls("FillRect"); }
  std::vector<std::string> Dots() { return host.main.Calls("Dot"); }
};

TEST_F(Plots, GridBlocksAndTheBoxThatIgnoresG) {
  struct Case {
    int G, half;  // the block reaches `half` pixels from its centre; -1: single dots
  };
  for (const Case c : {Case{1, -1}, Case{3, 1}, Case{4, 2}}) {
    host.main.calls.clear();
    m.p.G = c.G;
    PlotMandelbrot(m, host, false);
    if (c.half < 0) {
      EXPECT_TRUE(Fills().empty());
      EXPECT_GE(int(Dots().size()), (m.pic.PicWidthPx - 1) * (m.pic.PicHeightPx - 1));
      continue;
    }
    ASSERT_GT(Fills().size(), 5u);
    double x1, y1, x2, y2;
    ASSERT_EQ(std::sscanf(Fills()[5].c_str(), "FillRect %lf %lf %lf %lf", &x1, &y1, &x2, &y2), 4);
    EXPECT_EQ(x2 - x1, 2 * c.half) << c.G;
    EXPECT_EQ(y2 - y1, 2 * c.half) << c.G;
    EXPECT_EQ(std::fmod(x1 + c.half, c.G), 0) << c.G;  // centred on every G-th pixel
  }
  std::vector<std::string> boxes[2];
  for (int G : {1, 5}) {
    host.main.calls.clear();
    m.p.G = G;
    PlotMandelbrot(m, host, true);
    boxes[G == 5] = Dots();
  }
  EXPECT_EQ(boxes[0], boxes[1]);  // every pixel of the box whatever G is
  EXPECT_GT(boxes[0].size(), 5000u);
}

TEST_F(Plots, StopEndsAfterOneMoreWholeColumn) {
  m.p.G = 3;
  host.onPoll = [&](int) { cmdStopPlot_Click(m); };
  PlotMandelbrot(m, host, false);
  const std::vector<std::string> fills = Fills();
  ASSERT_FALSE(fills.empty());
  const std::string first = fills[0].substr(0, fills[0].find(' ', 9));  // "FillRect x1"
  const auto rows = std::count_if(fills.begin(), fills.end(), [&](const std::string& f) {
    return f.rfind(first + " ", 0) == 0;
  });
  EXPECT_GT(rows, 200);
  EXPECT_EQ(long(fills.size()), 2 * rows);  // the column drawn at the poll and one more
  EXPECT_NE(m.ctl("txtOutput").text.find("Stopping the PLOT!"), std::string::npos);
}

// STOP that comes while a column of long orbits is computed (M of 4096 and more) lets that
// column finish: it is drawn whole, with at most one more after it.
TEST_F(Plots, StopInsideAColumnFinishesIt) {
  m.p.G = 3, m.p.M = 200000;
  m.plane.MJFunction = 0;
  // Inside the period-3 bulb: its points step to M (the cardioid's would skip their steps).
  m.p.x = -0.14, m.p.X = -0.1, m.p.y = 0.73, m.p.Y = 0.76;
  SetScales(m, host);
  host.main.calls.clear();
  host.onPoll = [&](int) { cmdStopPlot_Click(m); };
  PlotMandelbrot(m, host, false);
  std::map<std::string, long> rowsOf;  // "FillRect x1" -> cells drawn in that column
  for (const std::string& f : Fills()) ++rowsOf[f.substr(0, f.find(' ', 9))];
  ASSERT_GE(rowsOf.size(), 1u);
  EXPECT_LE(rowsOf.size(), 2u);
  long rows = 0;  // the samples of a column: Y, Y - step, ... while above y
  for (double v = m.p.Y; v > m.p.y; v = v - m.p.G * m.win.scale.yincr) ++rows;
  for (const auto& [column, cells] : rowsOf) EXPECT_EQ(cells, rows) << column;
}

// A huge M makes the first column's points inside the set run for minutes: STOP acts inside
// the column, and nothing of it is drawn.
TEST_F(Plots, StopActsInsideALongColumn) {
  m.p.G = 3, m.p.M = 2000000000;
  m.plane.MJFunction = 0;
  // Inside the period-3 bulb: its points step to M (the cardioid's would skip their steps).
  m.p.x = -0.14, m.p.X = -0.1, m.p.y = 0.73, m.p.Y = 0.76;
  SetScales(m, host);
  host.main.calls.clear();
  host.onPoll = [&](int) { cmdStopPlot_Click(m); };
  PlotMandelbrot(m, host, false);
  EXPECT_TRUE(Fills().empty());
  EXPECT_TRUE(Dots().empty());
}

TEST_F(Plots, DistanceThresholdZeroActsAsOne) {
  m.plane.MJWhichSet = 1;
  std::vector<std::string> pictures[2];
  for (double E : {0.0, 1.0}) {
    host.main.calls.clear();
    m.p.E = E;
    PlotJuliaDistance(m, host, false);
    pictures[E == 1] = Dots();
  }
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_FALSE(pictures[0].empty());
}

TEST_F(Plots, FitColorsReportsNewMaximaAcrossPlots) {
  m.plane.EscapeScheme.RangeMode = 2;
  m.ctl("txtOutput").text.clear();
  m.plane.MJWhichSet = 1;
  m.p.G = 6;
  PlotJulia(m, host, false);
  const std::string first = m.ctl("txtOutput").text;
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.substr(0, 2), "\r\n");
  EXPECT_GT(m.plane.MaxColorIndex, 0);
  PlotJulia(m, host, false);  // nothing above the maximum reached
  EXPECT_EQ(m.ctl("txtOutput").text, first);
  PlotMandelbrot(m, host, false);
  EXPECT_EQ(m.plane.MaxColorIndex, 0);  // a Mandelbrot plot starts again from 0 at its end
  const std::string before = m.ctl("txtOutput").text;
  PlotMandelbrot(m, host, false);
  const std::string once = m.ctl("txtOutput").text;
  PlotMandelbrot(m, host, false);
  EXPECT_GT(once.size(), before.size());
  EXPECT_EQ(m.ctl("txtOutput").text, once + once.substr(before.size()));
}

struct AnchorCase {
  double j;
  std::string box;
  double anchor;
  int cycle;
};

TEST_F(Plots, AnchorSearchOfTheQuadraticFamily) {
  const AnchorCase cases[] = {
      {-1, "[Kestrix] Anchor Point found", 0, 2},
      {0, "[Kestrix] Anchor Point found", 0, 1},
      {1, "[Kestrix] Orbit has escaped to infinity. No Anchor Point", 1000, -1},
  };
  for (const AnchorCase& c : cases) {
    m.plane.AnchorRe = m.plane.AnchorIm = 1000, m.plane.CycleLength = -1;
    m.p.j = c.j, m.p.J = 0;
    host.boxes.clear();
    Dispatch(m, host, "cmdFindAnchorPoint", {});
    EXPECT_EQ(host.boxes, std::vector<std::string>{c.box}) << c.j;
    EXPECT_EQ(m.plane.AnchorRe, c.anchor) << c.j;
    EXPECT_EQ(m.plane.CycleLength, c.cycle) << c.j;
  }
  EXPECT_EQ(m.lblArray(Lbl::CycleLength).text, "C: -1");
}

TEST_F(Plots, AnchorNotFoundAsksToSearchOn) {
  m.p.j = 0.25, m.p.J = 0;  // the parabolic point: the orbit creeps towards 1/2
  host.answers = {true, false};
  FindAnchorPoint(m, host);
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0], "[Kestrix] Anchor not found after 1000025 iterates. Keep Searching?");
  EXPECT_EQ(host.boxes[1], "[Kestrix] Anchor not found after 2000025 iterates. Keep Searching?");
  EXPECT_EQ(m.plane.CycleLength, -1);
}

TEST_F(Plots, PlaneOrbitColours) {
  m.plane.JOrbitColor = 3;
  for (int set : {1, 0}) {
    host.main.calls.clear();
    m.plane.MJWhichSet = set;
    ShowPlaneOrbit(m, host, 0.1, 0.2);
    const auto lines = host.main.Calls("Line");
    ASSERT_FALSE(lines.empty());
    const std::string colour = set == 1 ? "#000000" : "#ffff00";  // Julia black; Mandelbrot by step
    EXPECT_NE(lines[0].find(colour), std::string::npos) << lines[0];
    EXPECT_NE(host.main.Calls("Dot")[0].find("#ffffff"), std::string::npos);
  }
  EXPECT_EQ(OrbitStepColor(0), RGB(255, 255, 0));
  EXPECT_EQ(OrbitStepColor(61), RGB(255, 0, 255));
}

TEST_F(Plots, ShowCPMarksTheCriticalPointBlueAndCRed) {
  m.p.j = 0, m.p.J = 1;  // the root at angle pi/8
  Dispatch(m, host, "cmdShowCP", {});
  EXPECT_NEAR(m.plane.CritPointX, std::cos(M_PI / 8), 1e-15);
  EXPECT_NEAR(m.plane.CritPointY, std::sin(M_PI / 8), 1e-15);
  const auto dots = Dots();
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_NE(dots[0].find("#0000ff"), std::string::npos);
  EXPECT_NE(dots[1].find("#ff0000"), std::string::npos);
}

TEST_F(Plots, SetWindowCyclesForJuliaSets) {
  m.plane.MJWhichSet = 1;
  for (double half : {2.0, 1.25, 1.5, 2.0, 1.25}) {
    cmdSW_Click(m, host);
    EXPECT_EQ(m.p.X, half);
    EXPECT_EQ(m.p.y, -half);
  }
  m.plane.MJWhichSet = 0;
  cmdSW_Click(m, host);
  EXPECT_EQ(m.p.x, -2);
  EXPECT_EQ(m.p.X, 0.5);
  EXPECT_EQ(m.p.Y, 1.25);
  EXPECT_EQ(m.p.xTICK, 0.5);
}

using ColorSchemes = test::ScriptRun;

TEST_F(ColorSchemes, DrivenByAScript) {
  const BatchFailure f =
      Run("click cmdPageChoice 8\n"
          "click cmdShowSelectColors\n"
          "click frmMJColorSchemes.optESCAPEScheme 2\n"
          "mouse down escape 1 0 150.7 1\n"
          "mouse down escape 2 0 151 1\n"
          "mouse down escape 2 0 400 1\n"
          "mouse down escape 1 0 399 1\n"
          "mouse move escape 0 0 20 0\n"
          "text frmMJColorSchemes.txtEscapeSpread : 0\n"
          "text frmMJColorSchemes.txtTRAPPEDSpread : 2.5\n"
          "text frmMJColorSchemes.txtTRAPPEDSpread : abc\n"
          "click frmMJColorSchemes.chkUseRoots\n"
          "click frmMJColorSchemes.optOrbitColorScheme 0\n");
  EXPECT_EQ(f.line, 0) << f.message;
  EXPECT_EQ(printed[0], "[M'brot and Julia Set Color Schemes] opened");
  const ColorScheme& e = m.plane.EscapeScheme;
  EXPECT_EQ(e.Lo, 150);    // a right press at 151 is not above Lo + 1
  EXPECT_EQ(e.Hi, 400);    // a left press at 399 is not below Hi - 1
  EXPECT_EQ(e.Spread, 1);  // 0 becomes 1
  EXPECT_TRUE(e.UseRoots);
  EXPECT_EQ(m.plane.TrappedScheme.Spread, 2);  // halves to even; "abc" changes nothing
  EXPECT_EQ(m.plane.JOrbitColor, 0);
  EXPECT_EQ(m.ctl("frmMJColorSchemes.txtEscapeColorInfo").text,
            "Index:\t20\r\nRed:   \t245\r\nGreen:\t245\r\nBlue:  \t245\r\n\r\nMin:\t150\r\n"
            "Max:\t400\r\nSpread:\t1\r\n");
  EXPECT_EQ(m.ctl("frmMJColorSchemes.txtTRAPPEDColorInfo").text.substr(0, 16), "Index:    (none)");
  EXPECT_EQ(m.plane.TrappedColors[300], RGB(255, 0, 44));  // built when the window came up
}

}  // namespace
}  // namespace kx
