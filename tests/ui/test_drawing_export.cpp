// Pictures as drawings (SVG, PDF) and set-ups read back from every exported file, through the
// window and its batch script as a user's script runs them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <fstream>
#include <sstream>

#include "core/model.h"
#include "params/batch.h"
#include "params/startup.h"
#include "ui/main_window.h"

namespace kx {
namespace {

// A model, its main window and a batch-script runner over them, built fresh by each test so that
// only the files under kDir pass between runs. Every line the script prints is appended to
// printed.
class Window {
 public:
  // Members are initialised in declaration order: window takes m, the script's callback appends to
  // printed, and access wraps window. So m and printed must stay declared above window. Form_Load
  // then runs on the window's own host.
  Window()
      : window(m),
        script(window.UseScript([this](const std::string& line) { printed.push_back(line); })),
        access(window) {
    Form_Load(m, window.host());
  }
  // Feeds the newline-separated lines to RunBatch. The tests take a failure line of 0 as success
  // and print message otherwise.
  BatchFailure Run(const std::string& lines) {
    std::istringstream in(lines);
    return RunBatch(m, script, access, in);
  }

  Model m;
  std::vector<std::string> printed;
  MainWindow window;
  ScriptHost& script;
  MainWindowBatch access;
};

// A file that cannot be opened yields an empty string, since the stream then gives no bytes.
std::string Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A name prefix, not a directory: every file becomes kx_drawing_<name> in the temp directory,
// shared by all tests and overwritten on each run.
const std::string kDir = QDir::tempPath().toStdString() + "/kx_drawing_";

// A cobweb of x*x + C over the graph of f^2, on a window with a few changed settings, saved as
// a picture and exported as data and as drawings.
class Drawing : public ::testing::Test {
 protected:
  // Runs once for the whole suite, and every test reads the files it leaves. Each answer line
  // comes just before the key, click or menu that takes it.
  static void SetUpTestSuite() {
    Window w;
    const BatchFailure f = w.Run(
        "answer -1.7\nkey c shift\n"
        "answer 2\nkey n shift\n"
        "click cmdPageChoice 0\nclick cmdPlotFnCFull\n"
        "click cmdPageChoice 10\nclick optOrbitPlotStyle 0\n"
        "click cmdStartOrbit 2\n"
        "save " +
        kDir +
        "a.png\n"
        "export " +
        kDir + "a.csv\nexport " + kDir + "a.svg\nexport " + kDir + "a.pdf\n");
    // A fatal assertion here only returns from this function, leaving width and height at 0.
    ASSERT_EQ(f.line, 0) << f.message;
    width = w.m.pic.PicWidthPx, height = w.m.pic.PicHeightPx;
  }
  static int width, height;
};
int Drawing::width = 0, Drawing::height = 0;

TEST_F(Drawing, SvgHoldsTheLabelsAsTextAndTheCobwebAsLines) {
  QFile file(QString::fromStdString(kDir + "a.svg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  int lines = 0, images = 0;
  QStringList texts;
  bool metadata = false;
  while (!xml.atEnd()) {
    // Only start tags are counted. readElementText moves the reader to the element's end tag, so
    // text nested inside is not visited twice.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QString name = xml.name().toString();
    if (name == "polyline" || name == "line") ++lines;
    if (name == "image") ++images;
    // Reassigned at each metadata element, so the last one decides.
    if (name == "metadata") metadata = xml.readElementText().contains("BIF");
    if (name == "text")
      texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(images, 1);
  EXPECT_GE(lines, 20);  // ten steps of the cobweb, two lines each, and the axes
  EXPECT_TRUE(metadata);
  EXPECT_TRUE(texts.contains("-1.50000") && texts.contains("2.00000"))
      << texts.join("|").toStdString();
}

// Renders the SVG over white at the PNG's size. It then counts pixels whose largest channel
// difference exceeds 96. For a 600 x 400 picture, fewer than 1200 may.
TEST_F(Drawing, SvgRenderedDiffersFromThePictureOnlyByAntiAliasing) {
  QSvgRenderer svg(QString::fromStdString(kDir + "a.svg"));
  ASSERT_TRUE(svg.isValid());
  const QImage png(QString::fromStdString(kDir + "a.png"));
  ASSERT_EQ(png.size(), QSize(width, height));
  QImage out(png.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  {
    QPainter p(&out);
    svg.render(&p);
  }
  long far = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QRgb a = png.pixel(x, y), b = out.pixel(x, y);
      const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
      far += d > 96;
    }
  }
  // Saved whether or not the check passes.
  out.save(QString::fromStdString(kDir + "rendered.png"));
  EXPECT_LT(far, long(width) * height / 200) << far << " pixels differ by more than blending";
}

// Needs the external pdfinfo program, waited on for up to 20 s. For a 600 x 400 picture, the
// page's width over height must lie within 0.01 of 1.5.
TEST_F(Drawing, PdfHasOnePageOfThePicturesAspect) {
  QProcess info;
  info.start("pdfinfo", {QString::fromStdString(kDir + "a.pdf")});
  ASSERT_TRUE(info.waitForFinished(20000));
  ASSERT_EQ(info.exitCode(), 0) << info.readAllStandardError().toStdString();
  const QString text = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QRegularExpression("Pages:\\s+1\\n"))) << text.toStdString();
  const QRegularExpressionMatch size =
      QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(text);
  ASSERT_TRUE(size.hasMatch()) << text.toStdString();
  EXPECT_NEAR(size.captured(1).toDouble() / size.captured(2).toDouble(), double(width) / height,
              0.01);
}

// "Set Up" reads the same set-up from the exported CSV and SVG as from the saved picture.
TEST_F(Drawing, SetUpReadBackFromEveryExportGivesTheSameState) {
  // PNG, CSV and SVG, in that order. The PNG's dump is the reference the other two must equal byte
  // for byte.
  std::string states[3];
  int i = 0;
  for (const char* ext : {"png", "csv", "svg"}) {
    Window w;
    const std::string state = kDir + "state_" + ext + ".txt";
    const BatchFailure f = w.Run("answer " + kDir + "a." + ext + "\nclick cmdReadFile\n" +
                                 "dump state " + state + "\n");
    ASSERT_EQ(f.line, 0) << f.message;
    states[i++] = Read(state);
  }
  EXPECT_FALSE(states[0].empty());
  EXPECT_EQ(states[1], states[0]);
  EXPECT_EQ(states[2], states[0]);
  // The -1.7 answered in the suite's set-up must survive the round trip.
  EXPECT_NE(states[0].find("-1.7"), std::string::npos);
}

// The File menu: "Export Data…" asks for the name and writes the orbit's steps.
TEST_F(Drawing, OrbitStepsExportedFromTheFileMenu) {
  const std::string csv = Read(kDir + "a.csv");
  // The header must follow a newline, so some line precedes it, and the first row is step 0.
  EXPECT_NE(csv.find("\nk,x,fx\n0,"), std::string::npos) << csv.substr(0, 200);
  Window w;
  // A fresh window, so the exported file depends only on this script. Its header C<TAB>x must also
  // follow another line.
  const BatchFailure f =
      w.Run("click cmdPlotODFull\nanswer " + kDir + "menu.tsv\n" + "menu mnuExportData\n");
  ASSERT_EQ(f.line, 0) << f.message;
  EXPECT_NE(Read(kDir + "menu.tsv").find("\nC\tx\n"), std::string::npos);
}

}  // namespace
}  // namespace kx
