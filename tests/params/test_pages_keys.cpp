/*
 * Drives the main window's page switching and keyboard handling through a started window fixture
 * that supplies a model m and a scripted host, which records prompts, drawing calls and opened
 * help. Each test acts through the same entry points a user's actions reach, namely Click, Menu,
 * Form_KeyDown and Form_KeyUp, and ShowPage. It then reads the model's page state, control flags,
 * parameters and labels back. An answer to a prompt is given with host.Type before the key that
 * asks for it.
 */
#include <gtest/gtest.h>

#include "params/commands.h"
#include "params/keyboard.h"
#include "params/pages.h"
#include "support/window_fixture.h"
#include "window/scale.h"

namespace kx {
namespace {

// Bit flags passed as the shift argument of Form_KeyDown; they can be added to combine modifiers.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

class PagesAndKeys : public test::Started {
 protected:
  bool Shown(const char* frame) { return m.ctl(frame).visible; }
  // Sends a key down and then a key up, in that order by the comma operator, as one full
  // keystroke. Tests that need only the down call Form_KeyDown directly.
  void Key(char k, int shift = 0) {
    Form_KeyDown(m, host, k, shift), Form_KeyUp(m, host, k, shift);
  }
  // Gives an empty string when nothing was asked, so callers can run find on it without reading
  // from an empty vector.
  std::string LastPrompt() { return host.prompts.empty() ? "" : host.prompts.back(); }
};

TEST_F(PagesAndKeys, StartsOnTheBifurcationPage) {
  EXPECT_EQ(m.page.CurrentPage, 2);
  EXPECT_TRUE(Shown("frmBifurDiagram"));
  EXPECT_FALSE(Shown("fraLorenz1"));
  EXPECT_EQ(m.ctl("mnuViewBifurDiagram").value, 1);
  EXPECT_TRUE(m.page.LinePageFlag);
}

// With chkAutoSwitch off, only the page buttons move the page. With it on, View menu items and
// letter keys move it as well.
TEST_F(PagesAndKeys, AutoSwitchRules) {
  m.ctl("chkAutoSwitch").value = 0;
  EXPECT_EQ(Menu(m, host, "mnuViewOptions"), CommandResult::Done);
  EXPECT_EQ(m.page.CurrentPage, 2);  // the View menu changes nothing
  EXPECT_EQ(Click(m, host, "cmdPageChoice", 9), CommandResult::Done);
  EXPECT_EQ(m.page.CurrentPage, 9);  // page buttons still switch
  EXPECT_TRUE(Shown("frmOptionsPage"));
  EXPECT_FALSE(Shown("frmBifurDiagram"));
  // The x prompt still opens with the switch off, so "-1" is there to answer it.
  host.Type("-1");
  Key('X');  // no key changes the page either
  EXPECT_EQ(m.page.CurrentPage, 9);

  m.ctl("chkAutoSwitch").value = 1;
  Menu(m, host, "mnuViewMJSet");
  EXPECT_EQ(m.page.CurrentPage, 8);
  EXPECT_TRUE(m.page.PlanePageFlag && m.page.PlaneMouseFlag);
  EXPECT_FALSE(m.page.LinePageFlag);
  // The page table has no row for page 4, so every frame ends hidden and the plane flag is
  // cleared.
  ShowPage(m, host, Page(4));  // no page 4: every page hidden
  for (const char* f : {"frmMSet", "frmBifurDiagram", "frmOptionsPage"}) EXPECT_FALSE(Shown(f));
  EXPECT_FALSE(m.page.PlanePageFlag);
}

// Entering number-line mode saves the window, and the next page button puts it back, here x =
// -2.25. Once the mode has ended, a page button restores nothing.
TEST_F(PagesAndKeys, NumberLineModeEndsOnAnyPageButton) {
  Click(m, host, "cmdPageChoice", 7);
  Click(m, host, "cmdActivateNumberLine", -1);
  m.p.x = 100;  // whatever the mode did to the window
  Click(m, host, "cmdPageChoice", 7);
  EXPECT_EQ(m.p.x, -2.25);
  EXPECT_EQ(m.page.CurrentPage, 7);
  m.p.x = 100;
  Click(m, host, "cmdPageChoice", 7);  // not active now: nothing restored
  EXPECT_EQ(m.p.x, 100);
}

// The restored window is drawn at its own scale, whatever window the mode left behind.
TEST_F(PagesAndKeys, LeavingNumberLineModeRescalesTheRestoredWindow) {
  // The scale and the x label are saved before the mode starts, so the values the restored window
  // is drawn with can be compared after it ends.
  const double xincr = m.win.scale.xincr, yincr = m.win.scale.yincr;
  const std::string left = m.lblArray(Lbl::x).text;
  Click(m, host, "cmdPageChoice", 7);
  Click(m, host, "cmdActivateNumberLine", -1);
  Click(m, host, "cmdZoomHow", 0);  // a new window and scale while the mode is on
  ASSERT_NE(m.win.scale.xincr, xincr);
  // A page other than the one that started the mode, so any page button ends it.
  Click(m, host, "cmdPageChoice", 3);
  EXPECT_EQ(m.p.x, -2.25);
  EXPECT_EQ(m.win.scale.xincr, xincr);
  EXPECT_EQ(m.win.scale.yincr, yincr);
  EXPECT_EQ(m.lblArray(Lbl::x).text, left);
}

// Plain X asks for x and Shift+X asks for X, and both move to page 1 with the switch on. Ctrl+X
// moves there without asking.
TEST_F(PagesAndKeys, LetterKeysAskForTheirLetter) {
  Key('X');
  EXPECT_NE(LastPrompt().find("New value for x ?"), std::string::npos);
  EXPECT_EQ(m.page.CurrentPage, 1);
  Key('X', kShift);
  EXPECT_NE(LastPrompt().find("New value for X ?"), std::string::npos);
  host.prompts.clear();
  Click(m, host, "cmdPageChoice", 2);
  Key('X', kCtrl);  // page 1, no question
  EXPECT_EQ(m.page.CurrentPage, 1);
  EXPECT_TRUE(host.prompts.empty());

  // Shift+D goes to page 0 and Shift+M to page 8. Shift+E and Shift+G keep plane page 8, but from
  // page 1 Shift+E goes to page 0.
  Key('D', kShift);
  EXPECT_EQ(m.page.CurrentPage, 0);
  EXPECT_NE(LastPrompt().find("New value for D ?"), std::string::npos);
  Key('M', kShift);
  EXPECT_EQ(m.page.CurrentPage, 8);
  Key('E', kShift);  // on a plane page the page stays
  Key('G', kShift);
  EXPECT_EQ(m.page.CurrentPage, 8);
  Click(m, host, "cmdPageChoice", 1);
  Key('E', kShift);
  EXPECT_EQ(m.page.CurrentPage, 0);
  host.prompts.clear();
  // None of these letters has a row without Shift, so none of them asks anything. Shift+A, for
  // example, does ask.
  for (char k : {'I', 'K', 'L', 'O', 'Q', 'R', 'U', 'A', 'B', 'C', 'E', 'F', 'G', 'M', 'N'}) Key(k);
  EXPECT_TRUE(host.prompts.empty());  // letters without a row do nothing
}

TEST_F(PagesAndKeys, AcceptedValuesAndWhatFollows) {
  host.Type("-3");
  Key('X');
  EXPECT_EQ(m.p.x, -3);
  // A new left edge starts a new zoom history, so the level label reads 1 of 1.
  EXPECT_EQ(m.lblArray(Lbl::ZoomLevel).text, "Level  1 of  1");  // a new zoom history
  EXPECT_EQ(m.lblArray(Lbl::x).text, " x:    -3.00000000");

  host.main.calls.clear();
  Key('9', kShift);  // "(", cancelled: labels refreshed, picture not cleared
  EXPECT_TRUE(host.main.Calls("Cls").empty());
  // The label is refreshed even on a cancel, so it shows the "(" name and its current value.
  EXPECT_EQ(m.lblArray(Lbl::xTick).text.substr(0, 3), "(: ");
  host.Type("0.25");
  Key('9', kShift);
  EXPECT_EQ(m.p.xTICK, 0.25);
  EXPECT_EQ(host.main.Calls("Cls").size(), 1u);

  host.Type("500");
  Key('W', kShift);
  EXPECT_EQ(m.pic.PicWidthPx, 500);
  // Setting W to 500 also selects element 7 of optWIDTH.
  EXPECT_EQ(m.ctl("optWIDTH", 7).value, 1);
  EXPECT_EQ(m.lblArray(Lbl::W).text, "W: 500");

  host.Type("RLR");
  Key('P', kShift);
  EXPECT_EQ(m.lblArray(Lbl::P).text, "P: RLR");
  host.Type("0.5");
  Key('S', kShift);
  EXPECT_EQ(m.lblArray(Lbl::S).text, "S:   0.50000000");
  // Shift+S moves to page 10 with the switch on.
  EXPECT_EQ(m.page.CurrentPage, 10);

  const int n = m.p.N;
  // Shift with these key codes changes N by one up or down, and the N label follows.
  Form_KeyDown(m, host, 190, kShift);  // ">"
  EXPECT_EQ(m.p.N, n + 1);
  Form_KeyDown(m, host, 188, kShift);  // "<"
  EXPECT_EQ(m.p.N, n);
  EXPECT_EQ(m.lblArray(Lbl::BifN).text, "N: " + std::to_string(n));
}

TEST_F(PagesAndKeys, ArrowsOnTheBoxAndTheCursor) {
  optWIDTH_Click(m, host, 1);
  CursorBox& b = m.win.box;
  const double px = m.win.scale.xincr;
  // The box is set 21 pixels wide in window units, and the precision cursor is left where the
  // fixture put it.
  b.BoxLeft = -1, b.BoxRight = -1 + 21 * px;
  b.pressX = -1 + px, b.pressY = b.BoxTop + 1;  // last press in the left half
  Form_KeyDown(m, host, 39, 0);
  // The right arrow narrows the box by one pixel only while it is wider than 20 pixels, so 21
  // becomes 20 and a second press does nothing.
  EXPECT_NEAR(b.BoxRight - b.BoxLeft, 20 * px, 1e-12);
  const double left = b.BoxLeft;
  Form_KeyDown(m, host, 39, 0);  // not wider than 20 pixels now: nothing
  EXPECT_EQ(b.BoxLeft, left);
  Form_KeyDown(m, host, 37, kShift);  // the whole box a pixel left
  EXPECT_NEAR(b.BoxLeft, left - px, 1e-12);

  const double cx = b.PrecCursorX, cy = b.PrecCursorY;
  // Alt+right moves the precision cursor by one PrecStepX. Ctrl+left then only redraws it, which
  // shows as Line calls. Ctrl+right makes no call at all, and Y never moves.
  Form_KeyDown(m, host, 39, kAlt);
  EXPECT_DOUBLE_EQ(b.PrecCursorX, cx + m.win.scale.PrecStepX);
  host.main.calls.clear();
  Form_KeyDown(m, host, 37, kCtrl);  // redrawn, not moved
  EXPECT_DOUBLE_EQ(b.PrecCursorX, cx + m.win.scale.PrecStepX);
  EXPECT_FALSE(host.main.Calls("Line").empty());
  host.main.calls.clear();
  Form_KeyDown(m, host, 39, kCtrl);  // nothing
  EXPECT_TRUE(host.main.calls.empty());
  EXPECT_EQ(b.PrecCursorY, cy);
}

TEST_F(PagesAndKeys, KeysWaitWhileADrawingRuns) {
  // With the main form disabled, a letter key prompts for nothing and a page button reports
  // Disabled instead of Done.
  m.ctl("frmMainForm").enabled = false;
  Key('X');
  EXPECT_TRUE(host.prompts.empty());
  EXPECT_EQ(Click(m, host, "cmdPageChoice", 9), CommandResult::Disabled);
}

TEST_F(PagesAndKeys, HelpWritesItsDebugLine) {
  Menu(m, host, "mnuHelpContents");
  ASSERT_EQ(host.helpOpened.size(), 1u);
  EXPECT_EQ(host.helpOpened[0], "/opt/kestrix/docs/index.html");
  // 32 is the length of "Help Opened with constants 42 1" plus its carriage return, so the
  // comparison covers the whole first line and its CR.
  EXPECT_EQ(m.ctl("txtOutput").text.substr(0, 32), "Help Opened with constants 42 1\r");
}

}  // namespace
}  // namespace kx
