#include "params/commands.h"

#include <concepts>
#include <functional>
#include <map>

#include "complex/mj_color_schemes.h"
#include "complex/mj_plots.h"
#include "core/clock.h"
#include "core/model.h"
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
#include "params/control_table.h"
#include "params/export.h"
#include "params/keyboard.h"
#include "params/labels.h"
#include "params/pages.h"
#include "params/parameter_buttons.h"
#include "params/picture_commands.h"
#include "params/plane_orbits.h"
#include "params/setup_file.h"
#include "search/find_commands.h"
#include "window/axes.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"
#include "window/small_window.h"

namespace kx {

namespace {

// A command: most take only the index of the control in its array.
struct Handler {
  template <class F>
  requires std::invocable<F, Model&, Host&, int> Handler(F f)
      : run([f](Model& m, Host& h, const Event& e) { f(m, h, e.index); }) {}
  template <class F>
  requires std::invocable<F, Model&, Host&, const Event&> Handler(F f) : run(f) {}
  std::function<void(Model&, Host&, const Event&)> run;
};

// A mouse event on a picture: button, shift state and position.
Handler OnMouse(void (*handler)(Model&, Host&, int, int, double, double)) {
  return [handler](Model& m, Host& h, const Event& e) { handler(m, h, e.code, e.shift, e.x, e.y); };
}

// A mouse event on a palette preview of frmMJColorSchemes: pressed or moved, button, position.
Handler OnPreview(void (*handler)(Model&, bool, int, double), bool press) {
  return [handler, press](Model& m, Host&, const Event& e) { handler(m, press, e.code, e.x); };
}

// A View menu item: its page.
Handler ViewMenu(const std::string& item) {
  return [item](Model& m, Host& host, int) { mnuView_Click(m, host, item); };
}

void Focus(Model& m, Host&, int) {
  m.ctl.focus = "picMainDraw";
}

const std::map<std::string, Handler>& Handlers() {
  static const std::map<std::string, Handler> table = {
      {"cmdPageChoice", cmdPageChoice_Click},
      {"cmdChangeDotSize", [](Model& m, Host&, int i) { cmdChangeDotSize_Click(m, i); }},
      {"cmdChangePlaces", [](Model& m, Host&, int i) { cmdChangePlaces_Click(m, i); }},
      {"cmdClearText", [](Model& m, Host&, int) { cmdClearText_Click(m); }},
      {"cmdToggleText", [](Model& m, Host&, int) { cmdToggleText_Click(m); }},
      {"cmdClearStats", [](Model& m, Host&, int) { cmdClearStats_Click(m); }},
      {"cmdShowStats", [](Model& m, Host&, int) { cmdShowStats_Click(m); }},
      {"cmdShowDeviceProperties", [](Model& m, Host& h, int) { ShowScreenInfo(m, h); }},
      {"cmdClearPic", [](Model& m, Host& h, int) { cmdClearPic_Click(m, h); }},
      {"chkAutoRedraw", [](Model& m, Host& h, int) { chkAutoRedraw_Click(m, h); }},
      {"cmdFrameIt", [](Model& m, Host& h, int) { cmdFrameIt_Click(m, h); }},
      {"cmdReadFile", [](Model& m, Host& h, int) { cmdReadFile_Click(m, h); }},
      {"cmdDumpToBMP", [](Model& m, Host& h, int) { cmdDumpToBMP_Click(m, h); }},
      {"cmdPrintzPlotr", [](Model& m, Host& h, int) { cmdPrintzPlotr_Click(m, h); }},
      {"optWIDTH", optWIDTH_Click},
      {"cmdPlotAxes", [](Model& m, Host& h, int) { cmdPlotAxes_Click(m, h); }},
      {"cmdMoreTicks", [](Model& m, Host&, int) { cmdMoreTicks_Click(m); }},
      {"cmdFewerTicks", [](Model& m, Host&, int) { cmdFewerTicks_Click(m); }},
      {"cmdTryThisSpacing", [](Model& m, Host& h, int) { cmdTryThisSpacing_Click(m, h); }},
      {"cmdResetBox", [](Model& m, Host& h, int) { cmdResetBox_Click(m, h); }},
      {"cmdHideShowBox", [](Model& m, Host& h, int) { cmdHideShowBox_Click(m, h); }},
      {"cmdZoomHow", cmdZoomHow_Click},
      {"cmdNiceWindow", cmdNiceWindow_Click},
      {"cmdCopyRestore", cmdCopyRestore_Click},
      {"cmdTwoVsOneWindow", [](Model& m, Host& h, int) { cmdTwoVsOneWindow_Click(m, h); }},
      {"cmdHideVsShow", [](Model& m, Host&, int) { cmdHideVsShow_Click(m); }},
      {"cmdIncreaseN", [](Model& m, Host&, int i) { cmdIncreaseN_Click(m, i); }},
      {"cmdDecreaseN", [](Model& m, Host&, int i) { cmdDecreaseN_Click(m, i); }},
      {"cmdIncreaseT", [](Model& m, Host&, int i) { cmdIncreaseT_Click(m, i); }},
      {"cmdDecreaseT", [](Model& m, Host&, int i) { cmdDecreaseT_Click(m, i); }},
      {"cmdActivateNumberLine", [](Model& m, Host& h, int) { cmdActivateNumberLine_Click(m, h); }},
      {"cmdExit", [](Model& m, Host&, int) { m.w.ExitRequested = true; }},
      {"optMJFn", [](Model& m, Host&, int i) { m.plane.MJFunction = i; }},
      {"optMvsJ",
       [](Model& m, Host&, int i) {
         if (i != 0 && i != 1) return;
         m.plane.MJWhichSet = i;
         m.ctl("lblPlotWhichSet").text = i == 1 ? "Plot Julia Set in:" : "Plot Mandelbrot Set in:";
       }},
      {"cmdGetC",
       [](Model& m, Host&, int) {
         m.p.j = m.win.box.PrecCursorX;
         m.p.J = m.win.box.PrecCursorY;
         ShowMJLabels(m);
         m.ctl.focus = "picMainDraw";
       }},
      {"cmdLORchangeList", [](Model& m, Host&, int) { cmdLORchangeList_Click(m); }},
      {"cmdLORplot", cmdLORplot_Click},
      {"cmdLorenzGuess",
       [](Model& m, Host& h, int) { DrawBetweenOverlays(m, h, [&] { LorenzGuess(m, h); }); }},
      {"cmdPlotRaw2DData",
       [](Model& m, Host& h, int) { DrawBetweenOverlays(m, h, [&] { PlotRawData(m, h); }); }},
      {"txtLORinput_Change", [](Model& m, Host&, int i) { txtLORinput_Change(m, i); }},
      {"txtLORinput_GotFocus", [](Model& m, Host&, int i) { txtLORinput_GotFocus(m, i); }},
      {"txtLORinput_LostFocus", [](Model& m, Host&, int i) { txtLORinput_LostFocus(m, i); }},
      {"txtLORinput_KeyPress",
       [](Model& m, Host& h, const Event& e) { txtLORinput_KeyPress(m, h, e.index, e.code); }},
      {"chkReal3D", Focus},
      {"chkStateRecovery", Focus},
      {"chkDataPlot", Focus},
      {"optLORSRbyTime", Focus},
      {"cmdPlotMSetFull", [](Model& m, Host& h, int) { cmdPlotMSetFull_Click(m, h); }},
      {"cmdPlotMSetBox", [](Model& m, Host& h, int) { cmdPlotMSetBox_Click(m, h); }},
      {"cmdPlotMSet2Full", [](Model& m, Host& h, int) { cmdPlotMSet2Full_Click(m, h); }},
      {"Command5", [](Model&, Host&, int) {}},  // "BOX only" on page 12 has no action
      {"cmdFindAnchorPoint", [](Model& m, Host& h, int) { cmdFindAnchorPoint_Click(m, h); }},
      {"cmdShowCP", [](Model& m, Host& h, int) { cmdShowCP_Click(m, h); }},
      {"cmdFind", cmdFind_Click},
      {"cmdGetQInfo", [](Model& m, Host&, int) { cmdGetQInfo_Click(m); }},
      {"cmdShowC", [](Model& m, Host& h, int) { cmdShowC_Click(m, h); }},
      {"cmdShowS", [](Model& m, Host& h, int) { cmdShowS_Click(m, h); }},
      {"cmdSpecial", [](Model& m, Host& h, int) { cmdSpecial_Click(m, h); }},
      {"cmdSW", [](Model& m, Host& h, int) { cmdSW_Click(m, h); }},
      {"chkSaveData", Focus},
      {"chkINVERT", Focus},
      {"frmMJColorSchemes.optESCAPEScheme",
       [](Model& m, Host&, int i) {
         m.plane.EscapeSchemeChoice = i;
         gMakeESCAPEColorScheme(m, i);
       }},
      {"frmMJColorSchemes.optTRAPPEDscheme",
       [](Model& m, Host&, int i) {
         m.plane.TrappedSchemeChoice = i;
         gMakeTRAPPEDColorScheme(m, i);
       }},
      {"frmMJColorSchemes.optEscapeRanges",
       [](Model& m, Host&, int i) { m.plane.EscapeScheme.RangeMode = i; }},
      {"frmMJColorSchemes.optTRAPPEDranges",
       [](Model& m, Host&, int i) { m.plane.TrappedScheme.RangeMode = i; }},
      {"frmMJColorSchemes.optOrbitColorScheme",
       [](Model& m, Host&, int i) { m.plane.JOrbitColor = i; }},
      {"frmMJColorSchemes.chkUseRoots",
       [](Model& m, Host&, int) {
         m.plane.EscapeScheme.UseRoots = m.ctl("frmMJColorSchemes.chkUseRoots").value == 1;
       }},
      {"frmMJColorSchemes.cmdClose", [](Model&, Host&, int) {}},  // the window hides itself
      {"frmMJColorSchemes.picEscape_MouseDown", OnPreview(picEscape_Mouse, true)},
      {"frmMJColorSchemes.picEscape_MouseMove", OnPreview(picEscape_Mouse, false)},
      {"frmMJColorSchemes.picTRAPPED_MouseDown", OnPreview(picTRAPPED_Mouse, true)},
      {"frmMJColorSchemes.picTRAPPED_MouseMove", OnPreview(picTRAPPED_Mouse, false)},
      {"frmMJColorSchemes.txtEscapeSpread_Change",
       [](Model& m, Host&, int) { txtEscapeSpread_Change(m); }},
      {"frmMJColorSchemes.txtTRAPPEDSpread_Change",
       [](Model& m, Host&, int) { txtTRAPPEDSpread_Change(m); }},
      {"cmdStartOrbit", cmdStartOrbit_Click},
      {"optOrbitOption", optOrbitOption_Click},
      {"optWhichC", optWhichC_Click},
      {"optOrbitPlotStyle", [](Model& m, Host&, int i) { optOrbitPlotStyle_Click(m, i); }},
      {"cmdPlotFnCFull", [](Model& m, Host& h, int) { cmdPlotFnCFull_Click(m, h); }},
      {"cmdPlotFnCbox", [](Model& m, Host& h, int) { cmdPlotFnCbox_Click(m, h); }},
      {"cmdExaggerateUpDown", [](Model& m, Host&, int i) { cmdExaggerateUpDown_Click(m, i); }},
      {"optFnColorScheme", [](Model& m, Host&, int i) { optFnColorScheme_Click(m, i); }},
      {"optYXclr", [](Model& m, Host&, int i) { optYXclr_Click(m, i); }},
      {"optLineYX", [](Model& m, Host&, int i) { optLineYX_Click(m, i); }},
      {"frmChooseFunction.optFunctionNumber",
       [](Model& m, Host&, int i) { optFunctionNumber_Click(m, i); }},
      {"frmChooseFunction.cmdMakeFn",
       [](Model& m, Host& h, int) { cmdMakeFn_Click(m, h, kFnChooser); }},
      {"frmCritFn.cmdMakeFn", [](Model& m, Host& h, int) { cmdMakeFn_Click(m, h, kCritFnForm); }},
      {"frmChooseFunction.cmdOK", [](Model&, Host&, int) {}},  // the window closes the dialog
      {"frmCritFn.cmdOK", [](Model&, Host&, int) {}},
      {"cmdChangeCritFn", [](Model& m, Host& h, int) { cmdChangeCritFn_Click(m, h); }},
      {"cmdPlotCritFn",
       [](Model& m, Host& h, int) { DrawBetweenOverlays(m, h, [&] { PlotCritFn(m, h); }); }},
      {"chkUseCritFn", Focus},
      {"cmdPlotODFull", [](Model& m, Host& h, int) { cmdPlotODFull_Click(m, h); }},
      {"cmdPlotODBox", [](Model& m, Host& h, int) { cmdPlotODBox_Click(m, h); }},
      {"chkBackwards", Focus},
      {"cmdPlotBDFull", [](Model& m, Host& h, int) { cmdPlotBDFull_Click(m, h); }},
      {"cmdPlotBDBox", [](Model& m, Host& h, int) { cmdPlotBDBox_Click(m, h); }},
      {"cmdLabelPeriods", cmdLabelPeriods_Click},
      {"cmdShowSelectColors",
       [](Model& m, Host& h, int) {
         if (m.w.PlanePageFlag) MJColorSchemes_Activate(m);  // frmMJColorSchemes comes up
         cmdShowSelectColors_Click(m, h);
       }},
      {"frmSelectColors.optBackground", optBackground_Click},
      {"frmSelectColors.cmdShade", [](Model& m, Host&, int i) { cmdShade_Click(m, i); }},
      {"frmSelectColors.cmdShadeORB", [](Model& m, Host&, int i) { cmdShadeORB_Click(m, i); }},
      {"frmSelectColors.cmdClose", [](Model&, Host&, int) {}},
      {"frmSelectColors.optLM1color",
       [](Model& m, Host&, int i) { SwatchClick(m, "optLM1color", i); }},
      {"frmSelectColors.optM1to0Color",
       [](Model& m, Host&, int i) { SwatchClick(m, "optM1to0Color", i); }},
      {"frmSelectColors.opt0toPMColor",
       [](Model& m, Host&, int i) { SwatchClick(m, "opt0toPMColor", i); }},
      {"frmSelectColors.optGP1Color",
       [](Model& m, Host&, int i) { SwatchClick(m, "optGP1Color", i); }},
      {"frmSelectColors.optODColor",
       [](Model& m, Host&, int i) { SwatchClick(m, "optODColor", i); }},
      {"chkODDensityPlot", Focus},
      {"chkExaggerate", Focus},
      {"chkLabelDots", Focus},
      // Check boxes whose value is read when it is used.
      {"chkAutoAxes", Focus},
      {"chkLabelAxes", Focus},
      {"chkSnapToGrid", Focus},
      {"chkAutoSpaceOnZoom", Focus},
      {"chkPlotThis", Focus},
      {"chkAutoSwitch", Focus},
      {"chkHideFromSaved", Focus},
      {"chkVerbose", Focus},
      {"chkAnimate", Focus},
      // The menus.
      {"mnuViewFunctionsAndConstants", ViewMenu("mnuViewFunctionsAndConstants")},
      {"mnuViewWindowAndAxes", ViewMenu("mnuViewWindowAndAxes")},
      {"mnuViewBifurDiagram", ViewMenu("mnuViewBifurDiagram")},
      {"mnuViewOrbitDiagram", ViewMenu("mnuViewOrbitDiagram")},
      {"mnuViewMJSet", ViewMenu("mnuViewMJSet")},
      {"mnuViewMJSet2", ViewMenu("mnuViewMJSet2")},
      {"mnuViewOptions", ViewMenu("mnuViewOptions")},
      {"mnuViewPlotOrbits", ViewMenu("mnuViewPlotOrbits")},
      {"mnuFind", ViewMenu("mnuFind")},
      {"mnuViewSelectColors", [](Model& m, Host& h, int) { mnuViewSelectColors_Click(m, h); }},
      {"mnuFunctionSelect",
       [](Model& m, Host& h, int) {
         GetFunctionNumber(m, h);
         ShowFunctionLabels(m);
       }},
      {"mnuHelpContents", [](Model& m, Host& h, int) { mnuHelpContents_Click(m, h); }},
      // The main window's own events.
      {"Form_Click", [](Model& m, Host&, int) { Form_Click(m); }},
      {"Form_KeyDown",
       [](Model& m, Host& h, const Event& e) { Form_KeyDown(m, h, e.code, e.shift); }},
      {"Form_KeyUp", [](Model& m, Host& h, const Event& e) { Form_KeyUp(m, h, e.code, e.shift); }},
      {"picMainDraw_MouseDown", OnMouse(picMainDraw_MouseDown)},
      {"picMainDraw_MouseMove", OnMouse(picMainDraw_MouseMove)},
      {"picMainDraw_MouseUp", OnMouse(picMainDraw_MouseUp)},
      {"picSmallOne_MouseDown", OnMouse(picSmallOne_MouseDown)},
      {"picSmallOne_MouseMove", OnMouse(picSmallOne_MouseMove)},
      {"picSmallOne_MouseUp", OnMouse(picSmallOne_MouseUp)},
  };
  return table;
}

}  // namespace

CommandResult Dispatch(Model& m, Host& host, const std::string& name, const Event& ev) {
  m.w.LastCommand = ev.index >= 0 ? ControlKey(name, ev.index) : name;
  const auto it = Handlers().find(name);
  if (it == Handlers().end()) return CommandResult::NotBuiltYet;
  it->second.run(m, host, ev);
  return CommandResult::Done;
}

std::vector<std::string> CommandNames() {
  std::vector<std::string> names;
  for (const auto& [name, handler] : Handlers()) names.push_back(name);
  return names;
}

CommandResult Click(Model& m, Host& host, const std::string& name, int index) {
  const ControlSpec* c = FindControl(name, index);
  if (!c || c->kind == ControlKind::Frame || c->kind == ControlKind::Text) {
    return CommandResult::NoSuchControl;
  }
  Control& state = m.ctl(KeyOf(*c));
  if (!state.enabled || !m.ctl("frmMainForm").enabled) return CommandResult::Disabled;
  if (c->kind == ControlKind::Check) state.value = state.value == 1 ? 0 : 1;
  if (c->kind == ControlKind::Option) m.ctl.SelectOption(name, index);
  const bool statefulOnly = c->kind == ControlKind::Check || c->kind == ControlKind::Option;
  const CommandResult r = Dispatch(m, host, name, {.index = index});
  // A check box or option button without a handler yet still keeps its state.
  return r == CommandResult::NotBuiltYet && statefulOnly ? CommandResult::Done : r;
}

CommandResult SetCheck(Model& m, Host& host, const std::string& name, int index, int value) {
  const ControlSpec* c = FindControl(name, index);
  if (!c || c->kind != ControlKind::Check) return CommandResult::NoSuchControl;
  if (m.ctl(KeyOf(*c)).value == value) return CommandResult::Done;
  return Click(m, host, name, index);
}

namespace {

// The box the user types into, or nullptr.
const ControlSpec* EditableBox(const std::string& name, int index) {
  const ControlSpec* c = FindControl(name, index);
  return c && c->kind == ControlKind::Text && (c->traits & kEditable) ? c : nullptr;
}

// The box's own event (name_Change, name_GotFocus, ...) when it has one.
CommandResult BoxEvent(Model& m, Host& host, const std::string& name, const char* what,
                       const Event& ev) {
  const std::string command = name + what;
  return Handlers().count(command) ? Dispatch(m, host, command, ev) : CommandResult::Done;
}

}  // namespace

CommandResult SetText(Model& m, Host& host, const std::string& name, int index,
                      const std::string& text) {
  const ControlSpec* c = EditableBox(name, index);
  if (!c) return CommandResult::NoSuchControl;
  Control& state = m.ctl(KeyOf(*c));
  if (!state.enabled) return CommandResult::Disabled;
  state.text = text;
  return BoxEvent(m, host, name, "_Change", {.index = index});
}

CommandResult TextFocus(Model& m, Host& host, const std::string& name, int index, bool got) {
  const ControlSpec* c = EditableBox(name, index);
  if (!c) return CommandResult::NoSuchControl;
  if (got) m.ctl.focus = KeyOf(*c);
  return BoxEvent(m, host, name, got ? "_GotFocus" : "_LostFocus", {.index = index});
}

CommandResult TextKeyPress(Model& m, Host& host, const std::string& name, int index, int keyAscii) {
  const ControlSpec* c = EditableBox(name, index);
  if (!c) return CommandResult::NoSuchControl;
  if (!m.ctl(KeyOf(*c)).enabled || !m.ctl("frmMainForm").enabled) return CommandResult::Disabled;
  return BoxEvent(m, host, name, "_KeyPress", {.index = index, .code = keyAscii});
}

CommandResult Menu(Model& m, Host& host, const std::string& name) {
  bool known = false;
  for (const MenuSpec& mi : MenuTable()) known |= name == mi.name;
  if (!known) return CommandResult::NoSuchControl;
  if (!m.ctl("frmMainForm").enabled) return CommandResult::Disabled;
  return Dispatch(m, host, name, {});
}

CommandResult Key(Model& m, Host& host, bool down, int keyCode, int shift) {
  return Dispatch(m, host, down ? "Form_KeyDown" : "Form_KeyUp", {.code = keyCode, .shift = shift});
}

CommandResult Mouse(Model& m, Host& host, const std::string& canvas, MouseAction action, int button,
                    int shift, double px, double py) {
  const bool preview =
      canvas == "frmMJColorSchemes.picEscape" || canvas == "frmMJColorSchemes.picTRAPPED";
  if (canvas != "picMainDraw" && canvas != "picSmallOne" && !preview) {
    return CommandResult::NoSuchControl;
  }
  if (preview && action == MouseAction::Up) return CommandResult::Done;  // nothing to do
  const char* what = action == MouseAction::Down   ? "_MouseDown"
                     : action == MouseAction::Move ? "_MouseMove"
                                                   : "_MouseUp";
  return Dispatch(m, host, canvas + what, {.code = button, .shift = shift, .x = px, .y = py});
}

}  // namespace kx
