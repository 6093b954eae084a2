#include "params/keyboard.h"

#include "core/host.h"
#include "core/model.h"
#include "core/text_output.h"
#include "orbits/orbit_plot.h"
#include "params/labels.h"
#include "params/pages.h"
#include "params/parameter_buttons.h"
#include "params/parameters.h"
#include "params/picture_commands.h"
#include "params/plane_orbits.h"
#include "params/value_dialog.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"
#include "window/small_window.h"
#include "window/zoom.h"

namespace kx {

namespace {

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
  if (!m.page.PlanePageFlag)
    DrawPrecCursor(m, host, 1);
  else
    PlaneOrbitAtCursor(m, host);
  m.win.small.SmallLastX = b.PrecCursorX;
  m.win.small.SmallLastY = b.PrecCursorY;
  SmallPreview(m, host, b.PrecCursorX, b.PrecCursorY);
  OrbitReset(m, host);
}

void Arrow(Model& m, Host& host, int key, int shift) {
  if (shift == kNoShift || shift == kShift)
    ArrowOnBox(m, host, key, shift);
  else if (shift == kAlt)
    ArrowOnCursor(m, host, key, true);
  else if (key != kRightKey)
    ArrowOnCursor(m, host, key, false);
}

using Action = void (*)(Model&, Host&);

constexpr int kAnyOther = -1;  // any modifier state without a row of its own

// What a letter key does after the dialog, accepted or not, besides the letter's labels.
enum KeyExtra : unsigned { kNothing = 0, kStoreTicks = 1, kFontSize = 2 };

// A key that asks for a letter; the page, the dialog and the labels come from the letter's row.
struct LetterKey {
  int key;
  int shift;           // kNoShift, kShift, kAlt or kAnyOther
  const char* letter;  // its row in the parameter table
  bool ask;            // false: the letter's page and labels, no dialog
  Action accepted;     // after an accepted value
  unsigned extras;
  Page first = kNoPage;  // a page shown before the letter's own
};

void NewZoomHistory(Model& m, Host& host) {
  Zoom(m, host, 3);
}
void ClearWithAutoAxes(Model& m, Host& host) {
  ClearItAll(m, host, m.ctl(Ctl::chkAutoAxes).value);
}
void ClearWithAxes(Model& m, Host& host) {
  ClearItAll(m, host, 1);
}
// "User Defd" unselected and selected again: the canvas takes its width from W.
void ReselectUserWidth(Model& m, Host& host) {
  m.ctl(Ctl::optWIDTH, 7).value = 0;
  optWIDTH_Click(m, host, 7);
}
void NewPattern(Model& m, Host& host) {
  m.lblArray(Lbl::P).text = "P: " + m.p.P;
  OrbitReset(m, host);
}
void NewOrbitStart(Model& m, Host& host) {
  ShowSeedLabels(m);
  OrbitReset(m, host);
}

const LetterKey kLetterKeys[] = {
    {'5', kShift, "%", true, ResizeDrawWindow, kNothing},
    {'9', kShift, "(", true, ClearWithAutoAxes, kStoreTicks},
    {'0', kShift, ")", true, ClearWithAutoAxes, kStoreTicks},
    {'A', kShift, "A", true, nullptr, kNothing},
    {'B', kShift, "B", true, nullptr, kNothing},
    {'C', kShift, "C", true, nullptr, kNothing},
    {'D', kNoShift, "d", true, nullptr, kStoreTicks},
    {'D', kShift, "D", true, nullptr, kNothing, kOrbitDiagramPage},
    {'E', kShift, "E", true, nullptr, kNothing},
    {'F', kShift, "F", true, nullptr, kFontSize},
    {'G', kShift, "G", true, nullptr, kStoreTicks},
    {'H', kNoShift, "h", true, nullptr, kStoreTicks},
    {'H', kShift, "H", true, nullptr, kStoreTicks},
    {'J', kNoShift, "j", true, nullptr, kNothing},
    {'J', kShift, "J", true, nullptr, kNothing},
    {'J', kAnyOther, "j", false, nullptr, kNothing},
    {'M', kShift, "M", true, nullptr, kStoreTicks},
    {'N', kShift, "N", true, nullptr, kStoreTicks},
    {'P', kShift, "P", true, NewPattern, kNothing},
    {'P', kAlt, "altP", true, ClearWithAxes, kFontSize},
    {'S', kShift, "S", true, NewOrbitStart, kNothing},
    {'T', kShift, "T", true, nullptr, kStoreTicks},
    {'V', kShift, "V", true, nullptr, kStoreTicks},
    {'W', kShift, "W", true, ReselectUserWidth, kFontSize},
    {'X', kNoShift, "x", true, NewZoomHistory, kNothing},
    {'X', kShift, "X", true, NewZoomHistory, kNothing},
    {'X', kAnyOther, "x", false, nullptr, kNothing},
    {'Y', kNoShift, "y", true, NewZoomHistory, kNothing},
    {'Y', kShift, "Y", true, NewZoomHistory, kNothing},
    {'Y', kAnyOther, "y", false, nullptr, kNothing},
    {'Z', kNoShift, "z", true, nullptr, kStoreTicks},
};

const LetterKey* FindLetterKey(int keyCode, int shift) {
  for (const LetterKey& k : kLetterKeys) {
    if (k.key == keyCode && (k.shift == shift || k.shift == kAnyOther)) return &k;
  }
  return nullptr;
}

// The letter's page (kept while a plane page shows a letter that is on it too), the value
// dialog, then what follows.
void LetterCommand(Model& m, Host& host, const LetterKey& k) {
  const Parameter& p = *FindParameter(k.letter);
  if (k.first != kNoPage) ShowPage(m, host, k.first);
  if (p.page != kNoPage && !(p.onPlanePages && m.page.PlanePageFlag)) ShowPage(m, host, p.page);
  if (!k.ask) {
    RefreshLabels(m, p.labels);
    return;
  }
  if (AskParameter(m, host, p) && k.accepted) k.accepted(m, host);
  if (k.extras & kFontSize) SetDrawFontSize(m, host);
  if (k.extras & kStoreTicks) StoreTicks(m);
  RefreshLabels(m, p.labels);
}

}  // namespace

int BoxQuadrant(const Model& m, double wx, double wy) {
  const CursorBox& b = m.win.box;
  const double cx = (b.BoxLeft + b.BoxRight) / 2, cy = (b.BoxBottom + b.BoxTop) / 2;
  if (wy > cy) return wx < cx ? 0 : 1;
  return wx < cx ? 2 : 3;
}

void Form_KeyDown(Model& m, Host& host, int keyCode, int shift) {
  if (!m.ctl(Ctl::frmMainForm).enabled || m.session.LorenzInputHasFocus) return;
  if (keyCode == kAltKey) {
    m.plane.OrbitBackdropSaved = false;
    m.plane.OrbitBackdropRestored = true;
  } else if ((keyCode == kCommaKey || keyCode == kPeriodKey) && shift == kShift) {
    if (keyCode == kCommaKey)
      cmdDecreaseN_Click(m, 0);
    else
      cmdIncreaseN_Click(m, 0);
    if (m.page.LinePageFlag) SmallPreview(m, host, m.win.small.SmallLastX, m.win.small.SmallLastY);
  } else if (const LetterKey* k = FindLetterKey(keyCode, shift)) {
    LetterCommand(m, host, *k);
  } else if (keyCode >= kLeftKey && keyCode <= kDownKey) {
    Arrow(m, host, keyCode, shift);
  }
}

void Form_KeyUp(Model& m, Host& host, int keyCode, int) {
  if (!m.page.PlanePageFlag || keyCode != kAltKey) return;
  AppendDebug(m, "key 18 released");
  if (m.plane.OrbitBackdropRestored) return;
  host.GetCanvas(CanvasId::Main)
      .CopyFrom(host.GetCanvas(CanvasId::Copy), 0, 0, m.pic.PicWidthPx, m.pic.PicHeightPx, 0, 0);
  DrawTheBox(m, host, 2);
  DrawPrecCursor(m, host, 2);
  CopyPicture(m, host);
  m.plane.OrbitBackdropRestored = true;
}

}  // namespace kx
