// Pictures drawn in bands and streamed to a PNG: the same pixels as the window's canvas drawing
// the same picture at the same size, and the same file bytes for any number of threads.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "core/model.h"
#include "core/plot_engine.h"
#include "core/user_fn.h"
#include "params/commands.h"
#include "params/render.h"
#include "params/startup.h"
#include "ui/image_host.h"
#include "ui/png_bands.h"
#include "window/cursor_box.h"

namespace kx {
namespace {

constexpr int kBandRows = 333;  // bands that do not divide the picture: a short last band

struct Case {
  const char* name;
  const char* command;
  int whichSet;  // optMvsJ, -1 for none
  int side;      // pixels each way
};

const Case kCases[] = {
    {"OrbitDiagram", "cmdPlotODFull", -1, 4000},
    {"Mandelbrot", "cmdPlotMSetFull", 0, 4000},
    {"PeriodMap", "cmdPlotPeriodMap", -1, 400},
    {"LyapunovMap", "cmdPlotLyapunovMap", -1, 400},
};

// The model of a picture, before the plot: the Mandelbrot set of z^2+C in its own window with
// 3-pixel blocks (bands cut through blocks), a picture over C x A of x*x + C + A*x, or the
// start-up orbit diagram.
void Prepare(Model& m, Host& host, const Case& c) {
  if (std::string(c.command).find("Map") != std::string::npos) {
    m.fn.FnSlot = 1;
    m.fn.slot[1].FnText = "X X * C + A X * +";
    ASSERT_TRUE(ParseFn(m, host));
    m.map.BIF = 5;
    m.p.x = -2, m.p.X = 0.25, m.p.y = -1, m.p.Y = 1, m.p.h = 100, m.p.d = 100, m.p.z = 0;
    return;
  }
  if (c.whichSet < 0) return;
  ASSERT_EQ(Click(m, host, "optMJFn", 0), CommandResult::Done);
  ASSERT_EQ(Click(m, host, "optMvsJ", c.whichSet), CommandResult::Done);
  ASSERT_EQ(Click(m, host, "cmdSW", -1), CommandResult::Done);
  m.p.M = 200, m.p.G = 3;
}

const PictureBands kPng = [](const std::string& file, int w, int h, const std::string& setUp) {
  return std::unique_ptr<BandTarget>(PngBands::Open(file, w, h, setUp));
};

class BandRender : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  void TearDown() override { SetPlotThreads(2); }
  std::string File(const std::string& name) { return dir.filePath(name.c_str()).toStdString(); }

  QTemporaryDir dir;
};

TEST_P(BandRender, SamePixelsAsTheCanvasAndSameBytesForAnyThreads) {
  const Case& c = GetParam();
  auto m = std::make_unique<Model>();
  auto host = std::make_unique<test::ImageHost>();
  Form_Load(*m, *host);
  Prepare(*m, *host, c);
  const int kSide = c.side;
  // The window's way: a user-defined width of kSide pixels, the button, the overlays taken off.
  m->p.W = kSide;
  ASSERT_EQ(Click(*m, *host, "optWIDTH", 7), CommandResult::Done);
  ASSERT_EQ(m->pic.PicHeightPx, kSide);
  const Model before = *m;
  ASSERT_EQ(Click(*m, *host, c.command, -1), CommandResult::Done);
  DrawTheBox(*m, *host, 0);
  DrawPrecCursor(*m, *host, 0);
  const QImage canvas = host->imgMain.image().convertToFormat(QImage::Format_RGB888);

  for (int threads : {1, 3}) {
    SetPlotThreads(threads);
    const std::string file = File(std::to_string(threads) + "threads.png");
    EXPECT_EQ(RenderPicture(before, *host, c.command, kSide, kSide, file, kPng, kBandRows), "");
  }
  const QImage bands = QImage(File("1threads.png").c_str()).convertToFormat(QImage::Format_RGB888);
  ASSERT_EQ(bands.size(), canvas.size());
  for (int y = 0; y < kSide; ++y) {
    ASSERT_EQ(std::memcmp(bands.constScanLine(y), canvas.constScanLine(y), kSide * 3), 0)
        << "row " << y << " differs";
  }
  QFile one(File("1threads.png").c_str()), three(File("3threads.png").c_str());
  ASSERT_TRUE(one.open(QIODevice::ReadOnly) && three.open(QIODevice::ReadOnly));
  EXPECT_TRUE(one.readAll() == three.readAll());
}

INSTANTIATE_TEST_SUITE_P(Pictures, BandRender, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kx
