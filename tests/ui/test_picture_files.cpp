// Pictures and their set-ups through the real window: a PNG carries its set-up and "Set Up"
// reads it back; a BMP gets its set-up file beside it; "hide on Save It" keeps the overlays out.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/model.h"
#include "params/batch.h"
#include "params/picture_commands.h"
#include "params/setup_file.h"
#include "params/startup.h"
#include "ui/main_window.h"

namespace kx {
namespace {

// A started program driven by script lines.
struct Program {
  Model m;
  std::vector<std::string> printed;
  MainWindow window{m};
  ScriptHost& script;
  MainWindowBatch access{window};

  Program()
      : script(window.UseScript([this](const std::string& line) { printed.push_back(line); })) {
    Form_Load(m, window.host());
  }
  void Run(const std::string& lines) {
    const BatchFailure f = Try(lines);
    EXPECT_EQ(f.line, 0) << f.message;
  }
  BatchFailure Try(const std::string& lines) {
    std::istringstream in(lines);
    return RunBatch(m, script, access, in);
  }
  QImage Picture(CanvasId id = CanvasId::Main) {
    return window.qtHost().Image(id).image().convertToFormat(QImage::Format_RGB32);
  }
};

std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PictureFiles : public ::testing::Test {
 protected:
  std::string File(const char* name) { return dir.filePath(name).toStdString(); }
  QTemporaryDir dir;
};

TEST_F(PictureFiles, APngCarriesItsSetUpAndSetUpRestoresTheSameState) {
  const std::string png = File("figure.png");
  Program a;
  Params& p = a.m.p;
  p.x = -1.75, p.X = -1.25, p.y = -2, p.Y = 2, p.C = -1.75, p.N = 3, p.h = 200, p.d = 60;
  p.W = 400, p.Pct = 75, p.DS = 2;
  a.Run("click optWIDTH 7\n");
  Zoom(a.m, a.window.host(), 3);  // as the letter keys leave a new window
  a.Run("click cmdPlotODFull\nsave " + png + "\n");
  ASSERT_EQ(QImageReader(QString::fromStdString(png)).format(), "png");
  // "hide on Save It" is checked from the start: the picture without the box and cursor.
  EXPECT_EQ(QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32),
            a.Picture(CanvasId::Copy));

  Program b;
  b.Run("answer " + png + "\nclick cmdReadFile\nclick cmdPlotODFull\n");
  EXPECT_EQ(DumpState(b.m), DumpState(a.m));
  EXPECT_EQ(b.Picture().size(), QSize(400, 300));
  EXPECT_EQ(b.Picture(), a.Picture());
  EXPECT_EQ(SetUpText(b.m), SetUpText(a.m));
}

TEST_F(PictureFiles, APngWithoutASetUpSaysSoAndChangesNothing) {
  const std::string plain = File("plain.png"), junk = File("junk.png");
  ASSERT_TRUE(QImage(20, 20, QImage::Format_RGB32).save(QString::fromStdString(plain)));
  std::ofstream(junk, std::ios::binary) << "\x89PNG\r\n\x1a\n not a picture at all";
  for (const std::string& file : {plain, junk}) {
    Program a;
    const std::string before = DumpState(a.m);
    a.Run("answer " + file + "\nclick cmdReadFile\n");
    EXPECT_EQ(a.printed.back(), "[Alert] ? No set-up inside the picture " + file);
    EXPECT_EQ(DumpState(a.m), before);
  }
}

// The set-up is read from the picture's chunks: a PNG cut short inside its image data still
// restores the state, and a set-up too long to be one is called too big.
TEST_F(PictureFiles, SetUpReadsTheTextOfACutPictureAndCallsAHugeOneTooBig) {
  const std::string png = File("cut.png");
  Program a;
  a.m.p.C = -1.25, a.m.p.N = 7;
  a.Run("save " + png + "\n");
  std::string bytes = ReadFile(png);
  const std::size_t idat = bytes.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  bytes.resize(idat + 40);  // a few bytes into the image data
  std::ofstream(png, std::ios::binary | std::ios::trunc) << bytes;
  Program b;
  b.Run("answer " + png + "\nclick cmdReadFile\n");
  EXPECT_EQ(b.m.p.C, -1.25);
  EXPECT_EQ(b.m.p.N, 7);
  for (const std::string& line : b.printed) EXPECT_EQ(line.find("[Alert]"), std::string::npos);

  const std::string huge = File("huge.png");
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setText("Kestrix set-up", QString(9 << 20, QChar('x')));
  ASSERT_TRUE(image.save(QString::fromStdString(huge)));
  Program c;
  const std::string before = DumpState(c.m);
  c.Run("answer " + huge + "\nclick cmdReadFile\n");
  EXPECT_EQ(c.printed.back(), "[Alert] ? " + huge + " is too big for a set-up file");
  EXPECT_EQ(DumpState(c.m), before);
}

TEST_F(PictureFiles, ABitmapGetsItsSetUpFileBeside) {
  Program a;
  a.Run("save " + File("pic") + "\n");  // no extension: a bitmap
  QImageReader reader(QString::fromStdString(File("pic.bmp")));
  EXPECT_EQ(reader.format(), "bmp");
  EXPECT_EQ(reader.size(), QSize(a.m.pic.PicWidthPx, a.m.pic.PicHeightPx));
  EXPECT_EQ(ReadFile(File("pic.asu")), SetUpText(a.m));
}

TEST_F(PictureFiles, HideOnSaveItKeepsTheOverlaysOutOfThePicture) {
  for (int hide : {1, 0}) {
    Program a;
    const QImage shown = a.Picture();
    const std::string bmp = File(hide ? "hidden.bmp" : "shown.bmp");
    ASSERT_EQ(a.m.ctl("chkAutoRedraw").value, 0);  // off: the canvas keeps its image anyway
    a.Run("check chkHideFromSaved " + std::to_string(hide) + "\nanswer " + bmp +
          "\nclick cmdDumpToBMP\n");
    for (const std::string& line : a.printed) EXPECT_EQ(line.find("[Kestra...]"), std::string::npos);
    const QImage saved = QImage(QString::fromStdString(bmp)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved, hide ? a.Picture(CanvasId::Copy) : shown) << hide;
    EXPECT_NE(saved, hide ? shown : a.Picture(CanvasId::Copy)) << hide;
    EXPECT_EQ(a.Picture(), shown);  // the overlays are back
  }
}

// The script's "save" saves what "Save It" saves: the overlays stay out when asked.
TEST_F(PictureFiles, TheScriptSaveHidesTheOverlaysAsSaveItDoes) {
  for (int hide : {1, 0}) {
    Program a;
    const QImage shown = a.Picture();
    const std::string bmp = File(hide ? "hidden.bmp" : "shown.bmp");
    a.Run("check chkHideFromSaved " + std::to_string(hide) + "\nsave " + bmp + "\n");
    const QImage saved = QImage(QString::fromStdString(bmp)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved, hide ? a.Picture(CanvasId::Copy) : shown) << hide;
    EXPECT_NE(saved, hide ? shown : a.Picture(CanvasId::Copy)) << hide;
    EXPECT_EQ(a.Picture(), shown);
  }
}

// A picture named like its own set-up file would be written over by it: refused, with the file
// that was there left alone, in the script and in "Save It".
TEST_F(PictureFiles, APictureNamedLikeItsSetUpIsRefused) {
  for (const char* name : {"pic.asu", "pic.ASU"}) {
    const std::string file = File(name);
    std::ofstream(file, std::ios::binary) << "x 1\r\n";
    Program a;
    const BatchFailure f = a.Try("save " + file + "\n");
    EXPECT_EQ(f.line, 1) << name;
    EXPECT_NE(f.message.find("can't be saved as " + file), std::string::npos) << f.message;
    a.Run("answer " + file + "\nclick cmdDumpToBMP\n");
    EXPECT_NE(a.printed.back().find("[Alert] ? A picture can't be saved as " + file),
              std::string::npos)
        << a.printed.back();
    EXPECT_EQ(ReadFile(file), "x 1\r\n") << name;
    std::filesystem::remove(file);
  }
}

// A bitmap and its set-up change together: when the set-up can't be written the old picture
// stays as it was.
TEST_F(PictureFiles, APictureIsNotReplacedWhenItsSetUpCannotBeWritten) {
  const std::string bmp = File("pair.bmp");
  std::ofstream(bmp, std::ios::binary) << "the old picture";
  std::filesystem::create_directory(File("pair.asu"));  // no file can be written there
  Program a;
  const BatchFailure f = a.Try("save " + bmp + "\n");
  EXPECT_EQ(f.line, 1);
  EXPECT_EQ(f.message, "? Can't write the file " + File("pair.asu"));
  EXPECT_EQ(ReadFile(bmp), "the old picture");
}

}  // namespace
}  // namespace kx
