// A scripted host whose canvases are real images, for pixel-level tests.
#pragma once

#include "support/scripted_host.h"
#include "ui/image_canvas.h"

namespace kx::test {

class ImageHost : public ScriptedHost {
 public:
  ImageCanvas imgMain{481, 481}, imgSmall{150, 150, RGB(0, 0, 0)}, imgCopy{481, 481},
      imgCopyTemp{481, 481}, imgSnoop{480, 480};

  Canvas& GetCanvas(CanvasId id) override {
    switch (id) {
      case CanvasId::Main:
        return imgMain;
      case CanvasId::Small:
        return imgSmall;
      case CanvasId::Copy:
        return imgCopy;
      case CanvasId::CopyTemp:
        return imgCopyTemp;
      default:
        return imgSnoop;
    }
  }
};

}  // namespace kx::test
