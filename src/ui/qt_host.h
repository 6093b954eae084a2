// The Host of the Qt program: dialogs as widgets, the plot protocol with the STOP window.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <functional>

#include "core/host.h"

class QDialog;
class QWidget;

namespace kx {

struct Model;

class QtHost : public Host {
 public:
  // mainWindow is disabled while a plot runs; onRepaint re-reads the model into the widgets.
  QtHost(Model& m, QWidget* mainWindow, std::function<void()> onRepaint);
  ~QtHost() override;

  void MsgBox(const std::string& text) override;
  void BeginPlot() override;
  void Poll() override;
  void EndPlot() override;
  double Now() override;
  ScreenFacts Screen() override;
  std::string AppFolder() override;
  void Repaint() override;

 private:
  Model& m_;
  QWidget* mainWindow_;
  std::function<void()> onRepaint_;
  QPointer<QDialog> stopWindow_;
  QElapsedTimer clock_;
  qint64 lastPollMs_ = 0;
};

}  // namespace kx
