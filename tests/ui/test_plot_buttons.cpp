// Every plot button of every page, clicked as the user clicks it: it draws the picture of the
// plot it names (pixel for pixel the plot called directly) and stays within the columns of the
// cursor box exactly when it is a "BOX only" button. Two plot buttons whose handlers were swapped
// fail.
#include <gtest/gtest.h>

#include <functional>

#include "analysis/lyapunov_plot.h"
#include "complex/mj_plots.h"
#include "core/model.h"
#include "diagrams/bifurcation_diagram.h"
#include "diagrams/orbit_diagram.h"
#include "lorenz/lorenz.h"
#include "orbits/function_chooser.h"
#include "orbits/function_graph.h"
#include "params/commands.h"
#include "params/startup.h"
#include "ui/image_host.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {
namespace {

using Plot = std::function<void(Model&, Host&)>;

// A plot called directly, between the overlays as the buttons draw.
Plot Overlaid(void (*plot)(Model&, Host&, bool), bool box) {
  return [=](Model& m, Host& h) { DrawBetweenOverlays(m, h, [&] { plot(m, h, box); }); };
}

struct Case {
  int page;
  const char* button;
  int index;
  Plot plot;  // what the button must draw; nullptr: nothing
  bool boxOnly;
};

// A started program on a page, with short plots.
struct Program {
  explicit Program(int page) {
    Form_Load(m, host);
    m.p.h = 40, m.p.d = 20, m.p.N = 4, m.p.M = 60;
    m.lorenz.field[kMaxPts] = 3000;
    m.p.A = 1;  // the critical values (0.5 + A) Pi / C cross the window
    Click(m, host, "cmdPageChoice", page);
  }
  Model m;
  test::ImageHost host;
};

// "BOX only" draws the columns of the cursor box (its frame included).
bool InBoxColumns(const Model& m, int col) {
  const double l = ColOf(m, m.win.box.BoxLeft), r = ColOf(m, m.win.box.BoxRight);
  return col >= std::min(l, r) - 2 && col <= std::max(l, r) + 2;
}

TEST(PlotButtons, EachDrawsItsOwnPlotAndOnlyBoxButtonsStayInTheBox) {
  const Case cases[] = {
      {0, "cmdPlotFnCFull", -1, Overlaid(PlotFunction, false), false},
      {0, "cmdPlotFnCbox", -1, Overlaid(PlotFunction, true), true},
      {2, "cmdPlotBDFull", -1, Overlaid(PlotBifurcationDiagram, false), false},
      {2, "cmdPlotBDBox", -1, Overlaid(PlotBifurcationDiagram, true), true},
      {3, "cmdPlotODFull", -1, Overlaid(PlotOrbitDiagram, false), false},
      {3, "cmdPlotODBox", -1, Overlaid(PlotOrbitDiagram, true), true},
      {3, "cmdLyapunov", -1,
       [](Model& m, Host& h) { DrawBetweenOverlays(m, h, [&] { PlotLyapunov(m, h); }); }, false},
      {3, "cmdPlotCritFn", -1,
       [](Model& m, Host& h) { DrawBetweenOverlays(m, h, [&] { PlotCritFn(m, h); }); }, false},
      {8, "cmdPlotMSetFull", -1, Overlaid(PlotMandelbrot, false), false},
      {8, "cmdPlotMSetBox", -1, Overlaid(PlotMandelbrot, true), true},
      {12, "Command5", -1, nullptr, true},
      {5, "cmdLORplot", 0,
       [](Model& m, Host& h) {
         m.lorenz.LorenzMode3D = 1;
         DrawBetweenOverlays(m, h, [&] { PlotLorenz(m, h, 1); });
       },
       false},
      {5, "cmdLORplot", 1,
       [](Model& m, Host& h) {
         m.lorenz.LorenzMode3D = 0;
         DrawBetweenOverlays(m, h, [&] { PlotLorenz(m, h, 0); });
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + "(" + std::to_string(c.index) + ")");
    Program clicked(c.page), direct(c.page);
    const QImage before = clicked.host.imgMain.image().copy();
    ASSERT_EQ(Click(clicked.m, clicked.host, c.button, c.index), CommandResult::Done);
    if (c.plot) c.plot(direct.m, direct.host);
    const QImage& after = clicked.host.imgMain.image();
    EXPECT_TRUE(after == direct.host.imgMain.image());

    int outside = 0, changed = 0;
    for (int row = 0; row < after.height(); ++row) {
      for (int col = 0; col < after.width(); ++col) {
        if (after.pixel(col, row) == before.pixel(col, row)) continue;
        ++changed;
        if (!InBoxColumns(clicked.m, col)) ++outside;
      }
    }
    EXPECT_EQ(changed > 0, c.plot != nullptr);
    EXPECT_EQ(outside == 0, c.boxOnly) << outside << " pixels outside the box";
  }
}

// "Redraw After Zoom": after each zoom button the orbit diagram is drawn again in the new
// window, pixel for pixel a fresh plot there; off, the zoom leaves no diagram.
TEST(RedrawAfterZoom, DrawsTheLastPictureInTheNewWindow) {
  const std::vector<std::vector<int>> zooms = {{0}, {0, 1}, {0, 1, 2}, {3}, {4}};
  for (const std::vector<int>& buttons : zooms) {
    SCOPED_TRACE("cmdZoomHow(" + std::to_string(buttons.back()) + ")");
    Program redrawn(3), fresh(3);
    redrawn.m.ctl("chkRedrawAfterZoom").value = 1;
    for (Program* p : {&redrawn, &fresh}) {
      ASSERT_EQ(Click(p->m, p->host, "cmdPlotODFull", -1), CommandResult::Done);
      CursorBox& b = p->m.win.box;
      b.BoxLeft = -1.6, b.BoxRight = -1.2, b.BoxBottom = -1, b.BoxTop = 1;
      for (int z : buttons) ASSERT_EQ(Click(p->m, p->host, "cmdZoomHow", z), CommandResult::Done);
    }
    EXPECT_EQ(redrawn.m.p.x, fresh.m.p.x);
    EXPECT_EQ(redrawn.m.p.X, fresh.m.p.X);
    const QImage zoomedOnly = fresh.host.imgMain.image().copy();
    Click(fresh.m, fresh.host, "cmdPlotODFull", -1);
    EXPECT_TRUE(redrawn.host.imgMain.image() == fresh.host.imgMain.image());
    EXPECT_FALSE(zoomedOnly == fresh.host.imgMain.image());
  }
}

// "Join Dots": the graph of f^N keeps every dot, and the dots of neighbouring columns are
// joined, so a steep branch has no gaps.
TEST(JoinDots, JoinsNeighbouringColumnsOfTheGraph) {
  Program dots(0), joined(0);
  joined.m.ctl("chkJoinDots").value = 1;
  for (Program* p : {&dots, &joined}) {
    p->m.p.C = -1.9;
    ASSERT_EQ(Click(p->m, p->host, "cmdPlotFnCFull", -1), CommandResult::Done);
  }
  const QImage& a = dots.host.imgMain.image();
  const QImage& b = joined.host.imgMain.image();
  const QRgb black = qRgb(0, 0, 0);
  auto rowsOf = [&](const QImage& img, int col) {
    std::vector<int> rows;
    for (int row = 0; row < img.height(); ++row)
      if (img.pixel(col, row) == black) rows.push_back(row);
    return rows;
  };
  int gaps = 0, extra = 0;
  for (int col = 0; col + 1 < a.width(); ++col) {
    const std::vector<int> here = rowsOf(a, col), next = rowsOf(a, col + 1);
    for (int row : here) EXPECT_EQ(b.pixel(col, row), black) << col << " " << row;
    extra += int(rowsOf(b, col).size() - here.size());
    if (here.size() != 1 || next.size() != 1 || std::abs(here[0] - next[0]) < 2) continue;
    ++gaps;  // one point in each column, apart: joined, every row between them is drawn
    for (int row = std::min(here[0], next[0]); row <= std::max(here[0], next[0]); ++row) {
      EXPECT_TRUE(b.pixel(col, row) == black || b.pixel(col + 1, row) == black) << col << " " << row;
    }
  }
  EXPECT_GT(gaps, 10);
  EXPECT_GT(extra, 0);
}

}  // namespace
}  // namespace kx
