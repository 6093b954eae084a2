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
  m.w.PerLblDotSize = 5;
  cmdChangeDotSize_Click(m, 5);
  m.p.PL = 4;
  cmdChangePlaces_Click(m, 1);

  m.ctl.SelectOption("optMJFn", 1);
  m.ctl.SelectOption("optSearchFor", 2);
  m.ctl.SelectOption("optBDColorScheme", 0);
  m.ctl.SelectOption("optFnColorScheme", 0);
  m.ctl.SelectOption("optAsymptote", 1);
  m.ctl.SelectOption("optYXclr", 1);
  m.ctl.SelectOption("optMvsJ", 0);
  m.ctl.SelectOption("optLineYX", 1);
  m.ctl.SelectOption("optLORSRbyTime", 0);  // state recovery by delay coordinates  // the diagonal
                                            // drawn with the function's dot size
  for (const char* name : {"chkVerbose", "chkAutoSwitch", "chkSaveData", "chkAutoSpaceOnZoom",
                           "chkAutoAxes", "chkHideFromSaved", "chkSnapToGrid"}) {
    m.ctl(name).value = 1;
  }
  m.ctl("chkLabelAxes", 0).value = 1;
  for (int i = 1; i <= 4; ++i) m.ctl("chkPlotThis", i).value = 1;
  optWIDTH_Click(m, host, 2);
  m.plane.MJFunction = 1;
  m.plane.MJWhichSet = 0;

  StackPages(m);
  ShowPage(m, host, kBifurcationPage);
}

void Form_Load(Model& m, Host& host) {
  InitControls(m);
  m.w.HelpFile = host.AppFolder() + "/docs/index.html";
  AppendDebug(m, m.w.HelpFile);

  m.ctl("txtOutput").visible = false;
  m.lblArray(0).visible = false;
  m.lblArray(5).visible = false;
  m.ctl("txtArray", 0).visible = false;
  m.ctl("chkLabelPCurves").visible = false;
  m.ctl("txtLorenzTime").visible = false;   // shown by a Lorenz plot with a delay
  m.ctl("cmdClearPic", 1).visible = false;  // sent behind the other controls: out of sight
  AppendDebug(m, std::to_string(TwipsPerPixel(host.Screen().logicalDpi)));

  Canvas& small = host.GetCanvas(CanvasId::Small);
  small.SetBackColor(RGB(0, 0, 0));
  small.SetForeColor(RGB(255, 0, 0));
  m.ctl.SelectOption("optOrbitPlotStyle", 3);
  SelectColorsLoad(m, host);  // frmSelectColors, loaded and not shown

  m.fn.FnSlot = 1;
  SetDefaults(m);
  LorenzDefaults(m);
  ShowLorenzList(m, 1);
  SetUpControls(m, host);
  SetDrawFontSize(m, host);

  MakeOriginalFn(m, host, kFnChooser);
  MakeOriginalFn(m, host, kCritFnForm);

  ShowAllLabels(m);
  SetScales(m, host);
  Zoom(m, host, 3);  // level 1 of 1: box, precision cursor and the small window

  gMakeESCAPEColorScheme(m, m.plane.EscapeSchemeChoice);  // the trapped palette waits
  Control& stats = m.ctl("txtStatBox");  // its own text stays under the window reports
  stats.visible = false;
  m.ctl("cmdShowStats").text = "Show Stats";
  CopyPicture(m, host);
  m.ctl.focus = "picMainDraw";
}

}  // namespace kx
