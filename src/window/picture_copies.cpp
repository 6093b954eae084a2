/*
 * Keeps copies of the main picture without overlays in hidden canvases and puts them back on
 * repaint. A copy sizes its target to the picture, erases both overlays, copies the picture area
 * and draws the overlays again. A restore copies back, then draws the overlays over the restored
 * pixels. CanvasId::Copy serves the repaint and CanvasId::CopyTemp serves the TC/RC buttons. The
 * two-window toggle swaps the picture width and percentage with saved values and resizes the small
 * canvas.
 */
#include "window/picture_copies.h"

#include "core/host.h"
#include "core/model.h"
#include "core/page.h"
#include "core/text_output.h"
#include "window/cursor_box.h"
#include "window/scale.h"
#include "window/small_window.h"

namespace kx {

namespace {

// Plain copy of the picture area between two canvases, overlays removed around it.
void CopyBetween(Model& m, Host& host, CanvasId from, CanvasId to) {
  // The picture-sized area is copied from (0,0) to (0,0).
  host.GetCanvas(to).CopyFrom(host.GetCanvas(from), 0, 0, m.pic.PicWidthPx, m.pic.PicHeightPx, 0,
                              0);
}

// The temporary copy takes the picture's size only when it is used.
void MatchPicture(Model& m, Host& host, CanvasId copy) {
  Canvas& c = host.GetCanvas(copy);
  // Resized only when the size differs.
  if (c.Width() != m.pic.PicWidthPx || c.Height() != m.pic.PicHeightPx)
    c.Resize(m.pic.PicWidthPx, m.pic.PicHeightPx);
}

void KeepCopy(Model& m, Host& host, CanvasId copy) {
  MatchPicture(m, host, copy);
  // The overlays are erased before copying so that no inverted marks enter the copy.
  DrawTheBox(m, host, 0);
  DrawPrecCursor(m, host, 0);
  CopyBetween(m, host, CanvasId::Main, copy);
  DrawTheBox(m, host, 2);
  DrawPrecCursor(m, host, 2);
}

void PutBack(Model& m, Host& host, CanvasId copy) {
  MatchPicture(m, host, copy);
  CopyBetween(m, host, copy, CanvasId::Main);
  // Mode 2, not 1: the restored pixels carry no overlays, so an erase would leave inverted marks
  // instead.
  DrawTheBox(m, host, 2);
  DrawPrecCursor(m, host, 2);
}

const char* TrueFalse(bool v) {
  return v ? "True" : "False";
}

}  // namespace

void RemoveOverlays(Model& m, Host& host) {
  DrawTheBox(m, host, 0);
  DrawPrecCursor(m, host, 0);
}

void RestoreOverlaysAndCopy(Model& m, Host& host) {
  DrawTheBox(m, host, 2);
  DrawPrecCursor(m, host, 2);
  CopyPicture(m, host);
}

void CopyPicture(Model& m, Host& host) {
  KeepCopy(m, host, CanvasId::Copy);
  AppendDebug(m, "copied!");
}

void RestorePicture(Model& m, Host& host) {
  picMainDraw_Paint(m, host);
  AppendDebug(m, "restored");
}

void picMainDraw_Paint(Model& m, Host& host) {
  AppendDebug(m, std::string("paint event: frm & picEnabled?") +
                     TrueFalse(m.ctl(Ctl::frmMainForm).enabled) +
                     TrueFalse(m.ctl(Ctl::picMainDraw).enabled));
  // On the first Lorenz page a repaint leaves the picture as it is.
  if (m.page.CurrentPage == kLorenz1Page) return;
  PutBack(m, host, CanvasId::Copy);
}

void CopyPictureTEMP(Model& m, Host& host) {
  KeepCopy(m, host, CanvasId::CopyTemp);
  AppendDebug(m, "copied to TEMP!");
}

void RestorePictureTEMP(Model& m, Host& host) {
  if (m.page.CurrentPage == kLorenz1Page) return;
  PutBack(m, host, CanvasId::CopyTemp);
  AppendDebug(m, "TEMP pic restored");
}

void cmdCopyRestore_Click(Model& m, Host& host, int index) {
  if (index == 1)
    CopyPictureTEMP(m, host);
  else
    RestorePictureTEMP(m, host);
}

void cmdTwoVsOneWindow_Click(Model& m, Host& host) {
  SmallWindow& s = m.win.small;
  s.TwoWindowMode = !s.TwoWindowMode;
  Control& button = m.ctl(Ctl::cmdTwoVsOneWindow);
  if (s.TwoWindowMode) {
    // The stats toggle runs only when its box is visible.
    if (m.ctl(Ctl::txtStatBox).visible) cmdShowStats_Click(m);
    // Saved so that the second click can bring them back.
    s.SavedWidthPx = m.pic.PicWidthPx;
    s.SavedPercent = m.p.Pct;
    m.pic.PicWidthPx = 481;
    m.p.Pct = 100;
    host.GetCanvas(CanvasId::Small).Resize(481, 481);
    button.text = "1 Window!";
    button.backColor = RGB(255, 255, 0);
  } else {
    button.text = "2 Windows";
    button.backColor = -1;
    m.pic.PicWidthPx = s.SavedWidthPx;
    m.p.Pct = s.SavedPercent;
    host.GetCanvas(CanvasId::Small).Resize(150, 150);
  }
  // The window is laid out for the new width, then the small window is redrawn at the last point
  // it showed.
  ResizeDrawWindow(m, host);
  SmallPreview(m, host, s.SmallLastX, s.SmallLastY);
}

void cmdHideVsShow_Click(Model& m) {
  SmallWindow& s = m.win.small;
  s.ControlsShown = !s.ControlsShown;
  // picSmallOne is visible only while the controls are hidden.
  m.ctl(Ctl::picSmallOne).visible = !s.ControlsShown;
  m.ctl(Ctl::cmdHideVsShow).text = s.ControlsShown ? "Restore Picture" : "Show Controls";
}

}  // namespace kx
