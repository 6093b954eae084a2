#include <gtest/gtest.h>

#include "core/model.h"
#include "core/plot_engine.h"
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
  m.w.BIF = std::int16_t(bif);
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

}  // namespace
}  // namespace kx
