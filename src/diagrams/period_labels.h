// Labels of the curves where they cross the left edge of the cursor box: periodic points by
// their period (a number or a row of dots) and the iterates of the orbit-diagram seed.
#pragma once

#include <string>

#include "core/colors.h"

namespace kx {

struct Model;
class Host;
class Canvas;

// Where a label goes for a point, by optLeftRight and optUpMidDown: the leader's end relative
// to the point (dx, dy) and the text's offset from the leader's end (ox, oy).
struct LabelPlacement {
  double dx = 0, dy = 0, ox = 0, oy = 0;
};
// w: the text's width, ch: the character height, mult: the leader's length multiplier.
LabelPlacement PlaceLabel(const Model& m, double w, double ch, double mult);
// The leader from (px, py) with the canvas's current pen, then the text at its end.
void DrawLabel(Canvas& c, double px, double py, const LabelPlacement& at, double ch,
               const std::string& text, Rgb color);

// The periodic points on the box's left edge, labelled with their period: numbers, or (dots)
// rows of dots one pass per dot, PerLblDotSize + 2 pixels apart.
void LabelPeriodicPoints(Model& m, Host& host, bool dots);
// The iterates of the orbit-diagram seed inside the box at C = BoxLeft, labelled k.
void LabelQCurves(Model& m, Host& host);
// 0 "#'s", 1 "Plot" (Q-curves), 2 "Dots".
void cmdLabelPeriods_Click(Model& m, Host& host, int index);

}  // namespace kx
