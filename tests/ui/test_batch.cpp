/*
 * Drives a real main window over a model with batch scripts. Each test feeds script text through
 * RunBatch, then checks the failure it returns, the dialog lines the script printed, or the files
 * it wrote. A failure line of 0 marks a script that ran to its end or stopped at Exit. Otherwise
 * the line is the 1-based line that could not run, with blank and comment lines counted.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QImage>
#include <csignal>
#include <fstream>
#include <sstream>

#include "core/model.h"
#include "params/batch.h"
#include "params/startup.h"
#include "ui/main_window.h"

namespace kx {
namespace {

class Batch : public ::testing::Test {
 protected:
  // The initialisers run in declaration order, so m and printed must be declared before window and
  // script. The script host is bound before Form_Load, so even start-up dialogs would reach
  // printed.
  Batch()
      : window(m),
        script(window.UseScript([this](const std::string& line) { printed.push_back(line); })),
        access(window) {
    Form_Load(m, window.host());
  }
  BatchFailure Run(const std::string& script) {
    std::istringstream in(script);
    // this->script names the member: the parameter of the same name is the script's text.
    return RunBatch(m, this->script, access, in);
  }
  static std::string Read(const std::string& file) {
    // A file that cannot be opened reads as an empty string, so a missing dump fails the find
    // checks that follow.
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  Model m;
  std::vector<std::string> printed;
  MainWindow window;
  ScriptHost& script;
  MainWindowBatch access;
  const std::string dir = QDir::tempPath().toStdString();
};

TEST_F(Batch, DialogsAreWrittenAndAnsweredFromTheQueue) {
  const BatchFailure f =
      Run("# widen the window to the right first\n"
          "answer 5\n"
          "key x\n"
          "answer 1\n"
          "key x shift\n"
          "key x\n"
          "answer enter\n"
          "key n shift\n");
  EXPECT_EQ(f.line, 0) << f.message;
  // The six dialogs are these. First x's prompt answered 5, then its alert. Next X's prompt
  // answered 1. Then x's prompt cancelled because nothing was queued. Last n's prompt answered
  // with an empty enter, then its format error.
  ASSERT_EQ(printed.size(), 6u);
  EXPECT_EQ(printed[0],
            "[Enter New Value] New value for x ? (left edge of window) | (currently "
            "-2.25) -> OK \"5\"");
  EXPECT_EQ(printed[1], "[Alert] ? value must be < X  | Try again.");
  EXPECT_EQ(printed[3].substr(printed[3].size() - 6), "Cancel");  // nothing queued
  EXPECT_EQ(printed[5], "[Data entry error] Bad numeric format -  | Try again.");
  // X holds the 1 queued for the shifted key.
  EXPECT_EQ(m.p.X, 1);
}

TEST_F(Batch, ClicksChecksDumpsAndPictures) {
  const std::string labels = dir + "/kx_labels.txt", state = dir + "/kx_state.txt",
                    png = dir + "/kx_picture.png", shot = dir + "/kx_shot.png";
  const BatchFailure f =
      Run("check chkAutoSwitch 0\n"
          "menu mnuViewOptions\n"
          "click cmdPageChoice 9\n"
          "click optWIDTH 1\n"
          "click cmdZoomHow 0\n"
          "dump labels " +
          labels +
          "\n"
          "dump state " +
          state +
          "\n"
          "save " +
          png +
          "\n"
          "shot " +
          shot + "\n");
  // The dumps are tab-separated name and value lines. CurrentPage 9 comes from the page click and
  // PicWidthPx 481 from optWIDTH(1).
  ASSERT_EQ(f.line, 0) << f.message;
  const std::string l = Read(labels);
  EXPECT_NE(l.find("chkAutoSwitch\t0\n"), std::string::npos);
  EXPECT_NE(l.find("optWIDTH(1)\t1\n"), std::string::npos);
  EXPECT_NE(l.find("lblArray(46)\tLevel  2 of  2\n"), std::string::npos);
  const std::string s = Read(state);
  EXPECT_NE(s.find("CurrentPage\t9\n"), std::string::npos);
  EXPECT_NE(s.find("PicWidthPx\t481\n"), std::string::npos);
  EXPECT_NE(s.find("C\t-1.839286755214\n"), std::string::npos);
  EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(481, 481));
  // "shot" saves the real window here, so an image must be there to load.
  EXPECT_FALSE(QImage(QString::fromStdString(shot)).isNull());
}

TEST_F(Batch, StopsAtTheFirstLineItCannotRun) {
  struct Case {
    const char* script;
    int line;
    const char* message;
  };
  // Each case gives the 1-based line that fails and its message. The fourth case shows that a
  // blank line and a comment still count as lines.
  const Case cases[] = {
      {"click cmdPageChoice 9\nfrobnicate\n", 2, "unknown command frobnicate"},
      {"click cmdNoSuch\n", 1, "no control cmdNoSuch"},
      {"click cmdZoomHow 1\n", 1, "cmdZoomHow(1) is disabled"},
      {"\n# nothing\nclick cmdNoSuch\n", 3, "no control cmdNoSuch"},
      {"key ?\n", 1, "unknown key ?"},
      {"mouse down main 1 0 x 3\n", 1,
       "usage: mouse down|move|up main|small|escape|trapped BUTTON SHIFT PX PY"},
      {"save /no/such/folder/x.png\n", 1, "? Can't write the file /no/such/folder/x.png"},
      {"dump state /dev/full\n", 1, "cannot write /dev/full"},  // fails only at the flush
      {"dump debug /no/such/folder/x.txt\n", 1, "cannot write /no/such/folder/x.txt"},
      // an answer no dialog takes would answer a later, unrelated one
      {"answer 7\nkey n\nanswer 0.25\nkey x\n", 2, "no dialog took the answer \"7\""},
      {"click cmdPageChoice 9\nanswer 3\n", 2, "no dialog took the answer \"3\""},
      // a pointer reports finite positions, at most a canvas size off the canvas
      {"mouse move main 1 0 nan 74\n", 1, "mouse position nan 74 is not on or near the canvas"},
      {"mouse down main 1 0 1e308 74\n", 1, "mouse position 1e308 74 is not on or near the canvas"},
      {"mouse move main 1 0 10 -650\n", 1, "mouse position 10 -650 is not on or near the canvas"},
      {"mouse up small 1 0 -inf 3\n", 1, "mouse position -inf 3 is not on or near the canvas"},
      {"mouse move small 0 0 3 301\n", 1, "mouse position 3 301 is not on or near the canvas"},
      {"mouse down escape 1 0 512 1\n", 1, "mouse position 512 1 is not on or near the canvas"},
  };
  // Every case uses the same fixture, so each script also starts from whatever the scripts before
  // it left.
  for (const Case& c : cases) {
    const BatchFailure f = Run(c.script);
    EXPECT_EQ(f.line, c.line) << c.script;
    EXPECT_EQ(f.message, c.message) << c.script;
  }
  EXPECT_EQ(Run("click cmdExit\nfrobnicate\n").line, 0);  // Exit ends the script
  // These offsets lie within a canvas size of the canvases, so they are accepted.
  EXPECT_EQ(Run("mouse move main 0 0 1298 -649\nmouse move small 0 0 300 -150\n").line, 0);
  std::ifstream folder(dir);  // opens, but a read fails
  const BatchFailure f = RunBatch(m, script, access, folder);
  EXPECT_EQ(f.line, 1);
  EXPECT_EQ(f.message, "cannot read the script");
}

// A dump that can't be written whole leaves the file that was there as it was (here the
// file-size limit stands in for a full disk).
TEST_F(Batch, ADumpThatFailsKeepsTheOldFile) {
  const std::string file = dir + "/kx_dump_kept.txt";
  std::ofstream(file, std::ios::binary) << "the old dump";
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
  // process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // A 64-byte limit lets the dump start but not finish.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const BatchFailure f = Run("dump state " + file + "\n");
  // The limit and handler are put back before any expectation, so later steps and tests write
  // normally.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(f.line, 1);
  EXPECT_EQ(f.message, "cannot write " + file);
  EXPECT_EQ(Read(file), "the old dump");
  EXPECT_EQ(Run("dump state " + file + "\n").line, 0);  // and it is replaced once it can be
  EXPECT_NE(Read(file).find("CurrentPage\t"), std::string::npos);
  std::remove(file.c_str());
}

TEST_F(Batch, MouseDragsTheBox) {
  const double before = m.win.box.BoxRight;
  // Snapping is turned off so the drag moves the edge by the pointer's own motion.
  const BatchFailure f =
      Run("check chkSnapToGrid 0\n"
          "mouse down main 1 0 600 100\n"
          "mouse move main 1 0 600 100\n"
          "mouse up main 1 0 600 100\n");
  ASSERT_EQ(f.line, 0) << f.message;
  EXPECT_GT(m.win.box.BoxRight, before);
}

}  // namespace
}  // namespace kx
