// The Host of the Qt program: dialogs as widgets, the plot protocol with the STOP window.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <functional>

#include "core/host.h"
#include "ui/image_canvas.h"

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
  void StdMsgBox(const std::string& title, const std::string& text, MsgIcon icon) override;
  Canvas& GetCanvas(CanvasId id) override;
  ImageCanvas& Image(CanvasId id) { return static_cast<ImageCanvas&>(GetCanvas(id)); }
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
  ImageCanvas main_{481, 481}, small_{150, 150, RGB(0, 0, 0)}, copy_{481, 481},
      copyTemp_{481, 481}, snoop_{480, 480};
  qint64 lastPollMs_ = 0;
};

}  // namespace kx
