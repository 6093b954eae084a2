// A PNG picture written band by band through libpng, one row at a time: a picture of any size
// is never held whole. (Qt's own writer takes only a whole QImage.) The file appears under its
// name only when complete; a render that fails leaves nothing behind.
#pragma once

#include <memory>
#include <string>

#include "core/band_render.h"
#include "ui/image_canvas.h"

namespace kx {

class PngBands : public BandTarget {
 public:
  ~PngBands() override;
  // A picture width x height with setUp inside as the text "Kestrix set-up" (the key Qt reads
  // back); nothing when the file cannot be created.
  static std::unique_ptr<PngBands> Open(const std::string& file, int width, int height,
                                        const std::string& setUp);

  // The whole of img as the picture of file, its pixels read where they are (no copy); false
  // when the file could not be written, which then is left as it was.
  static bool Write(const std::string& file, const QImage& img, const std::string& setUp);

  Canvas& Band(int width, int height, int top, int rows) override;
  // The band's rows; after the last row the file is finished and takes its name.
  bool Put() override;

 private:
  struct Writer;
  PngBands(const std::string& file, int width, int height);
  bool Finish();
  bool PutRows(const QImage& img, int top);  // img holds rows top .. of the picture

  std::string file_, part_;
  int width_, height_, written_ = 0;
  bool failed_ = false;
  ImageCanvas band_{1, 1};
  std::unique_ptr<Writer> w_;
};

}  // namespace kx
