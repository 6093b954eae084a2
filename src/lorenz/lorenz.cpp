/*
 * Keeps the eighteen Lorenz fields: each change of a field's text is parsed by LorenzFieldValue
 * and, when it gives a value, stored in m.lorenz.field; otherwise the box is marked light red with
 * a message while the previous value stays in use. LorenzDefaults writes the start-up texts
 * through that same change handler, so texts and values agree. The rest switches which parameter
 * list frame is shown, starts PlotLorenz in the mode chosen, and saves and restores the window
 * edges around a 3-D plot.
 */
#include "lorenz/lorenz.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/model.h"
#include "core/numbers.h"
#include "core/text_output.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {

constexpr long kBadEntryColor = 0xFFB4B4;  // light red behind an entry that is not a number

namespace {

std::string FieldKey(int index) {
  return ControlKey(Ctl::txtLORinput.text, index);
}

}  // namespace

void LorenzDefaults(Model& m) {
  char initXY[32];
  // The initial x and y fields are written after the loop, replacing the loop's texts with 6 *
  // sqrt(2) - 1 at 15 significant digits.
  std::snprintf(initXY, sizeof initXY, "%.15g", 6 * std::sqrt(2.0) - 1);
  const char* texts[kLorenzFields] = {"10", "5",     "0.03", "10",  "0", "20",  "-20", "20",  "20",
                                      "0",  "0.005", "6005", "0.5", "3", "-20", "500", "0.5", "0"};
  for (int i = 0; i < kLorenzFields; ++i) {
    m.ctl(FieldKey(i)).text = texts[i];
    txtLORinput_Change(m, i);
  }
  for (int i : {kInitX, kInitY}) {
    m.ctl(FieldKey(i)).text = initXY;
    txtLORinput_Change(m, i);
  }
  m.ctl(FieldKey(kInitZ)).text = "27";
  txtLORinput_Change(m, kInitZ);
}

std::optional<double> LorenzFieldValue(int index, const std::string& text) {
  // Spaces and tabs are trimmed at both ends; a text of nothing but those gives no value.
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(" \t");
  const std::string t = text.substr(first, last - first + 1);
  double v;
  if (!ReadDecimal(t, v)) return std::nullopt;
  if (index != kMaxPts) return v;
  // Steps beyond what a 32-bit count holds are as good as endless: the count is kept at its
  // largest rather than the number typed being ignored while the box shows it.
  if (std::isnan(v)) return std::nullopt;
  // The point count is rounded and held to the 32-bit range: "2.5" gives 2 under the default
  // rounding to even, and "3e10" gives 2147483647.
  return std::clamp(std::nearbyint(v), double(std::numeric_limits<std::int32_t>::min()),
                    double(std::numeric_limits<std::int32_t>::max()));
}

void txtLORinput_Change(Model& m, int index) {
  if (index < 0 || index >= kLorenzFields) return;
  Control& box = m.ctl(FieldKey(index));
  const auto v = LorenzFieldValue(index, box.text);
  if (v) m.lorenz.field[index] = *v;
  // An entry that is not a number is shown as such; the value in use stays.
  box.backColor = v ? -1 : kBadEntryColor;
  box.problem = v ? "" : "? Not a number: " + ShortNum(m.lorenz.field[index]) + " is used";
}

void txtLORinput_GotFocus(Model& m, int) {
  m.session.LorenzInputHasFocus = true;
}

void txtLORinput_LostFocus(Model& m, int) {
  m.session.LorenzInputHasFocus = false;
}

void txtLORinput_KeyPress(Model& m, Host& host, int index, int keyAscii) {
  // Only Enter in a field in range replots; the focus is then set back on that field.
  if (keyAscii != 13 || index < 0 || index >= kLorenzFields) return;
  DrawBetweenOverlays(m, host, [&] { PlotLorenz(m, host, m.lorenz.LorenzMode3D); });
  m.ctl.focus = FieldKey(index);
}

void ShowLorenzList(Model& m, int list) {
  m.lorenz.LorenzList = std::int16_t(list);
  // Frames 1 to 3 are visible only when their number equals list; a list outside 1..3 hides all
  // three.
  for (int i = 1; i <= 3; ++i) m.ctl(Ctl::fraLORList, i).visible = i == list;
}

void cmdLORchangeList_Click(Model& m) {
  // Lists cycle 1, 2, 3, 1; any value of 3 or more goes back to 1.
  ShowLorenzList(m, m.lorenz.LorenzList >= 3 ? 1 : m.lorenz.LorenzList + 1);
}

void cmdLORplot_Click(Model& m, Host& host, int index) {
  if (index != 0 && index != 1) return;
  // Index 0 sets mode 1, the 3-D view, and index 1 sets mode 0.
  m.lorenz.LorenzMode3D = index == 0 ? 1 : 0;
  DrawBetweenOverlays(m, host, [&] { PlotLorenz(m, host, m.lorenz.LorenzMode3D); });
}

void SaveWindowRanges(Model& m) {
  // Kept in the order x, X, Y, y, which RestoreWindowRanges reads back before SetScales.
  m.lorenz.SavedWindow = {m.p.x, m.p.X, m.p.Y, m.p.y};
}

void RestoreWindowRanges(Model& m, Host& host) {
  m.p.x = m.lorenz.SavedWindow[0];
  m.p.X = m.lorenz.SavedWindow[1];
  m.p.Y = m.lorenz.SavedWindow[2];
  m.p.y = m.lorenz.SavedWindow[3];
  SetScales(m, host);
}

}  // namespace kx
