// frmMJColorSchemes: the escape and trapped palettes of the Mandelbrot and Julia pictures, the
// range of entries in use, and the colour of orbits in the Julia plane. Its previews show the
// palettes in four bands (colour, red, green, blue), one unit a palette entry; the window
// paints them from the palettes.
#pragma once

#include <string>

namespace kx {

struct Model;

// Rebuild a palette from scheme number `scheme` (see EscapePalette, TrappedPalette).
void gMakeESCAPEColorScheme(Model& m, int scheme);
void gMakeTRAPPEDColorScheme(Model& m, int scheme);
// The information boxes: the entry under the mouse, then Min, Max and Spread.
void ShowEscapeInfo(Model& m);
void ShowTrappedInfo(Model& m);

// Every time the window comes up: no entry under the mouse, options from the model, both
// palettes rebuilt from their choices.
void MJColorSchemes_Activate(Model& m);
// The mouse on a preview at horizontal position x (palette units): a move shows the entry; a
// left press (button 1) makes it Lo when below Hi - 1, a right press (2) makes it Hi when
// above Lo + 1.
void picEscape_Mouse(Model& m, bool press, int button, double x);
void picTRAPPED_Mouse(Model& m, bool press, int button, double x);
// The spread entries: a numeric text becomes Spread (rounded, at least 1, at most 32767).
void txtEscapeSpread_Change(Model& m);
void txtTRAPPEDSpread_Change(Model& m);
// The colour window's choices: the escape and trapped schemes, their range modes, the J-orbit
// colour and "Use Roots".
void optESCAPEScheme_Click(Model& m, int index);
void optTRAPPEDscheme_Click(Model& m, int index);
void optEscapeRanges_Click(Model& m, int index);
void optTRAPPEDranges_Click(Model& m, int index);
void optOrbitColorScheme_Click(Model& m, int index);
void chkUseRoots_Click(Model& m);
// How escaped points are coloured (EscapeColoringMode, 0..3) and the supersampling: index i
// takes i + 1 by i + 1 samples a pixel.
void optEscapeColoring_Click(Model& m, int index);
void optSuperSample_Click(Model& m, int index);

}  // namespace kx
