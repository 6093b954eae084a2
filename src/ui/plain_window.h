// The window shown until the main window with its pages is built: it says what is there.
#pragma once

#include <QWidget>
#include <memory>

class QPlainTextEdit;

namespace kx {

struct Model;
class QtHost;

class PlainWindow : public QWidget {
 public:
  explicit PlainWindow(Model& m);
  ~PlainWindow() override;
  QtHost& host() { return *host_; }
  void Refresh();  // re-reads the model's texts

 private:
  Model& m_;
  std::unique_ptr<QtHost> host_;
  QPlainTextEdit* debugText_;
};

}  // namespace kx
