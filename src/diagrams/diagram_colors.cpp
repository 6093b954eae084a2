/*
 * Keeps the diagram colours in m.colors in step with the colour window's swatch rows. A static
 * table ties each row's control array to its swatch values and, through a pointer to member, to
 * the DiagramColors field it sets, so one SwatchClick serves all five rows. Grey swatches hold
 * markers that resolve to greyA or greyB only when read, so stepping a level repaints them and
 * updates any row whose grey is selected. Every colour a click stores passes
 * FixColorAgainstBackground, and a background change refixes all five.
 */
#include "diagrams/diagram_colors.h"

#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "core/colors.h"
#include "core/host.h"
#include "core/model.h"
#include "core/page.h"
#include "core/text_output.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {

namespace {

// One swatch row; debug is appended to the debug output on a click unless it is empty, as it is
// for the orbit-diagram row.
struct Row {
  CtlName name;
  std::vector<int> swatches;  // 0xRRGGBB, or a grey marker
  Rgb DiagramColors::*color;
  const char* debug;
};

template <std::size_t N>
std::vector<int> Swatches(const std::array<int, N>& a) {
  return {a.begin(), a.end()};
}

// Built once on first use; RowOf hands out pointers into this table.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {Ctl::frmSelectColors::optLM1color, Swatches(kLM1Swatches), &DiagramColors::LM1Color,
       "COLOR!! < -1"},
      {Ctl::frmSelectColors::optM1to0Color, Swatches(kM1to0Swatches), &DiagramColors::M1to0Color,
       "COLOR!! -1 to 0"},
      {Ctl::frmSelectColors::opt0toPMColor, Swatches(kZeroToP1Swatches),
       &DiagramColors::ZeroToP1Color, "COLOR!! 0 to 1"},
      {Ctl::frmSelectColors::optGP1Color, Swatches(kGP1Swatches), &DiagramColors::GP1Color,
       "COLOR!! > 1"},
      {Ctl::frmSelectColors::optODColor, Swatches(kODSwatches), &DiagramColors::ODColor, ""},
  };
  return rows;
}

// Matches by the text of the control name; an unknown row gives nullptr, which SwatchColor turns
// into black and SwatchClick into doing nothing.
const Row* RowOf(CtlName name) {
  for (const Row& r : Rows())
    if (std::string_view(name.text) == r.name.text) return &r;
  return nullptr;
}

Rgb Grey(int level) {
  return RGB(level, level, level);
}

// The grey swatches take their level; a row whose grey swatch is selected takes it too.
void ShowGrey(Model& m, bool orbit) {
  const int level = orbit ? m.colors.greyB : m.colors.greyA;
  m.ctl(orbit ? Ctl::frmSelectColors::lblShadeORB : Ctl::frmSelectColors::lblShade).text =
      "Grey Value: " + std::to_string(level);
  for (const Row& r : Rows()) {
    // Only the orbit-diagram row follows grey B, the four slope rows grey A; swatch 6 of each is
    // repainted and, when its option is set, copied into the row's colour.
    if ((r.color == &DiagramColors::ODColor) != orbit) continue;
    m.ctl(r.name, 6).backColor = Grey(level);
    if (m.ctl(r.name, 6).value == 1) m.colors.*r.color = Grey(level);
  }
}

}  // namespace

Rgb SwatchColor(const Model& m, CtlName row, int index) {
  const Row* r = RowOf(row);
  // An unknown row or an index outside the row gives black (0).
  if (!r || index < 0 || index >= int(r->swatches.size())) return 0;
  const int s = r->swatches[index];
  if (s == kGreyA) return Grey(m.colors.greyA);
  if (s == kGreyB) return Grey(m.colors.greyB);
  return Rgb(s);
}

// Any non-black background counts as light: white becomes black on it, black becomes white on a
// black background, and other colours pass unchanged.
void FixColorAgainstBackground(const Model& m, Rgb& color) {
  if (m.pic.BackColor != 0 && color == RGB(255, 255, 255))
    color = 0;
  else if (m.pic.BackColor == 0 && color == 0)
    color = RGB(255, 255, 255);
}

void SwatchClick(Model& m, CtlName row, int index) {
  const Row* r = RowOf(row);
  if (!r || index < 0 || index >= int(r->swatches.size())) return;
  m.ctl.SelectOption(row, index);
  Rgb c = SwatchColor(m, row, index);
  FixColorAgainstBackground(m, c);
  m.colors.*r->color = c;
  if (*r->debug) AppendDebug(m, r->debug);
}

void optBackground_Click(Model& m, Host& host, int index) {
  m.ctl.SelectOption(Ctl::frmSelectColors::optBackground, index);
  m.pic.BackColor = index > 0 ? RGB(255, 255, 255) : 0;
  host.GetCanvas(CanvasId::Main).SetBackColor(m.pic.BackColor);
  DiagramColors& c = m.colors;
  // Example: choosing index 0 (black background) turns a stored black into white.
  for (Rgb* color : {&c.ZeroToP1Color, &c.GP1Color, &c.M1to0Color, &c.LM1Color, &c.ODColor}) {
    FixColorAgainstBackground(m, *color);
  }
  AppendDebug(m, "back-selected");
}

namespace {

// ">" (1) and "<" (0) step a grey level by 10 within 10..250.
void StepGrey(Model& m, int& level, int index, bool orbit) {
  // From 240, ">" gives 250 and further clicks leave it there; from 20, "<" gives 10 and no lower.
  if (index == 1 && level < 245) level += 10;
  if (index == 0 && level > 10) level -= 10;
  ShowGrey(m, orbit);
}

}  // namespace

void cmdShade_Click(Model& m, int index) {
  StepGrey(m, m.colors.greyA, index, false);
}
void cmdShadeORB_Click(Model& m, int index) {
  StepGrey(m, m.colors.greyB, index, true);
}

void SelectColorsLoad(Model& m, Host& host) {
  for (const Row& r : Rows()) {
    for (int i = 0; i < int(r.swatches.size()); ++i) {
      m.ctl(r.name, i).backColor = SwatchColor(m, r.name, i);
    }
  }
  // These defaults are fixed against the background in force before the call; optBackground_Click
  // then sets white and refixes all five.
  SwatchClick(m, Ctl::frmSelectColors::optLM1color, 5);
  SwatchClick(m, Ctl::frmSelectColors::optM1to0Color, 4);
  SwatchClick(m, Ctl::frmSelectColors::opt0toPMColor, 3);
  SwatchClick(m, Ctl::frmSelectColors::optGP1Color, 2);
  SwatchClick(m, Ctl::frmSelectColors::optODColor, 1);
  optBackground_Click(m, host, 1);
  // The greys are set after the swatches were painted with the old levels, so the ShowGrey calls
  // repaint the grey swatches with 130 and 180 and update any row whose grey is selected.
  m.colors.greyA = 130;
  m.colors.greyB = 180;
  ShowGrey(m, false);
  ShowGrey(m, true);
}

namespace {

void ChooseColors(Model& m, Host& host) {
  const Rgb back = m.pic.BackColor;
  host.ShowForm("frmSelectColors");
  // The background is compared once ShowForm returns; if it changed, ClearItAll runs.
  if (m.pic.BackColor != back) ClearItAll(m, host, 1);
}

}  // namespace

void ShowSelectColors(Model& m, Host& host) {
  // The picture is copied before and restored after whichever branch runs, the message included.
  CopyPicture(m, host);
  const int page = m.page.CurrentPage;
  if (page == kFunctionsPage || page == kBifurcationPage || page == kOrbitDiagramPage) {
    ChooseColors(m, host);
  } else if (page == kMandelbrotPage || page == kMandelbrot2Page) {
    host.ShowForm("frmMJColorSchemes");
  } else {
    ShowMsgBox(m, host,
               "To Select Colors: You need to be on one of these pages: Bifurcation, Orbit, "
               "Function, or Mandelbrot Set");
  }
  RestorePicture(m, host);
}

void mnuViewSelectColors_Click(Model& m, Host& host) {
  // Unlike ShowSelectColors, there is no page check and no copy or restore of the picture.
  ChooseColors(m, host);
}

void optLM1color_Click(Model& m, int index) {
  SwatchClick(m, Ctl::frmSelectColors::optLM1color, index);
}
void optM1to0Color_Click(Model& m, int index) {
  SwatchClick(m, Ctl::frmSelectColors::optM1to0Color, index);
}
void opt0toPMColor_Click(Model& m, int index) {
  SwatchClick(m, Ctl::frmSelectColors::opt0toPMColor, index);
}
void optGP1Color_Click(Model& m, int index) {
  SwatchClick(m, Ctl::frmSelectColors::optGP1Color, index);
}
void optODColor_Click(Model& m, int index) {
  SwatchClick(m, Ctl::frmSelectColors::optODColor, index);
}

}  // namespace kx
