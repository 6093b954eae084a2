/*
 * Resets the model's parameters and working values to their start-up values, keeps C around a
 * command with SaveC and RestoreC, steps the dot sizes and axis places within their limits and
 * rewrites their labels, and builds paths in the data folder. SetDefaults is the one place Pi is
 * computed, so the maps need it to have run first.
 */
#include "core/params.h"

#include <cmath>
#include <filesystem>

#include "core/model.h"

namespace kx {

// Only these parts of Model are reset; fn, ctl, win, plane, colors, orbit, graph, lorenz and
// analysis keep their values.
void SetDefaults(Model& m) {
  m.p = Params{};
  m.map = MapChoice{};
  m.run = PlotRun{};
  m.timing = PlotTiming{};
  m.dialogs = Dialogs{};
  m.pic = MainPicture{};
  m.labelStyle = PeriodLabelStyle{};
  m.page = PageState{};
  const std::string help = m.session.HelpFile;  // the help file stays
  m.session = Session{};
  m.session.HelpFile = help;
  // Set after the reset of map, which leaves Pi at 0.
  m.map.Pi = 4 * std::atan(1.0);
}

void SaveC(Model& m) {
  m.map.SavedC = m.p.C;
}
void RestoreC(Model& m) {
  m.p.C = m.map.SavedC;
}

namespace {

// Saturates at the range ends: a size of 25 raised stays 25, a size of 1 lowered stays 1.
void StepSize(std::uint8_t& size, bool up) {
  if (up && size < kMaxDotSize) ++size;
  if (!up && size > kMinDotSize) --size;
}

}  // namespace

void cmdChangeDotSize_Click(Model& m, int index) {
  if (index < 0 || index > 5) return;
  // An odd index raises and an even one lowers: index 3 raises GDS, index 4 lowers PerLblDotSize.
  const bool up = index % 2 == 1;
  if (index <= 1)
    StepSize(m.p.DS, up);
  else if (index <= 3)
    StepSize(m.p.GDS, up);
  else
    StepSize(m.labelStyle.PerLblDotSize, up);
  ShowDotSizeLabels(m);
}

void cmdChangePlaces_Click(Model& m, int index) {
  if (index == 0 && m.p.PL > 0) --m.p.PL;
  if (index == 1 && m.p.PL < kMaxPlaces) ++m.p.PL;
  ShowDotSizeLabels(m);
}

void ShowDotSizeLabels(Model& m) {
  m.lblArray(Lbl::GridDotSize).text = "Grid Dot Size: " + std::to_string(m.p.GDS);
  m.lblArray(Lbl::PerLblDotSize).text =
      "PerLbl Dot Sz: " + std::to_string(m.labelStyle.PerLblDotSize);
  m.lblArray(Lbl::DotSize).text = "Dot Size: " + std::to_string(m.p.DS);
  m.lblArray(Lbl::Places).text = "Dec Places Used on Axis Labels: " + std::to_string(m.p.PL);
}

std::string DataFile(const Model& m, const std::string& name) {
  if (m.session.DataFolder.empty()) {
    // With its folder, so that a message about the file says where it was looked for.
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(name, error);
    // If absolute fails, the name is returned as it was given.
    return error ? name : whole.string();
  }
  return (std::filesystem::path(m.session.DataFolder) / name).string();
}

}  // namespace kx
