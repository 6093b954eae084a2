// What the window keeps between runs: the recent set-ups (newest first, once each, at most
// eight, files that are gone left out), the last folder, and the "Recent Set-ups" menu.
#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/model.h"
#include "params/setup_file.h"
#include "params/startup.h"
#include "ui/main_window.h"
#include "ui/window_settings.h"

namespace kx {
namespace {

class WindowSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);  // the settings of the tests, not the user's
    ASSERT_TRUE(dir.isValid());
    // Each test's own settings file: tests run side by side must not clear each other's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings("Kestrix", "kestrix").clear();
  }
  void TearDown() override { QSettings("Kestrix", "kestrix").clear(); }
  QString Touch(const QString& name) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return f.fileName();
  }

  QTemporaryDir dir;
};

TEST_F(WindowSettings, RecentSetUpsNewestFirstOnceEachAtMostEight) {
  QStringList files;
  for (int i = 0; i < 10; ++i) files << Touch(QString("s%1.asu").arg(i));
  for (const QString& f : files) AddRecentSetUp(f);
  AddRecentSetUp(files[3]);  // read again: to the front, not twice
  const QStringList expected = {files[3], files[9], files[8], files[7],
                                files[6], files[5], files[4], files[2]};
  EXPECT_EQ(RecentSetUps(), expected);
  EXPECT_EQ(LastFolder(), dir.path());
  QFile::remove(files[9]);
  EXPECT_FALSE(RecentSetUps().contains(files[9]));
}

TEST_F(WindowSettings, RecentMenuReadsASetUpAgain) {
  Model m;
  MainWindow window(m);
  window.UseScript([](const std::string&) {});
  Form_Load(m, window.host());
  m.p.x = -1.5;
  const QString file = dir.filePath("wide.asu");
  ASSERT_TRUE(WriteSetUpFile(m, file.toStdString()));
  AddRecentSetUp(file);
  m.p.x = -2;

  QMenu* recent = window.findChild<QMenu*>("mnuRecentSetUps");
  ASSERT_NE(recent, nullptr);
  emit recent->aboutToShow();
  ASSERT_FALSE(recent->actions().isEmpty());
  EXPECT_EQ(recent->actions().front()->text(), "wide.asu");
  recent->actions().front()->trigger();
  EXPECT_EQ(m.p.x, -1.5);
  EXPECT_EQ(RecentSetUps().front(), file);
}

// "Tidy Labels" and "Redraw After Zoom": off at start-up, then as the last run left them.
TEST_F(WindowSettings, OptionsAreKeptBetweenRuns) {
  const char* options[] = {"chkTidyLabels", "chkRedrawAfterZoom"};
  auto started = [](Model& m) {
    MainWindow window(m);
    window.UseScript([](const std::string&) {});
    Form_Load(m, window.host());
  };
  {
    Model first;
    started(first);
    RestoreOptions(first);  // nothing saved yet
    for (const char* o : options) EXPECT_EQ(first.ctl(o).value, 0) << o;
  }
  for (int on : {1, 0}) {
    Model run;
    started(run);
    RestoreOptions(run);
    for (const char* o : options) run.ctl(o).value = on;
    SaveOptions(run);
    Model next;
    started(next);
    for (const char* o : options) EXPECT_EQ(next.ctl(o).value, 0) << o;
    RestoreOptions(next);
    for (const char* o : options) EXPECT_EQ(next.ctl(o).value, on) << o;
  }
}

}  // namespace
}  // namespace kx
