// The command table against the control table, the model's refusal of unknown names, and script
// mode over a plain host.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/model.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "params/commands.h"
#include "params/control_table.h"
#include "params/message_windows.h"
#include "params/plane_orbits.h"
#include "params/setup_file.h"
#include "support/script_run.h"
#include "window/small_window.h"

namespace kx {
namespace {

// The main window's own events: commands that belong to no control or menu item.
const std::set<std::string> kWindowEvents = {"Form_Click",
                                             "Form_KeyDown",
                                             "Form_KeyUp",
                                             "picMainDraw_MouseDown",
                                             "picMainDraw_MouseMove",
                                             "picMainDraw_MouseUp",
                                             "picSmallOne_MouseDown",
                                             "picSmallOne_MouseMove",
                                             "picSmallOne_MouseUp"};

bool Clickable(const ControlSpec& c) {
  return c.kind == ControlKind::Button || c.kind == ControlKind::Check ||
         c.kind == ControlKind::Option;
}

TEST(CommandTable, AgreesWithTheControlTableNameForName) {
  const std::vector<std::string> names = CommandNames();
  const std::set<std::string> commands(names.begin(), names.end());
  std::set<std::string> pictures, menus;
  for (const ControlSpec& c : ControlTable()) {
    // A button does something exactly when the table does not call it "not built yet"; a
    // dialog's closing button and page 12's "BOX only" only close or do nothing.
    if (c.kind == ControlKind::Button) {
      const bool idle = (c.traits & kClosesForm) || std::string(c.name.text) == "Command5";
      EXPECT_EQ(c.handler != nullptr || idle, !(c.traits & kNotBuiltYet)) << KeyOf(c);
    } else {
      EXPECT_FALSE(c.traits & kNotBuiltYet) << KeyOf(c);  // state is kept: built
    }
    if (c.kind == ControlKind::Frame || c.kind == ControlKind::Label || c.kind == ControlKind::Text)
      EXPECT_EQ(c.handler, nullptr) << KeyOf(c);
    EXPECT_TRUE(!c.box || (c.traits & kEditable)) << KeyOf(c);
    if (c.traits & (kEditable | kTextArea)) {
      EXPECT_EQ(c.kind, ControlKind::Text) << KeyOf(c);
    }
    EXPECT_TRUE(!(c.traits & kClosesForm) || (c.kind == ControlKind::Button && c.page < -1))
        << KeyOf(c);
    if (c.kind == ControlKind::Picture) {  // a picture's mouse events
      for (const char* event : {"_MouseDown", "_MouseMove"})
        pictures.insert(c.name.text + std::string(event));
    }
  }
  for (const MenuSpec& mi : MenuTable()) {
    menus.insert(mi.name);
    EXPECT_TRUE(commands.count(mi.name)) << mi.name;
  }
  for (const std::string& name : commands) {
    EXPECT_TRUE(pictures.count(name) || menus.count(name) || kWindowEvents.count(name)) << name;
    EXPECT_EQ(FindControl(name, -1), nullptr) << name;  // a control's handler is in its row
  }
  for (const FormSpec& f : FormTable()) {
    EXPECT_TRUE(std::any_of(ControlTable().begin(), ControlTable().end(),
                            [&](const ControlSpec& c) { return c.page == f.page; }))
        << f.name;
  }
}

// Every dialog answered from the script's queue: nothing waits.
using Commands = test::ScriptRun;

TEST_F(Commands, TheModelRefusesNamesTheWindowDoesNotHave) {
  m.ctl("cmdZoomHoww", 0).enabled = false;  // misspelt
  m.ctl("lblArray", 999).text = "lost";
  EXPECT_EQ(m.ctl.refused, (std::vector<std::string>{"cmdZoomHoww(0)", "lblArray(999)"}));
  EXPECT_EQ(m.ctl.Find("cmdZoomHoww(0)"), nullptr);
  EXPECT_EQ(m.ctl.Find("lblArray(999)"), nullptr);
  EXPECT_EQ(m.ctl("lblArray", 999).text, "");  // the scratch control starts afresh
  EXPECT_TRUE(m.ctl("cmdZoomHow", 0).enabled);
  m.ctl.refused.clear();  // misspelt on purpose
}

// Every control, key and mouse gesture runs its own command and uses only names the window has.
TEST_F(Commands, EveryEventRunsItsOwnCommandWithKnownNames) {
  m.p.h = 50, m.p.d = 20;  // short drawings
  for (const ControlSpec& c : ControlTable()) {
    if (!Clickable(c) || std::string(c.name.text) == "cmdExit") continue;
    m.ctl(KeyOf(c)).enabled = true;
    m.ctl("frmMainForm").enabled = true;
    m.session.LastCommand.clear();
    const CommandResult r = Click(m, script, c.name.text, c.index);
    EXPECT_NE(r, CommandResult::NoSuchControl) << KeyOf(c);
    if (!(c.traits & kNotBuiltYet) && c.kind == ControlKind::Button) {
      EXPECT_EQ(r, CommandResult::Done) << KeyOf(c);
    }
    EXPECT_EQ(m.session.LastCommand, KeyOf(c));
    if (m.pic.PicWidthPx > 700) Click(m, script, "optWIDTH", 1);
  }
  for (const MenuSpec& mi : MenuTable()) {
    EXPECT_EQ(Menu(m, script, mi.name), CommandResult::Done) << mi.name;
    EXPECT_EQ(m.session.LastCommand, mi.name);
  }
  Click(m, script, "cmdPageChoice", 2);
  for (int code : {65, 88, 72, 68, 53, 57, 48, 37, 38, 39, 40, 18, 188, 190}) {  // A X H D 5 9 0
    for (int shift : {0, 1, 2, 4}) {
      EXPECT_EQ(Key(m, script, true, code, shift), CommandResult::Done) << code << " " << shift;
      EXPECT_EQ(m.session.LastCommand, "Form_KeyDown");
      Key(m, script, false, code, shift);
      EXPECT_EQ(m.session.LastCommand, "Form_KeyUp");
    }
  }
  for (const char* canvas : {"picMainDraw", "picSmallOne"}) {
    for (MouseAction a : {MouseAction::Down, MouseAction::Move, MouseAction::Up}) {
      EXPECT_EQ(Mouse(m, script, canvas, a, 1, 0, 100, 100), CommandResult::Done);
    }
    EXPECT_EQ(m.session.LastCommand, std::string(canvas) + "_MouseUp");
  }
  EXPECT_EQ(Dispatch(m, script, "Form_Click", {}), CommandResult::Done);
  EXPECT_EQ(m.ctl("txtOutput").text.substr(0, 20), "form enabled? True\r\n");
  EXPECT_EQ(m.ctl.refused, std::vector<std::string>{});
}

// The plane pages' orbit gestures: the right-button drag draws the orbit over the copy of the
// picture; Alt+arrow moves the cursor and draws its orbit.
TEST_F(Commands, PlaneOrbitGesturesDrawOrbits) {
  Click(m, script, "cmdPageChoice", 8);
  EXPECT_EQ(Mouse(m, script, "picMainDraw", MouseAction::Down, 2, 0, 100, 100),
            CommandResult::Done);
  host.main.calls.clear();
  EXPECT_EQ(Mouse(m, script, "picMainDraw", MouseAction::Move, 2, 0, 120, 100),
            CommandResult::Done);
  EXPECT_FALSE(host.main.Calls("Line").empty());
  EXPECT_EQ(Mouse(m, script, "picMainDraw", MouseAction::Up, 2, 0, 120, 100), CommandResult::Done);
  host.main.calls.clear();
  EXPECT_EQ(Key(m, script, true, 18, 4), CommandResult::Done);
  EXPECT_EQ(Key(m, script, true, 39, 4), CommandResult::Done);
  EXPECT_TRUE(m.plane.OrbitBackdropSaved);
  EXPECT_FALSE(m.plane.OrbitBackdropRestored);
  EXPECT_FALSE(host.main.Calls("Line").empty());
  EXPECT_EQ(Key(m, script, false, 18, 0), CommandResult::Done);
  EXPECT_TRUE(m.plane.OrbitBackdropRestored);
  EXPECT_EQ(Run("mouse down main 2 0 10 10\nmouse move main 2 0 20 10\n").line, 0);
}

// A zoom, wherever it comes from, restarts the orbit and shows h, d and z.
TEST_F(Commands, ZoomRestartsTheOrbitAndShowsTheOrbitDiagramLabels) {
  Click(m, script, "cmdStartOrbit", 0);
  EXPECT_EQ(m.ctl("cmdStartOrbit", 0).text, "Next");
  m.p.h = 77;
  m.lblArray(Lbl::h).text.clear();
  Click(m, script, "cmdZoomHow", 0);
  EXPECT_EQ(m.ctl("cmdStartOrbit", 0).text, "Start");
  EXPECT_EQ(m.lblArray(Lbl::h).text, "h: 77");
}

// Script mode over a plain host: dialogs printed and answered, no stop window, no pause.
TEST_F(Commands, ScriptModeAnswersDialogsAndSkipsThePlotProtocol) {
  const BatchFailure f =
      Run("answer 5\nkey x\nkey n shift\nclick cmdPageChoice 10\nclick cmdStartOrbit 2\n"
          "click cmdPlotODFull\nmenu mnuHelpContents\nmenu mnuFunctionSelect\n");
  EXPECT_EQ(f.line, 0) << f.message;
  ASSERT_GE(printed.size(), 4u);
  EXPECT_EQ(printed[0],
            "[Enter New Value] New value for x ? (left edge of window) | (currently "
            "-2.25) -> OK \"5\"");
  EXPECT_EQ(printed[1], "[Alert] ? value must be < X  | Try again.");
  EXPECT_EQ(printed[2].substr(0, 28), "[Enter New Value] New value ");
  EXPECT_EQ(printed[2].substr(printed[2].size() - 9), "-> Cancel");  // nothing queued
  EXPECT_EQ(printed[3], "[Help] " + m.session.HelpFile + " (not found)");
  EXPECT_EQ(printed.back(), "[Select Function] opened");
  EXPECT_EQ(host.polls, 0);
  EXPECT_FALSE(host.plotting);
  EXPECT_EQ(host.paused, 0);
  EXPECT_TRUE(host.messages.empty() && host.prompts.empty() && host.helpOpened.empty());
}

// "limit SECONDS": work running longer is stopped as STOP stops it, the script goes on and
// says so. Here an endless series (A = 1e16, TSROOT at 1) typed as a value, and an orbit
// diagram; the clock moves half a second each time it is read.
TEST_F(Commands, ALimitStopsLongWorkAndTheScriptGoesOn) {
  host.tickPerNow = 0.5;
  const BatchFailure f =
      Run("limit 2\nanswer 1e16\nkey a shift\nanswer #1 TSROOT\nkey b shift\n"
          "answer 100000000\nkey h\nclick cmdPlotODFull\nlimit 0\n");
  EXPECT_EQ(f.line, 0) << f.message;
  const auto limits = std::count_if(printed.begin(), printed.end(), [](const std::string& l) {
    return l == "[Limit] stopped: the work ran longer than 2 seconds";
  });
  EXPECT_EQ(limits, 2);
  EXPECT_NE(m.ctl("txtOutput").text.find("Stopping the PLOT!"), std::string::npos);
  EXPECT_EQ(m.p.A, 1e16);
  EXPECT_EQ(Run("limit -1\n").message, "usage: limit SECONDS (a number of seconds, 0: no limit)");
  EXPECT_EQ(Run("limit x\n").line, 1);
}

// Script lines: one longer than the limit is refused before it fills the memory; a NUL byte is
// refused; bytes that can't be shown are escaped in messages; a byte-order mark is skipped.
TEST_F(Commands, ScriptLinesAreCheckedBeforeTheyRun) {
  const std::string endless((1 << 20) + 10, 'z');  // past the 1 MB a line may hold
  BatchFailure f = Run("click cmdPageChoice 9\n" + endless);
  EXPECT_EQ(f.line, 2);
  EXPECT_EQ(f.message, "line 2 is longer than 1048576 bytes");
  const char nul[] = "dump state /tmp/kx_nul\0.txt\n";
  f = Run(std::string(nul, sizeof nul - 1));
  EXPECT_EQ(f.line, 1);
  EXPECT_EQ(f.message, "a NUL byte in the line");
  f = Run("frob\x01\xff\n");
  EXPECT_EQ(f.message, "unknown command frob\\x01\\xff");
  const std::string bom = "\xEF\xBB\xBF";
  f = Run(bom + "click cmdPageChoice 9\n");
  EXPECT_EQ(f.line, 0) << f.message;
  EXPECT_EQ(Run("click cmdPageChoice 9\n" + bom + "click cmdPageChoice 9\n").line, 2);
  EXPECT_EQ(Run("text x : caf\xC3\xA9\n").message, "no control x");
  EXPECT_EQ(Run("frob caf\xC3\xA9\n").message, "unknown command frob");
}

// Work that can run for ever answers STOP: single orbit steps and the Q-curve labels of a
// series map (X TSROOT, A = 1e300, at x = 1 its terms never shrink), plane orbits of M steps,
// "???" in a very narrow window. The graphs of the small window give up after their budget.
TEST_F(Commands, EveryLongEvaluationStops) {
  ApplySetUpLines(m, host, "A 1E300\r\nFn X TSROOT\r\n");
  ASSERT_EQ(m.map.BIF, 5);
  m.p.S = 1, m.p.z = 1, m.win.box.PrecCursorX = 1;
  m.plane.MJFunction = 0;  // z*z + C: orbits inside the set run all M steps
  struct Case {
    const char* name;
    std::function<void()> run;
    bool stopWindow;  // or a budget of its own
  };
  const Case cases[] = {
      {"orbit step", [&] { Dispatch(m, host, "cmdStartOrbit", {0}); }, true},
      {"orbit Auto", [&] { Dispatch(m, host, "cmdStartOrbit", {2}); }, true},
      {"Q-curve labels", [&] { Dispatch(m, host, "cmdLabelPeriods", {1}); }, true},
      {"Julia orbit",
       [&] {
         m.plane.MJWhichSet = 1, m.p.M = 2147483646, m.p.j = m.p.J = 0;
         ShowPlaneOrbit(m, host, 0.1, 0.1);
       },
       true},
      {"Mandelbrot orbit",
       [&] {
         m.plane.MJWhichSet = 0, m.p.M = 2147483646;
         ShowPlaneOrbit(m, host, -0.1, 0.1);
       },
       true},
      {"???",
       [&] {
         Window(0, 1e-6, -1, 1, 1, 1);
         Dispatch(m, host, "cmdSpecial", {});
       },
       true},
      {"small window graphs",
       [&] {
         Window(-1, 1, -1, 1, 0.5, 0.5);
         ZoomSO(m, host, 3);
       },
       false},
  };
  for (const Case& c : cases) {
    host.polls = 0;
    host.main.calls.clear();
    host.onPoll = [&](int poll) {
      if (poll == 3) cmdStopPlot_Click(m);
    };
    c.run();
    EXPECT_EQ(host.polls, c.stopWindow ? 3 : 0) << c.name;
    EXPECT_FALSE(host.plotting) << c.name;
    EXPECT_TRUE(m.ctl("frmMainForm").enabled) << c.name;
  }
  EXPECT_EQ(m.orbit.OrbitCount, 0);  // the steps STOP cut short are dropped
}

// The program's message windows keep the picture: copied when one opens, put back after.
TEST_F(Commands, MessageWindowsCopyAndRestoreThePicture) {
  MessageWindows program(m, host);
  const std::string paintedBack =
      "restored\r\npaint event: frm & picEnabled?TrueTrue\r\ncopied!\r\n";
  m.ctl("txtOutput").text.clear();
  host.answers.push_back(false);
  EXPECT_FALSE(ShowMsgBoxOK(m, program, "Go on?"));
  EXPECT_EQ(m.ctl("txtOutput").text, paintedBack);
  EXPECT_EQ(host.questions, std::vector<std::string>{"Go on?"});
  m.ctl("txtOutput").text.clear();
  ShowMsgBox(m, program, "? bad");
  EXPECT_EQ(host.messages, std::vector<std::string>{"? bad"});
  EXPECT_EQ(m.ctl("txtOutput").text, paintedBack);
}

}  // namespace
}  // namespace kx
