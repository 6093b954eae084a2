// State recovery from one signal: the samples of the data file, their natural cubic spline,
// the raw-data plot and the model signal of "Guess!".
#pragma once

#include <string>

namespace kx {

struct Model;
class Host;
struct LorenzState;

// The data file's name, looked for in the data folder.
inline constexpr char kLorenzDataFile[] = "Quorl50Volt.txt";

// Reads the numbers of file (separated by commas, blanks or line breaks) into SampleValues and
// SampleLast; beyond kMaxSamples values the rest of the file is left unread and truncated is
// set. False, with a message in error, when the file cannot be opened or holds something that
// is not a number; the samples are then left as they were.
bool ReadSamples(LorenzState& s, const std::string& file, std::string& error, bool& truncated);
// ReadSamples on the data file of the data folder: a failure is shown in the message window,
// a cut-short file noted in the statistics.
bool ReadDataFile(Model& m, Host& host);
// SplineM of the natural cubic spline through the samples at unit spacing.
void BuildSpline(LorenzState& s);
// The spline at time t: 0 outside 0 <= t < SampleLast.
double SplineValue(const LorenzState& s, double t);

// "RawDataPlot": the samples joined in black, then the spline over the window in grey.
void PlotRawData(Model& m, Host& host);
// "Guess!": a model signal that switches lobes like the x of the Lorenz system.
void LorenzGuess(Model& m, Host& host);
// "Guess!" and "RawDataPlot": the two above between the picture's overlays.
void cmdLorenzGuess_Click(Model& m, Host& host);
void cmdPlotRaw2DData_Click(Model& m, Host& host);

}  // namespace kx
