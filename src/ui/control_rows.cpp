#include "ui/control_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "params/control_table.h"

namespace kx {

namespace {

constexpr int kSpacing = 4;

class Rows {
 public:
  Rows(QVBoxLayout* v, int width) : v_(v), width_(width) {}

  // A run of controls of one kind stays together: it starts a new row unless it fits in
  // what is left of this one.
  void StartRun(int width) {
    if (row_ && used_ + width > width_) End();
  }
  // Adds to the current row, or starts a new one when the widget does not fit.
  void Put(QWidget* w, int stretch = 0) {
    const int want = w->sizeHint().width();
    if (row_ && used_ + want > width_) End();
    if (!row_) {
      row_ = new QHBoxLayout;
      row_->setSpacing(kSpacing);
      v_->addLayout(row_);
    }
    row_->addWidget(w, stretch);
    used_ += want + kSpacing;
  }
  void End() {
    if (row_ && !stretched_) row_->addStretch(1);
    row_ = nullptr;
    used_ = 0;
    stretched_ = false;
  }
  // A row whose label takes the room the buttons leave.
  void PutStretching(QWidget* w) {
    Put(w, 1);
    stretched_ = true;
  }

 private:
  QVBoxLayout* v_;
  int width_;
  QHBoxLayout* row_ = nullptr;
  int used_ = 0;
  bool stretched_ = false;
};

}  // namespace

void LayOutInRows(QVBoxLayout* v, const std::vector<RowItem>& items, int width) {
  Rows rows(v, width);
  auto kindAt = [&](size_t i) { return i < items.size() ? items[i].kind : ControlKind::Frame; };
  for (size_t i = 0; i < items.size(); ++i) {
    const RowItem& it = items[i];
    if (it.minus && kindAt(i + 1) == ControlKind::Label && kindAt(i + 2) == ControlKind::Button) {
      for (QWidget* sign : {it.widget, items[i + 2].widget}) {
        sign->setFixedWidth(sign->sizeHint().height() * 3 / 2);
      }
      rows.End();
      rows.Put(it.widget);
      rows.PutStretching(items[i + 1].widget);
      rows.Put(items[i + 2].widget);
      rows.End();
      i += 2;
    } else if (it.kind == ControlKind::Label) {
      if (auto* l = qobject_cast<QLabel*>(it.widget)) l->setWordWrap(true);
      rows.End();
      size_t buttons = 0;
      const bool alone = i == 0 || items[i - 1].kind != ControlKind::Label;
      while (alone && buttons < 2 && kindAt(i + 1 + buttons) == ControlKind::Button) ++buttons;
      if (alone && buttons == 0 && kindAt(i + 1) == ControlKind::Text) buttons = 1;  // its box
      if (buttons == 0) {
        v->addWidget(it.widget);
        continue;
      }
      rows.PutStretching(it.widget);
      for (size_t b = 1; b <= buttons; ++b) rows.Put(items[i + b].widget);
      rows.End();
      i += buttons;
    } else {
      if (i == 0 || items[i - 1].kind != it.kind) {
        int run = 0;
        for (size_t k = i; k < items.size() && items[k].kind == it.kind; ++k) {
          run += items[k].widget->sizeHint().width() + kSpacing;
        }
        rows.StartRun(run);
      }
      rows.Put(it.widget);
    }
  }
  rows.End();
}

}  // namespace kx
