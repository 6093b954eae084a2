// The control table's rows: each control's handler, the focus rule that follows every handler,
// and control names written nowhere in the sources but in the table and its list of names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "analysis/cascade.h"
#include "analysis/cycle_follow.h"
#include "analysis/lyapunov_plot.h"
#include "analysis/two_parameter_plot.h"
#include "complex/mj_color_schemes.h"
#include "complex/mj_plots.h"
#include "core/clock.h"
#include "core/params.h"
#include "core/text_output.h"
#include "diagrams/bifurcation_diagram.h"
#include "diagrams/diagram_colors.h"
#include "diagrams/orbit_diagram.h"
#include "diagrams/period_labels.h"
#include "lorenz/lorenz.h"
#include "lorenz/state_recovery.h"
#include "orbits/function_chooser.h"
#include "orbits/function_graph.h"
#include "orbits/orbit_plot.h"
#include "params/commands.h"
#include "params/export.h"
#include "params/handler.h"
#include "params/pages.h"
#include "params/parameter_buttons.h"
#include "params/picture_commands.h"
#include "params/plane_orbits.h"
#include "params/setup_file.h"
#include "search/find_commands.h"
#include "support/script_run.h"
#include "window/axes.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {
namespace {

// Which function each control runs, by the control's name (every element of an array runs the
// same one). A row missing here, or a handler swapped with another's, fails.
const std::map<std::string, Handler>& Expected() {
  // Built once, on the first call, as a function-local static and returned by reference, so the
  // loops below reuse one map for every row. Keys are matched against a row's name text as it
  // stands. A control on another form must therefore carry that form's name and a dot in the
  // table, as "frmSelectColors.cmdShade" does. One row maps cmdShowDeviceProperties to
  // ShowScreenInfo, a handler not named after its control.
  static const std::map<std::string, Handler> table = {
      {"cmdReadFile", Run<cmdReadFile_Click>},
      {"cmdDumpToBMP", Run<cmdDumpToBMP_Click>},
      {"cmdFrameIt", Run<cmdFrameIt_Click>},
      {"cmdClearPic", Run<cmdClearPic_Click>},
      {"chkAutoRedraw", Run<chkAutoRedraw_Click>},
      {"cmdChangeDotSize", Run<cmdChangeDotSize_Click>},
      {"cmdCopyRestore", Run<cmdCopyRestore_Click>},
      {"cmdPrintzPlotr", Run<cmdPrintzPlotr_Click>},
      {"cmdZoomHow", Run<cmdZoomHow_Click>},
      {"cmdTwoVsOneWindow", Run<cmdTwoVsOneWindow_Click>},
      {"cmdHideVsShow", Run<cmdHideVsShow_Click>},
      {"cmdShowStats", Run<cmdShowStats_Click>},
      {"cmdShowSelectColors", Run<cmdShowSelectColors_Click>},
      {"cmdExit", Run<cmdExit_Click>},
      {"cmdPageChoice", Run<cmdPageChoice_Click>},
      {"cmdIncreaseN", Run<cmdIncreaseN_Click>},
      {"cmdDecreaseN", Run<cmdDecreaseN_Click>},
      {"cmdPlotFnCbox", Run<cmdPlotFnCbox_Click>},
      {"cmdPlotFnCFull", Run<cmdPlotFnCFull_Click>},
      {"optLineYX", Run<optLineYX_Click>},
      {"optYXclr", Run<optYXclr_Click>},
      {"optFnColorScheme", Run<optFnColorScheme_Click>},
      {"cmdExaggerateUpDown", Run<cmdExaggerateUpDown_Click>},
      {"cmdFewerTicks", Run<cmdFewerTicks_Click>},
      {"cmdMoreTicks", Run<cmdMoreTicks_Click>},
      {"cmdTryThisSpacing", Run<cmdTryThisSpacing_Click>},
      {"cmdPlotAxes", Run<cmdPlotAxes_Click>},
      {"cmdResetBox", Run<cmdResetBox_Click>},
      {"cmdHideShowBox", Run<cmdHideShowBox_Click>},
      {"cmdLabelPeriods", Run<cmdLabelPeriods_Click>},
      {"cmdIncreaseT", Run<cmdIncreaseT_Click>},
      {"cmdDecreaseT", Run<cmdDecreaseT_Click>},
      {"cmdPlotBDBox", Run<cmdPlotBDBox_Click>},
      {"cmdPlotBDFull", Run<cmdPlotBDFull_Click>},
      {"cmdClearStats", Run<cmdClearStats_Click>},
      {"cmdPlotCritFn", Run<cmdPlotCritFn_Click>},
      {"cmdChangeCritFn", Run<cmdChangeCritFn_Click>},
      {"cmdGetQInfo", Run<cmdGetQInfo_Click>},
      {"cmdPlotODBox", Run<cmdPlotODBox_Click>},
      {"cmdPlotODFull", Run<cmdPlotODFull_Click>},
      {"cmdLyapunov", Run<cmdLyapunov_Click>},
      {"cmdPlotPeriodMap", Run<cmdPlotPeriodMap_Click>},
      {"cmdPlotLyapunovMap", Run<cmdPlotLyapunovMap_Click>},
      {"cmdCascade", Run<cmdCascade_Click>},
      {"cmdFollowCycle", Run<cmdFollowCycle_Click>},
      {"cmdLORchangeList", Run<cmdLORchangeList_Click>},
      {"cmdLORplot", Run<cmdLORplot_Click>},
      {"cmdLorenzGuess", Run<cmdLorenzGuess_Click>},
      {"cmdNiceWindow", Run<cmdNiceWindow_Click>},
      {"cmdPlotRaw2DData", Run<cmdPlotRaw2DData_Click>},
      {"cmdActivateNumberLine", Run<cmdActivateNumberLine_Click>},
      {"optMJFn", Run<optMJFn_Click>},
      {"optMvsJ", Run<optMvsJ_Click>},
      {"cmdGetC", Run<cmdGetC_Click>},
      {"cmdFindAnchorPoint", Run<cmdFindAnchorPoint_Click>},
      {"cmdSW", Run<cmdSW_Click>},
      {"cmdPlotMSetBox", Run<cmdPlotMSetBox_Click>},
      {"cmdPlotMSetFull", Run<cmdPlotMSetFull_Click>},
      {"cmdChangePlaces", Run<cmdChangePlaces_Click>},
      {"cmdClearText", Run<cmdClearText_Click>},
      {"cmdToggleText", Run<cmdToggleText_Click>},
      {"cmdShowDeviceProperties", Run<ShowScreenInfo>},
      {"optWIDTH", Run<optWIDTH_Click>},
      {"optOrbitOption", Run<optOrbitOption_Click>},
      {"optOrbitPlotStyle", Run<optOrbitPlotStyle_Click>},
      {"optWhichC", Run<optWhichC_Click>},
      {"cmdStartOrbit", Run<cmdStartOrbit_Click>},
      {"cmdFind", Run<cmdFind_Click>},
      {"cmdShowC", Run<cmdShowC_Click>},
      {"cmdShowS", Run<cmdShowS_Click>},
      {"cmdSpecial", Run<cmdSpecial_Click>},
      {"cmdShowCP", Run<cmdShowCP_Click>},
      {"cmdPlotMSet2Full", Run<cmdPlotMSet2Full_Click>},
      {"frmChooseFunction.optFunctionNumber", Run<optFunctionNumber_Click>},
      {"frmChooseFunction.cmdMakeFn", Run<frmChooseFunction_cmdMakeFn_Click>},
      {"frmCritFn.cmdMakeFn", Run<frmCritFn_cmdMakeFn_Click>},
      {"frmSelectColors.optLM1color", Run<optLM1color_Click>},
      {"frmSelectColors.optM1to0Color", Run<optM1to0Color_Click>},
      {"frmSelectColors.opt0toPMColor", Run<opt0toPMColor_Click>},
      {"frmSelectColors.optGP1Color", Run<optGP1Color_Click>},
      {"frmSelectColors.cmdShade", Run<cmdShade_Click>},
      {"frmSelectColors.optODColor", Run<optODColor_Click>},
      {"frmSelectColors.cmdShadeORB", Run<cmdShadeORB_Click>},
      {"frmSelectColors.optBackground", Run<optBackground_Click>},
      {"frmMJColorSchemes.optESCAPEScheme", Run<optESCAPEScheme_Click>},
      {"frmMJColorSchemes.optEscapeRanges", Run<optEscapeRanges_Click>},
      {"frmMJColorSchemes.chkUseRoots", Run<chkUseRoots_Click>},
      {"frmMJColorSchemes.optEscapeColoring", Run<optEscapeColoring_Click>},
      {"frmMJColorSchemes.optSuperSample", Run<optSuperSample_Click>},
      {"frmMJColorSchemes.optTRAPPEDscheme", Run<optTRAPPEDscheme_Click>},
      {"frmMJColorSchemes.optTRAPPEDranges", Run<optTRAPPEDranges_Click>},
      {"frmMJColorSchemes.optOrbitColorScheme", Run<optOrbitColorScheme_Click>},
  };
  return table;
}

// Checks the table both ways. A row whose name is in the map must hold that handler, and any other
// row must hold a null handler. The names met must also cover the whole map, so a row dropped from
// the table fails like a wrong handler does. KeyOf(c) is streamed only to name the failing row.
TEST(ControlRows, EachControlRunsTheHandlerItsNameSays) {
  // A set, so the elements of one control array count as one name and its size can be compared
  // with the map's. If the table lost its cmdExit row, seen would end one name short and the last
  // check would fail.
  std::set<std::string> seen;
  for (const ControlSpec& c : ControlTable()) {
    const auto it = Expected().find(c.name.text);
    if (it == Expected().end()) {
      EXPECT_EQ(c.handler, nullptr) << KeyOf(c);
      continue;
    }
    EXPECT_EQ(c.handler, it->second) << KeyOf(c);
    seen.insert(c.name.text);
  }
  EXPECT_EQ(seen.size(), Expected().size());
}

using FocusRule = test::ScriptRun;

// Every control and menu hands the keyboard focus back to the drawing window; a Lorenz field
// keeps it while the user types and plots with Enter; moving the mouse takes nothing.
TEST_F(FocusRule, HandlersGiveTheFocusBackToTheDrawing) {
  // Each case clicks one control, and index is passed to Click unchanged. The cases use -1 for
  // plain controls and an element number for optMJFn and cmdChangeDotSize.
  struct Case {
    const char* control;
    int index;
  };
  for (const Case& c : {Case{"cmdClearText", -1}, Case{"chkVerbose", -1}, Case{"optMJFn", 0},
                        Case{"cmdMoreTicks", -1}, Case{"cmdChangeDotSize", 1}}) {
    // The focus is put on a Lorenz field before every click. Finding it on the drawing afterwards
    // then shows that the handler moved it.
    m.ctl.focus = "txtLORinput(2)";
    EXPECT_EQ(Click(m, script, c.control, c.index), CommandResult::Done) << c.control;
    EXPECT_EQ(m.ctl.focus, Ctl::picMainDraw.text) << c.control;
  }
  // A menu command must hand the focus back in the same way.
  m.ctl.focus = "txtLORinput(2)";
  Menu(m, script, "mnuViewOptions");
  EXPECT_EQ(m.ctl.focus, Ctl::picMainDraw.text);

  // The focus string is the field's name with its index in parentheses, as in "txtLORinput(11)".
  Click(m, script, "cmdPageChoice", 5);
  TextFocus(m, script, "txtLORinput", 11, true);
  EXPECT_EQ(m.ctl.focus, "txtLORinput(11)");
  Key(m, script, true, 65, 0);  // a letter belongs to the field
  // A move with no button held must leave the field's focus alone.
  Mouse(m, script, "picMainDraw", MouseAction::Move, 0, 0, 10, 10);
  EXPECT_EQ(m.ctl.focus, "txtLORinput(11)");
  SetText(m, script, "txtLORinput", 11, "50");
  TextKeyPress(m, script, "txtLORinput", 11, 13);  // Enter plots; the field keeps the focus
  EXPECT_EQ(m.ctl.focus, "txtLORinput(11)");
  // Once the field has lost the focus, a press on the drawing gives the focus to the drawing,
  // which the move above did not.
  TextFocus(m, script, "txtLORinput", 11, false);
  Mouse(m, script, "picMainDraw", MouseAction::Down, 1, 0, 10, 10);  // a click takes it
  EXPECT_EQ(m.ctl.focus, Ctl::picMainDraw.text);
}

// Every control name of the table and every part of the window the engine names.
std::set<std::string> ControlNames() {
  // Both the bare name and whatever KeyOf gives for the row are added, so the scan below flags a
  // literal written in either form.
  std::set<std::string> names;
  for (const ControlSpec& c : ControlTable()) {
    names.insert(c.name.text);
    names.insert(KeyOf(c));
  }
  // Window parts the engine names are added even though they are not table rows.
  for (const char* part : WindowParts()) names.insert(part);
  return names;
}

// The engine and the window name controls only through Ctl::…; the names are written in the
// control table and its list of names alone.
TEST(ControlRows, NoControlNameIsWrittenAsAStringOutsideTheTable) {
  namespace fs = std::filesystem;
  const std::set<std::string> names = ControlNames();
  // Matches one double-quoted literal on a single line. Its body is any run of characters other
  // than a quote, backslash or newline, or a backslash with the character after it, so an escaped
  // quote stays inside. Group 1, the text between the quotes, is looked up whole, so a name inside
  // a longer message is not flagged. The scan is textual, so a quoted name inside a comment counts
  // too.
  const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  int files = 0;
  // The macro is joined to "/src" by literal concatenation, and the walk descends into every
  // subdirectory below it.
  for (const auto& entry : fs::recursive_directory_iterator(KESTRIX_SOURCE_DIR "/src")) {
    const fs::path& p = entry.path();
    if (p.extension() != ".cpp" && p.extension() != ".h") continue;
    const std::string file = p.filename().string();
    // The two exempt files are matched by file name alone, wherever they sit in the tree.
    if (file == "control_table.cpp" || file == "control_names.h") continue;
    ++files;
    std::ifstream in(p);
    std::stringstream text;
    // The whole file is read into one string and scanned in a single pass. Literals still cannot
    // span lines, because the pattern excludes the newline.
    text << in.rdbuf();
    std::string src = text.str();
    for (std::sregex_iterator it(src.begin(), src.end(), literal), end; it != end; ++it) {
      // The message gives the file's path and the full literal with its quotes.
      EXPECT_FALSE(names.count((*it)[1].str())) << p.string() << ": " << (*it)[0].str();
    }
  }
  // A lower bound on the number of files scanned, so a walk that reaches an emptied or misplaced
  // tree fails instead of passing with nothing checked.
  EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace kx
