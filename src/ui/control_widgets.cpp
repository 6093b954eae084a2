/*
 * Builds one Qt widget per ControlSpec and keeps two directions apart. User actions on a widget
 * become calls to the command functions (Click, SetText, TextFocus, TextKeyPress, Mouse), most of
 * them through run_. Refresh copies each Control's state from m_.ctl back onto the widget stored
 * under the same key. Make picks the widget class by control kind and hands the widget to Adopt,
 * which names it, records its table tooltip and files it in widgets_ by key.
 */
#include "ui/control_widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/model.h"
#include "params/commands.h"
#include "params/control_table.h"
#include "params/parameters.h"

namespace kx {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

QPlainTextEdit* ReadOnlyBox(bool big, QWidget* parent) {
  auto* t = new QPlainTextEdit(parent);
  t->setReadOnly(true);
  t->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The big boxes give way to the screen: as tall as 170 pixels when there is room, as short
  // as four lines when there is not.
  if (big) {
    t->setMinimumHeight(64);
    t->setMaximumHeight(170);
  } else {
    // Small boxes are fixed at 40 pixels high, with no scroll bars.
    t->setFixedHeight(40);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  // The TypeWriter hint picks a fixed-pitch font even where no family called Monospace exists, so
  // columns of numbers line up.
  QFont mono("Monospace");
  mono.setStyleHint(QFont::TypeWriter);
  mono.setPointSize(8);
  t->setFont(mono);
  return t;
}

// A box the user types into that reports getting and losing the keyboard focus.
class FieldEdit : public QLineEdit {
 public:
  FieldEdit(std::function<void(bool)> focus, QWidget* parent)
      : QLineEdit(parent), focus_(std::move(focus)) {}

 protected:
  void focusInEvent(QFocusEvent* e) override {
    // The base handler runs first, so the edit's own focus state is set before the engine hears of
    // it.
    QLineEdit::focusInEvent(e);
    focus_(true);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    focus_(false);
  }

 private:
  std::function<void(bool)> focus_;
};

// A palette preview of frmMJColorSchemes: 512 units across (one a palette entry) in four
// bands, the colour and its red, green and blue parts. The mouse goes to the command table in
// those units.
class PalettePreview : public QWidget {
 public:
  using Sender = std::function<void(MouseAction, int button, double x, double y)>;
  PalettePreview(const Palette& p, Sender send, QWidget* parent)
      : QWidget(parent), palette_(p), send_(std::move(send)) {
    // The width equals kPaletteSize, so each palette entry is one pixel column; 64 rows make four
    // bands of 16.
    setFixedSize(kPaletteSize, 64);
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int band = height() / 4;
    for (int i = 0; i < kPaletteSize; ++i) {
      const Rgb c = palette_[i];
      // Masking keeps one channel: 0x336699 gives 0x330000, 0x006600 and 0x000099.
      const Rgb parts[4] = {c, c & 0xFF0000, c & 0x00FF00, c & 0x0000FF};
      for (int b = 0; b < 4; ++b) {
        // Red is read from bits 16 to 23, green from bits 8 to 15 and blue from bits 0 to 7.
        const QColor q(int(parts[b] >> 16 & 0xFF), int(parts[b] >> 8 & 0xFF), int(parts[b] & 0xFF));
        painter.fillRect(i * width() / kPaletteSize, b * band, 1, band, q);
      }
    }
  }
  void mousePressEvent(QMouseEvent* e) override { Send(MouseAction::Down, e); }
  void mouseMoveEvent(QMouseEvent* e) override { Send(MouseAction::Move, e); }

 private:
  void Send(MouseAction a, QMouseEvent* e) {
    // Qt reports NoButton from button() during moves, so a move always sends 0.
    const int button = e->button() == Qt::RightButton ? 2 : e->button() == Qt::LeftButton ? 1 : 0;
    // x goes in palette units and y in bands: at 64 pixels high, y = 40 gives 2.5, which lies in
    // the green band.
    send_(a, button, e->position().x() * kPaletteSize / width(), e->position().y() * 4 / height());
    update();
  }
  const Palette& palette_;
  Sender send_;
};

// A label that shows a parameter ("N: 4", " x: -2.25") names the key that changes it.
QString WithKeyLetter(const QString& tip, const std::string& text) {
  // The parameter name is the text before a colon within the first seven characters, with leading
  // spaces dropped: " x: -2.25" gives x, and "N: 4" gives N with the key Shift+N.
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon > 6) return tip;
  const std::size_t first = text.find_first_not_of(' ');
  const std::string letter = text.substr(first, colon - first);
  // Only names that FindParameter knows get a key.
  if (letter.empty() || !FindParameter(letter)) return tip;
  QString key = Q(letter);
  if (letter == "altP") {
    key = "Alt+P";
  } else if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z') {
    key = "Shift+" + key;
  }
  const QString press = "Key: " + key + " changes " + Q(letter);
  // An empty table tooltip becomes just the key note; otherwise the note follows in brackets.
  return tip.isEmpty() ? press : tip + " (" + press + ")";
}

}  // namespace

QString Shown(const std::string& caption) {
  return Q(caption).replace("&&", "&");
}

QWidget* ControlWidgets::MakeText(const ControlSpec& c, QWidget* parent) {
  // A read-only text becomes a display box, big when it has kTextArea; only editable texts talk to
  // the engine.
  if (!(c.traits & kEditable)) return ReadOnlyBox(c.traits & kTextArea, parent);
  const std::string name = c.name.text;
  const int index = c.index;
  // The lambdas keep their own copies of the name and index, not the spec.
  auto* e = new FieldEdit(
      [this, name, index](bool got) {
        run_([&] { return TextFocus(m_, host_, name, index, got); });
      },
      parent);
  // textEdited fires only for the user's typing, not for the setText in Refresh, so showing the
  // model's text never feeds back. It calls SetText directly, outside run_.
  QObject::connect(e, &QLineEdit::textEdited, e, [this, name, index](const QString& t) {
    SetText(m_, host_, name, index, t.toStdString());
  });
  QObject::connect(e, &QLineEdit::returnPressed, e, [this, name, index] {
    // Enter is passed on as key code 13.
    run_([&] { return TextKeyPress(m_, host_, name, index, 13); });
  });
  return e;
}

QWidget* ControlWidgets::Make(const ControlSpec& c, QWidget* parent) {
  const std::string key = KeyOf(c);
  const std::string name = c.name.text;
  const int index = c.index;
  auto click = [this, name, index] { run_([&] { return Click(m_, host_, name, index); }); };
  QWidget* w = nullptr;
  switch (c.kind) {
    case ControlKind::Frame:
      w = new QGroupBox(Q(c.caption), parent);
      break;
    case ControlKind::Button: {
      auto* b = new QPushButton(Q(c.caption), parent);
      // With autoDefault off, pressing Enter in a field does not trigger a button in the same
      // dialog.
      b->setAutoDefault(false);
      QObject::connect(b, &QPushButton::clicked, b, click);
      w = b;
      break;
    }
    case ControlKind::Check: {
      auto* b = new QCheckBox(Q(c.caption), parent);
      QObject::connect(b, &QCheckBox::clicked, b, click);
      w = b;
      break;
    }
    case ControlKind::Option: {
      auto* b = new QRadioButton(Q(c.caption), parent);
      b->setAutoExclusive(false);  // the model keeps the choice
      QObject::connect(b, &QRadioButton::clicked, b, click);
      w = b;
      break;
    }
    case ControlKind::Label: {
      auto* l = new QLabel(Shown(c.caption), parent);
      l->setWordWrap(true);
      w = l;
      break;
    }
    case ControlKind::Picture: {
      // The preview holds a reference to the model's palette, so each repaint shows the current
      // colours.
      w = new PalettePreview(
          c.traits & kTrappedPalette ? m_.plane.TrappedColors : m_.plane.EscapeColors,
          [this, name](MouseAction a, int button, double x, double y) {
            // The preview sends no shift state; 0 is passed.
            run_([&] { return Mouse(m_, host_, name, a, button, 0, x, y); });
          },
          parent);
      break;
    }
    case ControlKind::Text:
      w = MakeText(c, parent);
      break;
  }
  return Adopt(c, w);
}

QWidget* ControlWidgets::Adopt(const ControlSpec& c, QWidget* w) {
  const std::string key = KeyOf(c);
  w->setObjectName(Q(key));
  // The table tooltip is kept so Refresh can put it back once a problem clears.
  tooltips_[key] = Q(c.tooltip);
  w->setToolTip(tooltips_[key]);
  if (c.traits & kNotBuiltYet) {  // shown, but set apart: pressing it says "not built yet"
    QFont f = w->font();
    f.setItalic(true);
    w->setFont(f);
  }
  // A second widget for the same key replaces the first one in the map.
  widgets_[key] = w;
  return w;
}

void ControlWidgets::Refresh() {
  // Whatever goes away goes first: a page shown before the page it replaces is hidden would
  // make the window tall enough for both, and a window never shrinks by itself.
  for (auto& [key, w] : widgets_) {
    const Control* c = m_.ctl.Find(key);
    if (c && !c->visible) w->setVisible(false);
  }
  for (auto& [key, w] : widgets_) {
    // Previews repaint on every Refresh, even without a matching Control.
    if (dynamic_cast<PalettePreview*>(w)) w->update();  // the palette as it is now
    const Control* c = m_.ctl.Find(key);
    // A widget whose key has no Control keeps its current state.
    if (!c) continue;
    w->setVisible(c->visible);
    w->setEnabled(c->enabled);
    // A negative backColor clears the style; otherwise the colour is written as six hex digits, so
    // 255 gives "#0000ff".
    QString style = c->backColor < 0 ? ""
                                     : QString("background-color: #%1;")
                                           .arg(c->backColor, 6, 16, QChar('0'));
    if (!c->problem.empty()) style += "border: 2px solid #d00000;";  // a rejected entry
    w->setStyleSheet(style);
    // A problem text stands in for the tooltip while it lasts.
    w->setToolTip(c->problem.empty() ? tooltips_[key] : Q(c->problem));
    // ShowsText is checked first, so a widget implementing it skips every Qt-class branch below.
    if (auto* t = dynamic_cast<ShowsText*>(w)) {
      t->ShowText(Shown(c->text));
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      b->setText(Q(c->text));
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
      b->setText(Q(c->text));
      // Only a value of 1 checks the box; any other value clears it.
      b->setChecked(c->value == 1);
    } else if (auto* b = qobject_cast<QRadioButton*>(w)) {
      b->setText(Q(c->text));
      b->setChecked(c->value == 1);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      l->setText(Shown(c->text));
      // The tooltip is rebuilt from the current text, so the key hint follows the caption.
      l->setToolTip(WithKeyLetter(tooltips_[key], c->text));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      g->setTitle(Q(c->text));
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
      const QString text = Q(c->text).replace("\r\n", "\n");
      // CR LF is turned into LF first so the comparison matches what the box holds; rewriting only
      // on change leaves scrolling and selection alone.
      if (t->toPlainText() != text) t->setPlainText(text);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // setText moves the cursor to the end, so it runs only when the text differs, which leaves
      // the cursor in place while the user types.
      if (e->text() != Q(c->text)) e->setText(Q(c->text));
    }
  }
}

}  // namespace kx
