/*
 * Shows an ImageCanvas in a widget and turns Qt mouse events into calls to the engine's
 * MouseHandler. CanvasScroll wraps the view and asks for the view's full size.
 */
#include "ui/canvas_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/image_canvas.h"

namespace kx {

namespace {

constexpr int kBorder = 2;

int ButtonsOf(Qt::MouseButtons b) {
  // Both buttons held gives 3; the middle and any other buttons count as nothing.
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0);
}

int ShiftOf(Qt::KeyboardModifiers k) {
  return (k & Qt::ShiftModifier ? 1 : 0) | (k & Qt::ControlModifier ? 2 : 0) |
         (k & Qt::AltModifier ? 4 : 0);
}

}  // namespace

CanvasView::CanvasView(const ImageCanvas& canvas, MouseHandler onMouse, QWidget* parent)
    : QWidget(parent), canvas_(canvas), onMouse_(std::move(onMouse)) {
  // With tracking on, moves with no button held also reach the handler, with button 0.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

QSize CanvasView::sizeHint() const {
  return QSize(canvas_.Width() + 2 * kBorder, canvas_.Height() + 2 * kBorder);
}

void CanvasView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().dark());
  p.drawImage(kBorder, kBorder, canvas_.image());
}

void CanvasView::Forward(MouseEvent kind, QMouseEvent* e, int button) {
  if (!onMouse_) return;
  // Shifts out the border: widget point (2, 2) becomes canvas pixel (0, 0), and points on the
  // border itself give negative values.
  const QPointF at = e->position() - QPointF(kBorder, kBorder);
  onMouse_(kind, button, ShiftOf(e->modifiers()), at.x(), at.y());
  // The handler may have resized the canvas; updateGeometry lets the scroll area take up the new
  // size hint.
  if (sizeHint() != size()) updateGeometry();
  update();
}

void CanvasView::mousePressEvent(QMouseEvent* e) {
  // Press and release report the button that changed; moves report every button held.
  Forward(MouseEvent::Down, e, ButtonsOf(e->button()));
}
void CanvasView::mouseMoveEvent(QMouseEvent* e) {
  Forward(MouseEvent::Move, e, ButtonsOf(e->buttons()));
}
void CanvasView::mouseReleaseEvent(QMouseEvent* e) {
  Forward(MouseEvent::Up, e, ButtonsOf(e->button()));
}

CanvasScroll::CanvasScroll(CanvasView* view, QWidget* parent) : QScrollArea(parent) {
  setWidget(view);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFrameShape(QFrame::NoFrame);
}

QSize CanvasScroll::sizeHint() const {
  return widget()->sizeHint();
}

}  // namespace kx
