// The hidden copies of the main picture, the repaint, and the two-window layout.
#pragma once

namespace kx {

struct Model;
class Host;

// The main picture without overlays into picCopyofMainDraw.
void CopyPicture(Model& m, Host& host);
// The repaint, then "restored".
void RestorePicture(Model& m, Host& host);
// The canvas's repaint: the copy back into the picture (not on the first Lorenz page), overlays on.
void picMainDraw_Paint(Model& m, Host& host);
void CopyPictureTEMP(Model& m, Host& host);
void RestorePictureTEMP(Model& m, Host& host);
// 1 "TC" keeps a temporary copy; any other index "RC" restores it.
void cmdCopyRestore_Click(Model& m, Host& host, int index);

// A drawing command as every button runs one: the overlays off, draw, the keyboard back to
// the picture, the overlays on again, and a copy of the finished picture.
template <class Draw>
void DrawBetweenOverlays(Model& m, Host& host, Draw draw);

// Two equal windows side by side (481 pixels each) or one big and one small.
void cmdTwoVsOneWindow_Click(Model& m, Host& host);
void cmdHideVsShow_Click(Model& m);

void RemoveOverlays(Model& m, Host& host);
void RestoreOverlaysAndCopy(Model& m, Host& host);

template <class Draw>
void DrawBetweenOverlays(Model& m, Host& host, Draw draw) {
  RemoveOverlays(m, host);
  draw();
  RestoreOverlaysAndCopy(m, host);
}

}  // namespace kx
