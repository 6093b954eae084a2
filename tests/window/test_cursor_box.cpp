#include <gtest/gtest.h>

#include "params/picture_commands.h"
#include "support/window_fixture.h"
#include "window/cursor_box.h"
#include "window/scale.h"

namespace kx {
namespace {

constexpr int kLeft = 1, kShift = 1, kAlt = 4;

class Box : public test::Started {
 protected:
  // A window from 0 to 1 across, xTICK 0.25, with the box in its middle.
  void UnitWindow(double yTick = 0.25) {
    Window(0, 1, 0, 1, 0.25, yTick);
    SetBox(0.25, 0.75, 0.75, 0.25);
  }
  void SetBox(double l, double r, double t, double b) {
    CursorBox& x = m.win.box;
    x.BoxLeft = l, x.BoxRight = r, x.BoxTop = t, x.BoxBottom = b;
  }
  void Drag(int shift, double wx, double wy) {
    picMainDraw_MouseMove(m, host, kLeft, shift, ColOf(m, wx), RowOf(m, wy));
  }
  const CursorBox& b() { return m.win.box; }
};

TEST_F(Box, CornerDragsSnapToHalfTicks) {
  UnitWindow();
  m.ctl("chkSnapToGrid").value = 1;
  Drag(0, 0.37, 0.9);  // upper left corner
  EXPECT_DOUBLE_EQ(b().BoxLeft, 0.375);
  EXPECT_DOUBLE_EQ(b().BoxTop, 0.875);
  SetBox(0.25, 0.75, 0.75, 0.25);
  Drag(0, 0.3125 - 0.0001, 0.1);  // lower left: between 0.25 and 0.375, nearer 0.25
  EXPECT_DOUBLE_EQ(b().BoxLeft, 0.25);
  EXPECT_EQ(SnapX(m, 0.3125), 0.25);  // a tie goes to the even half-tick count
  EXPECT_EQ(SnapX(m, 0.4375), 0.5);
  m.ctl("chkSnapToGrid").value = 0;
  Drag(0, 0.31, 0.1);
  EXPECT_NEAR(b().BoxLeft, 0.31, 1e-6);
}

TEST_F(Box, DragsKeepTwentyPixelsAndNeverFlip) {
  UnitWindow();
  m.ctl("chkSnapToGrid").value = 0;
  const double px = m.win.scale.xincr;
  SetBox(0.25, 0.25 + 30 * px, 0.75, 0.25);
  Drag(0, 0.25 + 19 * px, 0.9);  // upper right, would leave 19 pixels: ignored
  EXPECT_NEAR(b().BoxRight, 0.25 + 30 * px, 1e-12);
  EXPECT_NEAR(b().BoxTop, 0.75, 1e-12);
  Drag(0, 0.25 + 25 * px, 0.9);
  EXPECT_NEAR(b().BoxRight, 0.25 + 25 * px, 1e-6);
  EXPECT_NEAR(b().BoxTop, 0.9, 1e-6);
  EXPECT_LT(b().BoxLeft, b().BoxRight);
  EXPECT_LT(b().BoxBottom, b().BoxTop);
  EXPECT_TRUE(b().BoxDragActive);
  picMainDraw_MouseUp(m, host, kLeft, 0, 0, 0);
  EXPECT_FALSE(b().BoxDragActive);
}

// A narrow box whose dragged corner snaps onto the opposite edge: the step is ignored, so the
// box never collapses and "New" still gets a window.
TEST_F(Box, SnappingNeverCollapsesTheBox) {
  m.ctl("chkSnapToGrid").value = 0;
  for (double col : {183, 212, 226}) picMainDraw_MouseMove(m, host, kLeft, 0, col, 74);
  m.ctl("chkSnapToGrid").value = 1;
  picMainDraw_MouseMove(m, host, kLeft, 0, 226, 74);
  EXPECT_GE(b().BoxRight - b().BoxLeft, 20 * m.win.scale.xincr);
  EXPECT_GE(b().BoxTop - b().BoxBottom, 20 * m.win.scale.yincr);
  cmdZoomHow_Click(m, host, 0);
  EXPECT_LT(m.p.x, m.p.X);
  EXPECT_GT(m.win.scale.xincr, 0);
}

TEST_F(Box, ShiftMovesOnlyFromInsideAndSnapOnlyWhenAllowed) {
  UnitWindow(0.25);
  m.ctl("chkSnapToGrid").value = 1;
  // A Shift drag that starts outside the box does nothing.
  picMainDraw_MouseDown(m, host, kLeft, kShift, ColOf(m, 0.1), RowOf(m, 0.1));
  Drag(kShift, 0.15, 0.15);
  EXPECT_EQ(b().BoxLeft, 0.25);
  // From inside it moves, snapped to half ticks, and goes on outside the box.
  picMainDraw_MouseDown(m, host, kLeft, kShift, ColOf(m, 0.5), RowOf(m, 0.5));
  Drag(kShift, 0.63, 0.5);  // the snap works in single precision
  EXPECT_NEAR(b().BoxLeft, 0.375, 1e-7);
  EXPECT_NEAR(b().BoxRight, 0.875, 1e-7);
  Drag(kShift, 0.95, 0.98);  // outside the box now
  EXPECT_GT(b().BoxLeft, 0.5);
  picMainDraw_MouseUp(m, host, kLeft, kShift, 0, 0);

  // Exactly two spacings wide: corner drags snap, Shift moves do not.
  Window(0, 0.5, 0, 1, 0.25, 0.25);
  SetBox(0.1, 0.4, 0.75, 0.25);
  EXPECT_FALSE(SnapFree(m));
  EXPECT_FALSE(SnapAllowed(m));
  picMainDraw_MouseDown(m, host, kLeft, kShift, ColOf(m, 0.2), RowOf(m, 0.5));
  Drag(kShift, 0.21, 0.5);
  EXPECT_NEAR(b().BoxLeft, 0.11, 1e-6);
  picMainDraw_MouseUp(m, host, kLeft, kShift, 0, 0);
  Drag(0, 0.40, 0.9);
  EXPECT_DOUBLE_EQ(b().BoxRight, 0.375);
}

TEST_F(Box, PlanePagesKeepTheBoxSquare) {
  Window(-2, 2, -2, 2, 0.5, 0.5);
  m.ctl("chkSnapToGrid").value = 0;
  m.page.PlaneMouseFlag = true;
  SetBox(-1, 1, 1, -1);
  Drag(0, 1.5, 1.2);  // upper right, wider than tall: the top follows, the width matches
  EXPECT_NEAR(b().BoxTop, 1.2, 1e-6);
  EXPECT_NEAR(b().BoxRight - b().BoxLeft, b().BoxTop - b().BoxBottom, 1e-9);
}

TEST_F(Box, ReadOutsResetAndHide) {
  Window(0, 648 / 1024.0, 0, 648 / 1024.0, 0.125, 0.125);  // 1/1024 a pixel
  SetBox(0, 100.5 / 1024, 0.5, 0.5 - 40 / 1024.0);
  DrawTheBox(m, host, 2);
  EXPECT_EQ(m.ctl("txtBoxSize").text, "100\r\n 40");  // 100.5 pixels show as 100
  EXPECT_EQ(m.ctl("txtUpperBox").text, "0.000000000000\r\n0.500000000000");
  DrawTheBox(m, host, 0);
  EXPECT_EQ(m.ctl("txtBoxSize").text, "");

  UnitWindow();
  m.ctl("chkAutoSpaceOnZoom").value = 0;
  cmdResetBox_Click(m, host);
  EXPECT_EQ(b().BoxLeft, 0.25);
  EXPECT_EQ(b().BoxRight, 0.75);
  EXPECT_EQ(b().BoxTop, 0.75);
  EXPECT_EQ(b().BoxBottom, 0.25);

  m.ctl("chkAutoSpaceOnZoom").value = 1;
  cmdResetBox_Click(m, host);  // one tick square about one tick in from the upper left
  EXPECT_EQ(b().BoxLeft, 0.25);
  EXPECT_EQ(b().BoxRight, 0.5);
  EXPECT_EQ(b().BoxTop, 0.75);
  EXPECT_EQ(b().BoxBottom, 0.5);

  cmdHideShowBox_Click(m, host);
  EXPECT_FALSE(b().BoxVisible);
  EXPECT_EQ(m.ctl("cmdHideShowBox").text, "Show");
  host.main.calls.clear();
  DrawTheBox(m, host, 2);  // hidden: nothing drawn
  EXPECT_TRUE(host.main.Calls("Rect").empty());
  cmdResetBox_Click(m, host);
  EXPECT_TRUE(b().BoxVisible);
  EXPECT_EQ(m.ctl("cmdHideShowBox").text, "Hide");
}

TEST_F(Box, AltDragPlacesThePrecisionCursorOnItsStep) {
  optWIDTH_Click(m, host, 1);  // steps of 0.001 on the start-up window
  Drag(kAlt, -1.23456, 0.98765);
  EXPECT_DOUBLE_EQ(m.win.box.PrecCursorX, -1.235);
  EXPECT_DOUBLE_EQ(m.win.box.PrecCursorY, 0.987);
  EXPECT_EQ(m.ctl("txtPrecCursor").text.substr(0, 18), " -1.23500000000000");
}

}  // namespace
}  // namespace kx
