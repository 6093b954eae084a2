// The twelve control pages of the main window, the page buttons, the View menu and the other
// menu commands.
#pragma once

#include <string>

namespace kx {

struct Model;
class Host;

// Captions of every control from the control table, frames hidden, check boxes unchecked; from
// then on the model refuses names the window does not have.
void InitControls(Model& m);
// Switches to page 0..12 when "Auto Switch" is checked or a page button forces it; a page of 4
// or above 12 leaves every page hidden.
void ShowPage(Model& m, Host& host, int page);
void StackPages(Model& m);
void cmdPageChoice_Click(Model& m, Host& host, int index);
// A View menu item by name: its page, without forcing the switch.
void mnuView_Click(Model& m, Host& host, const std::string& item);
void mnuHelpContents_Click(Model& m, Host& host);
void Form_Click(Model& m);
void cmdActivateNumberLine_Click(Model& m, Host& host);

}  // namespace kx
