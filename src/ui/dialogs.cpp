#include "ui/dialogs.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <string_view>

#include "core/model.h"
#include "params/commands.h"
#include "params/control_table.h"
#include "ui/control_rows.h"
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

namespace {

// What a table-described dialog is built with.
struct FormBuild {
  const FormSpec& form;
  ControlWidgets& widgets;
  QDialog& dialog;
};

// The room a frame sets its rows out in: the dialog itself, its frames, frames within them.
int RowWidth(const FormSpec& form, int depth) {
  if (depth == 0) return form.framesAcross ? 1340 : 560;
  return depth == 1 ? 540 : 250;
}

// The controls sitting directly in `frame` ("" for the dialog itself), in rows: a label leads
// the box or picture it names, a "<" label ">" is one row, frames stand side by side where
// they fit; a frame of colour swatches runs across.
void FillFrame(FormBuild& b, const std::string& frame, QWidget* parent, QVBoxLayout* v, int depth) {
  std::vector<const ControlSpec*> specs;
  for (const ControlSpec& c : ControlTable()) {
    if (c.page == b.form.page && c.frame == frame) specs.push_back(&c);
  }
  std::vector<RowItem> items;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const ControlSpec& c = *specs[i];
    QWidget* w = b.widgets.Make(c, parent);
    if (c.traits & kClosesForm) {
      QObject::connect(static_cast<QPushButton*>(w), &QPushButton::clicked, &b.dialog,
                       &QDialog::accept);
    }
    if (c.kind == ControlKind::Frame && b.form.swatches) {
      auto* across = new QHBoxLayout(w);
      for (const ControlSpec& s : ControlTable()) {
        if (s.page != b.form.page || s.frame != KeyOf(c)) continue;
        QWidget* swatch = b.widgets.Make(s, w);
        if (s.kind == ControlKind::Option && !*s.caption) swatch->setFixedSize(34, 22);
        if (auto* note = qobject_cast<QLabel*>(swatch)) note->setWordWrap(false);
        across->addWidget(swatch);
      }
    } else if (c.kind == ControlKind::Frame) {
      FillFrame(b, KeyOf(c), w, new QVBoxLayout(w), depth + 1);
    } else if (c.kind == ControlKind::Text && (c.traits & kTextArea)) {
      w->setFixedSize(RowWidth(b.form, depth) - 20, 136);  // its eight lines whole
    }
    const ControlSpec* next = i + 1 < specs.size() ? specs[i + 1] : nullptr;
    // A short label leads its box; a long prompt stays above a box the whole width.
    if (c.kind == ControlKind::Label && std::string_view(c.caption).size() <= 20 && next &&
        (next->kind == ControlKind::Text || next->kind == ControlKind::Picture)) {
      auto* pair = new QWidget(parent);
      auto* h = new QHBoxLayout(pair);
      h->setContentsMargins(0, 0, 0, 0);
      w->setParent(pair);
      h->addWidget(w, 0, Qt::AlignVCenter);
      h->addWidget(b.widgets.Make(*next, pair));
      items.push_back({pair, ControlKind::Picture, false});
      ++i;
      continue;
    }
    const std::string caption = c.caption;
    // A box on its own takes a whole row, as a label with no buttons does.
    const ControlKind kind = c.kind == ControlKind::Text ? ControlKind::Label : c.kind;
    items.push_back({w, kind, caption == "-" || caption == "<"});
  }
  LayOutInRows(v, items, RowWidth(b.form, depth));
  // Frames side by side keep their own height, level at the top.
  for (int k = 0; k < v->count(); ++k) {
    QLayout* row = v->itemAt(k)->layout();
    for (int j = 0; row && j < row->count(); ++j) {
      if (auto* g = qobject_cast<QGroupBox*>(row->itemAt(j)->widget())) row->setAlignment(g, Qt::AlignTop);
    }
  }
}

}  // namespace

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
  FormBuild build{*form, widgets, dialog};
  auto* layout = new QVBoxLayout(&dialog);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  FillFrame(build, "", &dialog, layout, 0);
  widgets.Refresh();
  dialog.exec();
}

}  // namespace kx
