// The function chooser frmChooseFunction (the current map, a new postfix function) and the
// critical-value function frmCritFn with its plot.
#pragma once

#include <string>

#include "core/control_names.h"

namespace kx {

struct Model;
class Host;

// The two dialogs: the map's chooser (slot 1) and the critical-value function's (slot 3).
inline constexpr char kFnChooser[] = "frmChooseFunction";
inline constexpr char kCritFnForm[] = "frmCritFn";

// The start-up functions: slot 1 "1 X X * C + /" (chooser), slot 3 "0.5 A + Pi * C /".
void MakeOriginalFn(Model& m, Host& host, const std::string& form);
// Loading a dialog: its label and entry show the text of its slot.
void LoadFunctionForm(Model& m, const std::string& form);
// optFunctionNumber(index): BIF = index at once; the entry and "Accept New Function" are
// enabled only for the user's function (index 5).
void optFunctionNumber_Click(Model& m, int index);
// Compiles text into the form's slot and shows it as the current function (errors through
// host); a refused text leaves the previous function in force. Slot 1 is current afterwards.
bool AcceptFunction(Model& m, Host& host, const std::string& form, const std::string& text);
// "Accept New Function": AcceptFunction with the entry.
void cmdMakeFn_Click(Model& m, Host& host, const std::string& form);
// Function > Select...: the chooser, modal; then its choice is marked and the labels refreshed.
void GetFunctionNumber(Model& m, Host& host);
// "Change It": the critical-value dialog, modal.
void cmdChangeCritFn_Click(Model& m, Host& host);
// "Plot It": x = crit(C) across the whole window in the orbit-diagram colour.
void PlotCritFn(Model& m, Host& host);
// "Plot It": PlotCritFn between the picture's overlays.
void cmdPlotCritFn_Click(Model& m, Host& host);
// "Accept New Function" of the chooser and of the critical-value dialog.
void frmChooseFunction_cmdMakeFn_Click(Model& m, Host& host);
void frmCritFn_cmdMakeFn_Click(Model& m, Host& host);

// The entry box and the current-function label of the chooser or the critical-value dialog.
struct FnDialog {
  CtlName txtNewFn, lblCurrentFn;
};
const FnDialog& DialogOf(const std::string& form);

}  // namespace kx
