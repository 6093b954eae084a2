/*
 * Tests the function chooser and critical-value dialogs through the fixture's model m and
 * recording host. Each test sets host.onForm so that its clicks and typed text run while the
 * opened dialog is showing, then checks the model after the dialog closes. Slot 1 holds the typed
 * map's postfix text and slot 3 the critical-value function, and FnSlot picks the slot that EvalFn
 * evaluates. Plotting the critical-value function must leave C and FnSlot as they were.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/plot_protocol.h"
#include "orbits/function_chooser.h"
#include "params/commands.h"
#include "support/window_fixture.h"

namespace kx {
namespace {

using Chooser = test::Started;

TEST_F(Chooser, CriticalValueFunctionAtStartUp) {
  m.fn.FnSlot = 3;
  // Slot 3's text is "0.5 A + Pi * C /", so with both arguments at 2 it gives (0.5 + 2) * pi / 2.
  EXPECT_NEAR(EvalFn(m, 2, 2), (0.5 + 2) * 3.141592653589793 / 2, 1e-15);  // about 3.927
  m.fn.FnSlot = 1;
  EXPECT_EQ(m.ctl("frmCritFn.lblCurrentFn").text, "0.5 A + Pi * C /");
  EXPECT_EQ(m.ctl("frmChooseFunction.txtNewFn").text, "1 X X * C + /");
}

TEST_F(Chooser, ChoosingAMapAndAcceptingFunctions) {
  host.onForm = [&](const std::string&) {
    // Option 2 sets BIF at once, and a built-in map disables the text box and its Make button.
    EXPECT_EQ(Click(m, host, "frmChooseFunction.optFunctionNumber", 2), CommandResult::Done);
    EXPECT_EQ(m.map.BIF, 2);  // at once, before the dialog closes
    EXPECT_FALSE(m.ctl("frmChooseFunction.txtNewFn").enabled);
    EXPECT_EQ(Click(m, host, "frmChooseFunction.cmdMakeFn", -1), CommandResult::Disabled);
  };
  Menu(m, host, "mnuFunctionSelect");
  EXPECT_EQ(host.forms, std::vector<std::string>{"frmChooseFunction"});
  EXPECT_EQ(m.lblArray(Lbl::FunctionName).text, "C * sin(X)");

  host.onForm = [&](const std::string&) {
    Click(m, host, "frmChooseFunction.optFunctionNumber", 5);
    SetText(m, host, "frmChooseFunction.txtNewFn", -1, "X X");  // unbalanced: refused
    Click(m, host, "frmChooseFunction.cmdMakeFn", -1);
    // The extra spaces are collapsed, so the stored text matches the checks below.
    SetText(m, host, "frmChooseFunction.txtNewFn", -1, "  X   X *  C + ");
    Click(m, host, "frmChooseFunction.cmdMakeFn", -1);
  };
  host.messages.clear();
  Menu(m, host, "mnuFunctionSelect");
  EXPECT_EQ(host.messages,
            std::vector<std::string>{"? unbalanced number of operators and operands"});
  EXPECT_EQ(m.fn.slot[1].FnText, "X X * C +");
  EXPECT_EQ(m.ctl("frmChooseFunction.lblCurrentFn").text, "X X * C +");
  EXPECT_EQ(m.lblArray(Lbl::FunctionName).text, "X X * C +");
  EXPECT_EQ(m.ctl("frmChooseFunction.optFunctionNumber", 5).value, 1);
  // With X = 3 and C = 1, the postfix X X * C + gives 3 * 3 + 1 = 10.
  EXPECT_EQ(EvalFn(m, 3, 1), 10);

  host.onForm = [&](const std::string&) {  // a refused entry keeps the previous function
    SetText(m, host, "frmChooseFunction.txtNewFn", -1, "X LOG");
    Click(m, host, "frmChooseFunction.cmdMakeFn", -1);
  };
  Menu(m, host, "mnuFunctionSelect");
  EXPECT_EQ(m.fn.slot[1].FnText, "X X * C +");
  EXPECT_EQ(EvalFn(m, 3, 1), 10);
  EXPECT_EQ(m.fn.FnSlot, 1);
}

TEST_F(Chooser, CriticalValuePlotIgnoresTheBoxAndRestoresC) {
  host.onForm = [&](const std::string& form) {
    EXPECT_EQ(form, "frmCritFn");
    SetText(m, host, "frmCritFn.txtNewFn", -1, "C 2 /");
    Click(m, host, "frmCritFn.cmdMakeFn", -1);
  };
  Click(m, host, "cmdChangeCritFn", -1);
  EXPECT_EQ(m.fn.slot[3].FnText, "C 2 /");
  const double C = m.p.C;
  host.main.calls.clear();
  // The plot evaluates slot 3, yet afterwards C and FnSlot must be back as they were.
  Click(m, host, "cmdPlotCritFn", -1);
  EXPECT_EQ(m.p.C, C);
  EXPECT_EQ(m.fn.FnSlot, 1);
  const auto dots = host.main.Calls("Dot");
  EXPECT_GT(dots.size(), 600u);  // across the whole window, one dot a column
  for (const auto& d : dots) EXPECT_NE(d.find("#ff0000"), std::string::npos);  // ODColor
  EXPECT_EQ(m.run.LastDotSizeOrbitDgm, m.p.DS);

  // Every poll presses STOP, and the direct call must still restore C.
  host.onPoll = [&](int) { cmdStopPlot_Click(m); };
  host.main.calls.clear();
  PlotCritFn(m, host);
  EXPECT_EQ(m.p.C, C);
  EXPECT_LE(host.main.Calls("Dot").size(), 2u);  // STOP ends it after the next point
}

}  // namespace
}  // namespace kx
