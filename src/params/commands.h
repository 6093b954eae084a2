// The one command table: every control action, key, mouse event and menu item by its name,
// run the same way by the widgets and by batch scripts.
#pragma once

#include <string>
#include <vector>

#include "params/control_table.h"

namespace kx {

enum class CommandResult {
  Done,
  NoSuchControl,  // no control or menu item of that name and index
  Disabled,       // the control is disabled: the user could not press it now
  NotBuiltYet,    // the control exists; what it does (or a part it reaches) is not built yet
};

// Runs the command of that name: a control (cmdZoomHow), a menu item (mnuFind), Form_KeyDown,
// "picMainDraw_MouseMove", ... Every way in below comes here; the command is recorded in
// LastCommand as "name" or "name(index)".
CommandResult Dispatch(Model& m, Host& host, const std::string& name, const Event& ev);
// The names of every command of the table.
std::vector<std::string> CommandNames();

// A button click; a check box toggled, then its handler; an option button selected, then its
// handler. index -1 for a control that is not an array.
CommandResult Click(Model& m, Host& host, const std::string& name, int index);
// A check box set to value (0 or 1); its handler runs when the value changes.
CommandResult SetCheck(Model& m, Host& host, const std::string& name, int index, int value);
// Typing into a text box the user can edit: its text becomes text, then its name_Change runs
// when it has one. A box that only shows text is no control to type into.
CommandResult SetText(Model& m, Host& host, const std::string& name, int index,
                      const std::string& text);
// An editable box getting (got) or losing the keyboard focus: name_GotFocus / name_LostFocus.
CommandResult TextFocus(Model& m, Host& host, const std::string& name, int index, bool got);
// A character typed into an editable box (13 for Enter): name_KeyPress.
CommandResult TextKeyPress(Model& m, Host& host, const std::string& name, int index, int keyAscii);
// A menu item by name.
CommandResult Menu(Model& m, Host& host, const std::string& name);
// A key going down or up on the main window: Form_KeyDown, Form_KeyUp.
CommandResult Key(Model& m, Host& host, bool down, int keyCode, int shift);
enum class MouseAction { Down, Move, Up };
// The mouse on the drawing or the small window (or a palette preview): picMainDraw_MouseDown, ...
CommandResult Mouse(Model& m, Host& host, const std::string& canvas, MouseAction action, int button,
                    int shift, double px, double py);

}  // namespace kx
