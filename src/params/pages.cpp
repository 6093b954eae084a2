/*
 * Keeps the page frames and View menu ticks in step with the page table. ShowPage hides every
 * frame and unticks every View item, then shows the chosen page's frame and ticks its item. It
 * also sets the line-page and plane-page flags. A switch happens only when auto-switch is ticked
 * or ForcePageSwitch is set. The number-line mode saves the window edges on entry, and
 * LeaveNumberLine restores them.
 */
#include "params/pages.h"

#include "complex/mj_color_schemes.h"
#include "core/host.h"
#include "core/model.h"
#include "core/text_output.h"
#include "diagrams/diagram_colors.h"
#include "orbits/orbit_plot.h"
#include "params/control_table.h"
#include "window/axes.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {

namespace {

// Each row gives the page, its frame control, a title, its View menu item ("" when it has none),
// and two flags that ShowPage reads as linePage and planePage.
const PageSpec kPages[] = {
    {kFunctionsPage, Ctl::frmFunctionsAndConstants, "Function && Constants",
     "mnuViewFunctionsAndConstants", false, false},
    {kWindowPage, Ctl::frmWindowAndAxes, "Windows and Axes", "mnuViewWindowAndAxes", false, false},
    {kBifurcationPage, Ctl::frmBifurDiagram, "Bifurcation Diagram", "mnuViewBifurDiagram", true,
     false},
    {kOrbitDiagramPage, Ctl::frmOrbitDiagram, "Orbit Diagram", "mnuViewOrbitDiagram", true, false},
    {kLorenz1Page, Ctl::fraLorenz1, "Lorenz Equations (1)", "", false, false},
    {kLorenz2Page, Ctl::fraLorenz2, "Lorenz (2)", "", false, false},
    {kNumberLinePage, Ctl::frmNumberLine, "Number Line", "", false, false},
    {kMandelbrotPage, Ctl::frmMSet, "Mand'brot+Julia Sets", "mnuViewMJSet", false, true},
    {kOptionsPage, Ctl::frmOptionsPage, "Options Page", "mnuViewOptions", false, false},
    {kPlotOrbitsPage, Ctl::fraPlotOrbits, "Compute + Plot Orbits", "mnuViewPlotOrbits", false,
     false},
    {kFindPage, Ctl::fraFind, "Find Good Stuff", "mnuFind", false, false},
    {kMandelbrot2Page, Ctl::frmMSet2, "M  && J Sets (2)", "mnuViewMJSet2", false, true},
};

void LeaveNumberLine(Model& m, Host& host) {
  if (!m.page.NumberLineActive) return;  // nothing was saved: the window stays as it is
  m.page.NumberLineActive = false;
  const double* e = m.page.NumberLineEdges;
  // The order x, X, y, Y matches how cmdActivateNumberLine_Click stored them.
  m.p.x = e[0], m.p.X = e[1], m.p.y = e[2], m.p.Y = e[3];
  SetScales(m, host);  // the mode may have drawn at another window's scale
  ShowWindowRanges(m);
  // The mode cleared the canvas to black, so the page's own back colour comes back here.
  host.GetCanvas(CanvasId::Main).SetBackColor(m.pic.BackColor);
  DrawTheBox(m, host, 2);
  DrawPrecCursor(m, host, 2);
  CopyPicture(m, host);
}

}  // namespace

std::span<const PageSpec> PageTable() {
  return kPages;
}

const PageSpec* FindPage(Page page) {
  for (const PageSpec& p : kPages) {
    if (p.page == page) return &p;
  }
  return nullptr;
}

// Every control, menu and window-part name is put into known before any state is set. A control
// then starts at value 1 when flagged kOnAtStart, else 0, and stays visible unless flagged
// kHiddenAtStart.
void InitControls(Model& m) {
  for (const ControlSpec& c : ControlTable()) m.ctl.known.insert(KeyOf(c));
  for (const MenuSpec& mi : MenuTable()) m.ctl.known.insert(mi.name);
  for (const char* part : WindowParts()) m.ctl.known.insert(part);
  for (const ControlSpec& c : ControlTable()) {
    Control& state = m.ctl(KeyOf(c));
    state.text = c.caption;
    state.value = c.traits & kOnAtStart ? 1 : 0;
    state.visible = !(c.traits & kHiddenAtStart);
  }
  for (const MenuSpec& mi : MenuTable()) m.ctl(mi.name).text = mi.caption;
}

void StackPages(Model& m) {
  // The Lorenz frames stay visible until the first ShowPage hides them.
  for (const PageSpec& p : kPages)
    m.ctl(p.frame).visible = p.page == kLorenz1Page || p.page == kLorenz2Page;
}

void ShowPage(Model& m, Host&, Page page) {
  if (m.ctl(Ctl::chkAutoSwitch).value != 1 && !m.page.ForcePageSwitch) return;
  // PlanePageFlag is cleared here and set again only for a plane page. LinePageFlag is set for a
  // line page, cleared for a plane page, and otherwise left as it was.
  m.page.PlanePageFlag = false;
  m.page.CurrentPage = page;
  m.page.PageChangedFlag = true;
  OrbitRestart(m);
  for (const PageSpec& p : kPages) m.ctl(p.frame).visible = false;
  for (const PageSpec& p : kPages) {
    if (*p.viewItem) m.ctl(p.viewItem).value = 0;
  }
  m.page.PlaneMouseFlag = false;
  const PageSpec* shown = FindPage(page);
  // A page without a row still leaves every frame hidden and every View item unticked.
  if (!shown) return;
  m.ctl(shown->frame).visible = true;
  if (*shown->viewItem) m.ctl(shown->viewItem).value = 1;
  if (shown->linePage) m.page.LinePageFlag = true;
  if (shown->planePage) {
    m.page.LinePageFlag = false;
    m.page.PlaneMouseFlag = m.page.PlanePageFlag = true;
  }
}

void cmdPageChoice_Click(Model& m, Host& host, int index) {
  // This lets a page button switch even with auto-switch unticked. The flag is cleared afterwards
  // so that other callers still obey the box.
  m.page.ForcePageSwitch = true;
  if (m.page.CurrentPage == kNumberLinePage) LeaveNumberLine(m, host);
  // A negative index or one past kMandelbrot2Page shows no page, though the number line has
  // already been left.
  if (index >= 0 && index <= kMandelbrot2Page) ShowPage(m, host, Page(index));
  m.page.ForcePageSwitch = false;
}

void mnuView_Click(Model& m, Host& host, const std::string& item) {
  for (const PageSpec& p : kPages) {
    if (*p.viewItem && item == p.viewItem) ShowPage(m, host, p.page);
  }
}

void mnuHelpContents_Click(Model& m, Host& host) {
  const long result = host.ShowHelp(m.session.HelpFile);
  AppendDebug(m, "Help Opened with constants " + std::to_string(host.MainWindowHandle()) + " " +
                     std::to_string(result));
}

void Form_Click(Model& m) {
  AppendDebug(m, "you clicked on the form");
  AppendDebug(m,
              std::string("form enabled? ") + (m.ctl(Ctl::frmMainForm).enabled ? "True" : "False"));
}

void cmdActivateNumberLine_Click(Model& m, Host& host) {
  // Edges are saved only on entry, so a second press keeps the window from before the mode.
  if (!m.page.NumberLineActive) {
    double* e = m.page.NumberLineEdges;
    e[0] = m.p.x, e[1] = m.p.X, e[2] = m.p.y, e[3] = m.p.Y;
    m.page.NumberLineActive = true;
  }
  DrawTheBox(m, host, 0);
  DrawPrecCursor(m, host, 0);
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetBackColor(RGB(0, 0, 0));
  c.Cls();
}

void cmdShowSelectColors_Click(Model& m, Host& host) {
  if (m.page.PlanePageFlag) MJColorSchemes_Activate(m);  // frmMJColorSchemes comes up
  ShowSelectColors(m, host);
}

void cmdExit_Click(Model& m) {
  m.session.ExitRequested = true;
}

}  // namespace kx
