#include "params/pages.h"

#include "core/host.h"
#include "core/model.h"
#include "core/text_output.h"
#include "orbits/orbit_plot.h"
#include "params/control_table.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"

namespace kx {

namespace {

// The View menu item of each page, "" where a page has none.
const char* ViewItemOf(int page) {
  switch (page) {
    case 0:
      return "mnuViewFunctionsAndConstants";
    case 1:
      return "mnuViewWindowAndAxes";
    case 2:
      return "mnuViewBifurDiagram";
    case 3:
      return "mnuViewOrbitDiagram";
    case 8:
      return "mnuViewMJSet";
    case 9:
      return "mnuViewOptions";
    case 10:
      return "mnuViewPlotOrbits";
    case 11:
      return "mnuFind";
    case 12:
      return "mnuViewMJSet2";
    default:
      return "";
  }
}

void LeaveNumberLine(Model& m, Host& host) {
  if (!m.w.NumberLineActive) return;  // nothing was saved: the window stays as it is
  m.w.NumberLineActive = false;
  const double* e = m.w.NumberLineEdges;
  m.p.x = e[0], m.p.X = e[1], m.p.y = e[2], m.p.Y = e[3];
  host.GetCanvas(CanvasId::Main).SetBackColor(m.w.BackColor);
  DrawTheBox(m, host, 2);
  DrawPrecCursor(m, host, 2);
  CopyPicture(m, host);
}

}  // namespace

void InitControls(Model& m) {
  for (const ControlSpec& c : ControlTable()) m.ctl.known.insert(KeyOf(c));
  for (const MenuSpec& mi : MenuTable()) m.ctl.known.insert(mi.name);
  for (const char* part : WindowParts()) m.ctl.known.insert(part);
  for (const ControlSpec& c : ControlTable()) m.ctl(KeyOf(c)).text = c.caption;
  for (const MenuSpec& mi : MenuTable()) m.ctl(mi.name).text = mi.caption;
}

void StackPages(Model& m) {
  for (int page = 0; page <= 12; ++page) {
    if (page == 5 || page == 6 || page == 4) continue;
    m.ctl(PageFrameName(page)).visible = false;
  }
  m.ctl("fraLorenz1").visible = m.ctl("fraLorenz2").visible =
      true;  // the first ShowPage hides them
}

void ShowPage(Model& m, Host&, int page) {
  if (m.ctl("chkAutoSwitch").value != 1 && !m.w.ForcePageSwitch) return;
  m.w.PlanePageFlag = false;
  m.w.CurrentPage = page;
  m.w.PageChangedFlag = true;
  OrbitRestart(m);
  for (const char* frame : {"frmFunctionsAndConstants", "frmWindowAndAxes", "frmOrbitDiagram",
                            "frmBifurDiagram", "frmMSet", "frmMSet2", "fraLorenz1", "fraLorenz2",
                            "frmNumberLine", "frmOptionsPage", "fraPlotOrbits", "fraFind"}) {
    m.ctl(frame).visible = false;
  }
  for (const char* item : {"mnuViewFunctionsAndConstants", "mnuViewWindowAndAxes",
                           "mnuViewOrbitDiagram", "mnuViewBifurDiagram", "mnuViewOptions",
                           "mnuViewMJSet", "mnuViewMJSet2", "mnuViewPlotOrbits", "mnuFind"}) {
    m.ctl(item).value = 0;
  }
  m.w.PlaneMouseFlag = false;
  if (page < 0 || page > 12 || page == 4) return;
  m.ctl(PageFrameName(page)).visible = true;
  if (*ViewItemOf(page)) m.ctl(ViewItemOf(page)).value = 1;
  if (page == 2 || page == 3) m.w.LinePageFlag = true;
  if (page == 8 || page == 12) {
    m.w.LinePageFlag = false;
    m.w.PlaneMouseFlag = m.w.PlanePageFlag = true;
  }
}

void cmdPageChoice_Click(Model& m, Host& host, int index) {
  m.w.ForcePageSwitch = true;
  if (m.w.CurrentPage == 7) LeaveNumberLine(m, host);
  if (index >= 0 && index <= 12) ShowPage(m, host, index);
  m.w.ForcePageSwitch = false;
  m.ctl.focus = "picMainDraw";
}

void mnuView_Click(Model& m, Host& host, const std::string& item) {
  for (int page = 0; page <= 12; ++page) {
    if (item == ViewItemOf(page)) ShowPage(m, host, page);
  }
}

void mnuHelpContents_Click(Model& m, Host& host) {
  const long result = host.ShowHelp(m.w.HelpFile);
  AppendDebug(m, "Help Opened with constants " + std::to_string(host.MainWindowHandle()) + " " +
                     std::to_string(result));
}

void Form_Click(Model& m) {
  AppendDebug(m, "you clicked on the form");
  AppendDebug(m, std::string("form enabled? ") + (m.ctl("frmMainForm").enabled ? "True" : "False"));
}

void cmdActivateNumberLine_Click(Model& m, Host& host) {
  if (!m.w.NumberLineActive) {
    double* e = m.w.NumberLineEdges;
    e[0] = m.p.x, e[1] = m.p.X, e[2] = m.p.y, e[3] = m.p.Y;
    m.w.NumberLineActive = true;
  }
  DrawTheBox(m, host, 0);
  DrawPrecCursor(m, host, 0);
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetBackColor(RGB(0, 0, 0));
  c.Cls();
  m.ctl.focus = "picMainDraw";
}

}  // namespace kx
