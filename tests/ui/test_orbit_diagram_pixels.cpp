#include <gtest/gtest.h>

#ifdef _OPENMP
#include <omp.h>
#endif

#include "core/model.h"
#include "core/user_fn.h"
#include "diagrams/orbit_diagram.h"
#include "params/startup.h"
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
#ifdef _OPENMP
  omp_set_num_threads(threads);
#else
  (void)threads;
#endif
  Model m;
  test::ImageHost host;
  Form_Load(m, host);
  m.p.h = 200, m.p.d = 60;
  if (kind == Kind::User) m.w.BIF = 5, m.p.x = -3, m.p.X = 1, m.p.h = 50;
  if (kind == Kind::Density) {
    m.ctl("chkODDensityPlot").value = 1;
    m.w.BackColor = RGB(0, 0, 0);
  }
  if (kind == Kind::Backward) {
    m.ctl("chkBackwards").value = 1;
    host.inputs = {"pmpmmpppmpmmmpmpmpmpppmpm"};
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
    m.w.BIF = std::int16_t(bif);
    m.p.h = 300, m.p.d = 50;
    PlotOrbitDiagram(m, host, false);
    pictures[bif == 5] = host.imgMain.image().copy();
  }
  EXPECT_EQ(pictures[0], pictures[1]);
}

}  // namespace
}  // namespace kx
