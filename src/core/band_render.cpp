#include "core/band_render.h"

#include <algorithm>

#include "core/forwarding_host.h"
#include "core/model.h"
#include "core/null_canvas.h"

namespace kx {

namespace {

// The host a band is drawn with: its main canvas is the band; the small window and the copies
// keep nothing, so that neither a thumbnail nor a copy of the whole picture is ever made.
class BandHost : public ForwardingHost {
 public:
  BandHost(Host& inner, Canvas& band) : ForwardingHost(inner), band_(band) {}
  Canvas& GetCanvas(CanvasId id) override {
    switch (id) {
      case CanvasId::Main:
        return band_;
      case CanvasId::Small:
        return small_;
      case CanvasId::Copy:
        return copy_;
      case CanvasId::CopyTemp:
        return copyTemp_;
      default:
        return snoop_;
    }
  }

 private:
  Canvas& band_;
  NullCanvas small_{150, 150}, copy_{1, 1}, copyTemp_{1, 1}, snoop_{480, 480};
};

}  // namespace

int BandRows(int width, int height, std::size_t budget) {
  const std::size_t rowBytes = std::size_t(std::max(width, 1)) * 4;
  const std::size_t rows = std::max<std::size_t>(budget / rowBytes, 16);
  return int(std::min<std::size_t>(rows, std::size_t(std::max(height, 1))));
}

bool DrawInBands(Model& m, Host& host, BandTarget& target, int bandRows,
                 const std::function<void(Model&, Host&)>& draw) {
  const int width = m.pic.PicWidthPx, height = m.pic.PicHeightPx;
  bandRows = std::max(bandRows, 1);
  const Model start = m;
  for (int top = 0; top < height; top += bandRows) {
    Canvas& band = target.Band(width, height, top, std::min(bandRows, height - top));
    BandHost bandHost(host, band);
    m = start;
    draw(m, bandHost);
    if (m.run.gStopPlot || !target.Put()) return false;
  }
  return true;
}

}  // namespace kx
