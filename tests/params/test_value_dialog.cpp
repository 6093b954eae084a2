/*
 * Tests the dialog that asks for a new value of a parameter named by a letter. gGetVal handles
 * real values, gGetValLong integers and gGetValString text. Each check first queues on the host
 * the text to type and how the dialog is closed, then calls a getter with the letter. It then
 * looks at the return value, whether the variable changed, and what the host recorded: alerts,
 * boxes and prompts. The host keeps those records between calls, so tests clear them before each
 * case. Every refused entry must leave the caller's variable as it was.
 */
#include <gtest/gtest.h>

#include "core/model.h"
#include "core/plot_protocol.h"
#include "params/value_dialog.h"
#include "support/window_fixture.h"

namespace kx {
namespace {

using ValueDialog = test::Started;

// Line break used inside every expected alert and prompt text.
constexpr char kNL[] = "\r\n";

TEST_F(ValueDialog, RealLetters) {
  // One entry per case: the letter asked for, the text typed, how the dialog is closed, whether
  // the value is taken, the value expected when it is, and the exact alerts expected in order.
  struct Case {
    const char* letter;
    std::string typed;
    DialogClose how;
    bool accepted;
    double value;
    std::vector<std::string> alerts;
  };
  const std::string again = std::string(kNL) + "Try again.";
  // Entries starting with '#' are read as postfix expressions, not numbers. A bad number closed
  // with OK gives a "Bad numeric format" alert, while Escape and Cancel refuse silently.
  const Case cases[] = {
      {"x", "5", DialogClose::Ok, false, 0, {"? value must be < X " + again}},
      {"x", "-3", DialogClose::Ok, true, -3, {}},
      {"X", "-5", DialogClose::Enter, false, 0, {"? value must be > x " + again}},
      {"y", "3", DialogClose::Ok, false, 0, {"? value must be < Y " + again}},
      {"Y", "-3", DialogClose::Ok, false, 0, {"? value must be > y " + again}},
      {"C", "#2 SQRT", DialogClose::Ok, true, 1.4142135623730951, {}},
      {"C", "#X C +", DialogClose::Ok, true, 2, {}},  // evaluated at X = 1, C = 1
      {"C",
       "#X LOG",
       DialogClose::Ok,
       false,
       0,
       {"? Unknown expression \"LOG\" in your entry",
        std::string("? Can't resolve your expression to a number. ") + kNL +
            "Make sure it's in POSTfix form"}},
      {"C",
       "#1 0 /",
       DialogClose::Ok,
       false,
       0,  // not a number: refused, C kept
       {std::string("? Can't resolve your expression to a number. ") + kNL +
        "Make sure it's in POSTfix form"}},
      {"(", "0", DialogClose::Ok, false, 0, {"? value must be positive " + again}},
      {"H", "-1", DialogClose::Ok, false, 0, {"? value must be positive " + again}},
      {"V", "0.5", DialogClose::Ok, true, 0.5, {}},
      {"altP", "-0.5", DialogClose::Ok, false, 0, {"? value must be nonnegative " + again}},
      {"altP", "0", DialogClose::Ok, true, 0, {}},
      {"z", " 1.5e1 ", DialogClose::Ok, true, 15, {}},
      {"z", "abc", DialogClose::Ok, false, 0, {"Bad numeric format - " + again}},
      {"z", "1,5", DialogClose::Ok, false, 0, {"Bad numeric format - " + again}},
      {"z", "", DialogClose::Ok, false, 0, {}},  // OK on an empty entry: closed silently
      {"z", "", DialogClose::Enter, false, 0, {"Bad numeric format - " + again}},
      {"z", "7", DialogClose::Escape, false, 0, {}},
      {"z", "7", DialogClose::Cancel, false, 0, {}},
  };
  // Every case starts from defaults, so a value taken in an earlier case cannot move the x < X or
  // y < Y bounds of a later one. The 0.25 start value shows whether the variable was written.
  for (const Case& c : cases) {
    SetDefaults(m);
    host.messages.clear();
    double v = 0.25;
    host.Type(c.typed, c.how);
    EXPECT_EQ(gGetVal(m, host, v, c.letter), c.accepted) << c.letter << " " << c.typed;
    EXPECT_EQ(v, c.accepted ? c.value : 0.25) << c.letter << " " << c.typed;
    EXPECT_EQ(host.messages, c.alerts) << c.letter << " " << c.typed;
    // Evaluating an expression must leave the function slot at 1.
    EXPECT_EQ(m.fn.FnSlot, 1);
  }
}

// At X = 1 the terms of TSROOT never get small: with a huge term limit the evaluation would
// never end. It runs with the stop window up; STOP ends it and the value is refused.
TEST_F(ValueDialog, AnExpressionThatRunsForEverEndsAtStop) {
  // This is the huge term limit the comment above speaks of.
  m.p.A = 1e16;
  bool stopWindow = false;
  // Runs at the first poll. It records whether the stop window is up, then presses STOP, so the
  // evaluation can only end if it polls inside its loop.
  host.onPoll = [&](int) {
    stopWindow = host.plotting;
    cmdStopPlot_Click(m);
  };
  double v = 0.25;
  host.Type("#X TSROOT", DialogClose::Ok);
  EXPECT_FALSE(gGetVal(m, host, v, "C"));
  EXPECT_TRUE(stopWindow);
  EXPECT_FALSE(host.plotting);
  EXPECT_EQ(v, 0.25);
  EXPECT_EQ(
      host.messages,
      (std::vector<std::string>{std::string("? STOP ended the expression before it had a value.") +
                                kNL + "Try again."}));
  EXPECT_EQ(m.fn.FnSlot, 1);
  // After STOP the plotting state is cleared and the main form is enabled again.
  EXPECT_TRUE(m.ctl("frmMainForm").enabled);
}

// An edge that keeps x < X and y < Y can still give a window no pixel step can describe.
TEST_F(ValueDialog, EdgesMustGiveADrawableWindow) {
  struct Case {
    double x, X;
    const char* letter;
    const char* typed;
    std::string alert;
  };
  // In the first two cases X - x is 2e308, which is above the largest double (about 1.8e308). In
  // the third the width is 1e-320, a subnormal double.
  const Case cases[] = {
      {-2.25, 1e308, "x", "-1e308", "? the window would be too wide "},
      {-1e308, 0.375, "X", "1e308", "? the window would be too wide "},
      {-2.25, 0, "x", "-1e-320", "? the window would be too narrow "},
  };
  for (const Case& c : cases) {
    // Sets both preset edges before the other edge is typed.
    m.p.x = c.x, m.p.X = c.X;
    host.messages.clear();
    double v = 0.25;
    host.Type(c.typed, DialogClose::Ok);
    EXPECT_FALSE(gGetVal(m, host, v, c.letter)) << c.typed;
    EXPECT_EQ(v, 0.25);
    EXPECT_EQ(host.messages, std::vector<std::string>{c.alert + kNL + "Try again."}) << c.typed;
  }
}

// The expected numbers imply a window 2.625 wide and 4.4 high. With that width a 0.1 x-tick gives
// 26 lines, and 2.625 / 10 gives the 0.2625 stored instead. The entry is still accepted; the
// notice goes to a box, not an alert.
TEST_F(ValueDialog, TickSpacingsThatGiveTooManyLines) {
  host.boxes.clear();
  double tick = 0.5;
  host.Type("0.1");
  EXPECT_TRUE(gGetVal(m, host, tick, "("));
  EXPECT_DOUBLE_EQ(tick, 0.2625);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0],
            std::string("[Too many grid lines!] Your x-tick spacing value would produce too many "
                        "vertical grid lines (26)") +
                kNL + "We will reset it for  10  lines");
  // The y check works from the typed 0.1, not from the 0.2625 left in tick.
  host.Type("0.1");
  EXPECT_TRUE(gGetVal(m, host, tick, ")"));
  EXPECT_EQ(host.boxes[1],
            std::string("[Too many grid lines!] Your y-tick spacing value would produce too many "
                        "vertical grid lines (44)") +
                kNL + "We will  reset it for10 lines");
}

TEST_F(ValueDialog, IntegerLetters) {
  struct Case {
    const char* letter;
    const char* typed;
    bool accepted;
    int value;
    const char* alert;
  };
  // Rounding of a fraction goes half to even: 2.5 becomes 2 and 3.5 becomes 4.
  const Case cases[] = {
      {"F", "2.5", true, 2, ""},
      {"F", "3.5", true, 4, ""},  // halves to even
      {"F", "1", false, 0, "? value must be from 2 to 100 "},
      {"W", "199", false, 0, "? value must be from 200 to 8000 "},
      {"W", "8000", true, 8000, ""},
      {"h", "-1", false, 0, "? value can't be negative "},
      {"h", "0", true, 0, ""},
      {"d", "0", false, 0, "? value must be at least 1 "},
      {"M", "0", false, 0, "? value must be at least 1 "},
      {"G", "0", false, 0, "? value must be at least 1 "},
      {"%", "201", false, 0, "? value must be from 50 to 200 "},
      {"N", "129", false, 0, "? value must be from 1 to 128 "},
      {"T", "0", false, 0, "? value must be from 1 to 20 "},  // although 0 is its start-up value
      {"T", "20", true, 20, ""},
      // every whole number a 32-bit integer holds, the largest included
      {"M", "2147483647", true, 2147483647, ""},
      {"M", "2147483647.4", true, 2147483647, ""},
      {"h", "2147483647", true, 2147483647, ""},
  };
  for (const Case& c : cases) {
    host.messages.clear();
    // The 77 start value shows whether a refused entry wrote the variable.
    int v = 77;
    host.Type(c.typed);
    EXPECT_EQ(gGetValLong(m, host, v, c.letter), c.accepted) << c.letter << " " << c.typed;
    EXPECT_EQ(v, c.accepted ? c.value : 77) << c.letter;
    // An empty alert text means no alert is expected.
    if (*c.alert) {
      ASSERT_EQ(host.messages.size(), 1u) << c.letter;
      EXPECT_EQ(host.messages[0], std::string(c.alert) + kNL + "Try again.");
    } else {
      EXPECT_TRUE(host.messages.empty()) << c.letter;
    }
  }
  host.boxes.clear();
  int v = 5;
  // "2147483647.5" rounds half to even to 2147483648, one past the int range. "1e20" is out of
  // range as well.
  for (const char* bad : {"", "x1", "1e20", "2147483647.5"}) {
    host.Type(bad, DialogClose::Enter);
    EXPECT_FALSE(gGetValLong(m, host, v, "N"));
  }
  EXPECT_EQ(v, 5);
  // When closed with Enter, each of the four bad entries gives a titled box, not a message.
  ASSERT_EQ(host.boxes.size(), 4u);
  EXPECT_EQ(host.boxes[0],
            std::string("[Data entry error] Bad numeric format - ") + kNL + "Try again.");
}

TEST_F(ValueDialog, TextLettersAndThePrompt) {
  // Text is taken as typed, spaces included. An empty entry closed with Enter is refused without
  // an alert.
  std::string p = "UD";
  host.Type("   ");
  EXPECT_TRUE(gGetValString(m, host, p, "P"));
  EXPECT_EQ(p, "   ");
  host.Type("", DialogClose::Enter);
  EXPECT_FALSE(gGetValString(m, host, p, "P"));
  EXPECT_TRUE(host.messages.empty());

  double x = -2.25;
  host.prompts.clear();
  gGetVal(m, host, x, "x");
  // Each prompt names the letter, describes it, and shows the current value on a second line.
  EXPECT_EQ(host.prompts[0], std::string("New value for x ? (left edge of window)") + kNL +
                                 "(currently -2.25)");
  int N = 4;
  gGetValLong(m, host, N, "N");
  EXPECT_EQ(host.prompts[1], std::string("New value for N ? (period for bifurcation diagram)") +
                                 kNL + "(currently 4)");
}

}  // namespace
}  // namespace kx
