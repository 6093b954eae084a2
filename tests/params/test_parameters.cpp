/*
 * Checks the parameter layer against its tables: the prompt, stored value and page switch of each
 * letter key, the tab-separated state dump, the set-up file's keys and number formats, and the
 * page table's agreement with the control and menu tables. Each test builds its own Model and
 * scripted host and runs Form_Load before acting, so no test sees another's state. Stored values
 * are read back only through DumpState's text. DumpMap turns that text into a name-to-value map.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "params/batch.h"
#include "params/control_table.h"
#include "params/keyboard.h"
#include "params/labels.h"
#include "params/pages.h"
#include "params/parameters.h"
#include "support/window_fixture.h"

namespace kx {
namespace {

// Bit flags for Form_KeyDown's shift argument: Shift 1, Ctrl 2, Alt 4.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

// Splits the dump at newlines and each line at its first tab into a name and a value. On a line
// with no tab, find gives npos, so the name is the whole line, and npos + 1 wraps to 0, so the
// value is the whole line too. If a name appears twice, the later line wins.
std::map<std::string, std::string> DumpMap(const Model& m) {
  std::map<std::string, std::string> out;
  std::istringstream in(DumpState(m));
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.find('\t');
    out[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return out;
}

// Every letter key of the main window: the prompt it opens, the value it stores under the
// letter's dump name, and the page it shows with "Auto Switch" on.
TEST(LetterKeys, AskStoreAndSwitchAsTheKeyTableSays) {
  // One row per key and modifier. letter is the name the prompt uses and the dump key the value is
  // stored under. prompt is the text expected inside the parentheses after it.
  struct Case {
    int key, shift;
    const char* letter;  // "" when the key asks nothing
    const char* prompt;
    const char* typed;
    const char* stored;  // as the state dump shows it
    // from is the page shown before the key is pressed. page is the one expected afterwards with
    // Auto Switch on.
    Page from, page;
  };
  const Page f = kFindPage;  // a page no letter calls home
  // E, G and M appear twice: once from the find page and once from a plane page, which they keep.
  // The last four rows press a key and modifier that open no prompt, and check only the page.
  const Case cases[] = {
      {'5', kShift, "%", "Height of main drawing window as a percentage of its width", "80", "80",
       f, kOptionsPage},
      {'9', kShift, "(", "x-tick mark interval", "0.25", "0.25", f, kWindowPage},
      {'0', kShift, ")", "y-tick mark interval", "1.25", "1.25", f, kWindowPage},
      {'A', kShift, "A", "A-value used in Current Fn", "1.5", "1.5", f, kFunctionsPage},
      {'B', kShift, "B", "B-value used in Current Fn", "2.5", "2.5", f, kFunctionsPage},
      {'C', kShift, "C", "C-value used in Current Fn", "-1.75", "-1.75", f, kFunctionsPage},
      {'D', 0, "d", "number of displayed iterates", "50", "50", f, kOrbitDiagramPage},
      {'D', kShift, "D", "D-value used in Current Fn", "0.75", "0.75", f, kFunctionsPage},
      {'E', kShift, "E", "E-value used in Current Fn", "3.5", "3.5", f, kFunctionsPage},
      {'E', kShift, "E", "E-value used in Current Fn", "3.5", "3.5", kMandelbrot2Page,
       kMandelbrot2Page},
      {'F', kShift, "F", "Font size in Points (eg 10 or 12)", "10", "10", f, kOptionsPage},
      {'G', kShift, "G", "Gridsize: Plot every \"G\" pixels in each direction", "5", "5", f,
       kMandelbrotPage},
      {'G', kShift, "G", "Gridsize: Plot every \"G\" pixels in each direction", "5", "5",
       kMandelbrot2Page, kMandelbrot2Page},
      {'H', 0, "h", "number of hidden iterates", "500", "500", f, kOrbitDiagramPage},
      {'H', kShift, "H", "horizontal inter-pixel increment", "2", "2", f, f},
      {'J', 0, "j", "real part of C", "0.125", "0.125", f, f},
      {'J', kShift, "J", "imaginary part of C", "0.375", "0.375", f, f},
      {'M', kShift, "M", "Maximum iterations allowed", "50", "50", f, kMandelbrotPage},
      {'M', kShift, "M", "Maximum iterations allowed", "50", "50", kMandelbrotPage,
       kMandelbrotPage},
      {'N', kShift, "N", "period for bifurcation diagram", "7", "7", f, f},
      {'P', kShift, "P", "phase portrait pattern", "RLR", "RLR", f, f},
      {'P', kAlt, "altP",
       "In inches, the horizontal size the picture should be when you resize it later in a "
       "drawing program. Keep at 0 for fonts to look right ON SCREEN!",
       "1.5", "1.5", f, kOptionsPage},
      {'S', kShift, "S", "orbit Starting value", "0.5", "0.5", f, kPlotOrbitsPage},
      {'T', kShift, "T", "transients for bifurcation diagram", "3", "3", f, f},
      {'V', kShift, "V", "vertical inter-pixel increment", "3", "3", f, kBifurcationPage},
      {'W', kShift, "W", "User-defined Width (in pixels) of main drawing window", "500", "500", f,
       kOptionsPage},
      {'X', 0, "x", "left edge of window", "-3", "-3", f, kWindowPage},
      {'X', kShift, "X", "right edge of window", "1", "1", f, kWindowPage},
      {'X', kCtrl, "", "", "", "", f, kWindowPage},
      {'Y', 0, "y", "bottom edge of window", "-3", "-3", f, kWindowPage},
      {'Y', kShift, "Y", "top edge of window", "3", "3", f, kWindowPage},
      {'Y', kAlt, "", "", "", "", f, kWindowPage},
      {'Z', 0, "z", "initial pt (seed) for orbit diagram", "0.25", "0.25", f, kOrbitDiagramPage},
      {'J', kCtrl, "", "", "", "", f, f},
  };
  for (const Case& c : cases) {
    // Each row runs with the switch on and off. With it off, the page must stay at from, whatever
    // the row's page says.
    for (const int autoSwitch : {1, 0}) {
      const std::string what = std::string(1, char(c.key)) + " state " + std::to_string(c.shift) +
                               " auto switch " + std::to_string(autoSwitch);
      // A fresh model per run keeps one run's stored value from deciding whether the next run's
      // value "really changes".
      Model m;
      test::ScriptedHost host;
      Form_Load(m, host);
      cmdPageChoice_Click(m, host, c.from);
      m.ctl("chkAutoSwitch").value = autoSwitch;
      const auto before = DumpMap(m);
      // The answer is given before the key, because the prompt reads it while Form_KeyDown runs.
      host.Type(c.typed);
      Form_KeyDown(m, host, c.key, c.shift);

      EXPECT_EQ(m.page.CurrentPage, autoSwitch ? c.page : c.from) << what;
      const auto after = DumpMap(m);
      // Rows with an empty letter check the page only and skip every value check.
      if (!*c.letter) {
        EXPECT_TRUE(host.prompts.empty()) << what;
        continue;
      }
      ASSERT_EQ(host.prompts.size(), 1u) << what;
      // Example for x: "New value for x ? (left edge of window)". Taking first.size() + 2
      // characters checks that the text is followed at once by CR LF.
      const std::string first = std::string("New value for ") + c.letter + " ? (" + c.prompt + ")";
      EXPECT_EQ(host.prompts[0].substr(0, first.size() + 2), first + "\r\n") << what;
      // Each typed value must differ from the value after load. Otherwise the next check would
      // pass even if nothing were stored.
      EXPECT_NE(before.at(c.letter), c.stored) << what;  // the value really changes
      EXPECT_EQ(after.at(c.letter), c.stored) << what;
      // Every label shows the new value as a full refresh would.
      Model refreshed = m;
      ShowAllLabels(refreshed);
      for (const auto& [key, control] : refreshed.ctl.items) {
        // rfind with start position 0 finds a match only at the front, which makes it a prefix
        // test.
        if (key.rfind("lblArray(", 0) != 0) continue;
        EXPECT_EQ(m.ctl(key).text, control.text) << what << " " << key;
      }
      // No other letter changes.
      for (const Parameter& p : ParameterTable()) {
        if (p.name == std::string(c.letter)) continue;
        EXPECT_EQ(after.at(p.name), before.at(p.name)) << what << " changed " << p.name;
      }
    }
  }
}

// Shift+D passes through the orbit diagram page, which marks a line page, on its way to page 0.
TEST(LetterKeys, CapitalDPassesThroughTheOrbitDiagramPage) {
  Model m;
  test::ScriptedHost host;
  Form_Load(m, host);
  // Starts from a page where LinePageFlag is off, so finding it on afterwards shows that the orbit
  // diagram page was passed through.
  cmdPageChoice_Click(m, host, kMandelbrotPage);
  ASSERT_FALSE(m.page.LinePageFlag);
  Form_KeyDown(m, host, 'D', kShift);
  EXPECT_EQ(m.page.CurrentPage, kFunctionsPage);
  EXPECT_TRUE(m.page.LinePageFlag);
}

// Every parameter and working value under its own name, in the order of the parameter table.
TEST(StateDump, EveryValueUnderItsOwnName) {
  Model m;
  test::ScriptedHost host;
  Form_Load(m, host);
  Params& p = m.p;
  // Each field gets its own value, so a field dumped under another's name or left out shows up as
  // a mismatch.
  p.x = -2.5, p.X = 0.5, p.y = -1.5, p.Y = 1.25, p.xTICK = 0.125, p.yTICK = 0.375;
  p.A = 1.5, p.B = 2.5, p.C = -1.75, p.D = 0.75, p.E = 3.5;
  p.N = 7, p.T = 3, p.h = 501, p.d = 51, p.z = 0.0625, p.S = 0.5, p.P = "RLR";
  p.H = 2, p.V = 3, p.W = 502, p.Pct = 80, p.F = 10, p.altP = 1.5, p.M = 52, p.G = 5;
  // 0.1 and -0.3 come back as "0.10000000000000001" and "-0.29999999999999999", and 0.03 as
  // "0.029999999999999999". These are 17 significant digits, as %.17g writes them, while 0.5 or
  // 0.01 stay short.
  p.j = 0.1, p.J = -0.3, p.DS = 2, p.GDS = 4, p.PL = 6;
  m.map.BIF = 5, m.fn.FnSlot = 2, m.page.CurrentPage = kOptionsPage;
  m.pic.PicWidthPx = 1001, m.pic.PicHeightPx = 701;
  Scale& s = m.win.scale;
  s.gBigPicture = true, s.xincr = 0.01, s.yincr = 0.02, s.PrecStepX = 0.03, s.PrecStepY = 0.04;
  CursorBox& b = m.win.box;
  b.BoxLeft = -1.25, b.BoxRight = -0.75, b.BoxTop = 0.625, b.BoxBottom = -0.625;
  b.PrecCursorX = -1.125, b.PrecCursorY = 0.25;
  m.win.zoom.ZoomLevel = 3, m.win.zoom.ZoomMaxLevel = 4, m.win.axes.TickSpaces = 12;
  // Booleans dump as digits: gBigPicture true gives "1" and TwoWindowMode false gives "0".
  m.win.small.TwoWindowMode = false, m.labelStyle.PerLblDotSize = 9;
  m.plane.MJFunction = 0, m.plane.MJWhichSet = 1;
  // Only the function slots given text here are expected in the dump, as FnText1 and FnText3.
  m.fn.slot[1].FnText = "X X * C +", m.fn.slot[3].FnText = "0 C /";

  const char* expected[][2] = {
      {"x", "-2.5"},
      {"X", "0.5"},
      {"y", "-1.5"},
      {"Y", "1.25"},
      {"(", "0.125"},
      {")", "0.375"},
      {"A", "1.5"},
      {"B", "2.5"},
      {"C", "-1.75"},
      {"D", "0.75"},
      {"E", "3.5"},
      {"N", "7"},
      {"T", "3"},
      {"h", "501"},
      {"d", "51"},
      {"z", "0.0625"},
      {"S", "0.5"},
      {"P", "RLR"},
      {"H", "2"},
      {"V", "3"},
      {"W", "502"},
      {"%", "80"},
      {"F", "10"},
      {"altP", "1.5"},
      {"M", "52"},
      {"G", "5"},
      {"j", "0.10000000000000001"},
      {"J", "-0.29999999999999999"},
      {"DS", "2"},
      {"GDS", "4"},
      {"PL", "6"},
      {"BIF", "5"},
      {"FnSlot", "2"},
      {"CurrentPage", "9"},
      {"PicWidthPx", "1001"},
      {"PicHeightPx", "701"},
      {"gBigPicture", "1"},
      {"xincr", "0.01"},
      {"yincr", "0.02"},
      {"PrecStepX", "0.029999999999999999"},
      {"PrecStepY", "0.040000000000000001"},
      {"BoxLeft", "-1.25"},
      {"BoxRight", "-0.75"},
      {"BoxTop", "0.625"},
      {"BoxBottom", "-0.625"},
      {"PrecCursorX", "-1.125"},
      {"PrecCursorY", "0.25"},
      {"ZoomLevel", "3"},
      {"ZoomMaxLevel", "4"},
      {"TickSpaces", "12"},
      {"TwoWindowMode", "0"},
      {"PerLblDotSize", "9"},
      {"MJFunction", "0"},
      {"MJWhichSet", "1"},
      {"FnText1", "X X * C +"},
      {"FnText3", "0 C /"},
  };
  std::string want;
  // The whole dump is compared as one string, so the order of the lines matters as much as their
  // values.
  for (const auto& [name, value] : expected) want += std::string(name) + "\t" + value + "\n";
  EXPECT_EQ(DumpState(m), want);
}

// The set-up file's keys and number formats, as the file writes them.
TEST(ParameterTable, SetUpFileKeysAndFormats) {
  // lead is the exact text written before a number, trailing spaces included. width and places set
  // the number's field width and decimals.
  struct Case {
    const char* letter;
    const char* lead;
    int width, places;
  };
  const Case cases[] = {
      {"x", "x ", 12, 8},    {"X", "X ", 12, 8},      {"y", "y ", 12, 8},   {"Y", "Y ", 12, 8},
      {"A", "A ", 12, 8},    {"B", "B ", 12, 8},      {"C", "C ", 16, 12},  {"D", "D ", 12, 8},
      {"E", "E ", 12, 8},    {"(", "( ", 12, 8},      {")", ") ", 12, 8},   {"W", "W ", 5, 0},
      {"%", "% ", 5, 1},     {"altP", "altP ", 8, 4}, {"F", "F    ", 3, 0}, {"DS", "DS  ", 3, 0},
      {"GDS", "GDS ", 3, 0}, {"PL", "PL  ", 3, 0},    {"H", "H ", 12, 8},   {"V", "V ", 12, 8},
      {"N", "N ", 3, 0},     {"h", "h ", 3, 0},       {"d", "d ", 3, 0},    {"z", "z ", 15, 12},
  };
  std::size_t inFile = 0;
  // Counts the parameters with a non-empty lead. That count must equal the number of rows, so a
  // parameter that newly enters the file, or leaves it, fails here.
  for (const Parameter& p : ParameterTable()) inFile += *p.setup.lead ? 1 : 0;
  EXPECT_EQ(inFile, std::size(cases));  // M, G, j, J, S, T and P are not in the file
  for (const Case& c : cases) {
    const Parameter* p = FindParameter(c.letter);
    ASSERT_NE(p, nullptr) << c.letter;
    EXPECT_STREQ(p->setup.lead, c.lead) << c.letter;
    // The set-up key that SetupKey gives for each parameter is its letter name.
    EXPECT_EQ(SetupKey(*p), c.letter);
    EXPECT_EQ(p->setup.width, c.width) << c.letter;
    EXPECT_EQ(p->setup.places, c.places) << c.letter;
  }
  EXPECT_EQ(FindParameter("altp"), nullptr);  // case matters
}

// The page table and the control table name the same frames and captions on the same pages.
TEST(PageTable, AgreesWithTheControlTable) {
  // For each page, the loop keeps the last Frame row with that name, because it does not stop at
  // the first match.
  ASSERT_EQ(PageTable().size(), 12u);
  for (const PageSpec& p : PageTable()) {
    const ControlSpec* frame = nullptr;
    for (const ControlSpec& c : ControlTable()) {
      if (c.kind == ControlKind::Frame && std::string(c.name.text) == p.frame.text) frame = &c;
    }
    ASSERT_NE(frame, nullptr) << p.frame;
    EXPECT_EQ(frame->page, p.page) << p.frame;
    EXPECT_STREQ(frame->caption, p.caption) << p.frame;
    // An empty viewItem passes. Otherwise some menu entry must carry exactly that name.
    bool inMenu = !*p.viewItem;
    for (const MenuSpec& mi : MenuTable()) inMenu = inMenu || std::string(mi.name) == p.viewItem;
    EXPECT_TRUE(inMenu) << p.viewItem;
  }
  // There is no row for page 4, so FindPage finds nothing.
  EXPECT_EQ(FindPage(Page(4)), nullptr);
}

}  // namespace
}  // namespace kx
