// Graphs of the N-th iterate y = f^N(x) across the window or the cursor box, with the
// diagonal, exaggeration, label dots and the plot statistics.
#pragma once

namespace kx {

struct Model;
class Host;

// The columns are computed in parallel blocks and drawn in order: the picture and the
// statistics are those of a serial run.
void PlotFunction(Model& m, Host& host, bool boxOnly);
void cmdPlotFnCFull_Click(Model& m, Host& host);
void cmdPlotFnCbox_Click(Model& m, Host& host);
// 0 less (-0.1), 1 more (+0.1), 2 none; the caption of chkExaggerate follows.
void cmdExaggerateUpDown_Click(Model& m, int index);
void optFnColorScheme_Click(Model& m, int index);
void optYXclr_Click(Model& m, int index);
void optLineYX_Click(Model& m, int index);

}  // namespace kx
