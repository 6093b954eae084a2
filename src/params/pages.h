// The twelve control pages of the main window as a table, the page buttons, the View menu and
// the other menu commands.
#pragma once

#include <span>
#include <string>

#include "core/control_names.h"
#include "core/page.h"

namespace kx {

struct Model;
class Host;

struct PageSpec {
  Page page;
  CtlName frame;         // the page's frame control
  const char* caption;   // the frame's caption ("&&" shows one ampersand)
  const char* viewItem;  // its View menu item, "" where it has none
  bool linePage;         // showing it sets LinePageFlag
  bool planePage;        // showing it clears LinePageFlag, sets PlanePageFlag and PlaneMouseFlag
};

// Every page in page-number order.
std::span<const PageSpec> PageTable();
// The row of a page; nullptr for 4 and numbers outside 0..12.
const PageSpec* FindPage(Page page);

// Captions of every control from the control table, frames hidden, check boxes unchecked; from
// then on the model refuses names the window does not have.
void InitControls(Model& m);
// Switches to the page when "Auto Switch" is checked or a page button forces it; a number
// without a page (4, or outside 0..12) leaves every page hidden.
void ShowPage(Model& m, Host& host, Page page);
void StackPages(Model& m);
void cmdPageChoice_Click(Model& m, Host& host, int index);
// A View menu item by name: its page, without forcing the switch.
void mnuView_Click(Model& m, Host& host, const std::string& item);
void mnuHelpContents_Click(Model& m, Host& host);
void Form_Click(Model& m);
void cmdActivateNumberLine_Click(Model& m, Host& host);
// "Colors": the colour window of the page shown (the M/J schemes on the plane pages).
void cmdShowSelectColors_Click(Model& m, Host& host);
// "Exit": the window closes once the command is done.
void cmdExit_Click(Model& m);

}  // namespace kx
