#include <gtest/gtest.h>

#include <cmath>

#include "core/text_output.h"
#include "support/window_fixture.h"
#include "window/axes.h"
#include "window/scale.h"

namespace kx {
namespace {

class Axes : public test::Started {
 protected:
  // The grid lines drawn by AxesAndGrid, as recorded.
  std::vector<std::string> Grid() {
    host.main.calls.clear();
    AxesAndGrid(m, host);
    return host.main.Calls("Line");
  }
  std::string VLine(double t, int width, Rgb c = RGB(150, 150, 150)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "#%06x", unsigned(c));
    const std::string col = test::RecordingCanvas::Num(ColOf(m, t));
    return "Line " + col + " " + std::to_string(m.pic.PicHeightPx - 1) + " " + col + " 0 " + buf +
           " w" + std::to_string(width);
  }
};

TEST_F(Axes, VerticalLinesStrictlyInsideTheWindow) {
  const std::vector<std::string> lines = Grid();
  ASSERT_EQ(lines.size(), 5u + 9u);  // x: -2 .. 0 by 0.5; y: -2 .. 2 by 0.5
  const double xs[] = {-2, -1.5, -1, -0.5};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i], VLine(xs[i], 1));
  // 0 accumulates from -2 in steps of 0.5 exactly; the axis is GDS + 2 wide.
  EXPECT_EQ(lines[4], VLine(0, 3));

  Window(0, 1, -1, 1, 0.25, 0.5);
  const std::vector<std::string> unit = Grid();
  EXPECT_EQ(unit[0], VLine(0.25, 1));  // 0 lies on the left edge: not drawn
  EXPECT_EQ(unit[1], VLine(0.5, 1));
  EXPECT_EQ(unit[2], VLine(0.75, 1));
  EXPECT_EQ(unit[3].substr(0, 7), "Line 0 ");  // then the horizontal lines
}

TEST_F(Axes, GuardReDerivesASpacingOutsideItsBounds) {
  Window(0, 1, 0, 25 * 0.3, 0.25, 0.3);  // exactly 25 spacings tall: passes
  host.boxes.clear();
  CheckTickSpacing(m, host);
  EXPECT_TRUE(host.boxes.empty());
  Window(0, 1, 0, 25.0001 * 0.3, 0.25, 0.3);
  CheckTickSpacing(m, host);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0],
            "[Too many grid lines!] (Your y-tick spacing has been readjusted for 10 spaces)");
  EXPECT_DOUBLE_EQ(m.p.yTICK, 25.0001 * 0.3 / 10);
  EXPECT_EQ(m.win.zoom.ZoomLevels[m.win.zoom.ZoomLevel].yTick, m.p.yTICK);

  Window(0, 1, 0, 1, 0, 5);  // a zero spacing and one too wide for half an interval
  host.boxes.clear();
  CheckTickSpacing(m, host);
  EXPECT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(m.p.xTICK, 0.1);
  EXPECT_EQ(m.p.yTICK, 0.1);
}

TEST_F(Axes, LabelsRowsSkippingAndFormats) {
  Window(0, 1, -1, 1, 0.25, 0.5);
  m.ctl("chkLabelAxes", 0).value = 1;
  m.ctl("chkLabelAxes", 1).value = 1;  // skip the rightmost
  m.ctl("chkLabelAxes", 2).value = 1;  // bounce
  m.p.PL = 2;
  host.main.calls.clear();
  AxesAndGrid(m, host);
  std::vector<std::string> prints = host.main.Calls("Print");
  const int H = m.pic.PicHeightPx;
  // Text 8 px a character, 16 px tall: " 0.25" is 40 wide, centred on its line.
  auto at = [&](const char* text, double col, double row) {
    return std::string("Print \"") + text + "\" at " + test::RecordingCanvas::Num(col) + " " +
           test::RecordingCanvas::Num(row) + " #323232";
  };
  ASSERT_EQ(prints.size(), 2u + 3u);
  EXPECT_EQ(prints[0], at(" 0.25", ColOf(m, 0.25) - 20, H - 16));
  EXPECT_EQ(prints[1], at(" 0.50", ColOf(m, 0.5) - 20, H - 32));  // bounced up one row
  // The label at 0.75 >= 1 - 0.25 is skipped; the horizontal labels stand at the right edge.
  EXPECT_EQ(prints[2], at("-0.50", m.pic.PicWidthPx - 40 - 5, RowOf(m, -0.5) - 0.4 * 16));
  EXPECT_EQ(prints[3], at(" 0.00", m.pic.PicWidthPx - 40 - 5, RowOf(m, 0) - 0.4 * 16));

  // Accumulated near-zero values: the vertical line keeps its tiny value but prints as 0 (a
  // value within 1e-9 of a spacing of zero is zero); the horizontal one snaps to 0.
  Window(-0.7, 0.25, -0.7, 0.25, 0.1, 0.1);
  m.ctl("chkLabelAxes", 1).value = 0;
  m.p.PL = 3;
  host.main.calls.clear();
  AxesAndGrid(m, host);
  prints = host.main.Calls("Print");
  double tiny = FirstGridLine(-0.7, 0.1);  // -0.6, then six steps of 0.1
  for (int i = 0; i < 6; ++i) tiny = tiny + 0.1;
  ASSERT_TRUE(tiny != 0 && std::fabs(tiny) < 1e-7);
  ASSERT_EQ(prints.size(), 9u + 9u);
  EXPECT_NE(prints[6].find("\" 0.000\""), std::string::npos) << prints[6];
  EXPECT_NE(prints[9 + 6].find("\" 0.000\""), std::string::npos);

  m.p.PL = 0;
  host.main.calls.clear();
  AxesAndGrid(m, host);
  EXPECT_NE(host.main.Calls("Print")[0].find("\" -1\""), std::string::npos);  // -0.6 as a whole
}

TEST(TidyLabels, PlacesFromTheSpacing) {
  const struct {
    double tick;
    int places;
  } cases[] = {{0.5, 1},   {0.25, 2},      {5, 0},   {100, 0}, {2.625 / 10, 3}, {1e-5, 5},
               {0.1, 1},   {1.0 / 3, 3},   {-0.25, 2}, {0, 0}, {1.25e-7, 9},  {0.3 * 3, 1}};
  for (const auto& c : cases) EXPECT_EQ(TidyPlaces(c.tick), c.places) << c.tick;
}

// Off at start-up, the labels are printed as they come, however close. On, a label keeps a
// blank's width from its neighbour in its row, stays inside the picture and shows the decimals
// the spacing needs.
TEST_F(Axes, TidyLabelsSkipWhatWouldOverlap) {
  EXPECT_EQ(m.ctl("chkTidyLabels").value, 0);
  Window(0, 2, -1, 1, 0.08, 0.1);  // 24 vertical lines 26 pixels apart (649 wide)
  m.ctl("chkLabelAxes", 0).value = 1;
  auto labels = [&] {
    host.main.calls.clear();
    AxesAndGrid(m, host);
    std::vector<std::pair<double, std::string>> bottom;  // left edge and text of the x labels
    for (const std::string& p : host.main.Calls("Print")) {
      const std::size_t q = p.find('"', 7);
      double col = 0, row = 0;
      std::sscanf(p.c_str() + q + 5, "%lf %lf", &col, &row);
      if (row >= m.pic.PicHeightPx - 16) bottom.push_back({col, p.substr(7, q - 7)});
    }
    return bottom;
  };
  EXPECT_EQ(labels().size(), 24u);
  m.ctl("chkTidyLabels").value = 1;
  const auto tidy = labels();
  ASSERT_GE(tidy.size(), 6u);
  EXPECT_LT(tidy.size(), 24u);
  for (std::size_t i = 0; i < tidy.size(); ++i) {
    const double w = 8.0 * tidy[i].second.size();
    EXPECT_GE(tidy[i].first, 0);
    EXPECT_LE(tidy[i].first + w, m.pic.PicWidthPx);
    if (i > 0) EXPECT_GE(tidy[i].first, tidy[i - 1].first + 8.0 * tidy[i - 1].second.size() + 8);
    EXPECT_EQ(tidy[i].second.find('.'), tidy[i].second.size() - 3) << tidy[i].second;  // 0.08
  }
}

TEST_F(Axes, ColoursByBackground) {
  m.pic.BackColor = RGB(0, 0, 0);
  m.ctl("chkLabelAxes", 0).value = 1;
  host.main.calls.clear();
  AxesAndGrid(m, host);
  EXPECT_NE(host.main.Calls("Line")[0].find("#323232"), std::string::npos);
  EXPECT_NE(host.main.Calls("Print")[0].find("#969696"), std::string::npos);
  m.pic.BackColor = RGB(255, 0, 0);
  host.main.calls.clear();
  AxesAndGrid(m, host);
  EXPECT_NE(host.main.Calls("Line")[0].find("#969696"), std::string::npos);
  EXPECT_NE(host.main.Calls("Print")[0].find("#323232"), std::string::npos);
  EXPECT_EQ(host.main.PenWidth(), m.p.DS);
}

TEST_F(Axes, SpacingButtonsAndReadOuts) {
  for (int i = 0; i < 30; ++i) cmdMoreTicks_Click(m);
  EXPECT_EQ(m.win.axes.TickSpaces, 20);
  EXPECT_EQ(m.lblArray(Lbl::TickSpaces).text, "20 spaces");
  for (int i = 0; i < 30; ++i) cmdFewerTicks_Click(m);
  EXPECT_EQ(m.win.axes.TickSpaces, 1);
  cmdMoreTicks_Click(m);
  cmdTryThisSpacing_Click(m, host);
  EXPECT_EQ(m.p.xTICK, 2.625 / 2);
  EXPECT_EQ(m.lblArray(Lbl::xTick).text, "(: " + NumStr(1.3125, 15, 8) + " 2.0");
  EXPECT_EQ(m.lblArray(Lbl::yTick).text, "): " + NumStr(2.2, 15, 8) + " 2.0");
  ShowWindowRanges(m);
  EXPECT_EQ(m.lblArray(Lbl::x).text, " x:    -2.25000000");
  EXPECT_EQ(m.lblArray(Lbl::Y).text, "Y:     2.20000000");
}

}  // namespace
}  // namespace kx
