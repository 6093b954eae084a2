/*
 * Shows a plain window with the small window, two zoom buttons, a zoom read-out, the debug text
 * and an exit button on the left, and the drawing window in a scroll area on the right. A mouse
 * event on either canvas goes to the handler for its kind, Down, Move or Up. The zoom buttons go
 * to the zoom command. After each of these the window calls Refresh, which is also what the QtHost
 * calls back. Refresh copies the model's output text and zoom label into the widgets, sizes both
 * views to what they ask for and repaints them.
 */
#include "ui/plain_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/model.h"
#include "ui/canvas_view.h"
#include "ui/qt_host.h"
#include "window/cursor_box.h"
#include "window/small_window.h"
#include "window/zoom.h"

namespace kx {

PlainWindow::PlainWindow(Model& m)
    : m_(m), host_(std::make_unique<QtHost>(m, this, [this] { Refresh(); })) {
  setObjectName("frmMainForm");
  setWindowTitle("Kestrix");
  QtHost& h = *host_;
  // Each event reaches exactly one of the three handlers, chosen by its kind. The Refresh after it
  // repaints whatever the handler drew and picks up the text it changed.
  mainView_ = new CanvasView(h.Image(CanvasId::Main), [this](MouseEvent e, int b, int s, double x, double y) {
    if (e == MouseEvent::Down) picMainDraw_MouseDown(m_, *host_, b, s, x, y);
    if (e == MouseEvent::Move) picMainDraw_MouseMove(m_, *host_, b, s, x, y);
    if (e == MouseEvent::Up) picMainDraw_MouseUp(m_, *host_, b, s, x, y);
    Refresh();
  });
  mainView_->setObjectName("picMainDraw");
  smallView_ = new CanvasView(h.Image(CanvasId::Small), [this](MouseEvent e, int b, int s, double x, double y) {
    if (e == MouseEvent::Down) picSmallOne_MouseDown(m_, *host_, b, s, x, y);
    if (e == MouseEvent::Move) picSmallOne_MouseMove(m_, *host_, b, s, x, y);
    if (e == MouseEvent::Up) picSmallOne_MouseUp(m_, *host_, b, s, x, y);
    Refresh();
  });
  smallView_->setObjectName("picSmallOne");

  auto* note = new QLabel(
      "Kestrix is being built. Here now: the drawing window with its grid, the cursor box "
      "(drag a corner; Shift-drag moves it; Alt-drag places the cross) and zoom levels; the "
      "small window (click to zoom in, Ctrl-click out). The control pages are not built yet.",
      this);
  note->setWordWrap(true);
  zoomLabel_ = new QLabel(this);
  auto* zoomNew = new QPushButton("New ", this);
  auto* zoomUp = new QPushButton("Up One", this);
  // The two buttons differ only in the number passed to the zoom command: 0 for "New", 1 for "Up
  // One".
  connect(zoomNew, &QPushButton::clicked, this, [this] { cmdZoomHow_Click(m_, *host_, 0); Refresh(); });
  connect(zoomUp, &QPushButton::clicked, this, [this] { cmdZoomHow_Click(m_, *host_, 1); Refresh(); });
  debugText_ = new QPlainTextEdit(this);
  debugText_->setObjectName("txtOutput");
  debugText_->setReadOnly(true);
  auto* exit = new QPushButton("Exit", this);
  exit->setObjectName("cmdExit");
  exit->setToolTip("Press to close the Kestra program");
  connect(exit, &QPushButton::clicked, this, &QWidget::close);

  auto* left = new QVBoxLayout;
  left->addWidget(note);
  left->addWidget(smallView_, 0, Qt::AlignLeft);
  auto* zoomRow = new QHBoxLayout;
  zoomRow->addWidget(zoomNew);
  zoomRow->addWidget(zoomUp);
  left->addLayout(zoomRow);
  left->addWidget(zoomLabel_);
  left->addWidget(debugText_, 1);
  left->addWidget(exit);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(mainView_);
  // Not resizable, so the drawing keeps the size Refresh gives it and scrolls when it is larger
  // than the area.
  scroll->setWidgetResizable(false);
  auto* layout = new QHBoxLayout(this);
  // Stretch 1 to 3: the drawing gets three quarters of any spare width.
  layout->addLayout(left, 1);
  layout->addWidget(scroll, 3);
  resize(1100, 720);
}

PlainWindow::~PlainWindow() = default;

void PlainWindow::Refresh() {
  // The model's text breaks lines with CR LF; each pair becomes one line break in the text box.
  debugText_->setPlainText(QString::fromStdString(m_.ctl("txtOutput").text).replace("\r\n", "\n"));
  zoomLabel_->setText(QString::fromStdString(m_.lblArray(46).text));
  // The main view is only resized, since the scroll area holds it. The small view is fixed so that
  // the left column's layout cannot stretch it.
  mainView_->resize(mainView_->sizeHint());
  smallView_->setFixedSize(smallView_->sizeHint());
  mainView_->update();
  smallView_->update();
}

}  // namespace kx
