// frmMainForm: the page buttons and the twelve pages, the controls present on every page, the
// text boxes and read-outs, the small window and the drawing window. Built from the control
// table; every widget runs its command through the command table and the window then re-reads
// the model.
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>

#include "params/batch.h"
#include "ui/control_widgets.h"
#include "ui/qt_host.h"

class QAction;
class QGridLayout;

namespace kx {

struct Model;
struct ControlSpec;
class CanvasView;

class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(Model& m);
  ~MainWindow() override;

  QtHost& host() { return *host_; }
  void Refresh();  // every widget from the model
  // Runs an engine action as a user event: then the widgets, the focus and the exit request.
  void Run(const std::function<void()>& action);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  QWidget* Make(const ControlSpec& c, QWidget* parent);
  QWidget* BuildPage(int page, QWidget* parent);
  QWidget* BuildEveryPageControls(QWidget* parent, QWidget* pageButtons);
  void BuildMenus();
  void Key(QKeyEvent* e, bool down);

  Model& m_;
  std::unique_ptr<QtHost> host_;
  ControlWidgets controls_;
  std::map<std::string, QAction*> actions_;  // menu items by name
  CanvasView* mainView_ = nullptr;
  CanvasView* smallView_ = nullptr;
  CanvasView* snoopView_ = nullptr;
};

// A script's access to the window: dialog answers, saving the picture and the window.
class MainWindowBatch : public BatchWindow {
 public:
  MainWindowBatch(MainWindow& w, DialogScript& script) : w_(w), script_(script) {}
  void QueueAnswer(const std::string& answer) override { script_.answers.push_back(answer); }
  bool SavePicture(const std::string& file) override;
  bool SaveShot(const std::string& file) override;
  void Refresh() override { w_.Refresh(); }

 private:
  MainWindow& w_;
  DialogScript& script_;
};

}  // namespace kx
