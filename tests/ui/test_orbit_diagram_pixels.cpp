#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>

#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/user_fn.h"
#include "diagrams/orbit_diagram.h"
#include "params/startup.h"
#include "support/isa_levels.h"
#include "ui/image_host.h"
#include "window/scale.h"

namespace kx {
namespace {

enum class Kind { Builtin, User, Density, Backward };

struct Result {
  QImage image;
  std::string stats;
};

Result Draw(int threads, Kind kind) {
  SetPlotThreads(threads);
  Model m;
  test::ImageHost host;
  Form_Load(m, host);
  m.p.h = 2000, m.p.d = 60;  // enough work for the worker threads
  if (kind == Kind::User) m.map.BIF = 5, m.p.x = -3, m.p.X = 1, m.p.h = 500;
  if (kind == Kind::Density) {
    m.ctl("chkODDensityPlot").value = 1;
    m.pic.BackColor = RGB(0, 0, 0);
  }
  if (kind == Kind::Backward) {
    m.ctl("chkBackwards").value = 1;
    std::string signs;
    while (signs.size() < 500) signs += "pmpmmpppmpmmmpmpmpmpppmpm";
    host.inputs = {signs};
    m.p.h = 3;
  }
  ClearItAll(m, host, 1);
  m.p.d = kind == Kind::Builtin ? 1 : m.p.d;  // one drawn iterate: the Q-curve slope too
  m.ctl("txtStatBox").text.clear();
  PlotOrbitDiagram(m, host, false);
  return {host.imgMain.image().copy(), m.ctl("txtStatBox").text};
}

TEST(OrbitDiagramPixels, ParallelEqualsSerial) {
  for (Kind kind : {Kind::Builtin, Kind::User, Kind::Density, Kind::Backward}) {
    const Result serial = Draw(1, kind);
    const Result parallel = Draw(4, kind);
    EXPECT_EQ(serial.image, parallel.image) << int(kind);
    EXPECT_EQ(serial.stats, parallel.stats) << int(kind);
  }
  EXPECT_NE(Draw(2, Kind::Builtin).stats.find("Q avg slope"), std::string::npos);
}

// The user function "X X * C +" computes x*x + C with the same operations as the built-in map,
// so through the block evaluation it must give the built-in map's picture exactly.
TEST(OrbitDiagramPixels, UserParabolaEqualsTheBuiltInOne) {
  QImage pictures[2];
  for (int bif : {0, 5}) {
    Model m;
    test::ImageHost host;
    Form_Load(m, host);
    m.fn.slot[1].FnText = "X X * C +";
    ParseFn(m, host);
    m.map.BIF = std::int16_t(bif);
    m.p.h = 300, m.p.d = 50;
    PlotOrbitDiagram(m, host, false);
    pictures[bif == 5] = host.imgMain.image().copy();
  }
  EXPECT_EQ(pictures[0], pictures[1]);
}

// The plain serial loop of the orbit diagram, column after column, drawn dot by dot: the
// blocks of lanes on several threads must give exactly this picture, also where the orbits are
// so long that they are drawn in pieces (d = 70000) and where the hidden iterates of x*x + C
// run without the divergence test (some columns diverge: the last two windows of x*x + C; the
// logistic map below C = 1 and past 4; the user's function past -2 and where it passes kHuge).
struct LoopCase {
  int bif, width, h, d;
  double x, X, H = 1;
  const char* fn = nullptr;  // the user's function, when not the one at start-up
};

class PlainLoop : public testing::TestWithParam<LoopCase> {};

TEST_P(PlainLoop, EqualsThePlainSerialLoop) {
  const LoopCase lc = GetParam();
  for (int threads : {1, 3}) {
    SetPlotThreads(threads);
    const int bif = lc.bif;
    Model m;
    test::ImageHost host;
    Form_Load(m, host);
    m.map.BIF = std::int16_t(bif);
    if (bif == 1) m.p.y = -0.1, m.p.Y = 1.1, m.p.z = 0.3;
    if (lc.fn) {
      m.fn.slot[1].FnText = lc.fn;
      ASSERT_TRUE(ParseFn(m, host));
    }
    m.p.x = lc.x, m.p.X = lc.X;
    optWIDTH_Click(m, host, lc.width);
    m.p.h = lc.h, m.p.d = lc.d, m.p.H = lc.H;
    const int W = m.pic.PicWidthPx, H = m.pic.PicHeightPx;
    ImageCanvas reference(W, H);
    reference.CopyFrom(host.imgMain, 0, 0, W, H, 0, 0);
    reference.SetPenWidth(m.p.DS);
    const double step = m.p.H * m.win.scale.xincr;
    for (double C = m.p.x; C <= m.p.X; C = C + step) {
      double x = m.p.z;
      bool ok = true;
      for (int k = 0; !IsHuge(x) && k <= m.p.h + m.p.d && ok;) {
        if (k > m.p.h) {
          const double px = (C - m.p.x) * m.win.scale.xscale;
          const double py = (x - m.p.Y) * m.win.scale.yscale;
          if (std::fabs(px) < W && std::fabs(py) < H) reference.Dot(px, py, m.colors.ODColor);
        }
        ++k;
        if (bif == 5) {
          x = EvalFn(m, x, C);
          ok = !m.fn.FnError;
        } else {
          x = BuiltinMap(bif, x, C, m.map.Pi);
        }
      }
    }
    ImageCanvas before(W, H);
    before.CopyFrom(host.imgMain, 0, 0, W, H, 0, 0);
    test::ForEachIsa([&] {  // every instance of the kernels
      host.imgMain.CopyFrom(before, 0, 0, W, H, 0, 0);
      PlotOrbitDiagram(m, host, false);
      EXPECT_EQ(host.imgMain.image(), reference.image()) << "map " << bif << " threads " << threads;
    });
  }
}

// A hundred million displayed iterates of one column are drawn in bounded pieces: the plot
// must not keep them all (800 MB) at once.
TEST(OrbitDiagramPixels, HugeDisplayedCountsRunInBoundedMemory) {
  Model m;
  test::ImageHost host;
  Form_Load(m, host);
  m.win.box.BoxLeft = m.win.box.BoxRight = -1.5;  // one column
  m.p.h = 0, m.p.d = 100'000'000;
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  PlotOrbitDiagram(m, host, true);
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);  // kilobytes
  const int px = int(std::lround(ColOf(m, -1.5)));
  int dots = 0;
  for (int y = 0; y < m.pic.PicHeightPx; ++y) dots += host.imgMain.Point(px, y) == m.colors.ODColor;
  EXPECT_GT(dots, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, PlainLoop,
    testing::Values(LoopCase{0, 1, 1000, 40, -2.25, 0.375}, LoopCase{1, 1, 1000, 40, 2.5, 4},
                    LoopCase{5, 1, 300, 40, -3, 1}, LoopCase{0, 0, 0, 70000, -1.9, -1.3, 12},
                    LoopCase{0, 0, -3, 30, -2, 0.25}, LoopCase{0, 1, 1000, 40, -2.25, 1.5},
                    LoopCase{0, 0, 20, 3, -3, 3}, LoopCase{1, 1, 1000, 40, -2.5, 4.5},
                    LoopCase{1, 0, 200, 20, 3.5, 4.5}, LoopCase{1, 0, 0, 20, 0.5, 1.5},
                    LoopCase{2, 0, 300, 30, -4, 4}, LoopCase{3, 0, 300, 30, -4, 4},
                    LoopCase{4, 0, 300, 30, -1, 1}, LoopCase{5, 0, 1, 30, -3, 1},
                    LoopCase{5, 0, 5000, 30, -2.5, 0.5},
                    // orbits that leave kHuge and come back: they end where they leave
                    LoopCase{5, 0, 4, 30, -1, 1, 1, "1 X X * 1E-60 + /"},
                    LoopCase{5, 0, 9, 30, -1, 1, 1, "1 X X * C C * 1E-60 * + /"}));

}  // namespace
}  // namespace kx
