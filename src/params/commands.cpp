/*
 * Turns every way of acting on the program, from the window or a script, into one named command
 * that Dispatch runs. Dispatch first looks the name up in the control table and only then in
 * kCommands, which holds the menu items, keys and mouse events that are not controls. It records
 * the command in the session, runs its handler and, for controls, notes which picture the command
 * drew. The entry points below check that the control exists and can be used now, and update the
 * control's state before its handler runs. They also decide where the keyboard focus goes
 * afterwards, while text box events skip Dispatch and call the box's own handlers.
 */
#include "params/commands.h"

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
#include "params/data_export.h"
#include "params/export.h"
#include "params/handler.h"
#include "params/keyboard.h"
#include "params/labels.h"
#include "params/pages.h"
#include "params/parameter_buttons.h"
#include "params/picture_commands.h"
#include "params/plane_orbits.h"
#include "params/render_kinds.h"
#include "params/setup_file.h"
#include "search/find_commands.h"
#include "window/axes.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"
#include "window/small_window.h"

namespace kx {

namespace {

// An event of the window that is no control of the control table: a menu item, a key, a mouse
// event on a picture.
struct Command {
  // The name must match exactly what callers hand to Dispatch, such as the canvas name plus suffix
  // that Mouse builds.
  const char* name;
  Handler run;
};

// A mouse event on the drawing or the small window: button, shift state and position.
template <void (*F)(Model&, Host&, int, int, double, double)>
void OnMouse(Model& m, Host& h, const Event& e) {
  // Maps the Event onto F's arguments: code is the mouse button, then the shift state and the x
  // and y position in canvas pixels.
  F(m, h, e.code, e.shift, e.x, e.y);
}

// A mouse event on a palette preview of frmMJColorSchemes: pressed or moved, button, position.
template <void (*F)(Model&, bool, int, double), bool Press>
void OnPreview(Model& m, Host&, const Event& e) {
  // Only the horizontal position reaches the preview handler; the y coordinate and the shift state
  // are dropped.
  F(m, Press, e.code, e.x);
}

// A View menu item shows its page.
template <const char* Item>
void ViewMenu(Model& m, Host& host, const Event&) {
  // The template argument must be an array with linkage, so each item name below is a named
  // constexpr array and not a literal; the same array is also the row's key, so the name passed
  // always matches the row.
  mnuView_Click(m, host, Item);
}

// The labels are shown after the number is read, so they follow the function just chosen.
void mnuFunctionSelect_Click(Model& m, Host& host) {
  GetFunctionNumber(m, host);
  ShowFunctionLabels(m);
}

// The key code and shift state travel in Event::code and Event::shift, as Key fills them.
void Form_KeyDownEvent(Model& m, Host& h, const Event& e) {
  Form_KeyDown(m, h, e.code, e.shift);
}
void Form_KeyUpEvent(Model& m, Host& h, const Event& e) {
  Form_KeyUp(m, h, e.code, e.shift);
}

constexpr char kFunctionsItem[] = "mnuViewFunctionsAndConstants";
constexpr char kWindowItem[] = "mnuViewWindowAndAxes";
constexpr char kBifurItem[] = "mnuViewBifurDiagram";
constexpr char kOrbitDiagramItem[] = "mnuViewOrbitDiagram";
constexpr char kMJItem[] = "mnuViewMJSet";
constexpr char kMJ2Item[] = "mnuViewMJSet2";
constexpr char kOptionsItem[] = "mnuViewOptions";
constexpr char kOrbitsItem[] = "mnuViewPlotOrbits";
constexpr char kFindItem[] = "mnuFind";

// FindCommand searches this in order; a name that is also a control never gets here, because
// Dispatch looks up controls first.
const Command kCommands[] = {
    {kFunctionsItem, ViewMenu<kFunctionsItem>},
    {kWindowItem, ViewMenu<kWindowItem>},
    {kBifurItem, ViewMenu<kBifurItem>},
    {kOrbitDiagramItem, ViewMenu<kOrbitDiagramItem>},
    {kMJItem, ViewMenu<kMJItem>},
    {kMJ2Item, ViewMenu<kMJ2Item>},
    {kOptionsItem, ViewMenu<kOptionsItem>},
    {kOrbitsItem, ViewMenu<kOrbitsItem>},
    {kFindItem, ViewMenu<kFindItem>},
    {"mnuFileSetUp", Run<cmdReadFile_Click>},
    {"mnuFileSaveIt", Run<cmdDumpToBMP_Click>},
    {"mnuExportData", Run<mnuExportData_Click>},
    {"mnuExportDrawing", Run<mnuExportDrawing_Click>},
    {"mnuCopyPicture", Run<mnuCopyPicture_Click>},
    {"mnuViewSelectColors", Run<mnuViewSelectColors_Click>},
    {"mnuFunctionSelect", Run<mnuFunctionSelect_Click>},
    {"mnuHelpContents", Run<mnuHelpContents_Click>},
    {"Form_Click", Run<Form_Click>},
    {"Form_KeyDown", Form_KeyDownEvent},
    {"Form_KeyUp", Form_KeyUpEvent},
    {"picMainDraw_MouseDown", OnMouse<picMainDraw_MouseDown>},
    {"picMainDraw_MouseMove", OnMouse<picMainDraw_MouseMove>},
    {"picMainDraw_MouseUp", OnMouse<picMainDraw_MouseUp>},
    {"picSmallOne_MouseDown", OnMouse<picSmallOne_MouseDown>},
    {"picSmallOne_MouseMove", OnMouse<picSmallOne_MouseMove>},
    {"picSmallOne_MouseUp", OnMouse<picSmallOne_MouseUp>},
    {"frmMJColorSchemes.picEscape_MouseDown", OnPreview<picEscape_Mouse, true>},
    {"frmMJColorSchemes.picEscape_MouseMove", OnPreview<picEscape_Mouse, false>},
    {"frmMJColorSchemes.picTRAPPED_MouseDown", OnPreview<picTRAPPED_Mouse, true>},
    {"frmMJColorSchemes.picTRAPPED_MouseMove", OnPreview<picTRAPPED_Mouse, false>},
};

// Linear search by exact, case-sensitive name; nullptr when no row matches, which Dispatch reports
// as NotBuiltYet.
const Command* FindCommand(const std::string& name) {
  for (const Command& c : kCommands) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

// Every handler gives the keyboard focus back to the drawing window.
void FocusDrawing(Model& m) {
  m.ctl.focus = Ctl::picMainDraw.text;
}

}  // namespace

CommandResult Dispatch(Model& m, Host& host, const std::string& name, const Event& ev) {
  // For example, "cmdX" with index 3 becomes the key "cmdX(3)"; the analysis, picture and
  // LastCommand records all use this key, not the bare name.
  const std::string key = ev.index >= 0 ? ControlKey(name, ev.index) : name;
  // Recorded before the lookup, so even an unknown name is left in LastCommand.
  m.session.LastCommand = key;
  if (const ControlSpec* c = FindControl(name, ev.index)) {
    // A row with no handler and without kNotBuiltYet counts as done, and its focus still moves
    // below.
    if (!c->handler) {
      if (c->traits & kNotBuiltYet) return CommandResult::NotBuiltYet;
    } else {
      // An analysis stopped or failed must not leave the table of an earlier one to export.
      if (IsAnalysisCommand(key)) m.analysis.last = {};
      c->handler(m, host, ev);
      // Recorded only after the handler has run, so during the handler LastPicture and
      // LastWindowPicture still name the previous picture.
      if (DrawsWholeWindow(key)) m.session.LastWindowPicture = key;
      if (IsDataCommand(key)) m.session.LastPicture = key;
    }
    // Every control found here, with or without a handler, leaves the focus on the drawing window.
    FocusDrawing(m);
    return CommandResult::Done;
  }
  // Rows of kCommands do not move the focus here; Menu, Key and Mouse decide that.
  const Command* command = FindCommand(name);
  if (!command) return CommandResult::NotBuiltYet;
  command->run(m, host, ev);
  return CommandResult::Done;
}

// Only kCommands rows, in table order; the control table's names are not included.
std::vector<std::string> CommandNames() {
  std::vector<std::string> names;
  for (const Command& c : kCommands) names.emplace_back(c.name);
  return names;
}

CommandResult Click(Model& m, Host& host, const std::string& name, int index) {
  const ControlSpec* c = FindControl(name, index);
  // Frames and text boxes cannot be clicked; text boxes go through SetText and the other box
  // functions.
  if (!c || c->kind == ControlKind::Frame || c->kind == ControlKind::Text) {
    return CommandResult::NoSuchControl;
  }
  Control& state = m.ctl(KeyOf(*c));
  // Both the control and the whole main form must be enabled, so a disabled form blocks every
  // click.
  if (!state.enabled || !m.ctl(Ctl::frmMainForm).enabled) return CommandResult::Disabled;
  // The state changes before Dispatch so the handler reads the new value; any value other than 1
  // becomes 1.
  if (c->kind == ControlKind::Check) state.value = state.value == 1 ? 0 : 1;
  if (c->kind == ControlKind::Option) m.ctl.SelectOption(name, index);
  // For example, a check box marked kNotBuiltYet is toggled, Dispatch returns NotBuiltYet, and
  // Click returns Done.
  const bool statefulOnly = c->kind == ControlKind::Check || c->kind == ControlKind::Option;
  const CommandResult r = Dispatch(m, host, name, {.index = index});
  // A check box or option button without a handler yet still keeps its state.
  return r == CommandResult::NotBuiltYet && statefulOnly ? CommandResult::Done : r;
}

CommandResult SetCheck(Model& m, Host& host, const std::string& name, int index, int value) {
  const ControlSpec* c = FindControl(name, index);
  if (!c || c->kind != ControlKind::Check) return CommandResult::NoSuchControl;
  // An equal value returns Done without running the handler; otherwise Click toggles it, so a
  // stored 0 with value 1 becomes 1 and the handler runs.
  if (m.ctl(KeyOf(*c)).value == value) return CommandResult::Done;
  return Click(m, host, name, index);
}

namespace {

// The box the user types into, or nullptr.
const ControlSpec* EditableBox(const std::string& name, int index) {
  const ControlSpec* c = FindControl(name, index);
  // Only text rows carrying kEditable qualify; display-only boxes give nullptr, which callers
  // report as NoSuchControl.
  return c && c->kind == ControlKind::Text && (c->traits & kEditable) ? c : nullptr;
}

// The box's own event when it has one: BoxEvents::change, gotFocus, ...
CommandResult BoxEvent(Model& m, Host& host, const ControlSpec& c, Handler BoxEvents::*what,
                       const Event& ev) {
  // Any member other than change, gotFocus and lostFocus is named as keyPress.
  const char* suffix = what == &BoxEvents::change      ? "_Change"
                       : what == &BoxEvents::gotFocus  ? "_GotFocus"
                       : what == &BoxEvents::lostFocus ? "_LostFocus"
                                                       : "_KeyPress";
  const std::string event = c.name.text + std::string(suffix);
  // Uses the row's own index, giving for example "txtX_Change(2)"; Dispatch is not involved, so
  // the focus and picture records stay as they are.
  m.session.LastCommand = c.index >= 0 ? ControlKey(event, c.index) : event;
  // A box without events, or without this one, still returns Done.
  if (c.box && c.box->*what) (c.box->*what)(m, host, ev);
  return CommandResult::Done;
}

}  // namespace

CommandResult SetText(Model& m, Host& host, const std::string& name, int index,
                      const std::string& text) {
  const ControlSpec* c = EditableBox(name, index);
  if (!c) return CommandResult::NoSuchControl;
  Control& state = m.ctl(KeyOf(*c));
  // Only the box itself must be enabled here; the main form is not checked, unlike in
  // TextKeyPress.
  if (!state.enabled) return CommandResult::Disabled;
  // Stored before the change handler runs, so the handler reads the new text.
  state.text = text;
  return BoxEvent(m, host, *c, &BoxEvents::change, {.index = index});
}

CommandResult TextFocus(Model& m, Host& host, const std::string& name, int index, bool got) {
  const ControlSpec* c = EditableBox(name, index);
  if (!c) return CommandResult::NoSuchControl;
  // The focus moves to the box before GotFocus runs; losing the focus leaves m.ctl.focus as it is.
  // Neither case checks whether the box is enabled.
  if (got) m.ctl.focus = KeyOf(*c);
  return BoxEvent(m, host, *c, got ? &BoxEvents::gotFocus : &BoxEvents::lostFocus,
                  {.index = index});
}

CommandResult TextKeyPress(Model& m, Host& host, const std::string& name, int index, int keyAscii) {
  const ControlSpec* c = EditableBox(name, index);
  if (!c) return CommandResult::NoSuchControl;
  if (!m.ctl(KeyOf(*c)).enabled || !m.ctl(Ctl::frmMainForm).enabled) return CommandResult::Disabled;
  return BoxEvent(m, host, *c, &BoxEvents::keyPress, {.index = index, .code = keyAscii});
}

CommandResult Menu(Model& m, Host& host, const std::string& name) {
  bool known = false;
  // A name found in MenuTable but missing from kCommands comes back from Dispatch as NotBuiltYet.
  for (const MenuSpec& mi : MenuTable()) known |= name == mi.name;
  if (!known) return CommandResult::NoSuchControl;
  if (!m.ctl(Ctl::frmMainForm).enabled) return CommandResult::Disabled;
  const CommandResult r = Dispatch(m, host, name, {});
  // The focus moves for every dispatched menu item, NotBuiltYet included.
  FocusDrawing(m);
  return r;
}

CommandResult Key(Model& m, Host& host, bool down, int keyCode, int shift) {
  // A key the drawing window takes leaves the focus there; a Lorenz field keeps its letters.
  const bool drawingTakesIt = down && m.ctl(Ctl::frmMainForm).enabled && !m.session.LorenzInputHasFocus;
  const CommandResult r =
      Dispatch(m, host, down ? "Form_KeyDown" : "Form_KeyUp", {.code = keyCode, .shift = shift});
  if (drawingTakesIt) FocusDrawing(m);
  return r;
}

CommandResult Mouse(Model& m, Host& host, const std::string& canvas, MouseAction action, int button,
                    int shift, double px, double py) {
  // The two palette previews; their events, like the canvases', are found in kCommands by canvas
  // name plus suffix.
  const bool preview = canvas == Ctl::frmMJColorSchemes::picEscape.text ||
                       canvas == Ctl::frmMJColorSchemes::picTRAPPED.text;
  if (canvas != Ctl::picMainDraw.text && canvas != Ctl::picSmallOne.text && !preview) {
    return CommandResult::NoSuchControl;
  }
  // kCommands has no MouseUp rows for the previews, so Up returns Done without dispatching.
  if (preview && action == MouseAction::Up) return CommandResult::Done;  // nothing to do
  const char* what = action == MouseAction::Down   ? "_MouseDown"
                     : action == MouseAction::Move ? "_MouseMove"
                                                   : "_MouseUp";
  // For example, picMainDraw with Move dispatches "picMainDraw_MouseMove"; button, shift and
  // position reach OnMouse or OnPreview through the Event.
  const CommandResult r =
      Dispatch(m, host, canvas + what, {.code = button, .shift = shift, .x = px, .y = py});
  if (!preview && action != MouseAction::Move) FocusDrawing(m);  // a click takes the focus
  return r;
}

}  // namespace kx
