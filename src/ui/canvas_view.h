// Shows an ImageCanvas with a 2-pixel border and passes the mouse to the engine in canvas
// pixels (button 1 left, 2 right; shift 1 Shift, 2 Ctrl, 4 Alt).
#pragma once

#include <QScrollArea>
#include <QWidget>
#include <functional>

namespace kx {

class ImageCanvas;

enum class MouseEvent { Down, Move, Up };

class CanvasView : public QWidget {
 public:
  using MouseHandler = std::function<void(MouseEvent, int button, int shift, double px, double py)>;
  CanvasView(const ImageCanvas& canvas, MouseHandler onMouse, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void Forward(MouseEvent kind, QMouseEvent* e, int button);

  const ImageCanvas& canvas_;
  MouseHandler onMouse_;
};

// Holds the drawing window: as big as the picture, with scroll bars only when the picture is
// bigger than the room the main window gives it.
class CanvasScroll : public QScrollArea {
 public:
  CanvasScroll(CanvasView* view, QWidget* parent);
  QSize sizeHint() const override;
};

}  // namespace kx
