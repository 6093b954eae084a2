// The Lorenz pages on a scripted host: fields, lists, keys, the plots and state recovery.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "core/model.h"
#include "lorenz/lorenz.h"
#include "lorenz/shaded_segment.h"
#include "lorenz/state_recovery.h"
#include "params/commands.h"
#include "params/script_host.h"
#include "support/window_fixture.h"
#include "window/scale.h"

namespace kx {
namespace {

class Lorenz : public test::Started {
 protected:
  void Type(int field, const std::string& text) {
    ASSERT_EQ(SetText(m, host, "txtLORinput", field, text), CommandResult::Done);
  }
  std::string Stats() { return m.ctl("txtStatBox").text; }
  // A data file in a folder of its own, made the data folder.
  void DataFile(const std::string& text) {
    dir = std::filesystem::temp_directory_path() / ("kx_lorenz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / kLorenzDataFile) << text;
    m.session.DataFolder = dir.string();
  }
  void TearDown() override {
    if (!dir.empty()) std::filesystem::remove_all(dir);
    Started::TearDown();
  }
  std::filesystem::path dir;
};

TEST_F(Lorenz, DefaultsAndLabels) {
  const char* texts[] = {"10",
                         "5",
                         "0.03",
                         "10",
                         "0",
                         "20",
                         "7.48528137423857",
                         "7.48528137423857",
                         "27",
                         "0",
                         "0.005",
                         "6005",
                         "0.5",
                         "3",
                         "-20",
                         "500",
                         "0.5",
                         "0"};
  for (int i = 0; i < kLorenzFields; ++i) {
    EXPECT_EQ(m.ctl("txtLORinput", i).text, texts[i]) << i;
    EXPECT_DOUBLE_EQ(m.lorenz.field[i], std::stod(texts[i])) << i;
  }
  EXPECT_EQ(m.ctl("lblLORinput", 16).text, "St Rcvry dT");
  EXPECT_TRUE(m.ctl("fraLORList", 1).visible);
  EXPECT_FALSE(m.ctl("fraLORList", 2).visible);
}

TEST_F(Lorenz, TypingKeepsTheOldValueUnlessANumberIsTyped) {
  struct Case {
    int field;
    const char* text;
    double value;  // stored afterwards; the field held 1 before
  };
  // More steps than a 32-bit count holds give as many as it holds, not the old value.
  const Case cases[] = {
      {10, "0.01", 0.01},
      {10, "", 1},
      {10, "-", 1},
      {10, "abc", 1},
      {10, "1e400", 1},
      {10, "nan", 1},
      {10, "inf", 1},
      {10, "0x10", 1},
      {10, " -2.5 ", -2.5},
      {10, "1.5.", 1},
      {11, "12.5", 12},
      {11, "13.5", 14},
      {11, "-7.4", -7},
      {11, "2147483647", 2147483647},
      {11, "3e9", 2147483647},
      {11, "-3e9", -2147483648.0},
  };

  for (const Case& c : cases) {
    m.lorenz.field[c.field] = 1;
    Type(c.field, c.text);
    EXPECT_EQ(m.lorenz.field[c.field], c.value) << c.field << " \"" << c.text << "\"";
  }
}

TEST_F(Lorenz, NextListCyclesThroughThree) {
  for (int want : {2, 3, 1, 2}) {
    ASSERT_EQ(Click(m, host, "cmdLORchangeList", -1), CommandResult::Done);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(m.ctl("fraLORList", i).visible, i == want);
  }
}

// While a field has the focus the letter keys are its own; Enter plots and keeps the focus.
TEST_F(Lorenz, FocusedFieldKeepsLettersAndEnterPlots) {
  ASSERT_EQ(TextFocus(m, host, "txtLORinput", 3, true), CommandResult::Done);
  Key(m, host, true, 'N', 1);
  EXPECT_TRUE(host.prompts.empty());
  Type(kMaxPts, "50");
  ASSERT_EQ(TextKeyPress(m, host, "txtLORinput", 3, 13), CommandResult::Done);
  EXPECT_NE(Stats().find("Plot Stats:"), std::string::npos);
  EXPECT_EQ(m.ctl.focus, "txtLORinput(3)");
  TextFocus(m, host, "txtLORinput", 3, false);
  Key(m, host, true, 'N', 1);
  EXPECT_EQ(host.prompts.size(), 1u);
}

TEST_F(Lorenz, Plot3DDrawsKeepsTheWindowAndReports) {
  const double edges[] = {m.p.x, m.p.X, m.p.y, m.p.Y};
  Type(kMaxPts, "2000");
  ASSERT_EQ(Click(m, host, "cmdLORplot", 0), CommandResult::Done);
  EXPECT_EQ(m.lorenz.LorenzMode3D, 1);
  EXPECT_EQ(m.p.x, edges[0]);
  EXPECT_EQ(m.p.X, edges[1]);
  EXPECT_EQ(m.p.y, edges[2]);
  EXPECT_EQ(m.p.Y, edges[3]);
  EXPECT_GE(host.polls, 2001);  // every step polls
  EXPECT_FALSE(host.plotting);
  EXPECT_NE(Stats().find("Plot Stats:\r\nmax dist "), std::string::npos);
  EXPECT_EQ(host.main.Calls("Print \"2001F -   \"").size(), 1u);
  EXPECT_FALSE(m.ctl("txtLorenzTime").visible);
  // The curve is grey on white and nothing else.
  ASSERT_GT(host.main.pixels.size(), 500u);
  for (const auto& [at, c] : host.main.pixels) {
    EXPECT_TRUE((c >> 16) == (c & 0xff) && ((c >> 8) & 0xff) == (c & 0xff)) << std::hex << c;
  }
}

TEST_F(Lorenz, Real3DIsRedAndBlueOnBlack) {
  Type(kMaxPts, "2000");
  Click(m, host, "chkReal3D", -1);
  Click(m, host, "cmdLORplot", 0);
  EXPECT_FALSE(host.main.Calls("Cls #000000").empty());
  bool red = false, blue = false;
  for (const auto& [at, c] : host.main.pixels) {
    EXPECT_EQ(c & 0x00ff00, 0u);
    red |= (c >> 16) > 0, blue |= (c & 0xff) > 0;
  }
  EXPECT_TRUE(red && blue);
}

TEST_F(Lorenz, StopEndsAfterTheCurrentStep) {
  host.onPoll = [&](int poll) {
    if (poll == 300) m.run.gStopPlot = true;
  };
  Click(m, host, "cmdLORplot", 0);
  EXPECT_EQ(host.main.Calls("Print \"300F -   \"").size(), 1u);
}

// STOP during a long "Delay Time" ends the pause at once; a script skips the pauses and the
// repaints that go with them.
TEST_F(Lorenz, StopCutsTheDelayShortAndScriptsSkipIt) {
  Type(kDelayTime, "5000");
  Type(kMaxPts, "50");
  double pausedAtStop = -1;
  host.onPoll = [&](int poll) {
    if (poll == 7) {
      m.run.gStopPlot = true;
      pausedAtStop = host.paused;
    }
  };
  Click(m, host, "cmdLORplot", 0);
  ASSERT_GE(pausedAtStop, 0);
  EXPECT_LE(host.paused - pausedAtStop, 0.1);
  host.onPoll = nullptr;
  host.repaints = 0;
  host.paused = 0;
  std::vector<std::string> printed;
  ScriptHost script(host, [&](const std::string& line) { printed.push_back(line); });
  PlotLorenz(m, script, 1);
  EXPECT_NE(Stats().find("last Time "), std::string::npos);
  EXPECT_EQ(host.repaints, 0);
  EXPECT_EQ(host.paused, 0);
}

TEST_F(Lorenz, OverflowEndsThePlotWithAClearLine) {
  Type(kStepSize, "0.5");
  Click(m, host, "cmdLORplot", 0);
  EXPECT_NE(Stats().find("overflow: the numbers grew too large"), std::string::npos);
  EXPECT_LT(host.polls, 6005);
}

TEST_F(Lorenz, Plot2DIsTheReturnMapOfTheExtremaOfX) {
  Window(-20, 20, -20, 20, 5, 5);
  Type(kEndTime, "20");
  Type(kDelayTime, "2");
  Click(m, host, "cmdLORplot", 1);
  EXPECT_EQ(m.lorenz.LorenzMode3D, 0);
  EXPECT_TRUE(m.ctl("txtLorenzTime").visible);
  EXPECT_GT(host.paused, 0);
  const auto reds = host.main.Calls("Dot"), all = host.main.calls;
  int red = 0, blue = 0;
  for (const auto& c : reds) {
    red += c.find("#ff0000") != std::string::npos;
    blue += c.find("#0000ff") != std::string::npos;
  }
  EXPECT_GT(red, 5);
  EXPECT_GT(blue, 5);
}

// A 2-D plot runs until "end time": a step that does not move time on is refused.
TEST_F(Lorenz, Plot2DNeedsAStepForward) {
  Type(kStepSize, "0");
  const std::size_t calls = host.main.calls.size();
  ASSERT_EQ(Click(m, host, "cmdLORplot", 1), CommandResult::Done);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "? step size must be > 0\r\nTry again.");
  for (std::size_t i = calls; i < host.main.calls.size(); ++i) {
    EXPECT_NE(host.main.calls[i].find(" invert "), std::string::npos) << host.main.calls[i];
  }
}

TEST_F(Lorenz, APointBehindTheEyeOrOffScreenBreaksTheCurve) {
  Window(-1, 1, -1, 1, 0.5, 0.5);
  struct Case {
    std::vector<Projected> points;
    bool drawn;
  };
  const Projected a{0, 0, 1}, b{0.5, 0.5, 1}, behind{0.2, 0.2, 0}, off{2, 0, 1};
  const Case cases[] = {
      {{a, b}, true},
      {{a, behind, b}, false},  // neither into it nor out of it
      {{a, off, b}, false},
      {{off, a}, false},
  };
  for (const Case& c : cases) {
    host.main.pixels.clear();
    {
      ShadedCurve curve(m, host.main, false, 0.5, 3);
      for (const Projected& p : c.points) curve.To(p, true);
    }
    EXPECT_EQ(!host.main.pixels.empty(), c.drawn) << c.points.size();
  }
}

// The plotted curve against a walk of its own: the trajectory integrated and projected again
// here, each drawn segment sampled finely. Every segment's first pixel is painted, and every
// point along it lies within a pixel of a painted one, however short the segments are.
TEST_F(Lorenz, SlowTrajectoriesPaintEverySegment) {
  struct Case {
    const char *step, *squish, *points;
    bool stereo;
  };
  const Case cases[] = {
      {"0.0002", "0.03", "30000", false},  // steps of a fraction of a pixel
      {"0.005", "0.008", "20000", false},  // a small attractor
      {"0.005", "0.03", "6005", false},    // the defaults: the spiral starts slowly
      {"0.005", "0.03", "6005", true},
  };
  Window(-1, 1, -1, 1, 0.5, 0.5);
  for (const Case& k : cases) {
    Type(kStepSize, k.step);
    Type(kSquish, k.squish);
    Type(kMaxPts, k.points);
    if ((m.ctl("chkReal3D").value == 1) != k.stereo) Click(m, host, "chkReal3D", -1);
    host.main.pixels.clear();
    ASSERT_EQ(Click(m, host, "cmdLORplot", 0), CommandResult::Done);
    const auto& f = m.lorenz.field;
    const View view = MakeView(f[kTheta], f[kPhi], f[kSquish], f[kXTranslate], f[kYTranslate],
                               f[kZTranslate], f[kViewAngle], k.stereo, m.map.Pi);
    const double sx = m.win.scale.xscale, sy = m.win.scale.yscale;
    auto painted = [&](double px, double py, int within) {
      const int cx = int(std::lround(px)), cy = int(std::lround(py));
      for (int dx = -within; dx <= within; ++dx) {
        for (int dy = -within; dy <= within; ++dy) {
          const auto it = host.main.pixels.find({cx + dx, cy + dy});
          if (it != host.main.pixels.end() && it->second != (k.stereo ? 0u : 0xffffffu))
            return true;
        }
      }
      return false;
    };
    // One view's segment from a to b in canvas pixels.
    int segments = 0, missing = 0;
    auto walk = [&](double u0, double v0, double u1, double v1) {
      const double x0 = (u0 + 1) * sx, y0 = (v0 - 1) * sy, x1 = (u1 + 1) * sx, y1 = (v1 - 1) * sy;
      ++segments;
      if (!painted(x0, y0, 0)) ++missing;
      const int samples = 4 * int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 4;
      for (int i = 1; i <= samples; ++i) {
        const double t = double(i) / samples;
        if (!painted(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 1)) ++missing;
      }
    };
    Vec3 s{f[kInitX], f[kInitY], f[kInitZ]};
    Projected prev = ProjectPoint(view, s.x, s.y, s.z);
    prev.dist = 0;  // the first point has no segment into it
    auto onScreen = [](const Projected& q) { return std::fabs(q.u) < 2 && std::fabs(q.v) < 2; };
    for (int n = 0; n <= int(f[kMaxPts]); ++n) {
      s = LorenzStep(s, f[kStepSize]);
      const Projected q = ProjectPoint(view, s.x, s.y, s.z);
      if (q.dist > 0 && prev.dist > 0 && onScreen(q) && onScreen(prev)) {
        walk(prev.u, prev.v, q.u, q.v);
        if (k.stereo) walk(prev.uR, prev.vR, q.uR, q.vR);
      }
      prev = q;
    }
    EXPECT_GT(segments, 1000) << k.step << " " << k.squish;
    EXPECT_EQ(missing, 0) << k.step << " " << k.squish << " " << k.points << " " << k.stereo;
  }
}

// The dots of a segment as the walk first worked them out, each on its own: n + 1 of them,
// 1 / n apart, n the longer side in pixels rounded.
void PlainWalk(Canvas& c, const SegmentEnd& p, const SegmentEnd& q, Blend rule) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double longer = std::max(std::fabs(dx), std::fabs(dy));
  if (!std::isfinite(longer)) return;
  const int n = int(std::min(longer, 65536.0) + 0.5);
  const double step = n == 0 ? 0.0 : 1.0 / n;
  for (int k = 0; k <= n; ++k) {
    const double f = k * step, x = p.x + dx * f, y = p.y + dy * f;
    const Rgb s = Rgb(int(p.a + (q.a - p.a) * f));
    const Rgb colour = rule == Blend::Darker     ? (255 - s) * 0x010101u
                       : rule == Blend::MoreBlue ? s
                                                 : s << 16;
    c.BlendDots(&x, &y, &colour, 1, rule);
  }
}

// Random curves through the painter against the plain walk: segments of no length, of a few
// pixels and of hundreds, curves broken now and then, shades in and out of 0..255, some dots
// off the canvas. The same pixels in every rule.
TEST_F(Lorenz, PainterSetsThePixelsOfThePlainWalk) {
  Window(-1, 1, -1, 1, 0.5, 0.5);
  std::mt19937 rng(3);
  auto unit = [&] { return std::uniform_real_distribution<double>(0, 1)(rng); };
  for (Blend rule : {Blend::Darker, Blend::MoreBlue, Blend::MoreRed}) {
    test::RecordingCanvas painted, plain;
    {
      SegmentPainter paint(m, painted);
      SegmentEnd prev = paint.End(0, 0, 100);
      double u = 0, v = 0;
      for (int i = 0; i < 30000; ++i) {
        const double r = unit(), turn = 6.283185307179586 * unit();
        const double pixels = r < 0.05 ? 0 : r < 0.95 ? 9 * unit() : 400 * unit();
        u = std::clamp(u + pixels * std::cos(turn) / 240, -1.2, 1.2);
        v = std::clamp(v + pixels * std::sin(turn) / 240, -1.2, 1.2);
        const double shade = i % 5 == 0 ? 100 : 300 * unit() - 20;
        const SegmentEnd next = paint.End(u, v, shade);
        if (i % 97 != 0) {  // else a break in the curve
          paint.Segment(prev, next, rule);
          PlainWalk(plain, prev, next, rule);
        }
        prev = next;
      }
    }
    ASSERT_GT(plain.pixels.size(), 10000u);
    EXPECT_TRUE(painted.pixels == plain.pixels) << "rule " << int(rule);
  }
}

// Data files hold numbers separated by commas, blanks or line breaks.
TEST_F(Lorenz, ReadsSamplesAndStopsAtTheTable) {
  struct Case {
    std::string text;
    int last;
    bool ok;
  };
  std::string many;
  for (int i = 0; i < 600; ++i) many += std::to_string(i) + "\n";
  const Case cases[] = {
      {"", -1, true},           {"1.5", 0, true},  {"1, 2,3\n4\r\n 5 \n", 4, true},
      {"1\n2\nx3\n", 0, false}, {many, 500, true}, {"1e999", 0, false},
  };
  for (const Case& c : cases) {
    DataFile(c.text);
    m.lorenz.SampleLast = 0;
    EXPECT_EQ(ReadDataFile(m, host), c.ok) << c.text.substr(0, 20);
    if (c.ok) {
      EXPECT_EQ(m.lorenz.SampleLast, c.last) << c.text.substr(0, 20);
    }
  }
  EXPECT_EQ(m.lorenz.SampleValues[500], 500);
  EXPECT_NE(Stats().find("only the first 501 values"), std::string::npos);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_NE(host.messages[0].find("\"x3\""), std::string::npos);
  EXPECT_NE(host.messages[0].find("File Line 3"), std::string::npos);
}

TEST_F(Lorenz, SplinePassesThroughItsSamplesAndIsExactOnALine) {
  LorenzState& s = m.lorenz;
  const double wave[] = {0.3, 1.7, -0.4, 2.2, 0.9, -1.5, 0.1};
  s.SampleLast = 6;
  for (int i = 0; i <= 6; ++i) s.SampleValues[i] = wave[i];
  BuildSpline(s);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(SplineValue(s, i), wave[i], 1e-12) << i;
  EXPECT_EQ(s.SplineM[0], 0);  // natural ends
  EXPECT_EQ(s.SplineM[6], 0);
  // The slope is continuous at the inner samples.
  for (int i = 1; i < 6; ++i) {
    const double e = 1e-6;
    const double left = (SplineValue(s, i) - SplineValue(s, i - e)) / e;
    const double right = (SplineValue(s, i + e) - SplineValue(s, i)) / e;
    EXPECT_NEAR(left, right, 1e-4) << i;
  }
  for (double t : {-0.5, -1e-9, 6.0, 7.5}) EXPECT_EQ(SplineValue(s, t), 0) << t;

  for (int i = 0; i <= 6; ++i) s.SampleValues[i] = 2 * i - 3;
  BuildSpline(s);
  for (double t : {0.0, 0.25, 1.5, 3.75, 5.999}) EXPECT_NEAR(SplineValue(s, t), 2 * t - 3, 1e-13);
}

TEST_F(Lorenz, MissingDataFileIsReportedAndNothingIsDrawn) {
  m.session.DataFolder = "/nonexistent-kx-folder";
  const std::size_t before = host.main.calls.size();
  Click(m, host, "chkDataPlot", -1);
  Click(m, host, "cmdLORplot", 0);
  Click(m, host, "cmdPlotRaw2DData", -1);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_NE(host.messages[0].find("? Can't read the data file"), std::string::npos);
  for (std::size_t i = before; i < host.main.calls.size(); ++i) {  // only the overlays
    EXPECT_NE(host.main.calls[i].find(" invert "), std::string::npos) << host.main.calls[i];
  }
  EXPECT_TRUE(host.main.pixels.empty());
}

// With no set-up file read yet the data folder is the working directory: the messages about a
// missing data file or zPlotr file name the folder they looked in.
TEST_F(Lorenz, AMissingFileMessageNamesTheFolder) {
  m.session.DataFolder.clear();
  const std::filesystem::path here = std::filesystem::current_path();
  for (const char* file : {kLorenzDataFile, "zPlotr.txt"})
    ASSERT_FALSE(std::filesystem::exists(file));
  Click(m, host, "cmdPlotRaw2DData", -1);
  Click(m, host, "cmdPrintzPlotr", -1);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_NE(host.messages[0].find((here / kLorenzDataFile).string()), std::string::npos)
      << host.messages[0];
  EXPECT_NE(host.messages[1].find((here / "zPlotr.txt").string()), std::string::npos)
      << host.messages[1];
}

// A folder named like the data file can't be read: the same message as a missing file, for
// state recovery from the file and for "RawDataPlot".
TEST_F(Lorenz, AFolderInPlaceOfTheDataFileIsReported) {
  DataFile("");
  std::filesystem::remove(dir / kLorenzDataFile);
  std::filesystem::create_directory(dir / kLorenzDataFile);
  const std::string want = "? Can't read the data file " + (dir / kLorenzDataFile).string();
  Click(m, host, "chkDataPlot", -1);
  host.main.pixels.clear();
  EXPECT_NO_THROW(Click(m, host, "cmdLORplot", 0));
  EXPECT_NO_THROW(Click(m, host, "cmdPlotRaw2DData", -1));
  ASSERT_EQ(host.messages.size(), 2u);
  for (const std::string& message : host.messages) EXPECT_EQ(message.rfind(want, 0), 0u) << message;
  EXPECT_TRUE(host.main.pixels.empty());
  EXPECT_FALSE(host.plotting);
}

TEST_F(Lorenz, RawDataStartsWithTheSegmentFromSampleOneToTwo) {
  DataFile("5\n1\n2\n3\n");
  Window(0, 4, -1, 6, 1, 1);
  host.main.calls.clear();
  Click(m, host, "cmdPlotRaw2DData", -1);
  std::vector<std::string> lines;  // the overlays left out
  for (const auto& l : host.main.Calls("Line")) {
    if (l.find(" invert ") == std::string::npos) lines.push_back(l);
  }
  ASSERT_GE(lines.size(), 2u);
  char first[200];
  std::snprintf(first, sizeof first, "Line %s %s %s %s #000000",
                test::RecordingCanvas::Num(ColOf(m, 1)).c_str(),
                test::RecordingCanvas::Num(RowOf(m, 1)).c_str(),
                test::RecordingCanvas::Num(ColOf(m, 2)).c_str(),
                test::RecordingCanvas::Num(RowOf(m, 2)).c_str());
  EXPECT_EQ(lines[0].rfind(first, 0), 0u) << lines[0];
  EXPECT_NE(lines[2].find("#c8c8c8"), std::string::npos);  // then the spline in grey

  DataFile("");
  host.main.calls.clear();
  Click(m, host, "cmdPlotRaw2DData", -1);
  for (const auto& l : host.main.Calls("Line")) {  // no samples: only the spline's 0
    EXPECT_EQ(l.find("#000000"), std::string::npos) << l;
  }
}

TEST_F(Lorenz, StateRecoveryFromTheFileTakesItsLengthAndDraws) {
  std::ifstream in(KESTRIX_TEST_DATA "/Quorl50Volt.txt");
  ASSERT_TRUE(in) << "the sample data file is missing";
  std::stringstream text;
  text << in.rdbuf();
  DataFile(text.str());
  Click(m, host, "chkDataPlot", -1);
  for (int mode : {0, 1}) {
    Click(m, host, "optLORSRbyTime", mode);
    host.main.pixels.clear();
    Click(m, host, "cmdLORplot", 0);
    EXPECT_EQ(m.lorenz.SampleLast, 500);
    EXPECT_EQ(m.lorenz.field[kMaxPts], 499);
    EXPECT_EQ(m.ctl("txtLORinput", kMaxPts).text, "499");
    EXPECT_GT(host.main.pixels.size(), 200u) << mode;
    EXPECT_NE(Stats().find("last Time 499.0"), std::string::npos);
  }

  DataFile("");  // an empty file: the plot ends at once
  const int polls = host.polls;
  Click(m, host, "cmdLORplot", 0);
  EXPECT_EQ(host.polls, polls + 1);
}

TEST_F(Lorenz, StateRecoveryFromTheEquationsDraws) {
  Click(m, host, "chkStateRecovery", -1);
  Type(kMaxPts, "20000");
  Type(kSRdT, "0.02");
  Click(m, host, "cmdLORplot", 0);
  EXPECT_GT(host.main.pixels.size(), 200u);
  EXPECT_GE(host.polls, 20001);
}

TEST_F(Lorenz, GuessDrawsBlueDotsOnBothSides) {
  Window(-20, 100, -40, 40, 10, 10);
  Type(kEndTime, "100");
  Click(m, host, "cmdLorenzGuess", -1);
  int above = 0, below = 0;
  for (const auto& c : host.main.Calls("Dot")) {
    ASSERT_NE(c.find("#0000ff"), std::string::npos);
    std::istringstream in(c.substr(4));
    double x, y;
    in >> x >> y;
    (y < RowOf(m, 0) ? above : below)++;
  }
  EXPECT_GT(above, 100);
  EXPECT_GT(below, 100);
  EXPECT_FALSE(host.plotting);
}

}  // namespace
}  // namespace kx
