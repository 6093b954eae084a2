#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <random>
#include <sstream>

#include "core/model.h"
#include "params/batch.h"
#include "params/control_table.h"
#include "params/startup.h"
#include "ui/main_window.h"

namespace kx {
namespace {

// Random script lines of every form, driven through one program: each either runs or is
// refused with a message; none may bring the program down.
class BatchRobustness : public ::testing::TestWithParam<unsigned> {
 protected:
  // "Save It" writes files under the names the random answers give: in a scratch folder.
  void SetUp() override { QDir::setCurrent(scratch_.path()); }
  void TearDown() override { QDir::setCurrent(home_); }

 private:
  const QString home_ = QDir::currentPath();
  QTemporaryDir scratch_;
};

TEST_P(BatchRobustness, RandomLinesNeverCrash) {
  Model m;
  MainWindow window(m);
  ScriptHost& host = window.UseScript([](const std::string&) {});
  Form_Load(m, window.host());
  MainWindowBatch access(window);

  std::mt19937 rng(GetParam());
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  const auto controls = ControlTable();
  const char* answers[] = {"ok",      "cancel", "enter",   "enter 3", "-1", "0",
                           "1e300",   "#X LOG", "#2 SQRT", "abc",     "  ", "2.5",
                           "-1e-300", "7",      "pm",      "nan"};
  const char* keys[] = {"a",    "x",   "y", "w",     "d",      "h",    "n",     "t",
                        "5",    "9",   "0", "comma", "period", "left", "right", "up",
                        "down", "alt", "p", "s",     "j",      "z"};
  const char* mods[] = {"", " shift", " ctrl", " alt", " shift alt"};
  const double coords[] = {0, 10, 300, 648, -5, 1e9, -1e300};
  int refused = 0;
  for (int round = 0; round < 1500; ++round) {
    std::ostringstream out;  // one line of a random form
    switch (pick(7)) {
      case 0: {
        const ControlSpec& c = controls[pick(int(controls.size()))];
        if (std::string(c.name) == "cmdExit") continue;
        out << "click " << c.name;
        if (c.index >= 0) out << " " << c.index;
        break;
      }
      case 1:
        out << "answer " << answers[pick(std::size(answers))];
        break;
      case 2:
        out << "key " << keys[pick(std::size(keys))] << mods[pick(std::size(mods))];
        break;
      case 3: {
        static const char* kinds[] = {"down", "move", "up"};
        out << "mouse " << kinds[pick(3)] << (pick(2) ? " main " : " small ") << pick(3) << " "
            << pick(8) << " " << coords[pick(std::size(coords))] << " "
            << coords[pick(std::size(coords))];
        break;
      }
      case 4:
        out << "text frmChooseFunction.txtNewFn : X X * C " << (pick(2) ? "+" : "LOG");
        break;
      case 5:
        out << "check chkAutoSwitch " << pick(2);
        break;
      default:
        out << "menu " << MenuTable()[pick(int(MenuTable().size()))].name;
        break;
    }
    std::string line = out.str();
    // Keep the drawings short whatever was typed.
    m.p.h = std::min(m.p.h, 50);
    m.p.d = std::min(m.p.d, 20);
    m.p.N = std::min(m.p.N, 8);
    if (m.pic.PicWidthPx > 700) line = "click optWIDTH 1";
    std::istringstream script(line + "\n");
    refused += RunBatch(m, host, access, script).line != 0;
  }
  EXPECT_GT(refused, 0);  // the mix includes lines that must be refused
  EXPECT_TRUE(m.ctl("frmMainForm").enabled);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BatchRobustness, ::testing::Values(77u, 1234u, 99991u));

}  // namespace
}  // namespace kx
