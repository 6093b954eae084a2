// The Host of the Qt program: dialogs as widgets, the plot protocol with the STOP window.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <functional>

#include "core/host.h"
#include "ui/image_canvas.h"
#include "ui/vector_canvas.h"

class QDialog;
class QWidget;

namespace kx {

struct Model;
class StopWindow;

class QtHost : public Host {
 public:
  // mainWindow is disabled while a plot runs; onRepaint re-reads the model into the widgets.
  QtHost(Model& m, QWidget* mainWindow, std::function<void()> onRepaint);
  ~QtHost() override;

  // The host the controls of the program's dialogs run their commands with (by default this
  // one): the host the engine runs with.
  void RunFormsWith(Host& engineHost) { formsHost_ = &engineHost; }

  void MsgBox(const std::string& text) override;
  bool AskOkCancel(const std::string& text) override;
  ValueEntry GetValue(const std::string& prompt) override;
  void ShowForm(const std::string& name) override;
  std::string InputBox(const std::string& title, const std::string& prompt) override;
  void StdMsgBox(const std::string& title, const std::string& text, MsgIcon icon) override;
  bool StdMsgBoxOkCancel(const std::string& title, const std::string& text, MsgIcon icon) override;
  std::string OpenFileName(const std::string& filter) override;
  std::string SaveFileName(const std::string& filter) override;
  bool SavePicture(const std::string& file, PictureFormat format,
                   const std::string& setUp) override;
  bool SaveDrawing(const std::string& file, const std::string& setUp) override;
  bool PictureToClipboard() override;
  std::optional<std::string> PictureSetUp(const std::string& file) override;
  Canvas& GetCanvas(CanvasId id) override;
  ImageCanvas& Image(CanvasId id) { return static_cast<ImageCanvas&>(GetCanvas(id)); }
  void BeginPlot() override;
  void Poll() override;
  void EndPlot() override;
  double Now() override;
  ScreenFacts Screen() override;
  std::string AppFolder() override;
  long ShowHelp(const std::string& file) override;
  long MainWindowHandle() override;
  void Repaint() override;
  void Pause(double seconds) override;

 private:
  Model& m_;
  QWidget* mainWindow_;
  std::function<void()> onRepaint_;
  QPointer<StopWindow> stopWindow_;
  QPointer<QDialog> helpWindow_;
  QElapsedTimer clock_;
  VectorCanvas main_{481, 481};
  ImageCanvas small_{150, 150, RGB(0, 0, 0)}, copy_{481, 481}, copyTemp_{481, 481},
      snoop_{480, 480};
  qint64 lastPollMs_ = 0;
  Host* formsHost_ = this;
};

}  // namespace kx
