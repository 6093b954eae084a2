#include "ui/dialogs.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "core/model.h"
#include "params/commands.h"
#include "params/control_table.h"
#include "ui/control_widgets.h"

namespace kx {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// frmGetValue: Enter checks at once, Escape cancels, OK and Cancel as their buttons.
class GetValueDialog : public QDialog {
 public:
  GetValueDialog(const std::string& prompt, QWidget* parent) : QDialog(parent) {
    setObjectName("frmGetValue");
    setWindowTitle("Enter New Value");
    auto* label = new QLabel(Q(prompt).replace("\r\n", "\n"), this);
    label->setObjectName("lblNewValuePrompt");
    label->setWordWrap(true);  // a long prompt (altP's) wraps instead of widening the dialog
    label->setMinimumWidth(360);
    input_ = new QLineEdit(this);
    input_->setObjectName("txtUserInput");
    input_->installEventFilter(this);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { Close(DialogClose::Ok); });
    connect(cancel, &QPushButton::clicked, this, [this] { Close(DialogClose::Cancel); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(input_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
  }
  ValueEntry entry;

 protected:
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    activateWindow();  // typing goes to the entry at once, with or without a window manager
    input_->setFocus();
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == input_ && e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) return Close(DialogClose::Enter), true;
      if (key == Qt::Key_Escape) return Close(DialogClose::Escape), true;
    }
    return QDialog::eventFilter(o, e);
  }
  void reject() override { Close(DialogClose::Cancel); }

 private:
  void Close(DialogClose how) {
    entry = {input_->text().toStdString(), how};
    QDialog::accept();
  }
  QLineEdit* input_;
};

}  // namespace

void PlaceOverControls(QWidget& dialog, const QWidget* main, int leftTw, int topTw) {
  dialog.adjustSize();
  if (!main) return;
  QPoint at = main->mapToGlobal(QPoint(0, 0)) + QPoint(leftTw / 15, topTw / 15);
  if (const QScreen* screen = main->screen()) {
    const QRect room = screen->availableGeometry();
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - dialog.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - dialog.height())));
  }
  dialog.move(at);
}

ValueEntry RunValueDialog(const std::string& prompt, QWidget* parent) {
  GetValueDialog dialog(prompt, parent);
  PlaceOverControls(dialog, parent, 1000, kDialogTopTw);
  dialog.exec();
  return dialog.entry;
}

void RunFormDialog(Model& m, Host& host, const std::string& name, QWidget* parent) {
  const FormSpec* form = FindForm(name);
  if (!form) return;
  QDialog dialog(parent);
  dialog.setObjectName(Q(name));
  dialog.setWindowTitle(Q(form->title));
  ControlWidgets* controls = nullptr;
  ControlWidgets widgets(m, host, [&](const std::function<CommandResult()>& command) {
    command();
    controls->Refresh();
  });
  controls = &widgets;
  auto* layout = new QVBoxLayout(&dialog);
  QBoxLayout* across = new QHBoxLayout;  // the dialog's own frames, when they stand side by side
  across->setAlignment(Qt::AlignTop);
  layout->addLayout(across);
  std::map<std::string, QBoxLayout*> frames;
  for (const ControlSpec& c : ControlTable()) {
    if (c.page != form->page) continue;
    const bool acrossRow = form->framesAcross && !*c.frame && c.kind == ControlKind::Frame;
    QBoxLayout* into = *c.frame    ? frames[c.frame]
                       : acrossRow ? across
                                   : static_cast<QBoxLayout*>(layout);
    QWidget* w = widgets.Make(c, into->parentWidget() ? into->parentWidget() : &dialog);
    into->addWidget(w, 0, acrossRow ? Qt::AlignTop : Qt::Alignment());
    if (form->swatches && c.kind == ControlKind::Option && !*c.caption) {
      w->setFixedSize(34, 22);  // a colour swatch
    }
    if (c.kind == ControlKind::Frame) {
      // Swatch rows run across; other options run down.
      frames[KeyOf(c)] = form->swatches ? static_cast<QBoxLayout*>(new QHBoxLayout(w))
                                        : static_cast<QBoxLayout*>(new QVBoxLayout(w));
    }
    if (c.traits & kClosesForm) {
      QObject::connect(static_cast<QPushButton*>(w), &QPushButton::clicked, &dialog,
                       &QDialog::accept);
    }
  }
  widgets.Refresh();
  dialog.exec();
}

}  // namespace kx
