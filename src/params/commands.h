// The one command table: every control action by its name, run the same way by the widgets
// and by batch scripts.
#pragma once

#include <string>

namespace kx {

struct Model;
class Host;

enum class CommandResult {
  Done,
  NoSuchControl,  // no control or menu item of that name and index
  Disabled,       // the control is disabled: the user could not press it now
  NotBuiltYet,    // the control exists; what it does is not built yet
};

// A button click; a check box toggled, then its handler; an option button selected, then its
// handler. index -1 for a control that is not an array.
CommandResult Click(Model& m, Host& host, const std::string& name, int index);
// A check box set to value (0 or 1); its handler runs when the value changes.
CommandResult SetCheck(Model& m, Host& host, const std::string& name, int index, int value);
// Typing into a text box: its text becomes text.
CommandResult SetText(Model& m, const std::string& name, int index, const std::string& text);
// A menu item by name.
CommandResult Menu(Model& m, Host& host, const std::string& name);

}  // namespace kx
