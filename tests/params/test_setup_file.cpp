// Set-up files and picture export on a scripted host: the file as written, every key read back,
// the reading rules line by line, bad files of every kind, "Save It" and "zPlotr".
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>

#include "core/model.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "diagrams/orbit_diagram.h"
#include "params/export.h"
#include "params/parameters.h"
#include "params/setup_file.h"
#include "params/startup.h"
#include "support/script_run.h"
#include "support/scripted_host.h"

namespace kx {
namespace {

namespace fs = std::filesystem;
using test::ScriptedHost;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("missing file " + file.string());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file of tests/data; a missing one fails the test.
std::string TestData(const std::string& name) {
  // Joins the folder named by KESTRIX_TEST_DATA with the name. ReadFile throws when the file is
  // missing, and gtest reports the exception as a failure of the calling test.
  return ReadFile(fs::path(KESTRIX_TEST_DATA) / name);
}

// Writing in binary mode keeps CR LF as given. The temporary stream is flushed and closed at the
// end of the statement, so the file is complete before the next line of a test reads it.
void WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A trailing CR LF gives no empty last line, because the loop stops once at reaches the end. For
// "a\r\nb\r\n", the line "a" ends at 1, so at becomes 3; "b" ends at 4, so at becomes 6, which is
// the size, and the result is {"a","b"}. A last line without CR LF is taken whole, since substr
// clamps npos. A lone LF stays inside its line.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

// A started program with its own scratch folder.
struct Program {
  Model m;
  ScriptedHost host;
  fs::path dir;
  Program() {
    // Form_Load gives the start-up state. Its messages are dropped so that each test sees only the
    // messages of its own steps.
    Form_Load(m, host);
    host.messages.clear();
    // The process id and a counter shared by every Program give each instance its own folder, both
    // within one test process and across test processes run side by side.
    static int count = 0;
    dir = fs::temp_directory_path() /
          ("kx_setup_" + std::to_string(::getpid()) + "_" + std::to_string(count++));
    fs::create_directories(dir);
  }
  // The scratch folder and everything written into it go with the Program.
  ~Program() { fs::remove_all(dir); }
  // Debug returns the text of the txtOutput box, which the program uses as its debug log.
  std::string Debug() const { return m.ctl.Find("txtOutput")->text; }
};

// The file is written as the rules give it, line for line.
TEST(SetUpFile, StartUpStateWritesTheFileWrittenByHand) {
  Program p;
  // Comparing line by line first lets a mismatch name its line.
  const std::vector<std::string> want = SplitCrLf(TestData("startup.asu"));
  const std::string text = SetUpText(p.m);
  const std::vector<std::string> got = SplitCrLf(text);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  // The whole-text comparison also checks the final CR LF, which SplitCrLf would hide.
  EXPECT_EQ(text, TestData("startup.asu"));  // CR LF after every line, the last one too
}

// What a round trip must restore: every letter the file writes, the map, the functions.
void SetUpState(Model& m, Host& host, bool userFn) {
  // Sets every written letter, the picture size and the map, so that the round trip below has
  // something to restore beyond the start-up values.
  Params& q = m.p;
  q.x = -1.5, q.X = 0.5, q.y = -1.25, q.Y = 1.75;
  q.A = 1.5, q.B = -0.25, q.C = -1.401155189093, q.D = 0.125, q.E = 3;
  q.xTICK = 0.25, q.yTICK = 0.5;
  q.W = 500, q.Pct = 80, q.altP = 2.5, q.F = 10;
  q.DS = 3, q.GDS = 2, q.PL = 4, q.H = 2, q.V = 0.5, q.N = 7, q.h = 300, q.d = 50, q.z = 0.25;
  m.pic.PicWidthPx = 500;
  m.pic.PicHeightPx = 400;
  m.map.BIF = 2;
  if (userFn) {
    // ParseFn works on the slot that FnSlot names, so each text is parsed with its own slot made
    // current. FnSlot is then set back to 1.
    m.fn.slot[1].FnText = "X X * C + 0.5 *";
    m.fn.slot[3].FnText = "C 2 /";
    for (int slot : {1, 3}) {
      m.fn.FnSlot = slot;
      ParseFn(m, host);
    }
    m.fn.FnSlot = 1;
    // BIF 5 selects the user's function, as in the "F5" reading rule. The checkbox turns on the
    // critical-value function held in slot 3.
    m.map.BIF = 5;
    m.ctl("chkUseCritFn").value = 1;
  }
}

TEST(SetUpFile, ARoundTripRestoresEveryKeyAndThePicture) {
  // Runs once with a built-in map and once with user functions.
  for (bool userFn : {false, true}) {
    Program a, b;
    SetUpState(a.m, a.host, userFn);
    ReadSetUp(b.m, b.host, SetUpText(a.m));
    EXPECT_EQ(b.host.messages, std::vector<std::string>{});
    // Only parameters with a non-empty setup lead are written to the file, so only those are
    // compared.
    for (const Parameter& p : ParameterTable()) {
      if (*p.setup.lead) {
        EXPECT_EQ(NumberOf(p, b.m.p), NumberOf(p, a.m.p)) << p.name;
      }
    }
    EXPECT_EQ(b.m.map.BIF, a.m.map.BIF);
    EXPECT_EQ(b.m.pic.PicWidthPx, 500);
    EXPECT_EQ(b.m.pic.PicHeightPx, 400);
    EXPECT_EQ(b.m.ctl("optWIDTH", 7).value, 1);
    EXPECT_EQ(b.m.fn.slot[1].FnText, a.m.fn.slot[1].FnText);
    EXPECT_EQ(b.m.fn.slot[3].FnText, a.m.fn.slot[3].FnText);
    EXPECT_EQ(b.m.ctl("chkUseCritFn").value, userFn ? 1 : 0);
    EXPECT_EQ(b.m.lblArray(Lbl::DotSize).text, "Dot Size: 3");
    EXPECT_EQ(b.m.lblArray(Lbl::W).text, "W: 500");
    // The same drawing on both.
    for (Program* p : {&a, &b}) {
      // Both programs go through the same empty read before drawing. Any state that a read itself
      // sets is then equal on both sides, and the drawings can be compared call for call.
      ReadSetUp(p->m, p->host, "");
      p->host.main.calls.clear();
      cmdPlotODFull_Click(p->m, p->host);
    }
    // More than 1000 dots rules out two empty drawings comparing equal.
    EXPECT_GT(b.host.main.Calls("Dot").size(), 1000u);
    EXPECT_EQ(b.host.main.calls, a.host.main.calls);
    // Writing again after reading gives the same text, so a file survives any number of round
    // trips.
    EXPECT_EQ(SetUpText(b.m), SetUpText(a.m));
  }
}

// The colouring of escaped points and the supersampling have keys of their own, written only
// when they differ from the start-up choice; a file without them means counts, one sample.
TEST(SetUpFile, EscapeColoringKeysRoundTripAndDefaultToCounts) {
  Program a, b;
  a.m.plane.EscapeColoring = 2, a.m.plane.SuperSample = 3;
  const std::string text = SetUpText(a.m);
  // The key is followed by two blanks and the value, and the line ends in CR LF.
  EXPECT_NE(text.find("MJColoring  2\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("MJSuperSample  3\r\n"), std::string::npos) << text;
  ReadSetUp(b.m, b.host, text);
  EXPECT_EQ(b.host.messages, std::vector<std::string>{});
  EXPECT_EQ(b.m.plane.EscapeColoring, 2);
  EXPECT_EQ(b.m.plane.SuperSample, 3);
  EXPECT_EQ(SetUpText(b.m), text);
  // The start-up file has neither key, so reading it brings both values back to counts and one
  // sample.
  ReadSetUp(b.m, b.host, TestData("startup.asu"));  // an older file
  EXPECT_EQ(b.m.plane.EscapeColoring, 0);
  EXPECT_EQ(b.m.plane.SuperSample, 1);
  // At the start-up choice the key is left out of the file.
  EXPECT_EQ(SetUpText(b.m).find("MJColoring"), std::string::npos);
  const struct {
    const char* line;
    const char* message;
  } bad[] = {{"MJColoring 4", "? value must be from 0 to 3 "},
             {"MJSuperSample 0", "? value must be from 1 to 3 "}};
  for (const auto& c : bad) {
    b.host.messages.clear();
    // Values other than the start-up pair are set first. A refused line must reset them, not leave
    // them.
    b.m.plane.EscapeColoring = 1, b.m.plane.SuperSample = 2;
    ApplySetUpLines(b.m, b.host, std::string(c.line) + "\r\n");
    ASSERT_EQ(b.host.messages.size(), 1u) << c.line;
    // rfind with position 0 tests whether the message starts with the text. The rest of the
    // message names the file line.
    EXPECT_EQ(b.host.messages[0].rfind(c.message, 0), 0u) << b.host.messages[0];
    // The start-up pair 0 and 1 sums to 1. The pair 1 and 2 set just before sums to 3.
    EXPECT_EQ(b.m.plane.EscapeColoring + b.m.plane.SuperSample, 1) << c.line;  // start-up choices
  }
}

// The forcing letters of the Lyapunov picture are kept when there are some; a file without them
// means the unforced picture, and so does a bad sequence, which is reported.
TEST(SetUpFile, LyapunovSequenceRoundTrips) {
  Program a, b;
  a.m.ctl(Ctl::txtLyapunovSequence).text = "AABAB";
  const std::string text = SetUpText(a.m);
  EXPECT_NE(text.find("LyapunovSequence AABAB\r\n"), std::string::npos) << text;
  ReadSetUp(b.m, b.host, text);
  EXPECT_EQ(b.host.messages, std::vector<std::string>{});
  EXPECT_EQ(b.m.ctl(Ctl::txtLyapunovSequence).text, "AABAB");
  EXPECT_EQ(SetUpText(b.m), text);
  // X is not A or B, so the whole sequence is refused and the box is emptied.
  ApplySetUpLines(b.m, b.host, "LyapunovSequence ABX\r\n");
  ASSERT_EQ(b.host.messages.size(), 1u);
  EXPECT_EQ(b.host.messages[0].rfind("? The sequence may hold only the letters A and B", 0), 0u);
  EXPECT_EQ(b.m.ctl(Ctl::txtLyapunovSequence).text, "");  // the file named no good letters
  // A sequence is set before reading an older file. This shows that a file without the key clears
  // it rather than keeping it.
  b.m.ctl(Ctl::txtLyapunovSequence).text = "AB";
  ReadSetUp(b.m, b.host, TestData("startup.asu"));  // an older file
  EXPECT_EQ(b.m.ctl(Ctl::txtLyapunovSequence).text, "");
  EXPECT_EQ(SetUpText(b.m).find("LyapunovSequence"), std::string::npos);
}

TEST(SetUpFile, WindowLinesSetTheCursorBoxToo) {
  Program p;
  // x and X set the box's left and right edges, and y and Y set its bottom and top.
  ApplySetUpLines(p.m, p.host, "x -1\r\nX 0.5\r\ny -0.75\r\nY 2\r\n");
  const CursorBox& b = p.m.win.box;
  EXPECT_EQ((std::vector<double>{b.BoxLeft, b.BoxRight, b.BoxBottom, b.BoxTop}),
            (std::vector<double>{-1, 0.5, -0.75, 2}));
}

const std::string kAt1 = "\r\nFile Line 1", kAt2 = "\r\nFile Line 2";

// The reading rules: one case a line or two, what it changes and the messages it gives.
TEST(SetUpFile, ReadingRules) {
  using Check = std::function<void(Model&)>;
  // before prepares the model, file is the text read, check tests the model afterwards, and
  // messages is the exact list expected, in order.
  struct Case {
    const char* name;
    std::function<void(Model&)> before;
    std::string file;
    Check check;
    std::vector<std::string> messages;
  };
  auto none = [](Model&) {};
  // A bad function gives the parser's own message first and this one second.
  const std::string badFn = "Bad Postfix Notation Function - " + kAt1;
  // Refused lines leave the start-up values: N 4, x -2.25, X 0.375, Y 2.2, C -1.839286755214, W
  // 361, DS 1, H 1, BIF 0. With no blank, the last character is the value, so "N5" is key N with
  // 5, and "N12" is key "N1", which is unknown.
  const Case cases[] = {
      {"N5: the key never takes the last character",
       none,
       "N5",
       [](Model& m) { EXPECT_EQ(m.p.N, 5); },
       {}},
      {"N12 names the key N1",
       none,
       "N12",
       [](Model& m) { EXPECT_EQ(m.p.N, 4); },
       {"? Unknown key \"N1\"" + kAt1}},
      {"a lone x has an empty key",
       none,
       "  x  ",
       [](Model& m) { EXPECT_EQ(m.p.x, -2.25); },
       {"Bad numeric format - " + kAt1}},
      {"keys are case-sensitive",
       none,
       "bif 1",
       [](Model& m) { EXPECT_EQ(m.map.BIF, 0); },
       {"? Unknown key \"bif\"" + kAt1}},
      {"# and a postfix expression", none, "C #2 3 *", [](Model& m) { EXPECT_EQ(m.p.C, 6); }, {}},
      {"a bad expression",
       none,
       "; comment\r\nC #2 +",
       [](Model& m) { EXPECT_EQ(m.p.C, -1.839286755214); },
       {"? unbalanced number of operators and operands",
        "? Can't resolve your expression in File Line 2 to a number. \r\nMake sure it's in "
        "POSTfix form"}},
      {"an expression that is not a number",
       none,
       "C #1 NEG SQRT",
       [](Model& m) { EXPECT_EQ(m.p.C, -1.839286755214); },
       {"? Can't resolve your expression in File Line 1 to a number. \r\nMake sure it's in "
        "POSTfix form"}},
      {"the commented zFn is ignored and z clears the box",
       [](Model& m) { m.ctl("chkUseCritFn").value = 1; },
       "z 0.5\r\n; zFn X X *",
       [](Model& m) {
         // The line starting with ";" is a comment. The z line alone unchecks the critical-value
         // box, and slot 3 keeps its start-up text.
         EXPECT_EQ(m.ctl.Find("chkUseCritFn")->value, 0);
         EXPECT_EQ(m.fn.slot[3].FnText, "0.5 A + Pi * C /");
         EXPECT_EQ(m.p.z, 0.5);
       },
       {}},
      {"zFn sets the critical-value function",
       none,
       "zFn X X *",
       [](Model& m) {
         // zFn parses into slot 3 and checks the box, but the current slot returns to 1
         // afterwards.
         EXPECT_EQ(m.ctl.Find("chkUseCritFn")->value, 1);
         EXPECT_EQ(m.fn.slot[3].FnText, "X X *");
         EXPECT_EQ(m.ctl.Find("frmCritFn.lblCurrentFn")->text, "X X *");
         EXPECT_EQ(m.fn.FnSlot, 1);
       },
       {}},
      {"F5 makes the user's function current",
       none,
       "F5   X  X * C +",
       [](Model& m) {
         EXPECT_EQ(m.map.BIF, 5);
         // The runs of blanks in the file collapse to single blanks in the stored text.
         EXPECT_EQ(m.fn.slot[1].FnText, "X X * C +");
         EXPECT_EQ(m.ctl.Find("frmChooseFunction.txtNewFn")->text, "X X * C +");
         EXPECT_EQ(m.lblArray(Lbl::FunctionName).text, "X X * C +");
       },
       {}},
      {"a bad function keeps the previous one",
       none,
       "Fn X FOO",
       [](Model& m) {
         // The start-up function of slot 1 stays, is still valid, and the built-in map stays
         // selected.
         EXPECT_EQ(m.fn.slot[1].FnText, "1 X X * C + /");
         EXPECT_TRUE(m.fn.slot[1].valid);
         EXPECT_EQ(m.map.BIF, 0);
       },
       {"? Unknown expression \"FOO\" in your entry", badFn}},
      {"W 1000 gives a 1000-pixel canvas",
       none,
       "W 1000",
       [](Model& m) {
         // The 1000-pixel width also checks option button 7.
         EXPECT_EQ(m.pic.PicWidthPx, 1000);
         EXPECT_EQ(m.ctl.Find("optWIDTH(7)")->value, 1);
       },
       {}},
      {"% 100.0 is rounded",
       [](Model& m) { m.p.Pct = 80; },
       "% 100.0",
       [](Model& m) { EXPECT_EQ(m.p.Pct, 100); },
       {}},
      {"F 12.5 is rounded to even",
       [](Model& m) { m.p.F = 10; },
       "F 12.5",
       [](Model& m) { EXPECT_EQ(m.p.F, 12); },
       {}},
      {"BIF selects the map", none, "BIF  3", [](Model& m) { EXPECT_EQ(m.map.BIF, 3); }, {}},
      {"dot sizes show in their labels",
       none,
       "DS  4\r\nGDS 3\r\nPL 7",
       [](Model& m) {
         // Each dot-size key updates its label as well as its value.
         EXPECT_EQ(m.p.DS, 4);
         EXPECT_EQ(m.lblArray(Lbl::DotSize).text, "Dot Size: 4");
         EXPECT_EQ(m.lblArray(Lbl::GridDotSize).text, "Grid Dot Size: 3");
         EXPECT_EQ(m.lblArray(Lbl::Places).text, "Dec Places Used on Axis Labels: 7");
       },
       {}},
      {"a window moved right edge first or left edge first",
       none,
       "x 5\r\nX 6\r\ny 7\r\nY 8",
       [](Model& m) {
         // x 5 lies right of the start-up X, yet it is kept once X 6 follows. Both edges end where
         // the file puts them.
         EXPECT_EQ(m.p.x, 5);
         EXPECT_EQ(m.p.Y, 8);
       },
       {}},
      {"an exponent and tabs", none, "H\t2.5E-01\t", [](Model& m) { EXPECT_EQ(m.p.H, 0.25); }, {}},
      // Values that would break the program are refused with the line they came from.
      {"a canvas too wide",
       none,
       "W 9000",
       [](Model& m) { EXPECT_EQ(m.p.W, 361); },
       {"? value must be from 200 to 8000 " + kAt1}},
      {"a zero-width window",
       none,
       "h 10\r\nX -2.25",
       [](Model& m) {
         EXPECT_EQ(m.p.X, 0.375);
         EXPECT_EQ(m.p.h, 10);
       },
       {"? value must be > x " + kAt2}},
      {"a window upside down",
       none,
       "Y 5\r\ny 6",
       [](Model& m) { EXPECT_EQ(m.p.Y, 2.2); },
       {"? value must be < Y " + kAt2}},
      {"a window too wide for a real",
       none,
       "x -1e308\r\nX 1e308",
       [](Model& m) { EXPECT_EQ(m.p.x, -2.25); },
       {"? window is too wide " + kAt2}},
      {"not a number",
       none,
       "C nan\r\nC 1e999",
       [](Model& m) { EXPECT_EQ(m.p.C, -1.839286755214); },
       {"Bad numeric format - " + kAt1, "Bad numeric format - " + kAt2}},
      {"no such map",
       none,
       "BIF 6",
       [](Model& m) { EXPECT_EQ(m.map.BIF, 0); },
       {"? value must be from 0 to 5 " + kAt1}},
      {"a period beyond the orbit tables",
       none,
       "N 1e300",
       [](Model& m) { EXPECT_EQ(m.p.N, 4); },
       {"? value must be from 1 to 128 " + kAt1}},
      {"a dot size beyond the buttons",
       none,
       "DS 300",
       [](Model& m) { EXPECT_EQ(m.p.DS, 1); },
       {"? value must be from 0 to 25 " + kAt1}},
      {"values that only draw nothing, which the dialog refuses",
       none,
       "DS 0\r\nGDS 0\r\nd 0",
       [](Model& m) {
         // Zero sizes are kept even though the dialog would refuse them, because they only make
         // nothing appear.
         EXPECT_EQ(m.p.DS, 0);
         EXPECT_EQ(m.p.GDS, 0);
         EXPECT_EQ(m.p.d, 0);
         EXPECT_EQ(m.lblArray(Lbl::DotSize).text, "Dot Size: 0");
       },
       {}},
      {"a search step that never moves",
       none,
       "H 0",
       [](Model& m) { EXPECT_EQ(m.p.H, 1); },
       {"? value must be positive " + kAt1}},
  };
  // Each case runs on a fresh program, so no case sees what an earlier one changed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program p;
    c.before(p.m);
    ReadSetUp(p.m, p.host, c.file);
    c.check(p.m);
    EXPECT_EQ(p.host.messages, c.messages);
  }
}

// At X = 1 the terms of TSROOT never get small: a file with a huge term limit would hold the
// reading for ever. The expression runs with the stop window up, and STOP ends it.
TEST(SetUpFile, AnExpressionThatRunsForEverEndsAtStop) {
  Program p;
  // The host calls onPoll at each poll. Pressing STOP there ends the expression that is running.
  p.host.onPoll = [&](int) { cmdStopPlot_Click(p.m); };
  ReadSetUp(p.m, p.host, "A 1E16\r\nC #X TSROOT\r\nN 6\r\n");
  // C keeps its start-up value. N 6 is still read, so STOP ends only the expression, not the
  // reading.
  EXPECT_EQ(p.m.p.C, -1.839286755214);
  EXPECT_EQ(p.m.p.N, 6);
  EXPECT_EQ(p.host.messages,
            (std::vector<std::string>{"? Can't resolve your expression in File Line 2 to a number. "
                                      "\r\nMake sure it's in POSTfix form"}));
  // The current function slot is back at 1 after the stopped expression.
  EXPECT_EQ(p.m.fn.FnSlot, 1);
}

TEST(SetUpFile, ManyBadLinesAreCountedAfterTheFirstTen) {
  Program p;
  std::string file;
  // 25 lines with the unknown key q.
  for (int i = 0; i < 25; ++i) file += "q 1\r\n";
  ReadSetUp(p.m, p.host, file + "N 6\r\n");
  ASSERT_EQ(p.host.messages.size(), 11u);
  EXPECT_EQ(p.host.messages[9], "? Unknown key \"q\"\r\nFile Line 10");
  EXPECT_EQ(p.host.messages[10],
            "? 15 more bad lines were skipped, the last one at\r\nFile Line 25");
  EXPECT_EQ(p.m.p.N, 6);  // reading goes on
}

TEST(SetUpFile, SetUpButtonReadsTheChosenFileWithItsDebugLines) {
  Program p;
  // The UBX lines below are matched with %.15g. That matches the debug text only for a negative
  // edge, which is printed without a leading blank.
  ASSERT_LT(p.m.win.box.BoxLeft, 0);  // written without a leading blank
  const fs::path file = p.dir / "a.sup";
  WriteFile(file, "N 6\r\n");
  // The open dialog returns the next queued name. An empty queue means the dialog was cancelled.
  p.host.files = {file.string()};
  cmdReadFile_Click(p.m, p.host);
  EXPECT_EQ(p.m.p.N, 6);
  EXPECT_EQ(p.host.filters,
            (std::vector<std::string>{
                "open Set-Up "
                "Files(*.sup;*.asu;*.png;*.csv;*.tsv;*.svg)|*.sup;*.asu;*.png;*.csv;*.tsv;*.svg"}));
  const std::string debug = p.Debug();
  char ubx[64];
  std::snprintf(ubx, sizeof ubx, "UBX %.15g\r\nUBX %.15g\r\n", p.m.win.box.BoxLeft,
                p.m.win.box.BoxLeft);
  // Each piece is searched from where the previous one was found, so the debug text must hold them
  // in this order.
  const std::string order[] = {"Line  1\r\n", "N 6\r\n", "reading file: \r\n", file.string(), ubx};
  std::size_t at = 0;
  for (const std::string& piece : order) {
    at = debug.find(piece, at);
    ASSERT_NE(at, std::string::npos) << piece << " in\n" << debug;
  }
  // The data folder becomes the folder of the file just read.
  EXPECT_EQ(p.m.session.DataFolder, p.dir.string());

  cmdReadFile_Click(p.m, p.host);  // nothing queued: cancelled
  EXPECT_EQ(p.Debug().rfind("canceled!\r\n", 0), 0u);

  // A missing .sup file is reported as unreadable. A .png is looked into for an embedded set-up,
  // so its message differs.
  for (const std::string& bad : {(p.dir / "none.sup").string(), (p.dir / "none.png").string()}) {
    p.host.files = {bad};
    cmdReadFile_Click(p.m, p.host);
  }
  EXPECT_EQ(p.host.messages,
            (std::vector<std::string>{
                "? Can't read the file " + (p.dir / "none.sup").string(),
                "? No set-up inside the picture " + (p.dir / "none.png").string()}));
  // One byte over the limit, all of it comment characters: the size alone refuses the file.
  WriteFile(file, std::string(kSetUpMaxBytes + 1, ';'));
  p.host.files = {file.string()};
  cmdReadFile_Click(p.m, p.host);
  EXPECT_EQ(p.host.messages.back(), "? " + file.string() + " is too big for a set-up file");
}

TEST(SetUpFile, WritingReplacesTheFileAndLeavesNoTemporaryFile) {
  Program p;
  const fs::path file = p.dir / "b.asu";
  WriteFile(file, "old");
  // The old content is replaced by the set-up text.
  ASSERT_TRUE(WriteSetUpFile(p.m, file.string()));
  EXPECT_EQ(ReadFile(file), SetUpText(p.m));
  // A folder under the target name makes the write fail, and the folder is left in place.
  fs::create_directories(p.dir / "taken.asu");
  EXPECT_FALSE(WriteSetUpFile(p.m, (p.dir / "taken.asu").string()));
  EXPECT_TRUE(fs::is_directory(p.dir / "taken.asu"));
  // Only b.asu and the folder remain, so neither write left a temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(p.dir), fs::directory_iterator()), 2);
}

// In a script the file dialogs take their names from the "answer" lines.
using ScriptedFiles = test::ScriptRun;

TEST_F(ScriptedFiles, FileDialogsTakeTheNextAnswer) {
  // Named after the process id, apart from the Program scratch folders, and removed before the
  // checks so that a failed check does not leave it behind.
  const fs::path file = fs::temp_directory_path() / ("kx_setup_" + std::to_string(::getpid()));
  WriteFile(file, "N 6\r\n");
  host.main.keepsImage = false;  // so that "Save It" asks first
  // "answer cancel" answers the AutoRedraw warning, so nothing is saved. The file name answers the
  // first open dialog, and the second open finds no answer and gets an empty name.
  const BatchFailure f = Run("answer cancel\nclick cmdDumpToBMP\nanswer " + file.string() +
                             "\nclick cmdReadFile\nclick cmdReadFile\n");
  fs::remove(file);
  EXPECT_EQ(f.line, 0) << f.message;
  const std::string open =
      "[Open] Set-Up "
      "Files(*.sup;*.asu;*.png;*.csv;*.tsv;*.svg)|*.sup;*.asu;*.png;*.csv;*.tsv;*.svg -> ";
  // Each dialog is printed with the answer it received after "->".
  EXPECT_EQ(printed, (std::vector<std::string>{
                         "[Kestra...] WARNING: to save a picture it, \"AutoRedraw\" must be "
                         "checked | You'll just get a blank picture otherwise! -> Cancel",
                         open + "\"" + file.string() + "\"", open + "\"\""}));
  EXPECT_EQ(m.p.N, 6);
}

// "Save It": the questions it asks, the files it writes and the names it gives them. It warns
// of a blank picture only for a canvas that keeps no image without AutoRedraw.
TEST(SaveIt, WritesThePictureWithItsSetUp) {
  struct Case {
    const char* name;
    bool autoRedraw;
    bool keepsImage;
    // The queued answers to the AutoRedraw warning: true is OK and false is Cancel.
    std::deque<bool> answers;  // the AutoRedraw warning
    std::string chosen;        // in the scratch folder; "" cancels
    std::string picture, setUpFile;
    PictureFormat format = PictureFormat::Bmp;
  };
  const Case cases[] = {
      {"a bitmap and its set-up file", true, true, {}, "julia.bmp", "julia.bmp", "julia.asu"},
      {"no extension: .bmp added", true, true, {}, "julia", "julia.bmp", "julia.asu"},
      {"a PNG keeps its set-up inside", true, true, {}, "julia.PNG", "julia.PNG", "",
       PictureFormat::Png},
      {"AutoRedraw off, the image kept: no warning", false, true, {}, "j.bmp", "j.bmp", "j.asu"},
      {"AutoRedraw off, no image: OK saves", false, false, {true}, "j.bmp", "j.bmp", "j.asu"},
      {"AutoRedraw off, no image: Cancel saves nothing", false, false, {false}, "j.bmp", "", ""},
      {"AutoRedraw on, no image: no warning", true, false, {}, "j.bmp", "j.bmp", "j.asu"},
      {"a cancelled dialog", true, true, {}, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program p;
    p.m.ctl("chkAutoRedraw").value = c.autoRedraw;
    p.host.main.keepsImage = c.keepsImage;
    p.host.answers = c.answers;
    // One queued name. The empty name cancels the save dialog.
    p.host.files = {c.chosen.empty() ? "" : (p.dir / c.chosen).string()};
    cmdDumpToBMP_Click(p.m, p.host);
    // The warning appears only when AutoRedraw is off and the canvas keeps no image.
    const bool warns = !c.autoRedraw && !c.keepsImage;
    EXPECT_EQ(p.host.boxes.size(), warns ? 1u : 0u);
    if (warns) {
      EXPECT_EQ(p.host.boxes[0],
                "[Kestra...] WARNING: to save a picture it, \"AutoRedraw\" must be checked\r\n"
                "You'll just get a blank picture otherwise!");
    }
    // The host stores pictures by full path instead of writing them to disk. A PNG carries the
    // set-up text inside it; a bitmap carries none.
    EXPECT_EQ(p.host.pictures.size(), c.picture.empty() ? 0u : 1u);
    if (!c.picture.empty()) {
      const auto& saved = p.host.pictures.at((p.dir / c.picture).string());
      EXPECT_EQ(saved.format, c.format);
      EXPECT_EQ(saved.setUp, c.format == PictureFormat::Png ? SetUpText(p.m) : "");
      EXPECT_EQ(p.m.session.DataFolder, p.dir.string());
    }
    // The set-up file has the picture's base name with .asu, and the debug text records its new
    // name.
    if (!c.setUpFile.empty()) {
      const fs::path setUp = p.dir / c.setUpFile;
      EXPECT_EQ(ReadFile(setUp), SetUpText(p.m));
      EXPECT_NE(p.Debug().find(">" + setUp.string() + "< NEW NAME"), std::string::npos);
    }
    // Pictures stay in the host, so the folder holds the set-up file or nothing.
    EXPECT_EQ(std::distance(fs::directory_iterator(p.dir), fs::directory_iterator()),
              c.setUpFile.empty() ? 0 : 1);
    if (c.chosen.empty()) {
      // A cancel writes "canceled!" and a blank line at the start of the debug text.
      EXPECT_EQ(p.Debug().rfind("canceled!\r\n\r\n", 0), 0u);
    }
    EXPECT_EQ(p.host.messages, std::vector<std::string>{});
  }
}

TEST(SaveIt, SaysWhichFileItCouldNotWrite) {
  Program p;
  p.m.ctl("chkAutoRedraw").value = 1;
  // The host refuses the picture, so the first message names the bitmap.
  p.host.picturesFail = true;
  p.host.files = {(p.dir / "x.bmp").string()};
  cmdDumpToBMP_Click(p.m, p.host);
  p.host.picturesFail = false;
  // Here the picture is accepted but the folder "no" does not exist, so writing the set-up file
  // fails, and the message names y.asu.
  p.host.files = {(p.dir / "no" / "y.bmp").string()};
  cmdDumpToBMP_Click(p.m, p.host);
  EXPECT_EQ(p.host.messages, (std::vector<std::string>{
                                 "? Can't write the file " + (p.dir / "x.bmp").string(),
                                 "? Can't write the file " + (p.dir / "no" / "y.asu").string()}));
}

// "zPlotr": the two files of the data folder, drawn, or refused whole.
TEST(ZPlotr, DrawsThePointsAndShowsTheItems) {
  Program p;
  p.m.session.DataFolder = p.dir.string();
  // Points may be separated by a comma or by blanks, and a trailing comma is allowed.
  WriteFile(p.dir / "zPlotr.txt", "100,200\r\n -5  7,\r\n");
  // A quoted item keeps its comma. Unquoted items are split at commas and trimmed.
  WriteFile(p.dir / "zPlotr.inf", "\"Header, with a comma\"\r\n  second , third\r\n");
  p.host.main.calls.clear();
  cmdPrintzPlotr_Click(p.m, p.host);
  EXPECT_EQ(p.host.messages, std::vector<std::string>{});
  // The window and ticks are set to 0 to 2880 whatever the points are.
  EXPECT_EQ((std::vector<double>{p.m.p.x, p.m.p.X, p.m.p.y, p.m.p.Y, p.m.p.xTICK, p.m.p.yTICK}),
            (std::vector<double>{0, 2880, 0, 2880, 2880, 2880}));
  // With 648 pixels for 2880 units and y counted downward, the point (100, 200) lands at column
  // 22.5 and row 648 - 45 = 603.
  const double col = 100 * 648 / 2880.0, row = 648 - 200 * 648 / 2880.0;
  const std::vector<std::string> dots = p.host.main.Calls("Dot");
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_EQ(dots[0], "Dot " + test::RecordingCanvas::Num(col) + " " +
                         test::RecordingCanvas::Num(row) + " #000000 w1");
  // The header and each item show one per line in the output box.
  EXPECT_EQ(p.m.ctl.Find("txtOutput")->text, "Header, with a comma\r\nsecond\r\nthird\r\n");
}

TEST(ZPlotr, AMissingOrMalformedFileChangesNothing) {
  struct Case {
    const char* points;  // nullptr: no file
    const char* info;
    std::string message;  // after the folder
  };
  // Case messages without % are file names for the "Can't read the file" message. In the others, %
  // marks where the folder goes.
  const Case cases[] = {
      {nullptr, "h", "zPlotr.txt"},
      {"1,2", nullptr, "zPlotr.inf"},
      {"1,2\n3,x4", "h", "? Bad number \"x4\" in %zPlotr.txt" + kAt2},
      {"1,2\n3,40000", "h", "? Bad number \"40000\" in %zPlotr.txt" + kAt2},
      {"1,2,3", "h", "? The last point of %zPlotr.txt has no second number" + kAt1},
      {"1,2", "", "? %zPlotr.inf holds no header"},
      {"1,2", "h\n\"open, quote", "? A quote in %zPlotr.inf is not closed" + kAt2},
      {"1,2", "\"a\" b", "? Text after a quoted item in %zPlotr.inf" + kAt1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Program p;
    p.m.session.DataFolder = p.dir.string();
    if (c.points) WriteFile(p.dir / "zPlotr.txt", c.points);
    if (c.info) WriteFile(p.dir / "zPlotr.inf", c.info);
    const Params before = p.m.p;
    p.host.main.calls.clear();
    cmdPrintzPlotr_Click(p.m, p.host);
    std::string want = c.message;
    if (want.find('%') == std::string::npos) want = "? Can't read the file %" + want;
    // Appending "" to the path gives the folder with a trailing separator, which is put in place
    // of %.
    want.replace(want.find('%'), 1, (p.dir / "").string());
    EXPECT_EQ(p.host.messages, std::vector<std::string>{want});
    // A refused file leaves the window unchanged and draws nothing.
    EXPECT_EQ(p.m.p.x, before.x);
    EXPECT_EQ(p.host.main.calls, std::vector<std::string>{});
  }
}

// A folder where a data file should be can't be read: reported like a missing file.
TEST(ZPlotr, AFolderInPlaceOfAFileIsReportedAndChangesNothing) {
  // Each of the two files in turn is replaced by a folder of the same name.
  for (const char* folder : {"zPlotr.txt", "zPlotr.inf"}) {
    Program p;
    p.m.session.DataFolder = p.dir.string();
    WriteFile(p.dir / "zPlotr.txt", "1,2");
    WriteFile(p.dir / "zPlotr.inf", "h");
    fs::remove(p.dir / folder);
    fs::create_directory(p.dir / folder);
    const Params before = p.m.p;
    p.host.main.calls.clear();
    // The unreadable folder must be reported, not thrown out of the click handler.
    EXPECT_NO_THROW(cmdPrintzPlotr_Click(p.m, p.host));
    EXPECT_EQ(p.host.messages,
              std::vector<std::string>{"? Can't read the file " + (p.dir / folder).string()});
    EXPECT_EQ(p.m.p.x, before.x);
    EXPECT_EQ(p.host.main.calls, std::vector<std::string>{});
  }
}

// The point file is read in pieces with a poll after each: STOP while it is read changes
// nothing.
TEST(ZPlotr, StopWhileReadingThePointsChangesNothing) {
  Program p;
  p.m.session.DataFolder = p.dir.string();
  std::string points;
  // 40000 lines of 10 bytes make 400000 bytes, enough for several pieces.
  for (int i = 0; i < 40000; ++i) points += "1234,2345\n";  // 400 KB: several pieces
  WriteFile(p.dir / "zPlotr.txt", points);
  WriteFile(p.dir / "zPlotr.inf", "h");
  const Params before = p.m.p;
  p.host.main.calls.clear();
  p.host.onPoll = [&](int poll) {
    // STOP is pressed at the second poll, in the middle of reading.
    if (poll == 2) cmdStopPlot_Click(p.m);
  };
  cmdPrintzPlotr_Click(p.m, p.host);
  // Exactly two polls happened, so the reading ended at the poll that saw STOP.
  EXPECT_EQ(p.host.polls, 2);
  // The progress fraction shows that reading had started but not finished.
  EXPECT_GT(p.m.run.PlotDone, 0);
  EXPECT_LT(p.m.run.PlotDone, 1);
  EXPECT_EQ(p.host.messages, std::vector<std::string>{});
  EXPECT_EQ(p.m.p.x, before.x);
  EXPECT_EQ(p.host.main.calls, std::vector<std::string>{});
  // After STOP the host is no longer in plotting mode.
  EXPECT_FALSE(p.host.plotting);
}

// Values the file's number format would change are written with the digits they need, so
// that a narrow window, a tiny edge or a large constant comes back as it was; the others keep
// the format (the start-up file above is written byte for byte).
TEST(SetUpFile, ValuesTheFormatWouldLoseAreWrittenWhole) {
  struct Case {
    double x, X, y, Y, A, C;
  };
  // 1.00000000012 and 1.0000000011 both print as 1.00000000 with 8 decimals, so they need more
  // digits. In case 2, 1e-21 would print as 0.00000000. Case 3 tests a large A and sixteen
  // significant digits of C.
  const Case cases[] = {
      {1.00000000012, 1.0000000011, -1, 1, 1, -1.75},  // 8 decimals: both edges 1.00000000
      {-1, 1, 0, 1e-21, 12345.678, -1.75},             // the top edge 0.00000000; A in E form
      {-2.5, 0.5, -1e-7, 1e-7, 1.5e300, 0.1234567890123456},
  };
  for (const Case& c : cases) {
    Program p, q;
    p.m.p.x = c.x, p.m.p.X = c.X, p.m.p.y = c.y, p.m.p.Y = c.Y, p.m.p.A = c.A, p.m.p.C = c.C;
    const std::string text = SetUpText(p.m);
    // The text is applied line by line, and the checks below need the exact doubles back.
    ApplySetUpLines(q.m, q.host, text);
    EXPECT_EQ(q.host.messages, std::vector<std::string>{}) << text;
    EXPECT_EQ(q.m.p.x, c.x);
    EXPECT_EQ(q.m.p.X, c.X);
    EXPECT_EQ(q.m.p.y, c.y);
    EXPECT_EQ(q.m.p.Y, c.Y);
    EXPECT_EQ(q.m.p.A, c.A);
    EXPECT_EQ(q.m.p.C, c.C);
  }
  Program plain;
  plain.m.p.x = -2.25, plain.m.p.A = 0.5;
  // Plain values keep 8 decimals and are padded so that both lines are 14 characters long.
  EXPECT_NE(SetUpText(plain.m).find("\r\nx  -2.25000000\r\n"), std::string::npos);
  EXPECT_NE(SetUpText(plain.m).find("\r\nA   0.50000000\r\n"), std::string::npos);
}

// Files of every kind of damage: the program reports and goes on, and what it keeps stays
// within what it can draw.
TEST(SetUpFile, DamagedFilesNeverBreakTheProgram) {
  // A fixed seed makes every round the same from run to run.
  std::mt19937 rng(1234);
  auto pick = [&](std::size_t n) { return std::size_t(rng() % n); };
  const std::string golden = TestData("startup.asu");
  // The values cover overflow, underflow, not-a-number, infinity, negative zero, numbers past
  // 32-bit integers, expressions that divide by zero or take a log, an empty expression and bare
  // blanks.
  const std::string values[] = {"1e308",      "-1e308",      "1e-320", "nan",
                                "inf",        "-0",          "0",      "99999999999999999999",
                                "#1 0 /",     "#X LN",       "# ",     "#",
                                "2147483648", "-2147483649", "1.5",    "   "};
  // The keys include "(", ")", an empty key and the comment sign ";".
  const std::string keys[] = {"x",  "X",  "y",   "Y", "(", ")",    "A", "C",  "BIF",
                              "Fn", "F5", "zFn", "W", "%", "altP", "F", "DS", "GDS",
                              "PL", "H",  "V",   "N", "h", "d",    "z", "",   ";"};
  // One program serves every round, so damage from one round carries into the next.
  Program p;
  for (int round = 0; round < 120; ++round) {
    std::string text;
    // The five kinds of damage take turns, 24 rounds each.
    switch (round % 5) {
      case 0:  // random bytes
        for (std::size_t n = pick(4000); n > 0; --n) text += char(rng());
        break;
      case 1:  // the real file with bytes changed, dropped and doubled
        text = golden;
        for (int k = 0; k < 20; ++k) {
          const std::size_t at = pick(text.size());
          switch (pick(3)) {
            case 0:
              text[at] = char(rng());
              break;
            case 1:
              text.erase(at, 1);
              break;
            default:
              text.insert(at, 1, text[at]);
              break;
          }
        }
        break;
      case 2:  // keys with extreme values
        for (int k = 0; k < 40; ++k) {
          text += keys[pick(std::size(keys))] + " " + values[pick(std::size(values))] + "\r\n";
        }
        break;
      case 3:  // very long lines
        text =
            keys[pick(std::size(keys))] + " " + std::string(200000 + pick(1000), "9#X "[pick(4)]);
        text += "\n" + std::string(100000, 'x');
        break;
      default:  // thousands of lines
        for (int k = 0; k < 5000; ++k) text += keys[pick(std::size(keys))] + " 0.5\n";
        break;
    }
    p.host.messages.clear();
    ReadSetUp(p.m, p.host, text);
    SCOPED_TRACE(round);
    // The number of messages stays bounded however many lines are bad.
    ASSERT_LE(p.host.messages.size(), std::size_t(2 * kSetUpMessagesShown + 3));
    for (const std::string& msg : p.host.messages) {
      // Every message either names its file line, starts with "? " or warns of running out.
      const bool clear = msg.find("File Line ") != std::string::npos || msg.rfind("? ", 0) == 0 ||
                         msg.find("WARNING: running out") != std::string::npos;
      EXPECT_TRUE(clear) << msg;
    }
    const Params& q = p.m.p;
    // Whatever was read, the window keeps its edges in order and a finite width.
    ASSERT_TRUE(q.x < q.X && std::isfinite(q.X - q.x));
    ASSERT_TRUE(q.y < q.Y && std::isfinite(q.Y - q.y));
    // The model's picture width matches the host canvas.
    ASSERT_TRUE(q.W >= 200 && q.W <= 8000 && p.m.pic.PicWidthPx == p.host.main.width);
    ASSERT_TRUE(q.Pct >= 50 && q.Pct <= 200 && q.N >= 1 && q.N <= 128);
    ASSERT_TRUE(q.DS <= 25 && q.H > 0 && q.V > 0);  // a dot size of 0 draws nothing
    ASSERT_TRUE(p.m.map.BIF >= 0 && p.m.map.BIF <= 5);
    // A valid user function stays in slot 1, and slot 1 stays current.
    ASSERT_TRUE(p.m.fn.slot[1].valid && p.m.fn.FnSlot == 1);
  }
}

}  // namespace
}  // namespace kx
