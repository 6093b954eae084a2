// Every control of the main window as data, one row a control: the page it sits on, its kind,
// its name and index, its handler, caption, tool tip, frame and traits (with its start-up state).
// The engine takes the captions and start-up states from it; Dispatch runs the handler; the
// window builds its widgets from it and decides nothing by a control's name.
//
// Naming: a control keeps its name from the original window (cmdPlotBDFull, optWIDTH, lblArray)
// and code names it as Ctl::cmdPlotBDFull, never as a string. Handlers, and only handlers, are
// named for the control's event: cmdPlotBDFull_Click, optWIDTH_Click, txtLORinput_Change. The
// engine functions a handler calls are named for what they do (PlotBifurcationDiagram,
// ShowSelectColors), so a reader tells an event from the work it starts.
#pragma once

#include <span>
#include <string>

#include "core/control_names.h"

namespace kx {

struct Model;
class Host;

// What an event carries besides its control's name.
struct Event {
  int index = -1;       // the control's index in its array, -1 for none
  int code = 0;         // the mouse button (1 left, 2 right) or the key code
  int shift = 0;        // 1 Shift, 2 Ctrl, 4 Alt, and sums
  double x = 0, y = 0;  // the mouse in canvas pixels
};

// What a control does when it is used. Handlers are named for the control's event (cmdX_Click,
// optX_Click, txtX_Change); the engine functions they call are named for what they do.
using Handler = void (*)(Model&, Host&, const Event&);

// The events of a box the user types into; nullptr where the box has none.
struct BoxEvents {
  Handler change = nullptr;
  Handler gotFocus = nullptr;
  Handler lostFocus = nullptr;
  Handler keyPress = nullptr;  // Event::code is the character, 13 for Enter
};

enum class ControlKind { Frame, Button, Check, Option, Label, Text, Picture };

inline constexpr int kEveryPage = -1;     // controls outside the page area
inline constexpr int kChooserForm = -2;   // frmChooseFunction
inline constexpr int kCritForm = -3;      // frmCritFn
inline constexpr int kColorsForm = -4;    // frmSelectColors
inline constexpr int kMJColorsForm = -5;  // frmMJColorSchemes

// What a control is beyond its kind; sums of these.
enum ControlTrait : unsigned {
  kEditable = 1,         // a text box the user types into (the others only show text)
  kClosesForm = 2,       // a button that closes its dialog after its command
  kNotBuiltYet = 4,      // a button whose command is not built yet
  kTextArea = 8,         // a text box of many lines
  kTrappedPalette = 16,  // a palette preview of the trapped colours (otherwise the escape ones)
  kOnAtStart = 32,       // a check box checked, an option button selected at start-up
  kHiddenAtStart = 64,   // hidden at start-up
  kKeepsFocus = 128,     // its handler decides where the keyboard focus goes
};

// One control: every fact about it is in its row. After its handler runs (nullptr: none) the
// keyboard focus goes back to the drawing window unless the row has kKeepsFocus.
struct ControlSpec {
  int page;  // 0..12, kEveryPage, or the dialog it sits in (kChooserForm ...)
  ControlKind kind;
  CtlName name;
  int index;  // -1: not an array
  Handler handler;
  const char* caption;
  const char* tooltip;
  const char* frame;    // the frame it sits in; "" for the page itself
  unsigned traits = 0;  // ControlTrait values
  const BoxEvents* box = nullptr;  // a text box's own events
};

// The dialogs the control table describes.
struct FormSpec {
  int page;  // the page value of its controls
  const char* name;
  const char* title;
  bool swatches;  // option buttons without a caption are colour swatches, set out in rows
  bool framesAcross = false;  // the frames on the dialog itself stand side by side
};

struct MenuSpec {
  const char* menu;  // "View", "Function", "Help"
  const char* name;
  const char* caption;
  bool checkable = false;  // carries the check mark of the page shown
  const char* shortcut = nullptr;  // its key, as "Ctrl+C"
};

std::span<const ControlSpec> ControlTable();
std::span<const MenuSpec> MenuTable();
std::span<const FormSpec> FormTable();
// The dialog of that name, nullptr when there is none (or it is not built yet).
const FormSpec* FindForm(const std::string& name);
// The parts of the main window whose state the model keeps beside the table's controls: the
// form, the pictures, and the controls start-up hides for good.
std::span<const char* const> WindowParts();
// The control name(index), nullptr when the table has none.
const ControlSpec* FindControl(const std::string& name, int index);

// "name" or "name(index)".
std::string KeyOf(const ControlSpec& c);

}  // namespace kx
