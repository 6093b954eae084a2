/*
 * Tests the two text boxes and the clock on the Model. AppendDebug and AppendStats put each new
 * line, ended by CRLF, above the old text, and each box has its own length rule. The buttons
 * clear, toggle or show the boxes. The clock tests set the scripted host's time to check the
 * strict one-second tick, the elapsed-time label in minutes and seconds, and the screen report
 * written to the debug box.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/clock.h"
#include "core/model.h"
#include "core/text_output.h"
#include "support/scripted_host.h"

namespace kx {
namespace {

const std::string& Debug(Model& m) {
  return m.ctl("txtOutput").text;
}
const std::string& Stats(Model& m) {
  return m.ctl("txtStatBox").text;
}

TEST(TextBoxes, NewestLineOnTop) {
  Model m;
  AppendDebug(m, "first");
  AppendDebug(m, "second");
  EXPECT_EQ(Debug(m), "second\r\nfirst\r\n");
  AppendStats(m, "Plot Stats:\r\n12 points");
  AppendStats(m, "again");
  EXPECT_EQ(Stats(m), "again\r\nPlot Stats:\r\n12 points\r\n");
}

// 2498 characters plus an empty line and its CRLF make 2500, which is kept. Adding "x" with CRLF
// would make 2503, so the whole box, new line included, is replaced by the notice.
TEST(TextBoxes, DebugTextEmptiedPast2500Characters) {
  Model m;
  m.ctl("txtOutput").text = std::string(2498, 'a');
  AppendDebug(m, "");  // 2500 characters: still kept
  EXPECT_EQ(Debug(m).size(), 2500u);
  AppendDebug(m, "x");  // the new line is lost as well
  EXPECT_EQ(Debug(m), "String getting long: EMPTIED IT!");
}

// The check is made on the old text before appending. 50000 is not over the limit, so "kept" and
// CRLF add 6 characters. At 50001 the box is emptied first and the new report goes above the
// notice.
TEST(TextBoxes, StatsBoxEmptiedBeforeAReportOver50000Characters) {
  Model m;
  m.ctl("txtStatBox").text = std::string(50000, 's');
  AppendStats(m, "kept");
  EXPECT_EQ(Stats(m).size(), 50006u);
  m.ctl("txtStatBox").text = std::string(50001, 's');
  AppendStats(m, "Plot Stats:\r\n7");
  EXPECT_EQ(Stats(m), "Plot Stats:\r\n7\r\ncontents too long: emptied");
}

TEST(TextBoxes, ButtonsClearAndToggle) {
  Model m;
  AppendDebug(m, "trace");
  cmdClearText_Click(m);
  EXPECT_EQ(Debug(m), "");

  const bool shown = m.ctl("txtOutput").visible;
  cmdToggleText_Click(m);
  EXPECT_NE(m.ctl("txtOutput").visible, shown);

  cmdClearStats_Click(m);
  EXPECT_EQ(Stats(m), "[ Statisics Cleared ]");

  m.ctl("txtStatBox").visible = false;
  cmdShowStats_Click(m);
  EXPECT_TRUE(m.ctl("txtStatBox").visible);
  // The caption follows the box: "Hide Stats" while it is shown, "Show Stats" while it is hidden.
  EXPECT_EQ(m.ctl("cmdShowStats").text, "Hide Stats");
  cmdShowStats_Click(m);
  EXPECT_FALSE(m.ctl("txtStatBox").visible);
  EXPECT_EQ(m.ctl("cmdShowStats").text, "Show Stats");
}

TEST(Clock, OneSecondTickAndElapsedTime) {
  Model m;
  test::ScriptedHost host;
  StartTimer(m, host);
  host.now += 1.0;  // exactly one second is not more than one second
  EXPECT_FALSE(OneSecondPassed(m, host));
  host.now += 0.01;
  EXPECT_TRUE(OneSecondPassed(m, host));
  EXPECT_FALSE(OneSecondPassed(m, host));  // the tick moved to now

  // 125.25 s shows as 2 minutes and 5.25 s, the seconds with two decimals; ShowElapsed also asks
  // the host for one repaint.
  host.now = m.timing.PlotStartTime + 125.25;
  ShowElapsed(m, host);
  EXPECT_EQ(m.lblArray(Lbl::TimeElapsed).text, "2m 5.25s");
  EXPECT_EQ(host.repaints, 1);

  // 259200.5 s is 4320 whole minutes and 0.50 s, and the minutes are not folded into hours.
  host.now = m.timing.PlotStartTime + 3 * 86400 + 0.5;  // runs for days: no midnight wrap
  ShowElapsed(m, host);
  EXPECT_EQ(m.lblArray(Lbl::TimeElapsed).text, "4320m 0.50s");

  host.now = m.timing.PlotStartTime - 1;  // a clock behind the start shows nothing new
  ShowElapsed(m, host);
  EXPECT_EQ(m.lblArray(Lbl::TimeElapsed).text, "4320m 0.50s");
}

// Each line goes on top, so the heading was written last. 15 is 1440 twips per inch over 96 pixels
// per inch, and 15 * 1920 gives the 28800 twips of width.
TEST(Clock, ScreenInfoReadsUpwards) {
  Model m;
  test::ScriptedHost host;
  host.screen = {1920, 96};
  ShowScreenInfo(m, host);
  EXPECT_EQ(Debug(m),
            "Screen Info:\r\ntw/pixX, wid in tw, wid in pix\r\n15\r\n28800\r\n1920\r\n"
            "> logcl pix/in 96\r\n> width in pix 1920\r\n");
}

}  // namespace
}  // namespace kx
