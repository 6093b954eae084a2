/*
 * Drives QtHost against a bare QWidget and a Model. BeginPlot disables the main window and shows
 * the stop window. Its STOP button, Escape key and close request each set the model's stop flag,
 * and EndPlot undoes both. A last test checks that Now never goes backwards and that AppFolder is
 * not empty.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "core/model.h"
#include "core/plot_protocol.h"
#include "ui/qt_host.h"

namespace kx {
namespace {

// STOP in the stop window reaches the engine through the events a long plot lets through.
TEST(QtHost, StopWindowStopsThePlot) {
  Model m;
  QWidget mainWindow;
  QtHost host(m, &mainWindow, nullptr);
  BeginPlot(m, host);
  EXPECT_FALSE(mainWindow.isEnabled());
  auto* stop = mainWindow.findChild<QPushButton*>("cmdStopPlot");
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->text(), "STOP");
  stop->click();
  EXPECT_TRUE(m.run.gStopPlot);
  EndPlot(m, host, PlotKind::Other);
  EXPECT_TRUE(mainWindow.isEnabled());
  EXPECT_FALSE(mainWindow.findChild<QDialog*>("frmStop")->isVisible());
}

// Escape and the close button stop the plot; neither takes the window away while it runs.
TEST(QtHost, StopWindowStaysUpAndEscapeOrCloseMeanStop) {
  Model m;
  QWidget mainWindow;
  QtHost host(m, &mainWindow, nullptr);
  BeginPlot(m, host);
  auto* stopWindow = mainWindow.findChild<QDialog*>("frmStop");
  ASSERT_NE(stopWindow, nullptr);
  QTest::keyClick(stopWindow, Qt::Key_Escape);
  EXPECT_TRUE(m.run.gStopPlot);
  EXPECT_TRUE(stopWindow->isVisible());
  // Cleared so that the close request below must set the flag again by itself.
  m.run.gStopPlot = false;
  // close() returns false here because the stop window refuses to close while the plot runs.
  EXPECT_FALSE(stopWindow->close());
  EXPECT_TRUE(m.run.gStopPlot);
  EXPECT_TRUE(stopWindow->isVisible());
  EndPlot(m, host, PlotKind::Other);
  EXPECT_FALSE(stopWindow->isVisible());
  EXPECT_TRUE(mainWindow.isEnabled());
}

TEST(QtHost, ClockIsSteady) {
  Model m;
  QtHost host(m, nullptr, nullptr);
  const double a = host.Now();
  const double b = host.Now();
  // Two readings taken back to back may be equal, so only their order is checked.
  EXPECT_LE(a, b);
  EXPECT_FALSE(host.AppFolder().empty());
}

}  // namespace
}  // namespace kx

int main(int argc, char** argv) {
  // A platform already set in the environment wins; otherwise KESTRIX_SCREEN names it, set before
  // QApplication reads it.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", KESTRIX_SCREEN);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
