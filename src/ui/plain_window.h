// The window shown until the main window with its pages is built: the drawing window, the
// small window and the debug text, and a note saying what is there.
#pragma once

#include <QWidget>
#include <memory>

class QPlainTextEdit;
class QLabel;

namespace kx {

struct Model;
class QtHost;
class CanvasView;

class PlainWindow : public QWidget {
 public:
  explicit PlainWindow(Model& m);
  ~PlainWindow() override;
  QtHost& host() { return *host_; }
  void Refresh();  // re-reads the model into the widgets

 private:
  Model& m_;
  std::unique_ptr<QtHost> host_;
  CanvasView* mainView_;
  CanvasView* smallView_;
  QLabel* zoomLabel_;
  QPlainTextEdit* debugText_;
};

}  // namespace kx
