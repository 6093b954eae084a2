/*
 * Exercises the small side window and the helpers around it. The small window keeps its own zoom
 * stack, whose centre is set by mouse moves and whose zoom is stepped by mouse clicks. It previews
 * the iterate graphs as coloured dots, and it can show a 480-pixel magnifier onto a big main
 * picture. The last tests cover switching between one and two windows, and repainting the main
 * picture from its stored copy.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "core/map_family.h"
#include "core/page.h"
#include "support/window_fixture.h"
#include "window/picture_copies.h"
#include "window/scale.h"
#include "window/small_window.h"

namespace kx {
namespace {

using Small = test::Started;

TEST_F(Small, ZoomHistoryOfTheSmallWindow) {
  const Scale& s = m.win.scale;
  EXPECT_EQ(s.SmallLeft, -2.2);  // reset at start-up to [y, Y] on both axes
  EXPECT_EQ(s.SmallRight, 2.2);
  host.small.calls.clear();
  // Level 1 is the outermost level, so zooming out leaves the range as it is, yet the small
  // picture is still cleared and redrawn.
  ZoomSO(m, host, 2);  // at level 1: no change, still redrawn
  EXPECT_EQ(s.SmallLeft, -2.2);
  EXPECT_EQ(host.small.Calls("Cls").size(), 1u);

  // The small window is 150 pixels across 4.4 units, with its centre at column 75. Column 90 is 15
  // pixels right of centre, which is 15 * 4.4 / 150 = 0.44.
  picSmallOne_MouseMove(m, host, 0, 0, 75 + 15, 75);  // centre of the next zoom
  EXPECT_NEAR(m.win.small.SmallCentreX, 0.44, 1e-12);
  // Button 1 halves the span around the stored centre: 2.2 wide, from 0.44 - 1.1 to 0.44 + 1.1.
  picSmallOne_MouseDown(m, host, 1, 0, 90, 75);
  EXPECT_NEAR(s.SmallLeft, 0.44 - 1.1, 1e-12);
  EXPECT_NEAR(s.SmallRight, 0.44 + 1.1, 1e-12);
  EXPECT_NEAR(s.SmallXincr, 2.2 / 150, 1e-15);
  picSmallOne_MouseDown(m, host, 1, 2, 90, 75);  // Ctrl: back out
  EXPECT_EQ(s.SmallLeft, -2.2);
  // Zooming in stops at level 48, however many clicks come after it.
  for (int i = 0; i < 60; ++i) ZoomSO(m, host, 0);
  EXPECT_EQ(m.win.small.SmallZoomLevel, 48);
}

TEST_F(Small, PreviewDotsLieOnTheGraphsOfTheIterates) {
  // With C = -1, iterate 1 is x*x - 1 and iterate 2 applies that map again. Each dot is mapped
  // back from pixel to world and checked against the graph of its colour.
  m.p.N = 2;
  m.p.T = 0;
  host.small.calls.clear();
  SmallPreview(m, host, -1.0, 0.5);  // C = -1
  const Scale& s = m.win.scale;
  int dots = 0;
  for (const std::string& call : host.small.Calls("Dot")) {
    // Each call reads "Dot col row color"; substr(4) skips the "Dot " prefix.
    std::istringstream in(call.substr(4));
    double col, row;
    std::string color;
    in >> col >> row >> color;
    const double x = col / s.SmallXscale + s.SmallLeft;
    const double y = row / s.SmallYscale + s.SmallTop;
    const double f1 = x * x - 1, f2 = f1 * f1 - 1;
    // Iterate 1 is purple, iterate n = 2 yellow.
    const double expected = color == "#966496" ? f1 : f2;
    EXPECT_NEAR(y, expected, 1e-4) << call;
    ++dots;
  }
  EXPECT_GT(dots, 300);
  EXPECT_FALSE(host.small.Calls("FillRect").empty());  // the white marks
}

TEST_F(Small, MagnifierClampsNearTheEdges) {
  optWIDTH_Click(m, host, 4);  // 2001 pixels
  // At the far corner both origins are 1526, which the CopyFrom below also uses. At the near
  // corner the origin is 0. In between the value is computed and rounded to the nearest integer.
  EXPECT_EQ(MagnifierOrigin(m, 149, 149).sx, 2001 - 475);
  EXPECT_EQ(MagnifierOrigin(m, 149, 149).sy, 2001 - 475);
  EXPECT_EQ(MagnifierOrigin(m, 0, 0).sx, 0);
  EXPECT_EQ(MagnifierOrigin(m, 75, 75).sx,
            int(std::nearbyint((75 - 480.0 / 2001 * 75) * 2001 / 150)));
  // Holding button 2 shows the magnifier and copies a 480 by 480 block; releasing it hides the
  // magnifier again.
  picSmallOne_MouseMove(m, host, 2, 0, 149, 10);
  EXPECT_TRUE(m.ctl("picMainDrawSnoop").visible);
  EXPECT_EQ(host.snoop.Calls("CopyFrom").back(), "CopyFrom 1526 0 480 480 0 0 w1");
  picSmallOne_MouseUp(m, host, 2, 0, 149, 10);
  EXPECT_FALSE(m.ctl("picMainDrawSnoop").visible);
}

TEST_F(Small, TwoWindowModeAndBack) {
  optWIDTH_Click(m, host, 3);
  EXPECT_TRUE(m.win.scale.gBigPicture);
  m.ctl("txtStatBox").visible = true;
  // Two-window mode shrinks a big picture to 481 square, makes the small window 481 wide and hides
  // the stat box. The second click brings back 1001 pixels at 100 percent and a 150-wide small
  // window.
  cmdTwoVsOneWindow_Click(m, host);
  EXPECT_EQ(m.pic.PicWidthPx, 481);
  EXPECT_EQ(m.pic.PicHeightPx, 481);
  EXPECT_FALSE(m.win.scale.gBigPicture);
  EXPECT_EQ(host.small.width, 481);
  EXPECT_EQ(m.win.scale.SmallScaleWidth, 481);
  EXPECT_FALSE(m.ctl("txtStatBox").visible);
  EXPECT_EQ(m.ctl("cmdTwoVsOneWindow").text, "1 Window!");
  cmdTwoVsOneWindow_Click(m, host);
  EXPECT_EQ(m.pic.PicWidthPx, 1001);
  EXPECT_EQ(m.p.Pct, 100);
  EXPECT_TRUE(m.win.scale.gBigPicture);
  EXPECT_EQ(host.small.width, 150);
  EXPECT_EQ(m.ctl("cmdTwoVsOneWindow").text, "2 Windows");

  cmdHideVsShow_Click(m);
  EXPECT_FALSE(m.ctl("picSmallOne").visible);
  EXPECT_EQ(m.ctl("cmdHideVsShow").text, "Restore Picture");
}

TEST_F(Small, RepaintSkipsTheFirstLorenzPage) {
  host.main.calls.clear();
  // A repaint copies the stored picture back once, except on kLorenz1Page. Even there it still
  // writes "restored" to the output.
  RestorePicture(m, host);
  EXPECT_EQ(host.main.Calls("CopyFrom").size(), 1u);
  m.page.CurrentPage = kLorenz1Page;
  host.main.calls.clear();
  RestorePicture(m, host);
  EXPECT_TRUE(host.main.Calls("CopyFrom").empty());
  EXPECT_EQ(m.ctl("txtOutput").text.substr(0, 10), "restored\r\n");
}

}  // namespace
}  // namespace kx
