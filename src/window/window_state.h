// The drawing window's state: scale, axes settings, cursor box and mouse, zoom levels, the
// small window. Plain data; the functions live beside it in src/window.
#pragma once

#include <array>
#include <cstdint>

#include "core/colors.h"

namespace kx {

// The main drawing window's size in pixels and its background.
struct MainPicture {
  int PicWidthPx = 481, PicHeightPx = 481;
  Rgb BackColor = RGB(255, 255, 255);
};

struct Scale {
  double xincr = 0, yincr = 0;    // world size of one pixel step
  double xscale = 0, yscale = 0;  // pixels per world unit; yscale < 0 (rows grow downwards)
  double PrecStepX = 0, PrecStepY = 0;
  double SmallLeft = -2.2, SmallRight = 2.2, SmallTop = 2.2, SmallBottom = -2.2;
  double SmallScaleWidth = 150;
  double SmallXincr = 0, SmallYincr = 0, SmallXscale = 0, SmallYscale = 0;
  std::uint8_t DrawFontSize = 12;
  bool gBigPicture = false;
  // chkAutoRedraw. The canvases keep their image (covering a window never loses the picture),
  // so "Save It" warns of a blank picture only for a canvas that does not (Canvas::KeepsImage).
  bool AutoRedrawOn = false;
};

struct AxesSettings {
  double TickSpaces = 10;
  double MaxGridLines = 25;
};

struct WorldRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct CursorBox {
  double BoxLeft = 0, BoxRight = 0, BoxTop = 0, BoxBottom = 0;
  bool BoxVisible = true;
  double PrecCursorX = 0, PrecCursorY = 0;
  double mouseX = 0, mouseY = 0;  // the mouse in world coordinates
  double pressX = 0, pressY = 0;  // where a mouse button last went down
  // Overlays are erased exactly where they were drawn: canvas positions of the last drawing.
  double drawnBoxL = 0, drawnBoxT = 0, drawnBoxR = 0, drawnBoxB = 0;
  double drawnCursorCol = 0, drawnCursorRow = 0;
  double moveLastX = 0, moveLastY = 0;   // a Shift move: the previous mouse position
  double moveWidth = 0, moveHeight = 0;  // and the box size when the move started
  bool BoxDragActive = false;
};

struct ZoomLevelRecord {
  double left = 0, right = 0, top = 0, bottom = 0;
  double xTick = 0, yTick = 0;
  int hidden = 0, displayed = 0;
  double boxRight = 0, boxLeft = 0, boxBottom = 0, boxTop = 0;
};

inline constexpr int kZoomLevels = 48;

struct ZoomStack {
  std::array<ZoomLevelRecord, kZoomLevels + 1> ZoomLevels{};  // 1..48 used
  std::uint8_t ZoomLevel = 1;
  std::uint8_t ZoomMaxLevel = 1;
};

struct SmallWindow {
  bool TwoWindowMode = false;
  int SavedWidthPx = 0, SavedPercent = 0;
  bool ControlsShown = false;
  std::array<WorldRect, kZoomLevels + 1> SmallZoomLevels{};  // 1..48 used
  std::uint8_t SmallZoomLevel = 1;
  double SmallCentreX = 0, SmallCentreY = 0;
  double SmallLastX = 0, SmallLastY = 0;
};

struct WindowState {
  Scale scale;
  AxesSettings axes;
  CursorBox box;
  ZoomStack zoom;
  SmallWindow small;
};

}  // namespace kx
