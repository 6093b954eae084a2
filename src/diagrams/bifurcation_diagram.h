// The bifurcation diagram: for every column C of the window or the box, the periodic points of
// period N found by sign changes between neighbouring samples, coloured by slope, period or
// grey, with P-curve labels and the plot statistics; and the return-distance picture.
#pragma once

#include <string>
#include <vector>

#include "core/colors.h"

namespace kx {

struct Model;
class Host;
class Canvas;
struct BifSetup;

// Columns are computed in parallel and drawn in order: the picture, labels, counters and
// statistics are those of a serial run.
void PlotBifurcationDiagram(Model& m, Host& host, bool box);
// "Measure Dist": each sample's blue level says how closely its orbit returns to it.
void PlotReturnDistance(Model& m, Host& host, bool box);
void cmdPlotBDFull_Click(Model& m, Host& host);
void cmdPlotBDBox_Click(Model& m, Host& host);

// The settings of the page and the model a column reads: search mode, asymptote checking,
// the map; the range and N are the caller's.
BifSetup BifSetupOf(const Model& m, double bottom, double top, bool varyN, bool algorithm);
// The text colour of labels: black, or white on a black background.
Rgb LabelTextColor(const Model& m);
// Where the period labels of one tick column may go: a label of period p is written only
// `gap` or more below the last one of its period. Labels go in the columns from the first tick
// at or before the start, Fix(start / xTICK) * xTICK; each such column starts with every slot
// free again.
class LabelSlots {
 public:
  LabelSlots(const Model& m, double start, int periods);
  bool Due(double C) const { return C >= column_; }  // C labels in this tick column
  bool Free(int p, double row, double gap) const {
    return p >= 0 && p < int(rows_.size()) && rows_[p] - gap > row;
  }
  void Take(int p, double row) { rows_[p] = row; }
  void EndColumn(double C);  // after column C: the next tick column when C was one

 private:
  double tick_, height_, column_;
  std::vector<double> rows_;  // the row of the last label of each period
};

// N + T within what the orbit tables are sized for (N >= 1, T >= 0, N + T <= 4096); otherwise
// says so and returns false.
bool StepsAccepted(Model& m, Host& host);
// N back after a plot, "~N?" on the Vary N box and the N labels refreshed.
void RestoreN(Model& m, int N);
// A real number as its shortest text of 7 significant digits ("16", "18.5").
std::string Shortest(double v);

// A point at world position (C, x) as a small pattern of pixels chosen by DS (see the .cpp).
// PlotFatDotRGB sets each pixel with the current pen; a negative red means the colour -red.
// PlotFatDot draws its pattern with pen width 1 and restores the width.
void PlotFatDotRGB(Model& m, Canvas& c, double C, double x, int red, int green, int blue);
void PlotFatDot(Model& m, Canvas& c, double C, double x, Rgb color);

}  // namespace kx
