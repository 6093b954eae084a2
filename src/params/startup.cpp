/*
 * Brings the main window from its control table to a first picture, working only through Model and
 * Host. Form_Load sets the controls, the help path and the small canvas's colours, then the
 * parameter and Lorenz defaults, then SetUpControls. After that come the draw font, the original
 * functions, labels, scales, a first zoom, the escape palette and a picture copy. SetUpControls
 * gives dot sizes, places, width and pages their start state through their own button routines.
 */
#include "params/startup.h"

#include <string>

#include "complex/mj_color_schemes.h"
#include "core/clock.h"
#include "core/host.h"
#include "core/model.h"
#include "core/params.h"
#include "core/text_output.h"
#include "core/user_fn.h"
#include "diagrams/diagram_colors.h"
#include "lorenz/lorenz.h"
#include "orbits/function_chooser.h"
#include "orbits/orbit_plot.h"
#include "params/labels.h"
#include "params/pages.h"
#include "params/picture_commands.h"
#include "window/axes.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {

void SetUpControls(Model& m, Host& host) {
  m.p.DS = 0;
  cmdChangeDotSize_Click(m, 1);
  m.p.GDS = 0;
  cmdChangeDotSize_Click(m, 3);
  m.labelStyle.PerLblDotSize = 5;
  cmdChangeDotSize_Click(m, 5);
  m.p.PL = 4;
  cmdChangePlaces_Click(m, 1);

  optWIDTH_Click(m, host, 2);
  m.plane.MJFunction = 1;
  m.plane.MJWhichSet = 0;

  StackPages(m);
  ShowPage(m, host, kBifurcationPage);
}

void Form_Load(Model& m, Host& host) {
  InitControls(m);
  m.session.HelpFile = host.AppFolder() + "/docs/index.html";
  AppendDebug(m, m.session.HelpFile);

  m.lblArray(Lbl::Spare0).visible = false;
  m.lblArray(Lbl::Spare5).visible = false;
  m.ctl(Ctl::txtArray, 0).visible = false;
  AppendDebug(m, std::to_string(TwipsPerPixel(host.Screen().logicalDpi)));

  Canvas& small = host.GetCanvas(CanvasId::Small);
  small.SetBackColor(RGB(0, 0, 0));
  small.SetForeColor(RGB(255, 0, 0));
  SelectColorsLoad(m, host);  // frmSelectColors, loaded and not shown

  m.fn.FnSlot = 1;
  SetDefaults(m);
  LorenzDefaults(m);
  ShowLorenzList(m, 1);
  // This runs after SetDefaults and LorenzDefaults, so its button routines and the width choice
  // act on the default parameters.
  SetUpControls(m, host);
  SetDrawFontSize(m, host);

  MakeOriginalFn(m, host, kFnChooser);
  MakeOriginalFn(m, host, kCritFnForm);

  ShowAllLabels(m);
  SetScales(m, host);
  Zoom(m, host, 3);  // level 1 of 1: box, precision cursor and the small window

  gMakeESCAPEColorScheme(m, m.plane.EscapeSchemeChoice);  // the trapped palette waits
  CopyPicture(m, host);
}

}  // namespace kx
