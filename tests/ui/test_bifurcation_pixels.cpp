// The bifurcation pictures on one thread and on several: every pixel and every statistics line
// the same.
#include <gtest/gtest.h>

#include "core/model.h"
#include "core/plot_engine.h"
#include "core/user_fn.h"
#include "diagrams/bifurcation_diagram.h"
#include "diagrams/period_labels.h"
#include "params/startup.h"
#include "ui/image_host.h"
#include "window/scale.h"

namespace kx {
namespace {

// The six pictures compared; each one selects the settings Draw applies and which drawing routine
// it calls.
enum class Kind { Labelled, UserPoles, TransientsNew, TransientsOld, ReturnDistance, DotLabels };

struct Result {
  QImage image;
  std::string stats;
};

// Each call builds its own model and host, so the serial and parallel runs share nothing but the
// global thread count.
Result Draw(int threads, Kind kind) {
  SetPlotThreads(threads);
  Model m;
  test::ImageHost host;
  Form_Load(m, host);
  m.p.N = 8;
  m.ctl.SelectOption("optSearchFor", 2);
  m.ctl("chkLabelPCurves").value = 1;
  switch (kind) {
    case Kind::Labelled:
      m.ctl.SelectOption("optBDColorScheme", 1);
      break;
    case Kind::UserPoles:
      // A user map with poles, drawn with asymptotes.
      m.fn.slot[1].FnText = "1 X X * C + /";
      ParseFn(m, host);
      m.map.BIF = 5;
      m.p.x = -3, m.p.X = 1, m.p.y = -3, m.p.Y = 3, m.p.N = 4;
      SetScales(m, host);
      m.ctl.SelectOption("optAsymptote", 1);
      m.ctl.SelectOption("optBDColorScheme", 3);
      break;
    case Kind::TransientsNew:
    case Kind::TransientsOld:
      m.p.N = 3, m.p.T = 2;
      // The two transient algorithms, chosen by chkAlgorithm.
      m.ctl("chkAlgorithm").value = kind == Kind::TransientsNew;
      m.ctl.SelectOption("optBDColorScheme", 2);
      break;
    case Kind::ReturnDistance:
      m.p.N = 30;
      break;
    case Kind::DotLabels:
      m.win.box.BoxLeft = -1.3, m.win.box.BoxBottom = -2, m.win.box.BoxTop = 2;
      break;
  }
  // The canvas and the statistics box start empty, so only this drawing's pixels and text are
  // compared.
  ClearItAll(m, host, 1);
  m.ctl("txtStatBox").text.clear();
  if (kind == Kind::ReturnDistance)
    PlotReturnDistance(m, host, false);
  else if (kind == Kind::DotLabels)
    LabelPeriodicPoints(m, host, true);
  else
    PlotBifurcationDiagram(m, host, false);
  // copy() gives the result its own pixels after host is gone.
  return {host.imgMain.image().copy(), m.ctl("txtStatBox").text};
}

TEST(BifurcationPixels, ParallelEqualsSerial) {
  for (Kind kind : {Kind::Labelled, Kind::UserPoles, Kind::TransientsNew, Kind::TransientsOld,
                    Kind::ReturnDistance, Kind::DotLabels}) {
    const Result serial = Draw(1, kind);
    const Result parallel = Draw(4, kind);
    EXPECT_EQ(serial.image, parallel.image) << int(kind);
    EXPECT_EQ(serial.stats, parallel.stats) << int(kind);
    // Only the four kinds drawn by PlotBifurcationDiagram report first crossings.
    if (kind != Kind::ReturnDistance && kind != Kind::DotLabels) {
      EXPECT_NE(serial.stats.find("first crossings"), std::string::npos) << int(kind);
    }
  }
  // Leaves the thread count at 2, as BandRender's TearDown does.
  SetPlotThreads(2);
}

}  // namespace
}  // namespace kx
