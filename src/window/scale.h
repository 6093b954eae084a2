// Window edges, canvas size and the drawing scale: world <-> pixel, clearing, font size.
#pragma once

#include <string>

namespace kx {

struct Model;
class Host;
class Canvas;

// World to pixel and back on the main drawing window (valid after SetScales).
double ColOf(const Model& m, double wx);
double RowOf(const Model& m, double wy);
double WorldX(const Model& m, double col);
double WorldY(const Model& m, double row);
// The same on the small window.
double SmallColOf(const Model& m, double wx);
double SmallRowOf(const Model& m, double wy);

// 10 to the power floor(log10 v), with v nudged up by 1e-11 when above 1 so that an exact
// power of ten lands on its own exponent.
double PrecStep(double v);

// Why a window with these edges cannot be drawn on the main canvas, or "" when it can: the
// edges finite, left below right and bottom below top, and a pixel step and its inverse both
// finite and not 0. The text is a message of the value dialog's kind ("? ...").
std::string WindowProblem(const Model& m, double x, double X, double y, double Y);
// True when the window can be drawn; otherwise says why and that the window stays as it was.
bool WindowAccepted(Model& m, Host& host, double x, double X, double y, double Y);

// Recomputes the scale of both windows from the edges and canvas sizes, warns when a pixel
// step is below 1e-12, and writes the window report to the statistics box.
void SetScales(Model& m, Host& host);
// Sizes the canvas from PicWidthPx and %, rescales, sets the font and clears with axes.
void ResizeDrawWindow(Model& m, Host& host);
// The canvas height for a width: % of the width's pixel steps, rounded (halves to even), plus 1.
int HeightForWidth(const Model& m, int width);
// The width choices 0..7: 241, 481, 649, 1001, 2001, 2561, 301, W pixels.
void optWIDTH_Click(Model& m, Host& host, int index);
int WidthChoicePx(const Model& m, int index);
void SetDrawFontSize(Model& m, Host& host);
// Clears to BackColor; draws the axes when withAxes is 1; overlays back on; copies the picture.
void ClearItAll(Model& m, Host& host, int withAxes);
void cmdClearPic_Click(Model& m, Host& host);
void chkAutoRedraw_Click(Model& m, Host& host);
void cmdFrameIt_Click(Model& m, Host& host);

}  // namespace kx
