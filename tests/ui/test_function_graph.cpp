#include <gtest/gtest.h>

#ifdef _OPENMP
#include <omp.h>
#endif

#include "core/model.h"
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

// A graph of f^16 over a 1001-pixel window, on as many threads as asked for.
Picture Draw(int threads, int bif, bool dots) {
#ifdef _OPENMP
  omp_set_num_threads(threads);
#else
  (void)threads;
#endif
  Model m;
  test::ImageHost host;
  Form_Load(m, host);
  optWIDTH_Click(m, host, 3);
  m.w.BIF = std::int16_t(bif);
  m.p.C = bif == 5 ? -0.9 : -1.4;
  m.p.N = 16;
  m.ctl("chkLabelDots").value = dots;
  m.ctl("txtStatBox").text.clear();
  PlotFunction(m, host, false);
  return {host.imgMain.image().copy(), m.ctl("txtStatBox").text};
}

TEST(FunctionGraph, ParallelPictureEqualsTheSerialOne) {
  for (int bif : {0, 5}) {
    for (bool dots : {false, true}) {
      const Picture serial = Draw(1, bif, dots);
      const Picture parallel = Draw(4, bif, dots);
      EXPECT_EQ(serial.image, parallel.image) << "map " << bif;
      EXPECT_EQ(serial.stats, parallel.stats) << "map " << bif;
      EXPECT_NE(serial.stats.find("points plotted"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace kx
