// The clock of long drawings: the one-second tick, the elapsed-time label, screen facts.
#pragma once

namespace kx {

// The clock of the running plot, seconds on the host clock.
struct PlotTiming {
  double PlotStartTime = 0;
  double TickTime = 0;  // the last one-second tick
};

struct Model;
class Host;

void StartTimer(Model& m, Host& host);  // PlotStartTime = TickTime = now
// True when more than one second has passed since the last tick; the tick then moves to now.
bool OneSecondPassed(Model& m, Host& host);
// The elapsed-time label = "<minutes>m <seconds>s" since PlotStartTime, repainted at once.
void ShowElapsed(Model& m, Host& host);
// cmdShowDeviceProperties ("Screen Info"): the display's facts into the debug text.
void ShowScreenInfo(Model& m, Host& host);

// Twips per pixel for a display of the given logical pixels per inch (1440 twips an inch).
int TwipsPerPixel(int logicalDpi);

}  // namespace kx
