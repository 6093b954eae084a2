/*
 * Keeps the plot clock in the model's timing fields and turns it into text. StartTimer stamps the
 * start and the tick with the same host time. OneSecondPassed lets a long loop act only once more
 * than a second has passed, moving the tick each time. ShowElapsed formats the time since the
 * start into the elapsed-time label.
 */
#include "core/clock.h"

#include <cmath>
#include <string>

#include "core/host.h"
#include "core/model.h"
#include "core/text_output.h"

namespace kx {

void StartTimer(Model& m, Host& host) {
  m.timing.PlotStartTime = m.timing.TickTime = host.Now();
}

bool OneSecondPassed(Model& m, Host& host) {
  const double now = host.Now();
  if (now > m.timing.TickTime + 1) {
    m.timing.TickTime = now;
    return true;
  }
  return false;
}

void ShowElapsed(Model& m, Host& host) {
  const double e = host.Now() - m.timing.PlotStartTime;
  if (e < 0) return;
  // For e = 125.5 this gives minutes 2 and seconds 5.5.
  const double minutes = std::trunc(e / 60);
  const double seconds = e - 60 * minutes;
  m.lblArray(Lbl::TimeElapsed).text = NumStr(minutes, 1, 0) + "m " + NumStr(seconds, 3, 2) + "s";
  host.Repaint();
}

int TwipsPerPixel(int logicalDpi) {
  // For 96 dpi the integer division gives 15, and for 120 it gives 12; a zero or negative dpi
  // falls back to 15 instead of dividing by zero.
  return logicalDpi > 0 ? 1440 / logicalDpi : 15;
}

void ShowScreenInfo(Model& m, Host& host) {
  const ScreenFacts s = host.Screen();
  const int twipsPerPixel = TwipsPerPixel(s.logicalDpi);
  const int widthTwips = s.widthPx * twipsPerPixel;
  AppendDebug(m, "> width in pix " + std::to_string(s.widthPx));
  AppendDebug(m, "> logcl pix/in " + std::to_string(s.logicalDpi));
  // Dividing back gives the width in pixels again, as a check on the conversion.
  AppendDebug(m, std::to_string(widthTwips / twipsPerPixel));
  AppendDebug(m, std::to_string(widthTwips));
  AppendDebug(m, std::to_string(twipsPerPixel));
  AppendDebug(m, "tw/pixX, wid in tw, wid in pix");
  AppendDebug(m, "Screen Info:");
}

}  // namespace kx
