/*
 * Writes a PNG band by band into a ".part" file beside the target, and renames it to the target
 * only when every row is written and the file has closed without error. Any other end removes the
 * part file in the destructor. Open sets up libpng, writes the header and, when there is one, the
 * set-up text. Band hands out a canvas keeping the given rows, and Put writes them. Rows must come
 * top to bottom at the file's width. Write does a whole image in one call.
 */
#include "ui/png_bands.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace kx {

namespace {

constexpr char kSetUpKey[] = "Kestrix set-up";

}  // namespace

struct PngBands::Writer {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_byte> row;  // one row as 8-bit RGB

  ~Writer() {
    if (png) png_destroy_write_struct(&png, &info);
    if (file) std::fclose(file);
  }
};

// For "a.png" the rows go to "a.png.part" until the rename.
PngBands::PngBands(const std::string& file, int width, int height)
    : file_(file), part_(file + ".part"), width_(width), height_(height), w_(new Writer) {}

PngBands::~PngBands() {
  // A complete, unfailed file has already been renamed by Finish, so nothing is left to remove.
  if (written_ == height_ && !failed_) return;
  // The libpng state is freed and the file closed before the part file is removed.
  w_.reset();  // closes the file
  std::error_code ignored;
  std::filesystem::remove(part_, ignored);
}

std::unique_ptr<PngBands> PngBands::Open(const std::string& file, int width, int height,
                                         const std::string& setUp) {
  std::unique_ptr<PngBands> p(new PngBands(file, width, height));
  Writer& w = *p->w_;
  w.file = std::fopen(p->part_.c_str(), "wb");
  // Returning null destroys p, and its destructor removes the part file.
  if (!w.file) return nullptr;
  w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (w.png) w.info = png_create_info_struct(w.png);
  if (!w.info) return nullptr;  // the destructor removes the part file
  std::string text = setUp;     // libpng wants writable strings
  // The key, with its terminator, is copied into a writable array.
  char key[sizeof kSetUpKey];
  std::copy(std::begin(kSetUpKey), std::end(kSetUpKey), key);
  png_text t{};
  t.compression = PNG_TEXT_COMPRESSION_zTXt;
  t.key = key;
  t.text = text.data();
  t.text_length = text.size();
  // libpng reports errors by a long jump back here; nothing above needs unwinding.
  if (setjmp(png_jmpbuf(w.png))) return nullptr;
  png_init_io(w.png, w.file);
  // Quick compression: the sub filter on every row and zlib's fastest level save three to four
  // times sooner than the defaults, for files 15 to 40 % larger.
  png_set_compression_level(w.png, 1);
  png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(w.png, w.info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!setUp.empty()) png_set_text(w.png, w.info, &t, 1);
  png_write_info(w.png, w.info);
  // Three bytes per pixel: a width of 100 needs 300 bytes.
  w.row.resize(std::size_t(width) * 3);
  return p;
}

Canvas& PngBands::Band(int width, int height, int top, int rows) {
  // With no memory for the band, every later PutRows is refused.
  if (!band_.Band(width, height, top, rows)) failed_ = true;
  return band_;
}

bool PngBands::Write(const std::string& file, const QImage& img, const std::string& setUp) {
  const std::unique_ptr<PngBands> p = Open(file, img.width(), img.height(), setUp);
  return p && p->PutRows(img, 0);
}

bool PngBands::Put() {
  return PutRows(band_.image(), band_.Top());
}

bool PngBands::PutRows(const QImage& img, int top) {
  // Bands must follow on. After rows 0 to 63, the next must start at row 64; any other top, or
  // another width, is refused.
  if (failed_ || img.width() != width_ || top != written_) return false;
  Writer& w = *w_;
  if (setjmp(png_jmpbuf(w.png))) return failed_ = true, false;
  // Rows past the picture's height are ignored.
  for (int y = 0; y < img.height() && written_ < height_; ++y, ++written_) {
    const QRgb* src = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    png_byte* out = w.row.data();
    // Alpha is dropped; red, green and blue are kept as 8 bits each.
    for (int x = 0; x < width_; ++x, out += 3)
      out[0] = png_byte(qRed(src[x])), out[1] = png_byte(qGreen(src[x])),
      out[2] = png_byte(qBlue(src[x]));
    png_write_row(w.png, w.row.data());
  }
  // Finish runs once, when the last row is written.
  return written_ < height_ || Finish();
}

bool PngBands::Finish() {
  Writer& w = *w_;
  if (setjmp(png_jmpbuf(w.png))) return failed_ = true, false;
  png_write_end(w.png, w.info);
  // The file is closed here so that the rename can run. The pointer is cleared so the Writer does
  // not close it a second time.
  const bool closed = std::fclose(w.file) == 0;
  w.file = nullptr;
  std::error_code error;
  if (closed) std::filesystem::rename(part_, file_, error);
  failed_ = !closed || bool(error);
  return !failed_;
}

}  // namespace kx
