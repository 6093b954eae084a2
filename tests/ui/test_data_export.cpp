// The numbers behind every kind of picture: the exported rows mapped back through the drawing
// scale give exactly the picture's own dots, on one thread and on several, in bounded memory.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "complex/mj_plots.h"
#include "core/data_rows.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/text_output.h"
#include "diagrams/bifurcation_diagram.h"
#include "core/plot_engine.h"
#include "core/plot_protocol.h"
#include "lorenz/lorenz_math.h"
#include "lorenz/lorenz_state.h"
#include "params/commands.h"
#include "params/data_export.h"
#include "params/plane_orbits.h"
#include "params/row_file.h"
#include "params/startup.h"
#include "ui/image_host.h"
#include "window/cursor_box.h"
#include "window/scale.h"

namespace kx {
namespace {

// A file in this test run's own folder: runs side by side never write each other's files.
std::string TempFile(const char* name) {
  static const QTemporaryDir dir;
  return dir.filePath(name).toStdString();
}

std::string Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Table {
  std::string header;
  std::vector<std::vector<std::string>> rows;
};

// The rows of a data file after its "#" lines and header.
Table ParseCsv(const std::string& text) {
  Table t;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind('#', 0) == 0) continue;
    if (t.header.empty()) {
      t.header = line;
      continue;
    }
    std::vector<std::string> cells;
    std::size_t from = 0;
    for (;;) {
      const std::size_t comma = line.find(',', from);
      cells.push_back(line.substr(from, comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    t.rows.push_back(cells);
  }
  return t;
}

using Pixels = std::set<std::pair<int, int>>;

// Every pixel of the picture that is not the background.
Pixels DrawnPixels(const ImageCanvas& c, Rgb back) {
  Pixels p;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Point(x, y) != back) p.insert({x, y});
  return p;
}

struct Kind {
  const char* name;
  const char* command;
  int index;
  const char* header;
  std::function<void(Model&, test::ImageHost&)> setUp;
  int xCell, yCell;  // the cells that give the dot's world position
  // The colour a row's dot has, for pictures whose colours come from the numbers; without it
  // the rows must give exactly the pixels drawn.
  std::function<Rgb(const std::vector<std::string>&)> colorOf = nullptr;
  int markerRows = 0;  // rows 0.. of the picture that hold marks of no row
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"orbit diagram", "cmdPlotODFull", -1, "C,x",
       [](Model& m, test::ImageHost&) { m.p.h = 200, m.p.d = 40; }, 0, 1},
      {"density", "cmdPlotODFull", -1, "C,x",
       [](Model& m, test::ImageHost&) {
         m.p.h = 100, m.p.d = 30;
         m.ctl("chkODDensityPlot").value = 1;
       },
       0, 1},
      {"backward orbit diagram", "cmdPlotODFull", -1, "C,x",
       [](Model& m, test::ImageHost& host) {
         m.ctl("chkBackwards").value = 1;
         m.p.h = 3;
         std::string signs;
         while (signs.size() < 60) signs += "pmpmmpppmpmmmpmpmpmpppmpm";
         host.inputs = {signs};  // asked once: the export draws it again unasked
       },
       0, 1},
      {"bifurcation", "cmdPlotBDFull", -1, "C,x,period,slope",
       [](Model& m, test::ImageHost&) { m.p.N = 4; }, 0, 1},
      {"return distance", "cmdPlotBDFull", -1, "C,x,distance",
       [](Model& m, test::ImageHost&) {
         m.p.N = 2;
         m.ctl("chkMeasureDistance").value = 1;
       },
       0, 1,
       [](const std::vector<std::string>& row) {
         return RGB(0, 0, int(std::clamp(std::nearbyint(std::stod(row[2])), 0.0, 255.0)));
       },
       1},
      {"graph of f^N", "cmdPlotFnCFull", -1, "x,y",
       [](Model& m, test::ImageHost&) { m.p.N = 3, m.graph.LineYX = 0; }, 0, 1},
      {"critical-value curve", "cmdPlotCritFn", -1, "C,x", [](Model& m, test::ImageHost&) {}, 0, 1},
  };
  return kinds;
}

struct Exported {
  Table table;
  std::string text;
  Pixels drawn;
};

// The picture drawn on a clear canvas of dots one pixel wide, then its numbers exported. The
// picture is compared as the window keeps it without the cursor overlays (its copy).
Exported DrawAndExport(const Kind& k, int threads) {
  SetPlotThreads(threads);
  Model m;
  test::ImageHost host;
  Form_Load(m, host);
  m.p.DS = 1;
  k.setUp(m, host);
  host.imgMain.SetBackColor(m.pic.BackColor);
  host.imgMain.Cls();
  DrawTheBox(m, host, 2);  // the overlays back, as the window keeps them
  DrawPrecCursor(m, host, 2);
  EXPECT_EQ(Click(m, host, k.command, k.index), CommandResult::Done) << k.name;
  const std::string file = TempFile("kx_rows.csv");
  EXPECT_EQ(ExportPicture(m, host, file), "") << k.name;
  Exported e;
  e.text = Read(file);
  e.table = ParseCsv(e.text);
  // Each row's world point through the drawing scale: the pixel of its dot (the last row of
  // a pixel gives its colour).
  Pixels fromRows;
  std::map<std::pair<int, int>, Rgb> colors;
  for (const auto& row : e.table.rows) {
    const double wx = std::stod(row[k.xCell]), wy = std::stod(row[k.yCell]);
    const int px = PixelOf(ColOf(m, wx)), py = PixelOf(RowOf(m, wy));
    if (px < 0 || px >= m.pic.PicWidthPx || py < k.markerRows || py >= m.pic.PicHeightPx) continue;
    fromRows.insert({px, py});
    if (k.colorOf) colors[{px, py}] = k.colorOf(row);
  }
  if (k.colorOf) {
    int wrong = 0;
    for (const auto& [at, color] : colors)
      wrong += host.imgCopy.Point(at.first, at.second) != color;
    EXPECT_EQ(wrong, 0) << k.name << ": dots of another colour than their rows give";
    EXPECT_GT(colors.size(), 1000u) << k.name;
    return e;
  }
  const Pixels drawn = DrawnPixels(host.imgCopy, m.pic.BackColor);
  std::vector<std::pair<int, int>> extra, missing;
  std::set_difference(drawn.begin(), drawn.end(), fromRows.begin(), fromRows.end(),
                      std::back_inserter(extra));
  std::set_difference(fromRows.begin(), fromRows.end(), drawn.begin(), drawn.end(),
                      std::back_inserter(missing));
  EXPECT_TRUE(extra.empty() && missing.empty())
      << k.name << ": " << extra.size() << " dots without a row (first at "
      << (extra.empty() ? -1 : extra[0].first) << "," << (extra.empty() ? -1 : extra[0].second)
      << "), " << missing.size() << " rows without a dot (first at "
      << (missing.empty() ? -1 : missing[0].first) << ","
      << (missing.empty() ? -1 : missing[0].second) << ")";
  return e;
}

TEST(DataExport, EveryDotOfEveryKindComesFromARow) {
  for (const Kind& k : Kinds()) {
    const Exported one = DrawAndExport(k, 1);
    EXPECT_EQ(one.table.header, k.header) << k.name;
    EXPECT_GT(one.table.rows.size(), 50u) << k.name;
    const Exported three = DrawAndExport(k, 3);
    EXPECT_EQ(one.text, three.text) << k.name << ": the same file on one thread and three";
  }
}

// Mandelbrot: every sample's colour follows from its escape count.
TEST(DataExport, MandelbrotColoursFollowFromTheCounts) {
  std::string files[2];
  for (int threads : {1, 3}) {
    SetPlotThreads(threads);
    Model m;
    test::ImageHost host;
    Form_Load(m, host);
    m.p.M = 150, m.p.G = 1;
    cmdSW_Click(m, host);
    ASSERT_EQ(Click(m, host, "cmdPlotMSetFull", -1), CommandResult::Done);
    const std::string file = TempFile("kx_mandelbrot.csv");
    ASSERT_EQ(ExportPicture(m, host, file), "");
    files[threads == 3] = Read(file);
    const Table t = ParseCsv(files[threads == 3]);
    EXPECT_EQ(t.header, "re,im,count,trapped");
    int samples = 0, inside = 0;
    for (const auto& row : t.rows) {
      const int px = PixelOf(ColOf(m, std::stod(row[0]))),
                py = PixelOf(RowOf(m, std::stod(row[1])));
      if (px < 0 || px >= m.pic.PicWidthPx || py < 0 || py >= m.pic.PicHeightPx) continue;
      const int count = std::stoi(row[2]);
      const Rgb expected = count >= 0 ? EscapeColor(m, count) : RGB(0, 0, 0);
      EXPECT_EQ(host.imgCopy.Point(px, py), expected) << row[0] << " " << row[1];
      ++samples, inside += count < 0;
    }
    EXPECT_GT(samples, 100000);
    EXPECT_GT(inside, 1000);
  }
  EXPECT_EQ(files[0], files[1]);
}

// Lorenz: every row is one Runge-Kutta step on from the one before.
TEST(DataExport, LorenzRowsAreTheStepsOfTheOrbit) {
  Model m;
  test::ImageHost host;
  Form_Load(m, host);
  ASSERT_EQ(Click(m, host, "cmdLORplot", 1), CommandResult::Done);
  const std::string file = TempFile("kx_lorenz.tsv");
  ASSERT_EQ(ExportPicture(m, host, file), "");
  std::string text = Read(file);
  for (char& c : text)
    if (c == '\t') c = ',';
  const Table t = ParseCsv(text);
  EXPECT_EQ(t.header, "t,x,y,z");
  ASSERT_GT(t.rows.size(), 100u);
  for (std::size_t i = 1; i < t.rows.size(); ++i) {
    const Vec3 prev{std::stod(t.rows[i - 1][1]), std::stod(t.rows[i - 1][2]),
                    std::stod(t.rows[i - 1][3])};
    const double h = std::stod(t.rows[i][0]) - std::stod(t.rows[i - 1][0]);
    const Vec3 next = LorenzStep(prev, m.lorenz.field[kStepSize]);
    ASSERT_EQ(next.x, std::stod(t.rows[i][1])) << "row " << i;
    ASSERT_EQ(next.z, std::stod(t.rows[i][3])) << "row " << i;
    ASSERT_NEAR(h, m.lorenz.field[kStepSize], 1e-9);
  }
}

// Ten million drawn iterates of one column go to the file as they are computed: the export
// keeps no more memory than the plot alone.
TEST(DataExport, HugeOrbitDiagramExportsInBoundedMemory) {
  Model m;
  test::ImageHost host;
  Form_Load(m, host);
  m.win.box.BoxLeft = m.win.box.BoxRight = -2;  // one column: 0, -2, 2, 2, ... short rows
  m.p.h = 0, m.p.d = 10'000'000;
  ASSERT_EQ(Click(m, host, "cmdPlotODBox", -1), CommandResult::Done);
  const std::string file = TempFile("kx_huge.csv");
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  ASSERT_EQ(ExportPicture(m, host, file), "");
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);  // kilobytes
  std::ifstream in(file);
  long lines = 0;
  for (std::string line; std::getline(in, line);) lines += line.rfind('#', 0) != 0;
  EXPECT_GT(lines, 9'000'000);
  std::remove(file.c_str());
}

// A failed export says so and leaves the earlier file whole.
TEST(DataExport, AFailedExportKeepsTheEarlierFile) {
  Model m;
  test::ImageHost host;
  Form_Load(m, host);
  const std::string file = TempFile("kx_kept.csv");
  { std::ofstream(file) << "earlier\n"; }
  EXPECT_NE(ExportPicture(m, host, file), "");  // nothing drawn yet
  EXPECT_EQ(Read(file), "earlier\n");
  ASSERT_EQ(Click(m, host, "cmdPlotODFull", -1), CommandResult::Done);
  host.onPoll = [&](int) { cmdStopPlot_Click(m); };  // STOP while it is drawn again
  EXPECT_EQ(ExportPicture(m, host, file), "? Export stopped: nothing written");
  EXPECT_EQ(Read(file), "earlier\n");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file + ".kestrix-tmp")));
  EXPECT_NE(ExportPicture(m, host, "/no/such/folder/x.csv"), "");
  EXPECT_NE(ExportPicture(m, host, TempFile("kx.txt")), "");
}


// The rows a plot hands over while it draws in the window, as a data file writes them.
class RecordingHost : public test::ImageHost {
 public:
  struct Recorded : DataRows {
    std::string text;
    void Columns(const char* header) override { text += std::string(header) + "\n"; }
    void Row(std::initializer_list<double> cells) override {
      std::string line;
      for (double v : cells) line += (line.empty() ? "" : ",") + CellText(v);
      text += line + "\n";
    }
  } rows;
  bool recording = false;
  DataRows* Rows() override { return recording ? &rows : nullptr; }
};

// The text of a data file after its "#" lines.
std::string WithoutSetUp(const std::string& text) {
  std::string out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind('#', 0) != 0) out += line + "\n";
  return out;
}

struct LabelCase {
  const char* name;
  int index;  // cmdLabelPeriods: 0 "#'s", 1 "Plot", 2 "Dots"
  const char* header;
  // Checks one row against the window's picture and the map.
  std::function<void(Model&, test::ImageHost&, const std::vector<double>&)> check;
};

// The quadratic map's iterates of the seed: Q_k(C).
double SeedIterate(double z, double C, int k) {
  for (int i = 0; i < k; ++i) z = z * z + C;
  return z;
}

// Period labels: the export writes exactly the labels drawn in the window (the same rows their
// drawing hands over there), and each row names a point its label or dot marks.
TEST(DataExport, PeriodLabelsWriteThePointsTheyLabel) {
  const auto markedInTextColor = [](Model& m, test::ImageHost& host, const std::vector<double>& r) {
    const Rgb at = host.imgCopy.Point(PixelOf(ColOf(m, r[0])), PixelOf(RowOf(m, r[1])));
    EXPECT_TRUE(at == LabelTextColor(m) || at == kDotLabelGrey) << r[0] << "," << r[1];
  };
  const std::vector<LabelCase> cases = {
      {"numbers", 0, "C,x,period",
       [&](Model& m, test::ImageHost& host, const std::vector<double>& r) {
         markedInTextColor(m, host, r);
         EXPECT_EQ(r[0], m.win.box.BoxLeft);
         const int p = int(r[2]);
         EXPECT_TRUE(p >= 1 && p <= 6) << p;
         EXPECT_NEAR(SeedIterate(r[1], r[0], p), r[1], 0.05) << "period " << p;
       }},
      {"dots", 2, "C,x,period", markedInTextColor},
      {"Q-curves", 1, "C,x,k",
       [](Model& m, test::ImageHost&, const std::vector<double>& r) {
         EXPECT_EQ(r[0], m.win.box.BoxLeft);
         EXPECT_GT(r[2], m.p.h);
         EXPECT_DOUBLE_EQ(r[1], SeedIterate(m.p.z, r[0], int(r[2])));
       }},
  };
  for (const LabelCase& c : cases) {
    std::string files[2];
    for (int threads : {1, 3}) {
      SetPlotThreads(threads);
      Model m;
      RecordingHost host;
      Form_Load(m, host);
      m.p.N = 6, m.p.h = 0, m.p.d = 12;  // 60 points of period 6: labels crowd out others
      m.win.box.BoxLeft = -1.5, m.win.box.BoxRight = -1;
      m.win.box.BoxBottom = -2, m.win.box.BoxTop = 2;
      host.recording = true;
      ASSERT_EQ(Click(m, host, "cmdLabelPeriods", c.index), CommandResult::Done) << c.name;
      host.recording = false;
      const std::string file = TempFile("kx_labels.csv");
      ASSERT_EQ(ExportPicture(m, host, file), "") << c.name;
      files[threads == 3] = Read(file);
      EXPECT_EQ(WithoutSetUp(files[threads == 3]), host.rows.text) << c.name;
      const Table t = ParseCsv(files[threads == 3]);
      EXPECT_EQ(t.header, c.header) << c.name;
      EXPECT_GE(t.rows.size(), 3u) << c.name;
      for (const auto& row : t.rows) {
        std::vector<double> r;
        for (const auto& cell : row) r.push_back(std::stod(cell));
        c.check(m, host, r);
      }
    }
    EXPECT_EQ(files[0], files[1]) << c.name << ": the same file on one thread and three";
  }
}

struct SearchCase {
  const char* name;
  int index;  // cmdFind
  double left, right, bottom, top;
  const char* header;
  // The statistics box's text each row must be found in, as the search reports it there.
  std::function<std::vector<std::string>(const std::vector<double>&)> reported;
  std::size_t rows;  // 0: any number of rows, at least one
};

// The searches of the Find page: their rows are the values the statistics box reports.
TEST(DataExport, SearchesWriteWhatTheStatisticsReport) {
  const std::string nl = "\r\n";
  const std::vector<SearchCase> cases = {
      {"periodic point", 4, -1, 0, -2, 0, "period,x,C",
       [&](const std::vector<double>& r) -> std::vector<std::string> {
         return {"Take periodic point to be " + NumStr(r[1], 20, 17),
                 "C:      " + ReportNum(r[2])};
       },
       1},
      {"P-curve slope", 1, -0.5, -0.25, -1, 0, "period,x,C,slope",
       [&](const std::vector<double>& r) -> std::vector<std::string> {
         const std::string side = r[2] == -0.5 ? "LHS" : "RHS";
         return {"avg slope is " + ReportNum(r[3]) + nl,
                 "  " + side + " periodic point " + ReportNum(r[1]),
                 "C:      " + ReportNum(r[2])};
       },
       2},
      {"bifurcation value", 0, 0, 0.5, -1, 1.5, "step,C_left,C_mid,C_right,x_lo,x_hi,count",
       [&](const std::vector<double>& r) -> std::vector<std::string> {
         return {"Step #:   " + WholeStr(long(r[0])) + nl,
                 "XLo:      " + ReportNum(r[4]) + nl + "XHi:      " + ReportNum(r[5]) + nl +
                     "C lft:    " + ReportNum(r[1]) + nl + "C mid:    " + ReportNum(r[2]) + nl +
                     "C rgt:    " + ReportNum(r[3])};
       },
       0},
  };
  for (const SearchCase& c : cases) {
    Model m;
    test::ImageHost host;
    Form_Load(m, host);
    m.p.N = 1;
    m.ctl("chkVerbose").value = 0;
    m.win.box.BoxLeft = c.left, m.win.box.BoxRight = c.right;
    m.win.box.BoxBottom = c.bottom, m.win.box.BoxTop = c.top;
    ASSERT_EQ(Click(m, host, "cmdFind", c.index), CommandResult::Done) << c.name;
    const std::string file = TempFile("kx_search.csv");
    ASSERT_EQ(ExportPicture(m, host, file), "") << c.name;
    const Table t = ParseCsv(Read(file));
    EXPECT_EQ(t.header, c.header) << c.name;
    if (c.rows) {
      EXPECT_EQ(t.rows.size(), c.rows) << c.name;
    }
    ASSERT_FALSE(t.rows.empty()) << c.name;
    const std::string& stats = m.ctl("txtStatBox").text;
    if (c.index == 0) {
      // Two fixed points left of C = 1/4, none right of it: each step's count moves the
      // bracket's left (2) or right (0) edge to its mid, and the last bracket holds 1/4.
      for (std::size_t i = 0; i + 1 < t.rows.size(); ++i) {
        const int count = std::stoi(t.rows[i][6]);
        const auto& now = t.rows[i];
        const auto& next = t.rows[i + 1];
        EXPECT_EQ(next[1], count == 2 ? now[2] : now[1]) << "step " << i + 1;
        EXPECT_EQ(next[3], count == 0 ? now[2] : now[3]) << "step " << i + 1;
      }
      EXPECT_NEAR(std::stod(t.rows.back()[2]), 0.25, 1e-9);
      EXPECT_GT(t.rows.size(), 30u);
    }
    for (const auto& row : t.rows) {
      std::vector<double> r;
      for (const auto& cell : row) r.push_back(std::stod(cell));
      EXPECT_EQ(r[0], c.index == 0 ? r[0] : 1.0) << c.name << ": the period is N";
      for (const std::string& piece : c.reported(r))
        EXPECT_NE(stats.find(piece), std::string::npos) << c.name << ": " << piece;
    }
  }
}

// A search that finds nothing exports its header alone, not the results of the one before.
TEST(DataExport, ASearchThatFindsNothingWritesNoRows) {
  Model m;
  test::ImageHost host;
  Form_Load(m, host);
  m.p.N = 1;
  m.win.box.BoxLeft = -0.5, m.win.box.BoxRight = 0.5;  // no fixed point at C = 1/2
  m.win.box.BoxBottom = -1, m.win.box.BoxTop = 0;
  ASSERT_EQ(Click(m, host, "cmdFind", 4), CommandResult::Done);
  ASSERT_EQ(Click(m, host, "cmdFind", 1), CommandResult::Done);
  const std::string file = TempFile("kx_search_none.csv");
  ASSERT_EQ(ExportPicture(m, host, file), "");
  const Table t = ParseCsv(Read(file));
  std::remove(file.c_str());
  EXPECT_EQ(t.header, "period,x,C,slope");
  EXPECT_TRUE(t.rows.empty());
}

// An analysis stopped before its report leaves nothing to export, not the table before it.
TEST(DataExport, AStoppedAnalysisExportsNoEarlierTable) {
  Model m;
  test::ImageHost host;
  Form_Load(m, host);
  m.p.N = 1;
  m.win.box.BoxLeft = -1, m.win.box.BoxBottom = -2, m.win.box.BoxTop = 0;
  ASSERT_EQ(Click(m, host, "cmdFind", 4), CommandResult::Done);
  host.onPoll = [&](int) { cmdStopPlot_Click(m); };
  ASSERT_EQ(Click(m, host, "cmdFollowCycle", -1), CommandResult::Done);
  const std::string file = TempFile("kx_stopped.csv");
  EXPECT_EQ(ExportPicture(m, host, file), "? Nothing to export: run an analysis first");
}

}  // namespace
}  // namespace kx
