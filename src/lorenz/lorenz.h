// The Lorenz pages: the eighteen fields and their typing, the parameter lists, and the plot of
// the trajectory (3-D perspective, red/blue stereo, or the 2-D return map of the extrema of x).
#pragma once

#include <optional>
#include <string>

namespace kx {

struct Model;
class Host;

// Writes the start-up texts into txtLORinput(0..17) and stores their values.
void LorenzDefaults(Model& m);
// The value a field takes from typed text: nothing for an empty text, a lone "-", anything
// that is not a finite number, and for "maxm pts" a number outside the 32-bit range (it is
// rounded to a whole number).
std::optional<double> LorenzFieldValue(int index, const std::string& text);
// Typing into txtLORinput(index): a valid value is stored, anything else changes nothing.
void txtLORinput_Change(Model& m, int index);
// While a field has the focus the letter keys belong to it.
void txtLORinput_GotFocus(Model& m, int index);
void txtLORinput_LostFocus(Model& m, int index);
// Enter (13) in a field plots in the current mode; the focus goes back to the field.
void txtLORinput_KeyPress(Model& m, Host& host, int index, int keyAscii);
// "Next Parameter List...": lists 1, 2, 3, 1, ... Only the frame of the list shown is visible.
void cmdLORchangeList_Click(Model& m);
void ShowLorenzList(Model& m, int list);
// "Plot 3D" (0) or "Plot 2D" (1).
void cmdLORplot_Click(Model& m, Host& host, int index);

// The plot: mode 1 the 3-D view in the window -1..1 (kept and restored), mode 0 the return map
// in the current window; with "State Recovery..." or "...from Data File" checked, the picture
// rebuilt from one signal. Runs until its end, STOP, or numbers too large to go on (reported in
// the statistics). A data file that cannot be read is reported and nothing is drawn.
void PlotLorenz(Model& m, Host& host, int mode);

// The four window edges x, X, Y, y to SavedWindow and back (with SetScales).
void SaveWindowRanges(Model& m);
void RestoreWindowRanges(Model& m, Host& host);

}  // namespace kx
