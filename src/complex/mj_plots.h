// The Mandelbrot and Julia pictures of z^2+C and z^2+C/z^2, and the grey distance picture of
// a Julia set: every G-th pixel of the window drawn as a G by G block, or every pixel of the
// box. Escape counts are computed in vector lanes on the plot engine's pixel grid; colours are
// chosen afterwards, in the serial order, so "Fit Colors" reports as a one-point loop does.
#pragma once

#include "core/colors.h"

namespace kx {

struct Model;
class Host;
struct ColorScheme;

// The palette index of iterate count n by a scheme (M the count limit). "Fit Colors" raises
// MaxColorIndex and appends "index   (n)" to the debug text for every new maximum. The index
// is kept within 0..511.
int ColorIndex(Model& m, const ColorScheme& scheme, int n);
Rgb EscapeColor(Model& m, int n);   // by EscapeScheme from EscapeColors
Rgb TrappedColor(Model& m, int n);  // by TrappedScheme from TrappedColors

// G is taken within 1..255. PlotMandelbrot resets MaxColorIndex at its end; the Julia plots
// keep it.
void PlotMandelbrot(Model& m, Host& host, bool box);
void PlotJulia(Model& m, Host& host, bool box);
void PlotJuliaDistance(Model& m, Host& host, bool box);

// "Full Screen" and "BOX only" on page 8: the set chosen by MJWhichSet.
void cmdPlotMSetFull_Click(Model& m, Host& host);
void cmdPlotMSetBox_Click(Model& m, Host& host);
// "Full Screen" on page 12: the distance picture of the Julia set; with "M-Set" chosen only the
// overlays blink.
void cmdPlotMSet2Full_Click(Model& m, Host& host);
// The function choice: 0 z^2+C, 1 z^2+C/z^2.
void optMJFn_Click(Model& m, int index);
// The set choice, 0 Mandelbrot, 1 Julia, and the caption above the plot buttons.
void optMvsJ_Click(Model& m, int index);

}  // namespace kx
