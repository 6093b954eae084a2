// The colour selection window frmSelectColors: background, the four slope colours of the
// bifurcation diagram and the orbit-diagram colour, each a row of swatches with a grey whose
// level the user steps.
#pragma once

#include <string>

#include "core/control_names.h"
#include "core/params.h"

namespace kx {

struct Model;
class Host;

// The swatch colour of a row ("optLM1color", "optM1to0Color", "opt0toPMColor", "optGP1Color",
// "optODColor") at index, with the grey levels in force.
Rgb SwatchColor(const Model& m, CtlName row, int index);
// A colour equal to the background is turned into the other of black and white.
void FixColorAgainstBackground(const Model& m, Rgb& color);
// The dialog's start state: swatches 5, 4, 3, 2, 1, white background, greys 130 and 180.
void SelectColorsLoad(Model& m, Host& host);
// A swatch of a row clicked: the row's colour becomes it.
void SwatchClick(Model& m, CtlName row, int index);
// The swatch rows of the colour window.
void optLM1color_Click(Model& m, int index);
void optM1to0Color_Click(Model& m, int index);
void opt0toPMColor_Click(Model& m, int index);
void optGP1Color_Click(Model& m, int index);
void optODColor_Click(Model& m, int index);
void optBackground_Click(Model& m, Host& host, int index);
void cmdShade_Click(Model& m, int index);     // grey A of the four slope rows
void cmdShadeORB_Click(Model& m, int index);  // grey B of the orbit-diagram row
// "Colors": the window that fits the page, or a message on pages without one.
void ShowSelectColors(Model& m, Host& host);
void mnuViewSelectColors_Click(Model& m, Host& host);

}  // namespace kx
