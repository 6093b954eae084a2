#include "params/keyboard.h"

#include "core/host.h"
#include "core/model.h"
#include "core/text_output.h"
#include "orbits/orbit_plot.h"
#include "params/labels.h"
#include "params/pages.h"
#include "params/parameter_buttons.h"
#include "params/picture_commands.h"
#include "params/plane_orbits.h"
#include "params/value_dialog.h"
#include "window/axes.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"
#include "window/small_window.h"
#include "window/zoom.h"

namespace kx {

namespace {

constexpr int kNone = 0, kShift = 1, kAlt = 4;
constexpr int kLeftKey = 37, kUpKey = 38, kRightKey = 39, kDownKey = 40;

void OrbitReset(Model& m, Host& host) {
  cmdStartOrbit_Click(m, host, 1);
}

// The box: Shift moves it a pixel; no key moves the edge on the side of the last mouse press,
// an edge moving inwards stopping at 20 pixels.
void ArrowOnBox(Model& m, Host& host, int key, int shift) {
  CursorBox& b = m.win.box;
  const double dx = m.win.scale.xincr, dy = m.win.scale.yincr;
  if (shift == kShift) {
    if (key == kRightKey) b.BoxLeft += dx, b.BoxRight += dx;
    if (key == kLeftKey) b.BoxLeft -= dx, b.BoxRight -= dx;
    if (key == kUpKey) b.BoxTop += dy, b.BoxBottom += dy;
    if (key == kDownKey) b.BoxTop -= dy, b.BoxBottom -= dy;
  } else {
    const int q = BoxQuadrant(m, b.pressX, b.pressY);
    const bool leftHalf = q == 0 || q == 2, upperHalf = q == 0 || q == 1;
    const bool wide = b.BoxRight - b.BoxLeft > 20 * dx, tall = b.BoxTop - b.BoxBottom > 20 * dy;
    if (key == kRightKey) {
      if (leftHalf && wide) b.BoxLeft += dx;
      if (!leftHalf) b.BoxRight += dx;
    }
    if (key == kLeftKey) {
      if (leftHalf) b.BoxLeft -= dx;
      if (!leftHalf && wide) b.BoxRight -= dx;
    }
    if (key == kUpKey) {
      if (upperHalf) b.BoxTop += dy;
      if (!upperHalf && tall) b.BoxBottom += dy;
    }
    if (key == kDownKey) {
      if (upperHalf && tall) b.BoxTop -= dy;
      if (!upperHalf) b.BoxBottom -= dy;
    }
  }
  DrawTheBox(m, host, 1);
}

// The precision cursor a step in the arrow's direction (or not at all), then the views of it.
void ArrowOnCursor(Model& m, Host& host, int key, bool move) {
  CursorBox& b = m.win.box;
  if (move) {
    if (key == kRightKey) b.PrecCursorX += m.win.scale.PrecStepX;
    if (key == kLeftKey) b.PrecCursorX -= m.win.scale.PrecStepX;
    if (key == kUpKey) b.PrecCursorY += m.win.scale.PrecStepY;
    if (key == kDownKey) b.PrecCursorY -= m.win.scale.PrecStepY;
  }
  if (!m.w.PlanePageFlag)
    DrawPrecCursor(m, host, 1);
  else
    PlaneOrbitAtCursor(m, host);
  m.win.small.SmallLastX = b.PrecCursorX;
  m.win.small.SmallLastY = b.PrecCursorY;
  SmallPreview(m, host, b.PrecCursorX, b.PrecCursorY);
  OrbitReset(m, host);
}

void Arrow(Model& m, Host& host, int key, int shift) {
  if (shift == kNone || shift == kShift)
    ArrowOnBox(m, host, key, shift);
  else if (shift == kAlt)
    ArrowOnCursor(m, host, key, true);
  else if (key != kRightKey)
    ArrowOnCursor(m, host, key, false);
}

// The letter commands; shift is kNone for a small letter, kShift for a capital.
void Letter(Model& m, Host& host, char key, int shift) {
  Params& p = m.p;
  auto page = [&](int n) { ShowPage(m, host, n); };
  auto fnLetter = [&](double& v, const char* name) {
    gGetVal(m, host, v, name);
    ShowFunctionLabels(m);
  };
  const bool caps = shift == kShift, small = shift == kNone;
  switch (key) {
    case 'A':
      if (caps) page(0), fnLetter(p.A, "A");
      break;
    case 'B':
      if (caps) page(0), fnLetter(p.B, "B");
      break;
    case 'C':
      if (caps) page(0), fnLetter(p.C, "C");
      break;
    case 'D':
      if (small) {
        page(3);
        gGetValLong(m, host, p.d, "d");
        StoreTicks(m);
        ShowOrbitDiagramLabels(m);
      } else if (caps) {
        page(3), page(0), fnLetter(p.D, "D");
      }
      break;
    case 'E':
      if (caps) {
        if (!m.w.PlanePageFlag) page(0);
        fnLetter(p.E, "E");
      }
      break;
    case 'F':
      if (caps) {
        page(9);
        gGetValLong(m, host, p.F, "F");
        SetDrawFontSize(m, host);
        ShowWindowSizeLabels(m);
      }
      break;
    case 'G':
    case 'M':
      if (caps) {
        if (!m.w.PlanePageFlag) page(8);
        gGetValLong(m, host, key == 'G' ? p.G : p.M, key == 'G' ? "G" : "M");
        StoreTicks(m);
        ShowMJLabels(m);
      }
      break;
    case 'H':
      if (small) {
        page(3);
        gGetValLong(m, host, p.h, "h");
        StoreTicks(m);
        ShowOrbitDiagramLabels(m);
      } else if (caps) {
        gGetVal(m, host, p.H, "H");
        StoreTicks(m);
        ShowOrbitDiagramLabels(m);
        ShowBifurcationLabels(m);
        ShowFunctionLabels(m);
      }
      break;
    case 'J':
      if (small)
        gGetVal(m, host, p.j, "j");
      else if (caps)
        gGetVal(m, host, p.J, "J");
      ShowMJLabels(m);
      break;
    case 'N':
      if (caps) {
        gGetValLong(m, host, p.N, "N");
        StoreTicks(m);
        ShowBifurcationLabels(m);
        ShowFunctionLabels(m);
      }
      break;
    case 'P':
      if (caps) {
        if (gGetValString(m, host, p.P, "P")) {
          m.lblArray(59).text = "P: " + p.P;
          OrbitReset(m, host);
        }
      } else if (shift == kAlt) {
        page(9);
        if (gGetVal(m, host, p.altP, "altP")) ClearItAll(m, host, 1);
        SetDrawFontSize(m, host);
        ShowWindowSizeLabels(m);
      }
      break;
    case 'S':
      if (caps) {
        page(10);
        if (gGetVal(m, host, p.S, "S")) {
          m.lblArray(26).text = "S: " + NumStr(p.S, 12, 8);
          OrbitReset(m, host);
        }
      }
      break;
    case 'T':
      if (caps) {
        gGetValLong(m, host, p.T, "T");
        StoreTicks(m);
        ShowBifurcationLabels(m);
      }
      break;
    case 'V':
      if (caps) {
        page(2);
        gGetVal(m, host, p.V, "V");
        StoreTicks(m);
        ShowOrbitDiagramLabels(m);
        ShowBifurcationLabels(m);
      }
      break;
    case 'W':
      if (caps) {
        page(9);
        if (gGetValLong(m, host, p.W, "W")) {
          m.ctl("optWIDTH", 7).value = 0;
          optWIDTH_Click(m, host, 7);
        }
        SetDrawFontSize(m, host);
        ShowWindowSizeLabels(m);
      }
      break;
    case 'X':
    case 'Y': {
      page(1);
      if (!small && !caps) break;
      double& edge = key == 'X' ? (small ? p.x : p.X) : (small ? p.y : p.Y);
      const std::string name = std::string(1, char(small ? key + 32 : key));
      if (gGetVal(m, host, edge, name)) Zoom(m, host, 3);
      break;
    }
    case 'Z':
      if (small) {
        page(3);
        gGetVal(m, host, p.z, "z");
        StoreTicks(m);
        ShowOrbitDiagramLabels(m);
      }
      break;
    default:
      break;
  }
}

void TickLetter(Model& m, Host& host, const char* name, double& tick) {
  ShowPage(m, host, 1);
  const bool accepted = gGetVal(m, host, tick, name);
  ShowTickSpacing(m);
  StoreTicks(m);
  if (accepted) ClearItAll(m, host, m.ctl("chkAutoAxes").value);
}

}  // namespace

int BoxQuadrant(const Model& m, double wx, double wy) {
  const CursorBox& b = m.win.box;
  const double cx = (b.BoxLeft + b.BoxRight) / 2, cy = (b.BoxBottom + b.BoxTop) / 2;
  if (wy > cy) return wx < cx ? 0 : 1;
  return wx < cx ? 2 : 3;
}

void Form_KeyDown(Model& m, Host& host, int keyCode, int shift) {
  if (!m.ctl("frmMainForm").enabled || m.w.LorenzInputHasFocus) return;
  if (keyCode == 18) {
    m.plane.OrbitBackdropSaved = false;
    m.plane.OrbitBackdropRestored = true;
  } else if ((keyCode == 188 || keyCode == 190) && shift == kShift) {
    if (keyCode == 188)
      cmdDecreaseN_Click(m, 0);
    else
      cmdIncreaseN_Click(m, 0);
    if (m.w.LinePageFlag) SmallPreview(m, host, m.win.small.SmallLastX, m.win.small.SmallLastY);
  } else if (keyCode == '5' && shift == kShift) {
    ShowPage(m, host, 9);
    const bool accepted = gGetValLong(m, host, m.p.Pct, "%");
    ShowWindowSizeLabels(m);
    if (accepted) ResizeDrawWindow(m, host);
  } else if (keyCode == '9' && shift == kShift) {
    TickLetter(m, host, "(", m.p.xTICK);
  } else if (keyCode == '0' && shift == kShift) {
    TickLetter(m, host, ")", m.p.yTICK);
  } else if (keyCode >= 'A' && keyCode <= 'Z') {
    Letter(m, host, char(keyCode), shift);
  } else if (keyCode >= kLeftKey && keyCode <= kDownKey) {
    Arrow(m, host, keyCode, shift);
  }
  m.ctl.focus = "picMainDraw";
}

void Form_KeyUp(Model& m, Host& host, int keyCode, int) {
  if (!m.w.PlanePageFlag || keyCode != 18) return;
  AppendDebug(m, "key 18 released");
  if (m.plane.OrbitBackdropRestored) return;
  host.GetCanvas(CanvasId::Main)
      .CopyFrom(host.GetCanvas(CanvasId::Copy), 0, 0, m.w.PicWidthPx, m.w.PicHeightPx, 0, 0);
  DrawTheBox(m, host, 2);
  DrawPrecCursor(m, host, 2);
  CopyPicture(m, host);
  m.plane.OrbitBackdropRestored = true;
}

}  // namespace kx
