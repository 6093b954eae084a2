#include "ui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/model.h"
#include "params/commands.h"
#include "params/control_table.h"
#include "params/keyboard.h"
#include "params/pages.h"
#include "ui/canvas_view.h"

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
      return 188;
    case Qt::Key_Period:
    case Qt::Key_Greater:
      return 190;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    default:
      return 0;
  }
}

int ShiftOf(Qt::KeyboardModifiers k) {
  return (k & Qt::ShiftModifier ? 1 : 0) | (k & Qt::ControlModifier ? 2 : 0) |
         (k & Qt::AltModifier ? 4 : 0);
}

}  // namespace

MainWindow::MainWindow(Model& m)
    : m_(m),
      qt_(std::make_unique<QtHost>(m, this, [this] { Refresh(); })),
      host_(std::make_unique<MessageWindows>(m, *qt_)),
      controls_(m, *host_, [this](const std::function<CommandResult()>& c) { Run(c); }) {
  qt_->RunFormsWith(*host_);
  setObjectName("frmMainForm");
  setWindowTitle("Kestrix");
  BuildMenus();

  auto* central = new QWidget(this);
  auto* left = new QVBoxLayout;
  QWidget* pageButtons = new QWidget(central);
  QWidget* everyPage = BuildEveryPageControls(central, pageButtons);
  left->addWidget(pageButtons);
  for (const PageSpec& p : PageTable()) {
    left->addWidget(BuildPage(p.page, central));
  }
  left->addStretch(1);
  auto* leftPanel = new QWidget(central);
  leftPanel->setLayout(left);
  auto* leftScroll = new QScrollArea(central);
  leftScroll->setWidget(leftPanel);
  leftScroll->setWidgetResizable(true);
  leftScroll->setMinimumWidth(600);
  leftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  leftScroll->setFrameShape(QFrame::NoFrame);

  QtHost& h = *qt_;
  auto mouseOn = [this](const char* canvas) {
    return [this, canvas](MouseEvent e, int b, int s, double x, double y) {
      const MouseAction a = e == MouseEvent::Down   ? MouseAction::Down
                            : e == MouseEvent::Move ? MouseAction::Move
                                                    : MouseAction::Up;
      Run([&] { return Mouse(m_, *host_, canvas, a, b, s, x, y); });
    };
  };
  mainView_ = new CanvasView(h.Image(CanvasId::Main), mouseOn("picMainDraw"));
  mainView_->setObjectName("picMainDraw");
  smallView_ = new CanvasView(h.Image(CanvasId::Small), mouseOn("picSmallOne"));
  smallView_->setObjectName("picSmallOne");
  auto* scroll = new QScrollArea(central);
  scroll->setObjectName("picMainDrawArea");
  scroll->setWidget(mainView_);
  scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  snoopView_ = new CanvasView(h.Image(CanvasId::Snoop), nullptr, scroll->viewport());
  snoopView_->setObjectName("picMainDrawSnoop");
  snoopView_->hide();

  auto* middle = new QVBoxLayout;
  middle->addWidget(smallView_, 0, Qt::AlignLeft);
  middle->addWidget(everyPage);
  middle->addStretch(1);
  everyPage->setFixedWidth(430);
  auto* layout = new QHBoxLayout(central);
  layout->addWidget(leftScroll, 0);
  layout->addLayout(middle, 0);
  layout->addWidget(scroll, 1);
  setCentralWidget(central);
  resize(1720, 1000);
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
    const std::string name = mi.name;
    connect(a, &QAction::triggered, this,
            [this, name] { Run([&] { return Menu(m_, *host_, name); }); });
    actions_[mi.name] = a;
  }
}

QWidget* MainWindow::Make(const ControlSpec& c, QWidget* parent) {
  return controls_.Make(c, parent);
}

// A page frame with its controls in two columns; sub-frames take their own controls.
QWidget* MainWindow::BuildPage(int page, QWidget* parent) {
  QGroupBox* frame = nullptr;
  std::map<std::string, QGridLayout*> grids;
  std::map<std::string, int> counts;
  for (const ControlSpec& c : ControlTable()) {
    if (c.page != page) continue;
    if (!frame) {  // the page frame comes first in the table
      frame = static_cast<QGroupBox*>(Make(c, parent));
      grids[""] = new QGridLayout(frame);
      continue;
    }
    QGridLayout* grid = grids[c.frame];
    QWidget* holder = grid ? grid->parentWidget() : frame;
    QWidget* w = Make(c, holder);
    int& n = counts[c.frame];
    const bool wide = c.kind == ControlKind::Frame || c.kind == ControlKind::Label;
    if (wide) {
      if (n % 2) ++n;
      grid->addWidget(w, n / 2, 0, 1, 2);
      n += 2;
    } else {
      grid->addWidget(w, n / 2, n % 2);
      ++n;
    }
    if (c.kind == ControlKind::Frame) grids[KeyOf(c)] = new QGridLayout(w);
  }
  return frame;
}

// The page buttons, the "Main Window" and zoom frames, the other buttons, the read-outs and
// the two text boxes.
QWidget* MainWindow::BuildEveryPageControls(QWidget* parent, QWidget* pageButtons) {
  auto* box = new QWidget(parent);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  auto* pages = new QGridLayout(pageButtons);
  pages->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QGridLayout;
  int buttonCount = 0;
  auto* readouts = new QGridLayout;
  std::map<std::string, QGridLayout*> frames;
  int pageCount = 0, readoutCount = 0;
  std::map<std::string, int> counts;
  std::vector<QWidget*> textAreas;  // the statistics and debug boxes, below everything else
  for (const ControlSpec& c : ControlTable()) {
    if (c.page != kEveryPage) continue;
    const std::string name = c.name;
    if (*c.frame) {
      QGridLayout* grid = frames[c.frame];
      QWidget* w = Make(c, grid->parentWidget());
      int& n = counts[c.frame];
      grid->addWidget(w, n / 2, n % 2);
      ++n;
    } else if (c.kind == ControlKind::Frame) {
      QWidget* w = Make(c, box);
      frames[KeyOf(c)] = new QGridLayout(w);
      v->addWidget(w);
    } else if (name == "cmdPageChoice") {
      QWidget* w = Make(c, pageButtons);
      pages->addWidget(w, pageCount / 6, pageCount % 6);
      ++pageCount;
    } else if (c.kind == ControlKind::Button) {
      buttons->addWidget(Make(c, box), buttonCount / 3, buttonCount % 3);
      ++buttonCount;
    } else if (c.traits & kTextArea) {
      textAreas.push_back(Make(c, box));
    } else if (c.kind == ControlKind::Text) {
      readouts->addWidget(Make(c, box), readoutCount / 3, readoutCount % 3);
      ++readoutCount;
    } else {
      v->addWidget(Make(c, box));  // the read-outs' heading
    }
  }
  v->addLayout(readouts);
  v->addLayout(buttons);
  for (QWidget* w : textAreas) v->addWidget(w);
  return box;
}

void MainWindow::Refresh() {
  controls_.Refresh();
  for (auto& [name, a] : actions_) {
    if (const Control* c = m_.ctl.Find(name)) a->setChecked(c->value == 1);
  }
  const Control* small = m_.ctl.Find("picSmallOne");
  smallView_->setVisible(!small || small->visible);
  const Control* snoop = m_.ctl.Find("picMainDrawSnoop");
  snoopView_->setVisible(snoop && snoop->visible);
  for (CanvasView* v : {mainView_, smallView_, snoopView_}) {
    if (v->size() != v->sizeHint()) v->setFixedSize(v->sizeHint());
    v->update();
  }
  const Control* form = m_.ctl.Find("frmMainForm");
  centralWidget()->setEnabled(!form || form->enabled);
}

ScriptHost& MainWindow::UseScript(ScriptHost::Print print) {
  script_ = std::make_unique<ScriptHost>(*qt_, std::move(print));
  host_->Over(*script_);
  return *script_;
}

void MainWindow::Run(const std::function<CommandResult()>& command) {
  if (command() == CommandResult::NotBuiltYet) {
    const std::string& what = m_.w.MissingFeature.empty() ? m_.w.LastCommand : m_.w.MissingFeature;
    statusBar()->showMessage(Q(what + " is not built yet"), 4000);
  }
  Refresh();
  if (m_.ctl.focus == "picMainDraw") mainView_->setFocus();
  if (m_.w.ExitRequested) close();
}

void MainWindow::Key(QKeyEvent* e, bool down) {
  const int code = KeyCodeOf(e);
  if (code == 0 || (e->isAutoRepeat() && code == 18)) return;
  Run([&] { return kx::Key(m_, *host_, down, code, ShiftOf(e->modifiers())); });
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
  Key(e, true);
}
void MainWindow::keyReleaseEvent(QKeyEvent* e) {
  Key(e, false);
}

void MainWindow::mousePressEvent(QMouseEvent* e) {
  // Only the form's own background: a press inside a control or its frame is not the form's.
  for (QWidget* w = childAt(e->position().toPoint()); w && w != this; w = w->parentWidget()) {
    if (m_.ctl.known.count(w->objectName().toStdString())) return QMainWindow::mousePressEvent(e);
  }
  Run([&] { return Dispatch(m_, *host_, "Form_Click", {}); });
  e->accept();
}

bool MainWindowBatch::SaveShot(const std::string& file) {
  w_.Refresh();
  return w_.grab().save(Q(file), "PNG");
}

}  // namespace kx
