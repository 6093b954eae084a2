// frmMainForm: the page buttons and the twelve pages, the controls present on every page, the
// text boxes and read-outs, the small window and the drawing window. Built from the control
// table; every widget runs its command through the command table and the window then re-reads
// the model.
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "params/batch.h"
#include "params/message_windows.h"
#include "params/script_host.h"
#include "ui/control_widgets.h"
#include "ui/qt_host.h"

class QAction;
class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace kx {

struct Model;
struct ControlSpec;
class CanvasView;

class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(Model& m);
  ~MainWindow() override;

  // The host the engine runs with: the message windows over the Qt dialogs, or over a script.
  Host& host() { return *host_; }
  QtHost& qtHost() { return *qt_; }
  // Script mode from now on: every dialog is printed and answered from the script's queue.
  ScriptHost& UseScript(ScriptHost::Print print);
  void Refresh();  // every widget from the model
  // The size the window asks for, no larger than the screen's room unless `anyScreen` (a
  // script's picture of the window): the whole drawing window in view when it fits.
  void FitToContents(bool anyScreen = false);
  // Runs a command as a user event: then the widgets, the focus and the exit request; a command
  // that is not built yet says so beside the menus.
  void Run(const std::function<CommandResult()>& command);

 protected:
  // The letter, digit and arrow keys of every widget in the window go to the key commands,
  // except while a text box is being typed in.
  bool eventFilter(QObject* watched, QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;  // a click on the form itself: Form_Click

 private:
  // The controls in `page` (a page number or kEveryPage) sitting directly in `frame` ("" for
  // the page itself), set out in rows; sub-frames are filled first.
  void LayOutFrame(int page, const std::string& frame, QVBoxLayout* v);
  QWidget* BuildPageArea(QWidget* parent);
  QWidget* BuildEveryPageControls(QWidget* parent);
  void BuildMenus();
  void BuildRecentMenu();
  void Key(QKeyEvent* e, bool down);
  void PlaceSmallWindow();
  void FitPageColumn();
  // Follows the size the contents ask for when it changes (a picture or a text box shown or
  // gone), within the screen's room; a page change asks for nothing new.
  void FollowContents();
  QSize RoomOnScreen() const;

  Model& m_;
  std::unique_ptr<QtHost> qt_;
  std::unique_ptr<ScriptHost> script_;
  std::unique_ptr<MessageWindows> host_;
  ControlWidgets controls_;
  std::map<std::string, QAction*> actions_;  // menu items by name
  QLabel* note_ = nullptr;                   // "... is not built yet", beside the menus
  QWidget* pageArea_ = nullptr;              // the page buttons and the pages
  QGridLayout* pageButtons_ = nullptr;
  int pageWidth_ = 0;  // what the widest page needs
  QVBoxLayout* pageColumn_ = nullptr;        // the page area; the small window in two-window mode
  QVBoxLayout* smallHome_ = nullptr;         // where the small window sits in one-window mode
  QWidget* drawArea_ = nullptr;
  QWidget* everyPage_ = nullptr;  // the controls present on every page
  std::vector<QWidget*> textAreas_;  // the statistics and debug boxes
  QSize fitted_;  // the central widget's size hint the window was last fitted to

  CanvasView* mainView_ = nullptr;
  CanvasView* smallView_ = nullptr;
  CanvasView* snoopView_ = nullptr;
};

// A script's access to the window: a picture of the whole window.
class MainWindowBatch : public BatchWindow {
 public:
  explicit MainWindowBatch(MainWindow& w) : w_(w) {}
  bool SaveShot(const std::string& file) override;
  void Refresh() override { w_.Refresh(); }
  std::unique_ptr<BandTarget> PictureBands(const std::string& file, int width, int height,
                                           const std::string& setUp) override;

 private:
  MainWindow& w_;
};

}  // namespace kx
