/*
 * Drives the main window's zoom stack through the cmdZoomHow buttons: 0 zooms into the box, 1 goes
 * up a level, 2 goes down, 3 backs off and 4 copies the y range onto x. Each step is checked
 * against the window, the "Level i of n" label and which buttons are enabled. Zooming into a new
 * level drops any deeper levels. The stack ends at 48 levels, an undrawable window is refused with
 * a message, and a preset window starts a new history.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "params/picture_commands.h"
#include "support/window_fixture.h"

namespace kx {
namespace {

class ZoomLevels : public test::Started {
 protected:
  void New() { cmdZoomHow_Click(m, host, 0); }
  void Up() { cmdZoomHow_Click(m, host, 1); }
  void Down() { cmdZoomHow_Click(m, host, 2); }
  std::string Label() { return m.lblArray(Lbl::ZoomLevel).text; }
  bool Enabled(int i) { return m.ctl("cmdZoomHow", i).enabled; }
};

TEST_F(ZoomLevels, StartUpIsLevelOneOfOne) {
  EXPECT_EQ(Label(), "Level  1 of  1");
  EXPECT_FALSE(Enabled(1));
  EXPECT_FALSE(Enabled(2));
  EXPECT_TRUE(Enabled(3));
  // The precision cursor two thirds across the box, cut to its step.
  const CursorBox& b = m.win.box;
  // At start-up the precision step is 0.001, so the cursor is floored to a multiple of it.
  EXPECT_DOUBLE_EQ(b.PrecCursorX, std::floor((2 * b.BoxRight + b.BoxLeft) / 3 * 1000) / 1000);
}

TEST_F(ZoomLevels, ClimbingOutAndBackDown) {
  New();
  // Level 2's window is saved so that stepping back down to level 2 can be checked against it.
  const double x2 = m.p.x, X2 = m.p.X;
  New();
  EXPECT_EQ(Label(), "Level  3 of  3");
  Up();
  Up();
  EXPECT_EQ(m.p.x, -2.25);
  EXPECT_EQ(m.p.X, 0.375);
  EXPECT_EQ(m.p.y, -2.2);
  EXPECT_EQ(m.p.Y, 2.2);
  EXPECT_EQ(Label(), "Level  1 of  3");
  EXPECT_FALSE(Enabled(1));
  EXPECT_TRUE(Enabled(2));
  Down();
  EXPECT_EQ(m.p.x, x2);
  EXPECT_EQ(m.p.X, X2);
  Down();
  EXPECT_EQ(Label(), "Level  3 of  3");
  EXPECT_FALSE(Enabled(2));
  Up();
  Up();
  // The stack now holds 3 levels and stands on level 2; New drops level 3 and pushes the zoom in
  // its place.
  Down();  // level 2 of 3: its box comes back with it
  New();
  EXPECT_EQ(Label(), "Level  3 of  3");
}

TEST_F(ZoomLevels, NewFromTheMiddleDropsDeeperLevels) {
  // Four zooms reach level 5 and three steps up reach level 2. New from there drops levels 3 to 5
  // and pushes one, giving 3 of 3.
  for (int i = 0; i < 4; ++i) New();
  for (int i = 0; i < 3; ++i) Up();
  EXPECT_EQ(Label(), "Level  2 of  5");
  New();
  EXPECT_EQ(Label(), "Level  3 of  3");
}

TEST_F(ZoomLevels, BackOffDoublesTheWindow) {
  New();
  Up();
  // The level-1 window is -2.25 to 0.375, 2.625 wide and centred at -0.9375. Doubled, it becomes
  // -0.9375 plus or minus 2.625, which is -3.5625 to 1.6875, and y becomes plus or minus 4.4. The
  // new window is put in as level 1, so the stack grows to 3.
  cmdZoomHow_Click(m, host, 3);
  EXPECT_EQ(m.p.x, -3.5625);
  EXPECT_EQ(m.p.X, 1.6875);
  EXPECT_EQ(m.p.y, -4.4);
  EXPECT_EQ(m.p.Y, 4.4);
  EXPECT_EQ(Label(), "Level  1 of  3");
  // The stack is indexed from 1.
  const ZoomLevelRecord& old = m.win.zoom.ZoomLevels[2];
  EXPECT_EQ(old.left, -2.25);                          // the old window moved down one level
  EXPECT_EQ(m.win.zoom.ZoomLevels[1].boxLeft, -2.25);  // and shows as the box
  Down();
  EXPECT_EQ(m.p.x, -2.25);
}

// "New" and "Back OFF!" never make a window that cannot be drawn: they say why and keep the
// window, the box and the level.
TEST_F(ZoomLevels, AWindowThatCannotBeDrawnIsRefusedAndKept) {
  // Equal box edges give zero width, while NaN and infinity are not finite. The 2e308 span of a
  // plus or minus 1e308 box overflows a double, a 1e-320 box is subnormal, and doubling a 9e307
  // window gives 1.8e308, beyond the largest double.
  const double nan = std::nan("");
  struct Case {
    int button;
    double x, X, boxLeft, boxRight;
    std::string why;
  };
  const Case cases[] = {
      {0, -2.25, 0.375, -1, -1, "? the window would be empty "},
      {0, -2.25, 0.375, nan, -1, "? the window edges must be finite numbers "},
      {0, -2.25, 0.375, -1, INFINITY, "? the window edges must be finite numbers "},
      {0, -1e308, 1e308, -1e308, 1e308, "? the window would be too wide "},
      {0, -1, 1, 0, 1e-320, "? the window would be too narrow "},
      {3, -4.5e307, 4.5e307, -1, 1, "? the window would be too wide "},
  };
  for (const Case& c : cases) {
    Window(c.x, c.X, -2.2, 2.2, 0.5, 0.5);
    m.win.box.BoxLeft = c.boxLeft, m.win.box.BoxRight = c.boxRight;
    const Params before = m.p;
    const CursorBox box = m.win.box;
    host.messages.clear();
    cmdZoomHow_Click(m, host, c.button);
    EXPECT_EQ(host.messages, std::vector<std::string>{c.why + "\r\nThe window stays as it was."});
    EXPECT_EQ(m.p.x, before.x);
    EXPECT_EQ(m.p.X, before.X);
    EXPECT_EQ(m.p.y, before.y);
    EXPECT_EQ(m.p.Y, before.Y);
    EXPECT_EQ(m.win.box.BoxTop, box.BoxTop);
    EXPECT_EQ(Label(), "Level  1 of  1");
  }
}

TEST_F(ZoomLevels, XRangeFromYRange) {
  // The new x range and xTICK are pushed as a level of their own.
  cmdZoomHow_Click(m, host, 4);
  EXPECT_EQ(m.p.x, -2.2);
  EXPECT_EQ(m.p.X, 2.2);
  EXPECT_EQ(m.p.xTICK, m.p.yTICK);
  EXPECT_EQ(Label(), "Level  2 of  2");
}

TEST_F(ZoomLevels, ReSpaceOnZoomGivesTenIntervals) {
  // Each zoom sets both ticks to a tenth of the new span.
  m.ctl("chkAutoSpaceOnZoom").value = 1;
  for (int i = 0; i < 3; ++i) {
    New();
    EXPECT_NEAR((m.p.X - m.p.x) / m.p.xTICK, 10, 1e-9);
    EXPECT_NEAR((m.p.Y - m.p.y) / m.p.yTICK, 10, 1e-9);
  }
}

TEST_F(ZoomLevels, TheStackEndsAtFortyEight) {
  m.ctl("chkAutoSpaceOnZoom").value = 0;  // halving the window, 48 levels stay drawable
  for (int i = 0; i < 60; ++i) New();     // at 48 "New" is disabled and does nothing
  EXPECT_EQ(m.win.zoom.ZoomLevel, 48);
  EXPECT_EQ(Label(), "Level 48 of 48");
  // At 48 both New and Back off are disabled.
  EXPECT_FALSE(Enabled(0));
  EXPECT_FALSE(Enabled(3));
  Up();
  EXPECT_TRUE(Enabled(0));  // back below 48
}

TEST_F(ZoomLevels, PresetWindowsStartANewHistory) {
  New();
  // Preset 1 is 50 to 150 with a yTICK of 1, and it resets the stack to a single level.
  cmdNiceWindow_Click(m, host, 1);
  EXPECT_EQ(m.p.x, 50);
  EXPECT_EQ(m.p.X, 150);
  EXPECT_EQ(m.p.yTICK, 1);
  EXPECT_EQ(Label(), "Level  1 of  1");
}

}  // namespace
}  // namespace kx
