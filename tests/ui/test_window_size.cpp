// The main window on a 1366 x 768 screen: switching pages never changes its size, the text
// boxes make it taller only as far as the screen allows, and it shrinks back when they go.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include "core/model.h"
#include "params/commands.h"
#include "params/pages.h"
#include "params/startup.h"
#include "ui/main_window.h"

namespace kx {
namespace {

constexpr int kScreenWidth = 1366, kScreenHeight = 768;

class WindowSizeTest : public ::testing::Test {
 protected:
  WindowSizeTest() : window(m) {
    window.UseScript([](const std::string&) {});
    Form_Load(m, window.host());
    window.Refresh();
    window.FitToContents();  // as the program starts
    window.show();
    QApplication::processEvents();
    start = window.size();
  }
  void Do(const char* name, int index = -1) {
    window.Run([&] { return Click(m, window.host(), name, index); });
    QApplication::processEvents();
  }
  // Every page in table order, then back again.
  void EveryPageBothWays(int height) {
    const auto pages = PageTable();
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 0; i < pages.size(); ++i) {
        const int page = pages[pass == 0 ? i : pages.size() - 1 - i].page;
        Do("cmdPageChoice", page);
        ASSERT_EQ(m.page.CurrentPage, page);
        EXPECT_EQ(window.height(), height) << "page " << page << " pass " << pass;
        EXPECT_LE(window.width(), kScreenWidth) << "page " << page;
      }
    }
  }
  int BoxHeight(const char* name) {
    return window.findChild<QWidget*>(name)->sizeHint().height();
  }

  Model m;
  MainWindow window;
  QSize start;
};

TEST_F(WindowSizeTest, TheScreenIsALaptops) {
  EXPECT_EQ(window.screen()->availableGeometry().size(), QSize(kScreenWidth, kScreenHeight));
  EXPECT_LE(start.height(), kScreenHeight);
  EXPECT_LE(start.width(), kScreenWidth);
}

TEST_F(WindowSizeTest, PagesNeverChangeTheHeight) {
  EveryPageBothWays(start.height());
  Do("cmdShowStats");
  const int withStats = window.height();
  EveryPageBothWays(withStats);
}

TEST_F(WindowSizeTest, TextBoxesGrowTheWindowWithinTheScreenAndGoAway) {
  struct Case {
    std::vector<const char*> toggles;  // buttons pressed, in order
    std::vector<const char*> boxes;    // the boxes then shown
  };
  const Case cases[] = {
      {{"cmdShowStats"}, {"txtStatBox"}},
      {{"cmdToggleText"}, {"txtOutput"}},
      {{"cmdShowStats", "cmdToggleText"}, {"txtStatBox", "txtOutput"}},
  };
  for (const Case& c : cases) {
    int grown = start.height();
    for (const char* box : c.boxes) grown += BoxHeight(box);
    for (const char* toggle : c.toggles) Do(toggle);
    for (const char* box : c.boxes) ASSERT_TRUE(window.findChild<QWidget*>(box)->isVisible());
    EXPECT_LE(window.height(), std::min(grown, kScreenHeight)) << c.toggles.front();
    EXPECT_GT(window.height(), start.height()) << c.toggles.front();
    EXPECT_LE(window.width(), kScreenWidth);
    for (const char* toggle : c.toggles) Do(toggle);
    EXPECT_EQ(window.size(), start) << c.toggles.front();
  }
}

}  // namespace
}  // namespace kx
