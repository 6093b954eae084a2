// Every control of the main window as data: the page it sits on, its kind, its name and index,
// caption, tool tip and traits. The engine takes the captions from it at start-up; the window
// builds its widgets from it and decides nothing by a control's name.
#pragma once

#include <span>
#include <string>

namespace kx {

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
};

struct ControlSpec {
  int page;  // 0..12, kEveryPage, or the dialog it sits in (kChooserForm ...)
  ControlKind kind;
  const char* name;
  int index;  // -1: not an array
  const char* caption;
  const char* tooltip;
  const char* frame;    // the frame it sits in; "" for the page itself
  unsigned traits = 0;  // ControlTrait values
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
