/*
 * Checks how the main picture is sized and scaled on the started fixture. A width option sets the
 * canvas pixels, the host window size and the big-picture flag, and from these come the world
 * steps xincr and yincr and their precision steps. SetScales then turns a window into warnings and
 * a text report. The last tests cover auto redraw, the drawing font size and the debug text
 * written on a resize.
 */
#include <gtest/gtest.h>

#include "core/text_output.h"
#include "support/window_fixture.h"
#include "window/scale.h"

namespace kx {
namespace {

using Scale21 = test::Started;

TEST_F(Scale21, StartsOn649PixelsWithTheStartUpWindow) {
  EXPECT_EQ(m.pic.PicWidthPx, 649);
  EXPECT_EQ(m.pic.PicHeightPx, 649);
  EXPECT_EQ(host.main.width, 649);
  EXPECT_FALSE(m.win.scale.gBigPicture);
  EXPECT_EQ(m.ctl("optWIDTH", 2).value, 1);
  // The start-up window spans 2.625 across (-2.25 to 0.375), and 649 pixels give 648 intervals, so
  // one pixel is 2.625 / 648 of world width.
  EXPECT_DOUBLE_EQ(m.win.scale.xincr, 2.625 / 648);
}

TEST_F(Scale21, WidthChoicesAndHeightPercent) {
  struct Case {
    int index, pct, width, height;
    bool big;
  };
  // W is only read by option 7, which makes the picture W pixels square, here 361.
  m.p.W = 361;
  // Height is Pct percent of the width's intervals plus one: for option 1, 480 * 50% + 1 = 241 and
  // 480 * 75% + 1 = 361; for option 5, 2560 * 10% + 1 = 257. Only the 1001, 2001 and 2561 widths
  // are big pictures.
  const Case cases[] = {
      {0, 100, 241, 241, false},  {1, 50, 481, 241, false},   {1, 75, 481, 361, false},
      {3, 100, 1001, 1001, true}, {4, 100, 2001, 2001, true}, {5, 10, 2561, 257, true},
      {6, 100, 301, 301, false},  {7, 100, 361, 361, false},  {2, 100, 649, 649, false}};
  // The last case is option 2, so the loop ends back on the 649-pixel start-up width.
  for (const Case& c : cases) {
    m.p.Pct = c.pct;
    optWIDTH_Click(m, host, c.index);
    EXPECT_EQ(m.pic.PicWidthPx, c.width) << c.index;
    EXPECT_EQ(m.pic.PicHeightPx, c.height) << c.index;
    EXPECT_EQ(m.win.scale.gBigPicture, c.big) << c.index;
    EXPECT_EQ(host.main.width, c.width);
    EXPECT_EQ(host.main.height, c.height);
  }
}

TEST_F(Scale21, StepsAndPrecisionSteps) {
  optWIDTH_Click(m, host, 1);
  // 481 pixels give 480 intervals; yincr uses the 4.4 height of the -2.2 to 2.2 range.
  EXPECT_EQ(m.win.scale.xincr, 2.625 / 480);
  EXPECT_EQ(m.win.scale.xincr, 0.00546875);
  EXPECT_EQ(m.win.scale.PrecStepX, 0.001);
  EXPECT_EQ(m.win.scale.yincr, 4.4 / 480);
  EXPECT_EQ(m.win.scale.PrecStepY, 0.001);
  // PrecStep gives the power of ten at or below its argument: 999.9 gives 100 and 0.5 gives 0.1,
  // so both steps here become 0.001.
  EXPECT_EQ(PrecStep(1), 1);
  EXPECT_EQ(PrecStep(1000), 1000);  // not 100: the nudge lands it on its own exponent
  EXPECT_EQ(PrecStep(999.9), 100);
  EXPECT_EQ(PrecStep(0.5), 0.1);
}

TEST_F(Scale21, WorldAndPixelConvertBothWays) {
  optWIDTH_Click(m, host, 1);
  // Columns run from x at 0 to X at width minus one. Rows run downward, so the top edge Y is row
  // 0.
  const double last = m.pic.PicWidthPx - 1;
  EXPECT_EQ(ColOf(m, m.p.x), 0);
  EXPECT_NEAR(ColOf(m, m.p.X), last, 1e-9);
  EXPECT_EQ(RowOf(m, m.p.Y), 0);
  EXPECT_NEAR(RowOf(m, m.p.y), m.pic.PicHeightPx - 1, 1e-9);
  EXPECT_NEAR(WorldX(m, 100), m.p.x + 100 * m.win.scale.xincr, 1e-15);
  EXPECT_NEAR(WorldY(m, 100), m.p.Y - 100 * m.win.scale.yincr, 1e-15);
}

TEST_F(Scale21, PrecisionWarningsAndTheWindowReport) {
  optWIDTH_Click(m, host, 1);
  host.messages.clear();
  // A span of 1e-10 over 480 intervals is a step of about 2e-13. At that step the horizontal
  // warning comes after the step printed by NumStr.
  m.p.x = 0.5, m.p.X = 0.5 + 1e-10;
  m.p.y = 0.25, m.p.Y = 0.25 + 1e-10;
  SetScales(m, host);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0],
            NumStr(((0.5 + 1e-10) - 0.5) / 480, 18, 15) +
                "WARNING: running out of double precision resolution HORIZONTALLY!");
  EXPECT_EQ(host.messages[1], "WARNING: running out of double precision resolution VERTICALLY!");

  // On an ordinary window no warning is expected, and the report begins with the MAIN block at
  // offset 0 and has a SMALL block after it.
  m.p.x = -2.25, m.p.X = 0.375, m.p.y = -2.2, m.p.Y = 2.2;
  m.ctl("txtStatBox").text.clear();
  SetScales(m, host);
  const std::string report = m.ctl("txtStatBox").text;
  EXPECT_EQ(report.find("MAIN Window Info: \r\n  LEFT :    " + NumStr(-2.25, 20, 15) +
                        "\r\n  RIGHT:     " + NumStr(0.375, 20, 15) + "\r\n"),
            0u);
  EXPECT_NE(report.find("  xincr:    " + NumStr(0.00546875, 20, 15) + "\r\n\r\n  TOP:"),
            std::string::npos);
  EXPECT_NE(report.find("\r\nSMALL Window Info: \r\n"), std::string::npos);
}

TEST_F(Scale21, AutoRedrawOnClearsOffLeavesThePicture) {
  // With auto axes on, turning auto redraw on clears the picture once and draws axis lines.
  // Turning it off makes no host calls.
  m.ctl("chkAutoAxes").value = 1;
  host.main.calls.clear();
  m.ctl("chkAutoRedraw").value = 1;
  chkAutoRedraw_Click(m, host);
  EXPECT_TRUE(m.win.scale.AutoRedrawOn);
  EXPECT_EQ(host.main.Calls("Cls").size(), 1u);
  EXPECT_FALSE(host.main.Calls("Line").empty());  // axes drawn
  host.main.calls.clear();
  m.ctl("chkAutoRedraw").value = 0;
  chkAutoRedraw_Click(m, host);
  EXPECT_TRUE(host.main.calls.empty());
}

TEST_F(Scale21, FontSizeForAReproductionSize) {
  m.p.F = 12;
  m.p.altP = 4;
  SetDrawFontSize(m, host);
  EXPECT_EQ(m.win.scale.DrawFontSize, 20);  // 649 / 96 * 12 / 4 = 20.28
  EXPECT_EQ(m.ctl("txtOutput").text.substr(0, 18), "Actual Font Size20");
  m.p.altP = 0;
  SetDrawFontSize(m, host);
  EXPECT_EQ(m.win.scale.DrawFontSize, 12);
}

TEST_F(Scale21, ResizeWritesTheCanvasFactsToTheDebugText) {
  m.ctl("txtOutput").text.clear();
  // The values sit above the label that names them in order.
  optWIDTH_Click(m, host, 0);
  const std::string& debug = m.ctl("txtOutput").text;
  EXPECT_NE(debug.find("0\r\n241\r\n241\r\n3675\r\n3675\r\n"
                       "pic size: height, width, scaleH, scaleW, scaleMODE\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace kx
