#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "core/model.h"
#include "core/plot_engine.h"
#include "core/text_output.h"
#include "params/message_windows.h"
#include "params/startup.h"
#include "ui/image_host.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"
#include "window/small_window.h"

namespace kx {
namespace {

class Pixels : public ::testing::Test {
 protected:
  Pixels() { Form_Load(m, host); }
  ImageCanvas& main() { return host.imgMain; }
  Rgb At(int x, int y) { return main().Point(x, y); }

  Model m;
  test::ImageHost host;
};

TEST_F(Pixels, OverlaysDrawnTwiceLeaveEveryPixelAsItWas) {
  std::mt19937 rng(7);
  const Rgb backgrounds[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 255, 255)};
  for (int round = 0; round < 4; ++round) {
    m.p.GDS = std::uint8_t(1 + 2 * round);  // box pens 2, 4, 6, 8 pixels wide
    main().SetDrawMode(DrawMode::CopyPen);
    if (round < 3) {
      main().SetBackColor(backgrounds[round]);
      main().Cls();
    } else {
      for (int y = 0; y < main().Height(); ++y)
        for (int x = 0; x < main().Width(); ++x) main().Dot(x, y, rng() & 0xffffff);
    }
    const QImage before = main().image().copy();
    DrawTheBox(m, host, 2);
    DrawPrecCursor(m, host, 2);
    EXPECT_NE(main().image(), before);
    DrawTheBox(m, host, 0);
    DrawPrecCursor(m, host, 0);
    EXPECT_EQ(main().image(), before) << "round " << round;
  }
}

// A host whose message window leaves a mark on the canvas it covers.
struct CoveringHost : test::ImageHost {
  void MsgBox(const std::string& text) override {
    ImageHost::MsgBox(text);
    imgMain.SetDrawMode(DrawMode::CopyPen);
    imgMain.FillRect(0, 0, 300, 300, RGB(0, 0, 0));
  }
};

TEST(Messages, AMessageOverTheDrawingLeavesItAsItWas) {
  Model m;
  CoveringHost screen;
  MessageWindows host(m, screen);  // the message windows as the program shows them
  Form_Load(m, host);
  screen.imgMain.SetDrawMode(DrawMode::CopyPen);
  screen.imgMain.FillRect(10, 10, 200, 200, RGB(200, 0, 0));  // a drawing, then its copy
  CopyPicture(m, host);
  const QImage before = screen.imgMain.image().copy();
  ShowMsgBox(m, host, "? value must be < X ");
  EXPECT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(screen.imgMain.image(), before);  // overlays included
}

// Mask mode keeps the bits the pen and the pixel share: a red tick over white is red, over the
// blue mid-line black; thin lines and wide ones alike.
TEST_F(Pixels, MaskModeKeepsTheBitsPenAndPixelShare) {
  for (int pen : {1, 3}) {
    main().SetDrawMode(DrawMode::CopyPen);
    main().SetBackColor(RGB(255, 255, 255));
    main().Cls();
    main().SetPenWidth(1);
    main().Line(50, 20, 50, 80, RGB(0, 0, 255));
    main().SetPenWidth(pen);
    main().SetDrawMode(DrawMode::MaskPen);
    main().Line(40, 50, 60, pen == 1 ? 50 : 55, RGB(255, 0, 0));
    main().SetDrawMode(DrawMode::CopyPen);
    EXPECT_EQ(At(45, 50), RGB(255, 0, 0)) << pen;
    EXPECT_EQ(At(50, pen == 1 ? 50 : 52), RGB(0, 0, 0)) << pen;
    EXPECT_EQ(At(50, 30), RGB(0, 0, 255)) << pen;
  }
}

TEST_F(Pixels, GridOfTheStartUpWindow) {
  // Row 10 lies between horizontal grid lines.
  const int row = 10;
  const int zero = int(std::lround(ColOf(m, 0))), minusOne = int(std::lround(ColOf(m, -1)));
  const Rgb grid = RGB(150, 150, 150), white = RGB(255, 255, 255);
  EXPECT_EQ(At(minusOne, row), grid);
  EXPECT_EQ(At(minusOne - 1, row), white);
  EXPECT_EQ(At(minusOne + 1, row), white);
  for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(At(zero + dx, row), grid);  // GDS + 2 = 3 wide
  EXPECT_EQ(At(zero - 2, row), white);
  EXPECT_EQ(At(zero + 2, row), white);
  EXPECT_EQ(At(0, row), white);  // no line on the window's edges
  EXPECT_EQ(At(m.pic.PicWidthPx - 1, row), white);
}

TEST_F(Pixels, DotsAreTheirPenWidthAcross) {
  for (int w : {1, 2, 3, 5, 8}) {
    main().SetBackColor(RGB(255, 255, 255));
    main().Cls();
    main().SetPenWidth(w);
    main().Dot(100.4f, 100, RGB(255, 0, 0));
    int across = 0;
    for (int x = 80; x < 120; ++x) across += At(x, 100) == RGB(255, 0, 0);
    EXPECT_EQ(across, w);
  }
}

TEST_F(Pixels, FarEndsKeepTheSlopeOfALine) {
  main().SetBackColor(RGB(255, 255, 255));
  main().Cls();
  main().SetPenWidth(1);
  main().Line(-1e12, -1e12, 1e12, 1e12, RGB(0, 0, 255));
  EXPECT_EQ(At(100, 100), RGB(0, 0, 255));
  EXPECT_EQ(At(300, 300), RGB(0, 0, 255));
  main().Line(std::nan(""), 0, 10, 10, RGB(0, 0, 0));  // nothing, and no fault
}

TEST_F(Pixels, MagnifierCopiesFromTheClampedOrigin) {
  optWIDTH_Click(m, host, 4);  // 2001 pixels
  main().SetDrawMode(DrawMode::CopyPen);
  main().SetPenWidth(1);
  main().Dot(1526 + 5, 7, RGB(255, 0, 0));
  picSmallOne_MouseMove(m, host, 2, 0, 149, 0);
  EXPECT_EQ(host.imgSnoop.Point(5, 7), RGB(255, 0, 0));
  EXPECT_EQ(host.imgSnoop.Point(474, 7), At(2000, 7));
}

// A stretch from another canvas reads its pixels where they lie; from the same canvas it reads
// a copy. Both give source pixel (sx + x*sw/dw, sy + y*sh/dh), black outside the source, also
// into a band.
TEST(Stretch, FromAnotherCanvasEqualsTheFormula) {
  ImageCanvas src(37, 23);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) src.Dot(x, y, Rgb((x * 7 + y * 131) & 0xffffff));
  struct Case {
    int sx, sy, sw, sh, dx, dy, dw, dh;
  };
  const Case cases[] = {{0, 0, 37, 23, 0, 0, 10, 7},
                        {3, 2, 30, 20, 5, 4, 41, 29},
                        {-4, -3, 50, 30, 0, 0, 17, 13},
                        {10, 10, 5, 5, -3, -2, 20, 20},
                        {0, 0, 37, 23, 2, 1, 37, 23}};
  for (const Case& c : cases) {
    for (int top : {0, 9}) {
      ImageCanvas out(45, 35);
      out.Band(45, 35, top, 35 - top);
      out.StretchFrom(src, c.sx, c.sy, c.sw, c.sh, c.dx, c.dy, c.dw, c.dh);
      ImageCanvas self(45, 35);
      self.CopyFrom(src, 0, 0, 37, 23, 0, 0);
      ImageCanvas before(45, 35);
      before.CopyFrom(self, 0, 0, 45, 35, 0, 0);
      self.StretchFrom(self, c.sx, c.sy, c.sw, c.sh, c.dx, c.dy, c.dw, c.dh);
      for (int y = top; y < 35; ++y) {
        for (int x = 0; x < 45; ++x) {
          const int u = x - c.dx, v = y - c.dy;
          const bool in = u >= 0 && u < c.dw && v >= 0 && v < c.dh;
          const int px = c.sx + int(std::int64_t(u) * c.sw / c.dw);
          const int py = c.sy + int(std::int64_t(v) * c.sh / c.dh);
          const bool inSrc = px >= 0 && px < 37 && py >= 0 && py < 23;
          const Rgb want = !in ? RGB(255, 255, 255) : inSrc ? src.Point(px, py) : RGB(0, 0, 0);
          ASSERT_EQ(out.Point(x, y), want) << x << "," << y << " top " << top;
          const bool inSelf = px >= 0 && px < 45 && py >= 0 && py < 35;
          const Rgb wantSelf = !in      ? before.Point(x, y)
                               : inSelf ? before.Point(px, py)
                                        : RGB(0, 0, 0);
          ASSERT_EQ(self.Point(x, y), wantSelf) << x << "," << y;
        }
      }
    }
  }
}

// A width-1 line drawn by the canvas (in the band of rows top .. H - 1) against the pixels
// QPainter sets for it on the whole canvas.
void ExpectLineAsQPainter(int W, int H, int top, int x1, int y1, int x2, int y2, DrawMode mode) {
  QImage want(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) want.setPixel(x, y, 0xff000000u | ((x * 37 + y * 101) & 0xffffff));
  ImageCanvas canvas(W, H);
  canvas.Band(W, H, top, H - top);
  for (int y = top; y < H; ++y)
    for (int x = 0; x < W; ++x) canvas.Dot(x, y, want.pixel(x, y) & 0xffffff);
  QImage mask(W, H, QImage::Format_Grayscale8);
  mask.fill(0);
  {
    QPainter p(&mask);
    p.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawLine(QPoint(x1, y1), QPoint(x2, y2));
  }
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (mask.pixel(x, y) & 0xff)
        want.setPixel(x, y, mode == DrawMode::Invert ? want.pixel(x, y) ^ 0xffffffu : 0xff102030u);
  canvas.SetDrawMode(mode);
  canvas.Line(x1, y1, x2, y2, RGB(0x10, 0x20, 0x30));
  for (int y = top; y < H; ++y)
    for (int x = 0; x < W; ++x)
      ASSERT_EQ(canvas.Point(x, y), want.pixel(x, y) & 0xffffffu)
          << "(" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") at " << x << "," << y;
}

// Lines of width 1 that the canvas draws itself (level, upright and at 45 degrees) set the
// pixels QPainter sets, ends included, also with ends far outside, in every drawing mode and
// into a band.
TEST(Lines, StraightAndDiagonalEqualQPainter) {
  std::mt19937 rng(11);
  for (int it = 0; it < 400; ++it) {
    const int W = 40 + int(rng() % 80), H = 40 + int(rng() % 80), top = it % 3 == 0 ? 7 : 0;
    std::uniform_int_distribution<int> cx(-30, W + 30), cy(-30, H + 30), len(-200, 200);
    const int x1 = cx(rng), y1 = cy(rng), n = len(rng), kind = it % 3;
    const int x2 = kind == 1 ? x1 : x1 + n, y2 = kind == 0 ? y1 : y1 + (rng() & 1 ? n : -n);
    const DrawMode mode = it % 4 == 3 ? DrawMode::Invert : DrawMode::CopyPen;
    ExpectLineAsQPainter(W, H, top, x1, y1, x2, y2, mode);
    if (HasFatalFailure()) return;
  }
}

// So do lines of any other slope: steep and shallow, short and long, out to the edges and
// beyond them (up to 3 pixels out: the canvas cuts longer ones to that first).
TEST(Lines, AnySlopeEqualsQPainter) {
  std::mt19937 rng(23);
  for (int it = 0; it < 3000; ++it) {
    const int W = 20 + int(rng() % 100), H = 20 + int(rng() % 100), top = it % 3 == 0 ? 5 : 0;
    const int reach = it % 2 ? 12 : 200;
    std::uniform_int_distribution<int> cx(-3, W + 3), cy(-3, H + 3), len(-reach, reach);
    const int x1 = cx(rng), y1 = cy(rng);
    const int x2 = std::clamp(x1 + len(rng), -3, W + 3), y2 = std::clamp(y1 + len(rng), -3, H + 3);
    const DrawMode mode = it % 4 == 3 ? DrawMode::Invert : DrawMode::CopyPen;
    ExpectLineAsQPainter(W, H, top, x1, y1, x2, y2, mode);
    if (HasFatalFailure()) return;
  }
}

TEST_F(Pixels, ThumbnailAndText) {
  optWIDTH_Click(m, host, 4);
  main().SetBackColor(RGB(0, 0, 255));
  main().Cls();
  main().SetDrawMode(DrawMode::CopyPen);
  main().FillRect(1985, 1985, 2000, 2000, RGB(255, 0, 0));  // in the 20 pixels left out
  ShowThumbnail(m, host);
  EXPECT_EQ(host.imgSmall.Point(149, 149), RGB(0, 0, 255));
  EXPECT_EQ(host.imgSmall.Point(0, 0), RGB(0, 0, 255));

  main().SetBackColor(RGB(255, 255, 255));
  main().Cls();
  main().SetForeColor(RGB(0, 0, 0));
  main().SetFontSize(12);
  EXPECT_GT(main().FontSize(), 0);
  EXPECT_GT(main().TextWidth("0.50000"), main().TextWidth("0.5"));
  main().SetCurrentXY(10, 10);
  main().Print("0.50000");
  int ink = 0;
  for (int y = 10; y < 10 + main().TextHeight("0"); ++y)
    for (int x = 10; x < 10 + main().TextWidth("0.50000"); ++x)
      ink += At(x, y) != RGB(255, 255, 255);
  EXPECT_GT(ink, 10);
}

// Whole-picture copies move only what changed since the two pictures were last made equal:
// after any mix of drawing (each kind of drawing, in copy and invert mode), clearing, resizing
// and copies among three pictures, a whole copy still gives its source's every pixel, and a
// partial copy changes only its rectangle.
TEST(WholeCopies, EqualTheirSourceAfterAnyDrawing) {
  std::mt19937 rng(11);
  auto any = [&](int n) { return int(rng() % unsigned(n)); };
  using Draw = std::function<void(ImageCanvas&, double, double, Rgb)>;
  const Draw draws[] = {
      [](ImageCanvas& k, double x, double y, Rgb c) { k.Dot(x, y, c); },
      [](ImageCanvas& k, double x, double y, Rgb c) {
        const double ys[3] = {y, y + 9, std::nan("")};
        k.DotColumn(x, ys, 3, c);
      },
      [](ImageCanvas& k, double x, double y, Rgb c) {
        const double xs[2] = {x, y}, ys[2] = {y, x};
        k.Dots(xs, ys, 2, c);
      },
      [](ImageCanvas& k, double x, double y, Rgb c) {
        const std::int32_t rows[5] = {std::int32_t(y), 50, -1, 0, std::int32_t(y) + 9};
        k.DotRows(x, {rows, 3, 2, std::int32_t(y), std::int32_t(y) + 9}, c);
      },
      [](ImageCanvas& k, double x, double y, Rgb c) {
        const double xs[2] = {x, x + 3}, ys[2] = {y, y};
        const Rgb cs[2] = {c, RGB(9, 9, 9)};
        k.BlendDots(xs, ys, cs, 2, Blend::Darker);
      },
      [](ImageCanvas& k, double x, double y, Rgb c) { k.FillRect(x, y, x + 30, y + 12, c); },
      [](ImageCanvas& k, double x, double y, Rgb c) { k.Rect(x, y, x + 90, y + 50, c); },
      [](ImageCanvas& k, double x, double y, Rgb c) { k.Line(x, y, x + 50, y + 31, c); },
      [](ImageCanvas& k, double x, double y, Rgb) { k.SetCurrentXY(x, y), k.Print("Kx"); },
      [&](ImageCanvas& k, double, double, Rgb) {
        if (any(20) == 0) k.Cls();
      },
      [&](ImageCanvas& k, double, double, Rgb) {
        if (any(40) == 0) k.Resize(150 + any(2), 70);
      },
  };
  std::vector<ImageCanvas> c(3, ImageCanvas(150, 70));
  for (int step = 0; step < 3000; ++step) {
    ImageCanvas& k = c[any(3)];
    ImageCanvas& to = c[any(3)];
    const int what = any(15);
    if (what < 11) {
      k.SetDrawMode(any(4) == 0 ? DrawMode::Invert : DrawMode::CopyPen);
      draws[what](k, any(170) - 10, any(90) - 10, any(2) ? RGB(255, 0, 0) : RGB(0, 0, 255));
    } else if (what < 14) {
      const QImage source = k.image().copy();
      to.CopyFrom(k, 0, 0, k.Width(), k.Height(), 0, 0);
      if (&to != &k && to.Width() == k.Width()) ASSERT_TRUE(to.image() == source) << step;
    } else {  // a rectangle within it: nothing else changes
      const QImage before = to.image().copy();
      to.CopyFrom(k, 5, 3, 60, 30, 7, 9);
      for (int py = 0; py < to.Height(); ++py)
        for (int px = 0; px < to.Width(); ++px) {
          if (px >= 7 && px < 67 && py >= 9 && py < 39) continue;
          ASSERT_EQ(to.image().pixel(px, py), before.pixel(px, py)) << step;
        }
    }
  }
}

}  // namespace
}  // namespace kx
