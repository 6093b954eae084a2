#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/model.h"
#include "params/commands.h"
#include "params/control_table.h"
#include "params/keyboard.h"
#include "params/pages.h"
#include "params/setup_file.h"
#include "ui/canvas_view.h"
#include "ui/control_rows.h"
#include "ui/png_bands.h"
#include "ui/readouts.h"
#include "ui/window_settings.h"

namespace kx {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Qt's key to the key code the handlers take, with shifted digits and signs mapped back.
int KeyCodeOf(const QKeyEvent* e) {
  const int k = e->key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
  switch (k) {
    case Qt::Key_Percent:
      return '5';
    case Qt::Key_ParenLeft:
      return '9';
    case Qt::Key_ParenRight:
      return '0';
    case Qt::Key_Comma:
    case Qt::Key_Less:
      return kx::kCommaKey;
    case Qt::Key_Period:
    case Qt::Key_Greater:
      return kx::kPeriodKey;
    case Qt::Key_Alt:
      return kx::kAltKey;
    case Qt::Key_Left:
      return kx::kLeftKey;
    case Qt::Key_Up:
      return kx::kUpKey;
    case Qt::Key_Right:
      return kx::kRightKey;
    case Qt::Key_Down:
      return kx::kDownKey;
    default:
      return 0;
  }
}

// The width the page and control columns set their rows out in.
constexpr int kColumnWidth = 300;

int ShiftOf(Qt::KeyboardModifiers k) {
  return (k & Qt::ShiftModifier ? kx::kShift : 0) | (k & Qt::ControlModifier ? kx::kCtrl : 0) |
         (k & Qt::AltModifier ? kx::kAlt : 0);
}

}  // namespace

MainWindow::MainWindow(Model& m)
    : m_(m),
      qt_(std::make_unique<QtHost>(m, this, [this] { Refresh(); })),
      host_(std::make_unique<MessageWindows>(m, *qt_)),
      controls_(m, *host_, [this](const std::function<CommandResult()>& c) { Run(c); }) {
  qt_->RunFormsWith(*host_);
  setObjectName(Ctl::frmMainForm.text);
  setWindowTitle("Kestrix");
  BuildMenus();
  note_ = new QLabel(this);
  note_->setObjectName("lblNotBuilt");
  menuBar()->setCornerWidget(note_);

  auto* central = new QWidget(this);
  QFont small = central->font();  // the controls' 8-point type, so that all of them fit
  small.setPointSize(8);
  central->setFont(small);
  QtHost& h = *qt_;
  auto mouseOn = [this](const char* canvas) {
    return [this, canvas](MouseEvent e, int b, int s, double x, double y) {
      const MouseAction a = e == MouseEvent::Down   ? MouseAction::Down
                            : e == MouseEvent::Move ? MouseAction::Move
                                                    : MouseAction::Up;
      Run([&] { return Mouse(m_, *host_, canvas, a, b, s, x, y); });
    };
  };
  mainView_ = new CanvasView(h.Image(CanvasId::Main), mouseOn(Ctl::picMainDraw.text));
  mainView_->setObjectName(Ctl::picMainDraw.text);
  smallView_ = new CanvasView(h.Image(CanvasId::Small), mouseOn(Ctl::picSmallOne.text));
  smallView_->setObjectName(Ctl::picSmallOne.text);
  auto* scroll = new CanvasScroll(mainView_, central);
  scroll->setObjectName("picMainDrawArea");
  drawArea_ = scroll;
  snoopView_ = new CanvasView(h.Image(CanvasId::Snoop), nullptr, scroll->viewport());
  snoopView_->setObjectName(Ctl::picMainDrawSnoop.text);
  snoopView_->hide();

  // Pages on the left, the controls present on every page beside them, the drawing on the right.
  pageColumn_ = new QVBoxLayout;
  pageColumn_->addWidget(BuildPageArea(central));
  pageColumn_->addStretch(1);
  // The two text boxes run under both, as wide as the report lines want.
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(pageColumn_, 0);
  auto* right = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  top->addWidget(BuildEveryPageControls(central), 0, Qt::AlignTop);
  top->addWidget(scroll, 1);
  right->addLayout(top, 1);
  for (QWidget* box : textAreas_) right->addWidget(box);
  layout->addLayout(right, 1);
  setCentralWidget(central);
  qApp->installEventFilter(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenus() {
  std::map<std::string, QMenu*> menus;
  for (const MenuSpec& mi : MenuTable()) {
    QMenu*& menu = menus[mi.menu];
    if (!menu) menu = menuBar()->addMenu(Q(mi.menu));
    QAction* a = menu->addAction(Q(mi.caption));
    a->setObjectName(mi.name);
    a->setCheckable(mi.checkable);
    if (mi.shortcut) a->setShortcut(QKeySequence(mi.shortcut));
    const std::string name = mi.name;
    connect(a, &QAction::triggered, this,
            [this, name] { Run([&] { return Menu(m_, *host_, name); }); });
    actions_[mi.name] = a;
  }
  BuildRecentMenu();
}

// "Recent Set-ups": the set-up files read or written last, newest first; one reads it again.
void MainWindow::BuildRecentMenu() {
  QMenu* recent = menuBar()->addMenu("Recent Set-ups");
  recent->setObjectName("mnuRecentSetUps");
  connect(recent, &QMenu::aboutToShow, this, [this, recent] {
    recent->clear();
    const QStringList files = RecentSetUps();
    if (files.isEmpty()) recent->addAction("(none yet)")->setEnabled(false);
    for (const QString& file : files) {
      connect(recent->addAction(QFileInfo(file).fileName()), &QAction::triggered, this,
              [this, file] {
                Run([&] {
                  OpenSetUp(m_, *host_, file.toStdString());
                  return CommandResult::Done;
                });
              });
      recent->actions().back()->setToolTip(file);
    }
  });
}

void MainWindow::LayOutFrame(int page, const std::string& frame, QVBoxLayout* v) {
  v->setContentsMargins(4, 4, 4, 4);
  v->setSpacing(2);
  std::vector<RowItem> items;
  for (const ControlSpec& c : ControlTable()) {
    if (c.page != page || c.frame != frame || controls_.Find(KeyOf(c))) continue;
    QWidget* w = controls_.Make(c, v->parentWidget());
    if (c.kind == ControlKind::Frame) LayOutFrame(page, KeyOf(c), new QVBoxLayout(w));
    items.push_back({w, c.kind, std::string(c.caption) == "-"});
  }
  LayOutInRows(v, items, kColumnWidth);
}

// The page buttons, then the twelve pages in one place: one is shown at a time.
QWidget* MainWindow::BuildPageArea(QWidget* parent) {
  pageArea_ = new QWidget(parent);
  pageArea_->setObjectName("pageArea");
  auto* v = new QVBoxLayout(pageArea_);
  v->setContentsMargins(0, 0, 0, 0);
  auto* buttons = pageButtons_ = new QGridLayout;
  buttons->setSpacing(2);
  int n = 0;
  for (const ControlSpec& c : ControlTable()) {
    if (std::string_view(c.name.text) != Ctl::cmdPageChoice.text) continue;
    QWidget* b = controls_.Make(c, pageArea_);
    b->setMinimumWidth(0);
    buttons->addWidget(b, n / 6, n % 6);
    ++n;
  }
  v->addLayout(buttons);
  for (const PageSpec& p : PageTable()) {
    const ControlSpec* frame = FindControl(p.frame.text, -1);
    auto* page = static_cast<QGroupBox*>(controls_.Make(*frame, pageArea_));
    LayOutFrame(p.page, "", new QVBoxLayout(page));
    v->addWidget(page);
  }
  v->addStretch(1);
  return pageArea_;
}

// Grouped as on every page: the small window with the window buttons beside it, the "Main
// Window" and "Zoom Controls" frames, the read-outs under their heading; the two text boxes go under the drawing.
QWidget* MainWindow::BuildEveryPageControls(QWidget* parent) {
  auto* box = everyPage_ = new QWidget(parent);
  box->setObjectName("everyPageControls");
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout;
  smallHome_ = new QVBoxLayout;
  smallHome_->addWidget(smallView_, 0, Qt::AlignLeft | Qt::AlignTop);
  top->addLayout(smallHome_);
  auto* windowButtons = new QVBoxLayout;
  windowButtons->setSpacing(2);
  top->addLayout(windowButtons, 1);
  v->addLayout(top);
  ReadoutPanel* readouts = nullptr;
  for (const ControlSpec& c : ControlTable()) {
    const std::string key = KeyOf(c);
    if (c.page != kEveryPage || *c.frame || controls_.Find(key)) continue;
    if (c.kind == ControlKind::Label) {  // the read-outs' heading, over the read-outs
      auto* grid = new QGridLayout;
      v->addLayout(grid);
      readouts = new ReadoutPanel(grid, box);
      controls_.Adopt(c, readouts);
      continue;
    }
    if (c.kind == ControlKind::Text && !(c.traits & kTextArea) && readouts) {
      readouts->AddBox(controls_.Make(c, box));
      continue;
    }
    QWidget* w = controls_.Make(c, box);
    if (c.kind == ControlKind::Frame) {
      LayOutFrame(kEveryPage, key, new QVBoxLayout(w));
      v->addWidget(w);
    } else if (c.kind == ControlKind::Button) {
      windowButtons->addWidget(w);
    } else if (c.traits & kTextArea) {
      textAreas_.push_back(w);
    } else {
      v->addWidget(w);
    }
  }
  windowButtons->addStretch(1);
  v->addStretch(1);
  box->setFixedWidth(kColumnWidth);
  return box;
}

// One-window mode: beside the window buttons. Two-window mode: in place of the pages, which
// "Show Controls" brings back by hiding it.
void MainWindow::PlaceSmallWindow() {
  const bool big = m_.win.small.TwoWindowMode;
  QVBoxLayout* home = big ? pageColumn_ : smallHome_;
  if (home->indexOf(smallView_) < 0) {
    (big ? smallHome_ : pageColumn_)->removeWidget(smallView_);
    home->insertWidget(0, smallView_, 0, Qt::AlignLeft | Qt::AlignTop);
  }
  const Control* small = m_.ctl.Find(Ctl::picSmallOne);
  pageArea_->setVisible(!big || (small && !small->visible));
}

// As wide and as tall as the largest page needs, whichever page is shown; it only grows, so
// that it stays put while labels change and pages are switched. In two-window mode it is as
// wide as the small window it takes turns with, so that "Show Controls" leaves the drawing put.
void MainWindow::FitPageColumn() {
  QSize size(pageWidth_, pageArea_->minimumHeight());
  for (const PageSpec& p : PageTable()) {
    const QSize page = controls_.Find(p.frame.text)->sizeHint();
    const int above = pageButtons_->sizeHint().height() + pageArea_->layout()->spacing();
    size = size.expandedTo(QSize(page.width(), page.height() + above));
  }
  pageWidth_ = size.width();
  const int width = m_.win.small.TwoWindowMode
                        ? std::max(pageWidth_, smallView_->sizeHint().width())
                        : pageWidth_;
  if (width != pageArea_->minimumWidth()) pageArea_->setFixedWidth(width);
  if (size.height() != pageArea_->minimumHeight()) pageArea_->setMinimumHeight(size.height());
}

QSize MainWindow::RoomOnScreen() const {
  const QSize frame = frameGeometry().size() - geometry().size();
  return screen()->availableGeometry().size() - frame;
}

void MainWindow::FollowContents() {
  if (!isVisible()) return;
  // Asked afresh: the layouts hear of what was just shown or hidden only later.
  for (QLayout* l : centralWidget()->findChildren<QLayout*>()) l->invalidate();
  for (QWidget* w : {everyPage_, pageArea_, centralWidget()}) {
    w->layout()->invalidate();
    w->updateGeometry();
  }
  const QSize want = centralWidget()->sizeHint();
  if (want == fitted_) return;
  fitted_ = want;
  layout()->invalidate();
  layout()->activate();  // the window's minimum size without a box just hidden
  resize(sizeHint().boundedTo(RoomOnScreen()).expandedTo(minimumSizeHint()));
}

void MainWindow::Refresh() {
  controls_.Refresh();
  for (auto& [name, a] : actions_) {
    if (const Control* c = m_.ctl.Find(name)) a->setChecked(c->value == 1);
  }
  const Control* small = m_.ctl.Find(Ctl::picSmallOne);
  smallView_->setVisible(!small || small->visible);
  const Control* snoop = m_.ctl.Find(Ctl::picMainDrawSnoop);
  snoopView_->setVisible(snoop && snoop->visible);
  for (CanvasView* v : {mainView_, smallView_, snoopView_}) {
    if (v->size() != v->sizeHint()) {
      v->setFixedSize(v->sizeHint());
      drawArea_->updateGeometry();
    }
    v->update();
  }
  PlaceSmallWindow();
  FitPageColumn();
  FollowContents();
  const Control* form = m_.ctl.Find(Ctl::frmMainForm);
  centralWidget()->setEnabled(!form || form->enabled);
}

void MainWindow::FitToContents(bool anyScreen) {
  // A hidden window's layouts do not hear of shown or hidden children: ask them afresh.
  for (QWidget* w : findChildren<QWidget*>()) w->updateGeometry();
  for (QLayout* l : findChildren<QLayout*>()) l->invalidate();
  layout()->activate();
  fitted_ = centralWidget()->sizeHint();
  resize(anyScreen ? sizeHint()
                   : sizeHint().boundedTo(RoomOnScreen()).expandedTo(minimumSizeHint()));
}

ScriptHost& MainWindow::UseScript(ScriptHost::Print print) {
  script_ = std::make_unique<ScriptHost>(*qt_, std::move(print));
  host_->Over(*script_);
  return *script_;
}

void MainWindow::Run(const std::function<CommandResult()>& command) {
  m_.session.LastSetUpFile.clear();
  if (command() == CommandResult::NotBuiltYet) {
    note_->setText(Q(m_.session.LastCommand + " is not built yet"));
    QTimer::singleShot(4000, note_, [this] { note_->clear(); });
  }
  if (!m_.session.LastSetUpFile.empty()) AddRecentSetUp(Q(m_.session.LastSetUpFile));
  Refresh();
  if (m_.ctl.focus == Ctl::picMainDraw.text) {
    mainView_->setFocus();
  } else if (auto* w = findChild<QWidget*>(Q(m_.ctl.focus)); w && !w->hasFocus()) {
    w->setFocus();
  }
  if (m_.session.ExitRequested) close();
}

void MainWindow::Key(QKeyEvent* e, bool down) {
  const int code = KeyCodeOf(e);
  if (e->isAutoRepeat() && code == kx::kAltKey) return;
  Run([&] { return kx::Key(m_, *host_, down, code, ShiftOf(e->modifiers())); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
  const bool down = e->type() == QEvent::KeyPress;
  if ((down || e->type() == QEvent::KeyRelease) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this && !qobject_cast<QLineEdit*>(watched) &&
      !qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (KeyCodeOf(key) != 0) {
      Key(key, down);
      return true;  // taken here, before a scroll area or button would use it
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

void MainWindow::mousePressEvent(QMouseEvent* e) {
  // Only the form's own background: a press inside a control or its frame is not the form's.
  for (QWidget* w = childAt(e->position().toPoint()); w && w != this; w = w->parentWidget()) {
    if (m_.ctl.known.count(w->objectName().toStdString())) return QMainWindow::mousePressEvent(e);
  }
  Run([&] { return Dispatch(m_, *host_, "Form_Click", {}); });
  e->accept();
}

std::unique_ptr<BandTarget> MainWindowBatch::PictureBands(const std::string& file, int width,
                                                          int height, const std::string& setUp) {
  return PngBands::Open(file, width, height, setUp);
}

bool MainWindowBatch::SaveShot(const std::string& file) {
  w_.Refresh();
  if (!w_.isVisible()) w_.FitToContents(true);  // a script's window is never shown
  return w_.grab().save(Q(file), "PNG");
}

}  // namespace kx
