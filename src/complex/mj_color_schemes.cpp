/*
 * Handles the colour-scheme window for the escape and trapped palettes. Each pair of handlers
 * shares one helper, so both palettes follow the same rules. Info formats the entry under the
 * mouse together with the scheme's Min, Max and Spread. PreviewMouse records which entry is under
 * the mouse and moves Lo or Hi on a press, and SpreadFrom parses the spread text. The handlers
 * write the model first and then refresh the info box, because the box reads the model. Activate
 * loads every option from the model and rebuilds both palettes before it shows the info.
 */
#include "complex/mj_color_schemes.h"

#include <algorithm>
#include <cmath>

#include "complex/escape_coloring.h"
#include "core/model.h"
#include "core/numbers.h"
#include "core/text_output.h"

namespace kx {

namespace {

namespace F = Ctl::frmMJColorSchemes;

// An index outside the palette, such as -1 for no entry, shows placeholders. Otherwise the Rgb is
// read as 0xRRGGBB: for example 0x336699 gives red 51, green 102 and blue 153.
std::string Info(const Palette& p, const ColorScheme& s, int index) {
  std::string t;
  if (index < 0 || index >= kPaletteSize) {
    t = std::string("Index:    (none)") + kCrLf + "Red:      (N/A) " + kCrLf + "Green:   (N/A) " +
        kCrLf + "Blue:     (N/A) " + kCrLf;
  } else {
    const Rgb c = p[index];
    t = "Index:\t" + std::to_string(index) + kCrLf + "Red:   \t" + std::to_string(c >> 16 & 0xFF) +
        kCrLf + "Green:\t" + std::to_string(c >> 8 & 0xFF) + kCrLf + "Blue:  \t" +
        std::to_string(c & 0xFF) + kCrLf;
  }
  return t + kCrLf + "Min:\t" + std::to_string(s.Lo) + kCrLf + "Max:\t" + std::to_string(s.Hi) +
         kCrLf + "Spread:\t" + std::to_string(s.Spread) + kCrLf;
}

void PreviewMouse(ColorScheme& s, int& under, bool press, int button, double x) {
  // floor(x) is clamped to [-1, kPaletteSize], and NaN or infinite x gives -1. For example, x =
  // 3.7 gives entry 3, and x = -0.2 gives -1 (none). Any x past the end gives kPaletteSize, which
  // also shows as none and ignores presses.
  under = std::isfinite(x) ? int(std::clamp(std::floor(x), -1.0, double(kPaletteSize))) : -1;
  if (!press || under < 0 || under >= kPaletteSize) return;
  // The strict bounds keep at least one entry between Lo and Hi. With Hi = 10, a left press can
  // set Lo to 8 at most.
  if (button == 1 && under < s.Hi - 1) s.Lo = under;
  if (button == 2 && under > s.Lo + 1) s.Hi = under;
}

void SpreadFrom(const std::string& text, ColorScheme& s) {
  double v = 0;
  if (!ReadDecimal(text, v, true)) return;
  // Text that does not parse leaves Spread as it was. Otherwise the value is rounded to the
  // nearest integer and clamped, so 0.4 becomes 1.
  s.Spread = int(std::clamp(std::nearbyint(v), 1.0, 32767.0));
}

}  // namespace

void gMakeESCAPEColorScheme(Model& m, int scheme) {
  m.plane.EscapeColors = EscapePalette(scheme);
}

void gMakeTRAPPEDColorScheme(Model& m, int scheme) {
  m.plane.TrappedColors = TrappedPalette(scheme);
}

void ShowEscapeInfo(Model& m) {
  m.ctl(F::txtEscapeColorInfo).text =
      Info(m.plane.EscapeColors, m.plane.EscapeScheme, m.plane.EscapeIndexUnderMouse);
}

void ShowTrappedInfo(Model& m) {
  m.ctl(F::txtTRAPPEDColorInfo).text =
      Info(m.plane.TrappedColors, m.plane.TrappedScheme, m.plane.TrappedIndexUnderMouse);
}

void MJColorSchemes_Activate(Model& m) {
  PlaneState& p = m.plane;
  // The mouse is not over either preview yet, so both info boxes start with no entry.
  p.EscapeIndexUnderMouse = p.TrappedIndexUnderMouse = -1;
  m.ctl(F::lblEscapeRGB).text = std::string("RGB") + kCrLf + "R" + kCrLf + "G" + kCrLf + "B";
  m.ctl(F::lblTRAPPEDRGB).text = m.ctl(F::lblEscapeRGB).text;
  m.ctl.SelectOption(F::optESCAPEScheme, p.EscapeSchemeChoice);
  m.ctl.SelectOption(F::optEscapeRanges, p.EscapeScheme.RangeMode);
  m.ctl.SelectOption(F::optOrbitColorScheme, p.JOrbitColor);
  m.ctl.SelectOption(F::optTRAPPEDscheme, p.TrappedSchemeChoice);
  m.ctl.SelectOption(F::optTRAPPEDranges, p.TrappedScheme.RangeMode);
  m.ctl(F::chkUseRoots).value = p.EscapeScheme.UseRoots ? 1 : 0;
  m.ctl.SelectOption(F::optEscapeColoring, p.EscapeColoring);
  // The option index is SuperSample - 1, the inverse of optSuperSample_Click.
  m.ctl.SelectOption(F::optSuperSample, p.SuperSample - 1);
  m.ctl(F::txtEscapeSpread).text = std::to_string(p.EscapeScheme.Spread);
  m.ctl(F::txtTRAPPEDSpread).text = std::to_string(p.TrappedScheme.Spread);
  // The palettes are rebuilt before ShowEscapeInfo and ShowTrappedInfo, because Info reads the
  // entry colours from them.
  gMakeESCAPEColorScheme(m, p.EscapeSchemeChoice);
  gMakeTRAPPEDColorScheme(m, p.TrappedSchemeChoice);
  ShowEscapeInfo(m);
  ShowTrappedInfo(m);
}

void picEscape_Mouse(Model& m, bool press, int button, double x) {
  PreviewMouse(m.plane.EscapeScheme, m.plane.EscapeIndexUnderMouse, press, button, x);
  ShowEscapeInfo(m);
}

void picTRAPPED_Mouse(Model& m, bool press, int button, double x) {
  PreviewMouse(m.plane.TrappedScheme, m.plane.TrappedIndexUnderMouse, press, button, x);
  ShowTrappedInfo(m);
}

void txtEscapeSpread_Change(Model& m) {
  SpreadFrom(m.ctl(F::txtEscapeSpread).text, m.plane.EscapeScheme);
  ShowEscapeInfo(m);
}

void txtTRAPPEDSpread_Change(Model& m) {
  SpreadFrom(m.ctl(F::txtTRAPPEDSpread).text, m.plane.TrappedScheme);
  ShowTrappedInfo(m);
}

void optESCAPEScheme_Click(Model& m, int index) {
  m.plane.EscapeSchemeChoice = index;
  gMakeESCAPEColorScheme(m, index);
}

void optTRAPPEDscheme_Click(Model& m, int index) {
  m.plane.TrappedSchemeChoice = index;
  gMakeTRAPPEDColorScheme(m, index);
}

void optEscapeRanges_Click(Model& m, int index) {
  m.plane.EscapeScheme.RangeMode = index;
}

void optTRAPPEDranges_Click(Model& m, int index) {
  m.plane.TrappedScheme.RangeMode = index;
}

void optOrbitColorScheme_Click(Model& m, int index) {
  m.plane.JOrbitColor = index;
}

void chkUseRoots_Click(Model& m) {
  m.plane.EscapeScheme.UseRoots = m.ctl.IsChecked(Ctl::frmMJColorSchemes::chkUseRoots);
}

}  // namespace kx

namespace kx {

void optEscapeColoring_Click(Model& m, int index) {
  // An index out of range is ignored, and the previous colouring mode stays.
  if (index >= 0 && index < kColoringModes) m.plane.EscapeColoring = index;
}

void optSuperSample_Click(Model& m, int index) {
  // Index i selects i + 1 samples each way; indices out of range leave SuperSample unchanged.
  if (index >= 0 && index < kMostSubSamples) m.plane.SuperSample = index + 1;
}

}  // namespace kx
