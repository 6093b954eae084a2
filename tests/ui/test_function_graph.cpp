#include <gtest/gtest.h>

#include <cmath>

#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "core/user_fn.h"
#include "orbits/function_chooser.h"
#include "orbits/function_graph.h"
#include "params/startup.h"
#include "ui/image_host.h"
#include "window/scale.h"

namespace kx {
namespace {

struct Picture {
  QImage image;
  std::string stats;
};

// A graph of f^N over a 1001-pixel window, on as many threads as asked for.
Picture Draw(int threads, int bif, bool dots, int N = 16) {
  SetPlotThreads(threads);
  Model m;
  test::ImageHost host;
  Form_Load(m, host);
  optWIDTH_Click(m, host, 3);
  m.map.BIF = std::int16_t(bif);
  m.p.C = bif == 5 ? -0.9 : -1.4;
  m.p.N = N;
  m.ctl("chkLabelDots").value = dots;
  m.ctl("txtStatBox").text.clear();
  PlotFunction(m, host, false);
  return {host.imgMain.image().copy(), m.ctl("txtStatBox").text};
}

TEST(FunctionGraph, ParallelPictureEqualsTheSerialOne) {
  for (int bif : {0, 5}) {
    for (bool dots : {false, true}) {
      for (int N : {16, 1024}) {  // 1024: enough work for the worker threads
        const Picture serial = Draw(1, bif, dots, N);
        const Picture parallel = Draw(4, bif, dots, N);
        EXPECT_EQ(serial.image, parallel.image) << "map " << bif << " N " << N;
        EXPECT_EQ(serial.stats, parallel.stats) << "map " << bif << " N " << N;
        EXPECT_NE(serial.stats.find("points plotted"), std::string::npos);
      }
    }
  }
}

// The plain serial loops of the graph of f^N and of the critical-value curve, dot by dot: the
// plots must give exactly their pictures, on one thread and on several.
TEST(FunctionGraph, EqualsThePlainSerialLoops) {
  for (int threads : {1, 3}) {
    for (int bif : {0, 1, 5, -1}) {  // -1: the critical-value curve
      SetPlotThreads(threads);
      Model m;
      test::ImageHost host;
      Form_Load(m, host);
      optWIDTH_Click(m, host, 4);
      m.graph.LineYX = 0;  // no diagonal: the dots alone
      m.map.BIF = std::int16_t(std::max(bif, 0));
      m.p.C = bif == 5 ? -0.9 : -1.4;
      if (bif == 1) m.p.C = 3.7, m.p.x = -0.2, m.p.X = 1.2;
      m.p.N = bif == 5 ? 64 : 512;  // enough work for the workers
      const int W = m.pic.PicWidthPx, H = m.pic.PicHeightPx;
      ImageCanvas reference(W, H);
      reference.CopyFrom(host.imgMain, 0, 0, W, H, 0, 0);
      reference.SetPenWidth(m.p.DS);
      const double step = m.p.H * m.win.scale.xincr;
      Model r = m;  // evaluates the reference without touching the plot's model
      for (double x = m.p.x; x < m.p.X; x = x + step) {
        if (bif < 0) {
          r.fn.FnSlot = 3;
          const double v = EvalFn(r, x, x);
          const double col = ColOf(m, x), row = RowOf(m, v);
          if (!r.fn.FnError && std::fabs(col) < W && std::fabs(row) < H) {
            reference.Dot(col, row, m.colors.ODColor);
          }
          continue;
        }
        const IterateResult it = IterateN(r, x, m.p.N);
        const double row = (it.x - m.p.Y) * m.win.scale.yscale;
        if (it.ok && !(row < 0 || row > H)) {
          reference.Dot((x - m.p.x) * m.win.scale.xscale, row, RGB(0, 0, 0));
        }
      }
      if (bif < 0)
        PlotCritFn(m, host);
      else
        PlotFunction(m, host, false);
      EXPECT_EQ(host.imgMain.image(), reference.image()) << "map " << bif << " threads " << threads;
    }
  }
  SetPlotThreads(2);
}

}  // namespace
}  // namespace kx
