// The program's parameters and shared working values, at their start-up values.
#pragma once

#include <cstdint>
#include <string>

#include "core/colors.h"

namespace kx {

struct Model;

// The ranges of the dot sizes (DS, GDS, PerLblDotSize) and of the axis labels' places (PL).
inline constexpr int kMinDotSize = 1, kMaxDotSize = 25;
inline constexpr int kMaxPlaces = 12;

// Every parameter named by a letter, at its start-up value.
struct Params {
  double x = -2.25;    // left edge of window
  double X = 0.375;    // right edge of window
  double y = -2.2;     // bottom edge of window
  double Y = 2.2;      // top edge of window
  double xTICK = 0.5;  // "(" x-tick mark interval
  double yTICK = 0.5;  // ")" y-tick mark interval
  double A = 2, B = 2;
  double C = -1.839286755214;
  double D = 0, E = 2;
  int N = 4;             // period for bifurcation diagram; iterates in graphs of f^N
  int T = 0;             // transients for bifurcation diagram
  int h = 1200;          // hidden iterates (orbit diagram)
  int d = 120;           // displayed iterates (orbit diagram)
  double z = 0;          // seed for orbit diagram
  double S = 0.123;      // orbit starting value
  std::string P = "UD";  // phase portrait pattern
  double H = 1, V = 1;   // horizontal and vertical inter-pixel increments
  int W = 361;           // user-defined width of the main drawing window
  int Pct = 100;         // "%": height as a percentage of the width
  int F = 12;            // font size in points
  double altP = 0;       // size in inches the picture will be reproduced at; 0: screen
  int M = 100;           // maximum iterations (Mandelbrot and Julia)
  int G = 3;             // grid size
  double j = 0.0015;     // real part of C (Julia)
  double J = 0.06;       // imaginary part of C (Julia)
  std::uint8_t DS = 1;   // drawing dot size, kMinDotSize..kMaxDotSize
  std::uint8_t GDS = 1;  // grid dot size, kMinDotSize..kMaxDotSize
  std::uint8_t PL = 5;   // decimal places on axis labels, 0..kMaxPlaces
};

enum class PlotKind { Function, OrbitDgm, BifurDgm, Other };

// The program's session: its files, the command last run, where the keys go, whether to quit.
struct Session {
  std::string HelpFile;
  std::string DataFolder;            // the folder of the last set-up file, "" for none yet
  std::string LastCommand;           // the command the last event ran, "name" or "name(index)"
  std::string LastPicture;           // the last command that drew a picture or ran an analysis
  std::string LastSigns;             // the sign sequence of the last backward orbit diagram
  std::string LastWindowPicture;     // the last button that drew a whole window, the same way
  bool ExitRequested = false;        // "Exit" was pressed
  bool LorenzInputHasFocus = false;  // a Lorenz input box takes the letter keys
  std::string LastSetUpFile;         // the set-up file (or picture with one) read or written last
};

// Assigns every start-up value of Params and of the working values; the help file stays.
void SetDefaults(Model& m);
// A file of the data folder: the folder of the last set-up file, else the working directory
// (the whole path, so that messages name the folder).
std::string DataFile(const Model& m, const std::string& name);
void SaveC(Model& m);     // SavedC = C
void RestoreC(Model& m);  // C = SavedC

// Index 0/1 lowers/raises DS, 2/3 GDS, 4/5 PerLblDotSize, within their range; then the labels
// are refreshed. Out-of-range indexes do nothing.
void cmdChangeDotSize_Click(Model& m, int index);
// Index 0 lowers, 1 raises PL within 0..kMaxPlaces, and refreshes its label.
void cmdChangePlaces_Click(Model& m, int index);
// The labels of DS, GDS, PerLblDotSize and PL.
void ShowDotSizeLabels(Model& m);

}  // namespace kx
