/*
 * Tests the start-up state and the button handlers on the Model. Form_Load fills the parameters,
 * labels and controls and compiles the function slots without a message. SaveC and RestoreC keep
 * one copy of C, and the dot-size and places buttons clamp their values. BeginPlot, PlotPoll and
 * EndPlot form the plot protocol through which a STOP click ends a drawing. RunPlot models a
 * drawing loop that reads the stop flag before each polled unit of work.
 */
#include <gtest/gtest.h>

#include "core/map_family.h"
#include "core/model.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "params/startup.h"
#include "support/scripted_host.h"

namespace kx {
namespace {

TEST(StartUp, ParametersLabelsAndFunctions) {
  Model m;
  test::ScriptedHost host;
  Form_Load(m, host);

  EXPECT_EQ(m.map.BIF, 0);
  EXPECT_EQ(CurrentFnName(m), "X * X + C");
  EXPECT_EQ(m.p.C, -1.839286755214);
  EXPECT_EQ(m.p.x, -2.25);
  EXPECT_EQ(m.p.X, 0.375);
  EXPECT_EQ(m.p.y, -2.2);
  EXPECT_EQ(m.p.Y, 2.2);
  EXPECT_EQ(m.pic.PicWidthPx, 649);
  EXPECT_EQ(m.pic.PicHeightPx, 649);
  EXPECT_EQ(m.map.Pi, 3.141592653589793);

  EXPECT_EQ(m.lblArray(Lbl::DotSize).text, "Dot Size: 1");
  EXPECT_EQ(m.lblArray(Lbl::GridDotSize).text, "Grid Dot Size: 1");
  EXPECT_EQ(m.lblArray(Lbl::PerLblDotSize).text, "PerLbl Dot Sz: 6");
  EXPECT_EQ(m.lblArray(Lbl::Places).text, "Dec Places Used on Axis Labels: 5");
  EXPECT_EQ(m.ctl("optWIDTH", 2).value, 1);
  EXPECT_FALSE(m.ctl("txtOutput").visible);

  EXPECT_EQ(m.fn.FnSlot, 1);
  EXPECT_EQ(m.fn.slot[1].FnText, "1 X X * C + /");
  EXPECT_EQ(m.fn.slot[3].FnText, "0.5 A + Pi * C /");
  EXPECT_TRUE(m.fn.slot[1].valid && m.fn.slot[3].valid);
  EXPECT_TRUE(host.messages.empty());
}

TEST(StartUp, SaveAndRestoreC) {
  Model m;
  // SetDefaults needs no host, so these tests build a model without one.
  SetDefaults(m);
  SaveC(m);
  m.p.C = 3.5;
  RestoreC(m);
  EXPECT_EQ(m.p.C, -1.839286755214);
}

TEST(DotSizeButtons, StayWithinTheirBounds) {
  Model m;
  SetDefaults(m);
  for (int i = 0; i < 30; ++i) {
    // Odd dot-size buttons raise a size and even ones lower it. Places button 1 raises and 0
    // lowers. Thirty clicks each way is enough to reach every bound.
    cmdChangeDotSize_Click(m, 1);
    cmdChangeDotSize_Click(m, 3);
    cmdChangeDotSize_Click(m, 5);
    cmdChangePlaces_Click(m, 1);
  }
  // Each of the three sizes stops at 25 and the places stop at 12, with the labels following the
  // values.
  EXPECT_EQ(m.p.DS, 25);
  EXPECT_EQ(m.p.GDS, 25);
  EXPECT_EQ(m.labelStyle.PerLblDotSize, 25);
  EXPECT_EQ(m.p.PL, 12);
  EXPECT_EQ(m.lblArray(Lbl::Places).text, "Dec Places Used on Axis Labels: 12");
  for (int i = 0; i < 30; ++i) {
    cmdChangeDotSize_Click(m, 0);
    cmdChangeDotSize_Click(m, 2);
    cmdChangeDotSize_Click(m, 4);
    cmdChangePlaces_Click(m, 0);
  }
  EXPECT_EQ(m.p.DS, 1);
  EXPECT_EQ(m.p.GDS, 1);
  EXPECT_EQ(m.labelStyle.PerLblDotSize, 1);
  EXPECT_EQ(m.p.PL, 0);
  EXPECT_EQ(m.lblArray(Lbl::DotSize).text, "Dot Size: 1");
  EXPECT_EQ(m.lblArray(Lbl::PerLblDotSize).text, "PerLbl Dot Sz: 1");
  cmdChangeDotSize_Click(m, 6);  // no such button: nothing changes
  EXPECT_EQ(m.p.DS, 1);
}

// A stand-in drawing: a unit of work per column, stats only when not stopped.
int RunPlot(Model& m, Host& host, int columns) {
  BeginPlot(m, host);
  int done = 0;
  // The flag is read before each unit, so a stop set during a poll ends the loop only after that
  // unit has been counted.
  for (int col = 0; col < columns && !m.run.gStopPlot; ++col) {
    ++done;
    PlotPoll(m, host);
  }
  // EndPlot runs whether the drawing was stopped or not, so the host always leaves plotting mode.
  EndPlot(m, host, PlotKind::OrbitDgm);
  if (!m.run.gStopPlot) AppendStats(m, "Plot Stats:");
  return done;
}

TEST(PlotProtocol, StopEndsTheDrawingAfterTheCurrentUnitAndWritesNoStats) {
  Model m;
  SetDefaults(m);
  m.p.DS = 3;
  test::ScriptedHost host;
  host.onPoll = [&](int poll) {
    EXPECT_TRUE(host.plotting);
    // Polls are counted from 1 and each follows one unit, so a stop on poll 5 leaves exactly 5
    // units done.
    if (poll == 5) cmdStopPlot_Click(m);
  };
  EXPECT_EQ(RunPlot(m, host, 100), 5);
  EXPECT_FALSE(host.plotting);
  EXPECT_EQ(m.ctl("txtOutput").text, "Stopping the PLOT!\r\n");
  EXPECT_EQ(m.ctl("txtStatBox").text, "");
  // The dot size in use is recorded as the last orbit-diagram size even for a stopped drawing.
  EXPECT_EQ(m.run.LastDotSizeOrbitDgm, 3);

  host.onPoll = nullptr;  // the next drawing starts with the stop flag cleared
  // A function error left over from earlier is cleared by the next drawing.
  m.fn.FnError = true;
  EXPECT_EQ(RunPlot(m, host, 100), 100);
  EXPECT_FALSE(m.fn.FnError);
  EXPECT_EQ(m.ctl("txtStatBox").text, "Plot Stats:\r\n");
}

TEST(PlotProtocol, PollReportsTheOneSecondTick) {
  Model m;
  test::ScriptedHost host;
  // Each poll moves the scripted clock 0.3 s. Three polls make 0.9 s, which is not past one
  // second, so the tick first fires at the fourth poll and then restarts from there.
  host.tickPerPoll = 0.3;
  BeginPlot(m, host);
  std::vector<int> ticks;
  for (int i = 1; i <= 8; ++i) {
    if (PlotPoll(m, host)) ticks.push_back(i);
  }
  EXPECT_EQ(ticks, (std::vector<int>{4, 8}));  // 1.2 s and 2.4 s
}

}  // namespace
}  // namespace kx
