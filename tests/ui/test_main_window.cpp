// The real main window on the offscreen platform as a user meets it: every caption whole on
// every page, a window that fits the screen, keys that act whatever widget has the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

#include "core/model.h"
#include "params/commands.h"
#include "params/pages.h"
#include "params/startup.h"
#include "ui/main_window.h"

namespace kx {
namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() : window(m) {
    window.UseScript([this](const std::string& line) { printed.push_back(line); });
    Form_Load(m, window.host());
    window.Refresh();
    window.show();
    Settle();
  }
  void Settle() {
    window.Refresh();
    window.FitToContents();
    QApplication::processEvents();
  }
  void Do(const char* name, int index = -1) {
    window.Run([&] { return Click(m, window.host(), name, index); });
    Settle();
  }

  Model m;
  std::vector<std::string> printed;
  MainWindow window;
};

// The text as Qt shows it on a button, check box, option button or frame: "&&" is one "&".
QString Displayed(QString text) {
  return text.replace("&&", "\x01").remove('&').replace("\x01", "&");
}

// Every label, button, check box, option button and frame shown whole: as wide as its text
// needs, inside its parent and inside the window; a single "&" would underline a letter.
std::vector<std::string> Clipped(QWidget& window) {
  std::vector<std::string> bad;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window) || w->objectName().isEmpty()) continue;
    QString text;
    int need = 0;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      text = l->text();
      need = l->wordWrap() ? 0 : l->sizeHint().width();
      if (l->wordWrap() && l->height() < l->heightForWidth(l->width())) need = l->width() + 1;
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      text = b->text();
      // Its own size, or its text and margins when it is set narrower (the "-" and "+").
      need =
          std::min(b->sizeHint().width(), b->fontMetrics().horizontalAdvance(Displayed(text)) +
                                              2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin));
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      text = static_cast<QAbstractButton*>(w)->text();
      need = w->sizeHint().width();
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      text = g->title();
      need = g->fontMetrics().horizontalAdvance(Displayed(text));
    } else {
      continue;
    }
    const QRect inWindow(w->mapTo(&window, QPoint(0, 0)), w->size());
    const bool lone = !qobject_cast<QLabel*>(w) && QString(text).remove("&&").contains('&');
    if (w->width() < need || !w->parentWidget()->rect().contains(w->geometry()) ||
        !window.rect().contains(inWindow) || lone) {
      bad.push_back(w->objectName().toStdString() + " \"" + text.toStdString() + "\" " +
                    std::to_string(w->width()) + " < " + std::to_string(need));
    }
  }
  return bad;
}

TEST_F(MainWindowTest, EveryPageShowsEveryCaptionWholeAndFitsTheScreen) {
  QWidget* pageArea = window.findChild<QWidget*>("pageArea");
  ASSERT_NE(pageArea, nullptr);
  const int pageWidth = pageArea->width();
  for (const PageSpec& p : PageTable()) {
    Do("cmdPageChoice", p.page);
    ASSERT_EQ(m.page.CurrentPage, p.page);
    EXPECT_EQ(Clipped(window), std::vector<std::string>{}) << "page " << p.page;
    EXPECT_EQ(pageArea->width(), pageWidth) << "page " << p.page;
    EXPECT_LE(window.sizeHint().width(), 1366) << "page " << p.page;
    EXPECT_LE(window.sizeHint().height(), 768 - 40) << "page " << p.page;  // a title bar's room
  }
  // The whole drawing window in view, with no scroll bar.
  auto* area = window.findChild<QScrollArea*>("picMainDrawArea");
  EXPECT_GE(area->viewport()->width(), area->widget()->width());
  EXPECT_GE(area->viewport()->height(), area->widget()->height());
}

TEST_F(MainWindowTest, EveryBoxShownAndTwoWindowsFitAFullHdScreen) {
  Do("cmdShowStats");
  Do("cmdToggleText");
  EXPECT_EQ(Clipped(window), std::vector<std::string>{});
  EXPECT_LE(window.sizeHint().width(), 1920);
  EXPECT_LE(window.sizeHint().height(), 1080 - 40);
  Do("cmdTwoVsOneWindow");
  ASSERT_TRUE(m.win.small.TwoWindowMode);
  EXPECT_EQ(Clipped(window), std::vector<std::string>{});
  EXPECT_LE(window.sizeHint().width(), 1366);
  EXPECT_TRUE(window.findChild<QWidget*>("cmdTwoVsOneWindow")->isVisible());
  const QWidget* drawing = window.findChild<QWidget*>("picMainDrawArea");
  const int drawingAt = drawing->x();
  Do("cmdHideVsShow");  // "Show Controls": the pages come back in place of the small window
  EXPECT_TRUE(window.findChild<QWidget*>("pageArea")->isVisible());
  EXPECT_EQ(drawing->x(), drawingAt);  // the drawing stays where it was
  EXPECT_EQ(Clipped(window), std::vector<std::string>{});
}

// Real key events to the drawing window and to a page button: the arrows move the box edge on
// the side of the last mouse press, Shift the whole box, Alt the precision cursor, Ctrl+Right
// nothing; a letter asks for its parameter on its page.
TEST_F(MainWindowTest, KeysActWhicheverWidgetHasTheFocus) {
  const double dx = m.win.scale.xincr, dy = m.win.scale.yincr;
  const double stepX = m.win.scale.PrecStepX;
  CursorBox& b = m.win.box;
  const double rightHalf = b.BoxRight, leftHalf = b.BoxLeft, upperHalf = b.BoxTop;
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    double pressX, pressY;             // where the mouse went down last
    double left, right, top, cursorX;  // the expected moves, in pixel steps
  };
  const Case cases[] = {
      {Qt::Key_Right, Qt::NoModifier, rightHalf, upperHalf, 0, dx, 0, 0},
      {Qt::Key_Left, Qt::NoModifier, leftHalf, upperHalf, -dx, 0, 0, 0},
      {Qt::Key_Up, Qt::NoModifier, leftHalf, upperHalf, 0, 0, dy, 0},
      {Qt::Key_Right, Qt::ShiftModifier, leftHalf, upperHalf, dx, dx, 0, 0},
      {Qt::Key_Right, Qt::AltModifier, leftHalf, upperHalf, 0, 0, 0, stepX},
      {Qt::Key_Right, Qt::ControlModifier, leftHalf, upperHalf, 0, 0, 0, 0},
  };
  for (const char* target : {"picMainDraw", "cmdPageChoice(3)"}) {
    QWidget* w = window.findChild<QWidget*>(target);
    ASSERT_NE(w, nullptr) << target;
    for (const Case& c : cases) {
      w->setFocus();
      b.pressX = c.pressX, b.pressY = c.pressY;
      const CursorBox before = b;
      QTest::keyClick(w, c.key, c.mods);
      EXPECT_DOUBLE_EQ(b.BoxLeft, before.BoxLeft + c.left) << target << " key " << c.key;
      EXPECT_DOUBLE_EQ(b.BoxRight, before.BoxRight + c.right) << target << " key " << c.key;
      EXPECT_DOUBLE_EQ(b.BoxTop, before.BoxTop + c.top) << target << " key " << c.key;
      EXPECT_DOUBLE_EQ(b.PrecCursorX, before.PrecCursorX + c.cursorX) << target << " key " << c.key;
    }
    Do("cmdPageChoice", 2);
    w->setFocus();
    printed.clear();
    QTest::keyClick(w, Qt::Key_H);  // h: hidden iterates, on the orbit-diagram page
    EXPECT_EQ(m.page.CurrentPage, 3) << target;
    EXPECT_EQ(printed.size(), 1u) << target;
    printed.clear();
    QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);  // Ctrl+X: page 1, nothing asked
    EXPECT_EQ(m.page.CurrentPage, 1) << target;
    EXPECT_EQ(printed.size(), 0u) << target;
  }
}

// A message window over a picture wider than the screen puts all of it back, the cursor box
// across it included.
TEST_F(MainWindowTest, MessageWindowsLeaveAWidePictureWhole) {
  Do("cmdPageChoice", 9);
  Do("optWIDTH", 4);
  ASSERT_EQ(m.pic.PicWidthPx, 2001);
  const QImage before = window.qtHost().Image(CanvasId::Main).image().copy();
  window.host().MsgBox("a message");
  EXPECT_TRUE(window.qtHost().Image(CanvasId::Main).image() == before);
}

// The start-up window reports stay above the box's own text, newest on top.
TEST_F(MainWindowTest, StartUpStatisticsKeepTheBoxText) {
  const std::string& stats = m.ctl("txtStatBox").text;
  const std::string own = "plot stats will show here";
  ASSERT_GT(stats.size(), own.size());
  EXPECT_EQ(stats.substr(stats.size() - own.size()), own);
}

// The value dialog, Alert and Information open over the control area at their places (1000,
// 1000 and 300, 3000 twips from the window's client origin), not centred over the drawing.
TEST_F(MainWindowTest, DialogsOpenOverTheControlsNotTheDrawing) {
  struct Case {
    std::function<void()> open;
    QPoint at;  // pixels from the window's client origin
  };
  const Case cases[] = {
      {[&] { window.qtHost().GetValue("New value for N ?"); }, {66, 66}},
      {[&] { window.qtHost().MsgBox("? a message"); }, {20, 200}},
      {[&] { window.qtHost().AskOkCancel("a question"); }, {20, 200}},
  };
  const QRect drawing(window.findChild<QWidget*>("picMainDraw")->mapToGlobal(QPoint(0, 0)),
                      window.findChild<QWidget*>("picMainDraw")->size());
  for (const Case& c : cases) {
    QRect shown;
    QTimer::singleShot(0, [&] {
      QWidget* w = QApplication::activeModalWidget();
      ASSERT_NE(w, nullptr);
      shown = w->frameGeometry();
      w->close();
    });
    c.open();
    EXPECT_EQ(shown.topLeft(), window.mapToGlobal(QPoint(0, 0)) + c.at);
    EXPECT_LT(shown.right(), drawing.left() + drawing.width() / 2);  // the drawing stays in view
  }
}

// Captions and tooltips a user reads: the orbit styles' headings, the seed shown on its option,
// the red scheme's caption, the tooltips of "Verbose" and the bifurcation page's options, and
// a parameter's key letter on its label.
TEST_F(MainWindowTest, CaptionsAndTooltipsSayWhatTheyDo) {
  auto text = [&](const char* name) {
    QWidget* w = window.findChild<QWidget*>(name);
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return QString("(none)");
  };
  auto tip = [&](const char* name) { return window.findChild<QWidget*>(name)->toolTip(); };
  EXPECT_EQ(text("lblOnGraph"), "On y=f(x) graph:");
  EXPECT_EQ(text("lblOnDiagrams"), "On Bifurcation or Orbit Diagrams:");
  EXPECT_EQ(text("optOrbitOption(1)"), "at S = " + QString::number(m.p.S, 'g', 15));
  EXPECT_EQ(text("optFnColorScheme(3)"), "Red");
  EXPECT_EQ(tip("chkVerbose"), "Check to have program show STEP-BY-STEP what it's doing");
  EXPECT_EQ(tip("optAsymptote(2)"), "Check for Asymptotes DONT plot them");
  EXPECT_EQ(tip("optSearchFor(0)"), "prime period N");
  EXPECT_TRUE(tip("lblArray(42)").contains("Key: x changes x")) << tip("lblArray(42)").toStdString();
  EXPECT_TRUE(tip("lblArray(43)").contains("Key: Shift+X")) << tip("lblArray(43)").toStdString();
}

// A Lorenz field that is not a number is shown as such, with why, and the value in use stays.
TEST_F(MainWindowTest, ALorenzFieldThatIsNoNumberIsShown) {
  Do("cmdPageChoice", 5);
  const double before = m.lorenz.field[0];
  window.Run([&] { return SetText(m, window.host(), "txtLORinput", 0, "1.2.3"); });
  Settle();
  QWidget* box = window.findChild<QWidget*>("txtLORinput(0)");
  EXPECT_EQ(m.lorenz.field[0], before);
  EXPECT_TRUE(box->styleSheet().contains("border")) << box->styleSheet().toStdString();
  EXPECT_TRUE(box->toolTip().startsWith("? Not a number")) << box->toolTip().toStdString();
  window.Run([&] { return SetText(m, window.host(), "txtLORinput", 0, "12"); });
  Settle();
  EXPECT_EQ(m.lorenz.field[0], 12);
  EXPECT_FALSE(box->styleSheet().contains("border"));
}

// Each part of the read-outs' heading sits right over the box it names, whole.
TEST_F(MainWindowTest, ReadoutHeadingsSitOverTheirBoxes) {
  struct Case {
    const char* heading;
    const char* box;
  };
  const Case cases[] = {{"Mouse Coordinates", "txtCursorLoc"},
                        {"\"+\" Coordinates", "txtPrecCursor"},
                        {"BOX: Size", "txtBoxSize"},
                        {"upper left", "txtUpperBox"},
                        {"lower right", "txtLowerBox"}};
  std::map<QString, QLabel*> shown;
  for (QLabel* l : window.findChildren<QLabel*>()) {
    if (l->isVisible()) shown[l->text()] = l;
  }
  for (const Case& c : cases) {
    QLabel* heading = shown[c.heading];
    ASSERT_NE(heading, nullptr) << c.heading;
    const QWidget* box = window.findChild<QWidget*>(c.box);
    const QRect h(heading->mapTo(&window, QPoint(0, 0)), heading->size());
    const QRect b(box->mapTo(&window, QPoint(0, 0)), box->size());
    EXPECT_LE(std::abs(h.left() + heading->contentsRect().left() - b.left()), 3) << c.heading;
    EXPECT_LE(h.bottom(), b.top()) << c.heading;
    EXPECT_GE(h.bottom(), b.top() - 6) << c.heading;
    EXPECT_LE(heading->fontMetrics().horizontalAdvance(heading->text()), b.width()) << c.heading;
  }
}

// The report lines of the statistics and debug boxes have the width under the drawing, and the
// window still fits a 1366 x 768 screen.
TEST_F(MainWindowTest, TextBoxesTakeTheWidthUnderTheDrawing) {
  Do("cmdShowStats");
  Do("cmdPageChoice", 9);
  Do("cmdToggleText");
  const QWidget* drawing = window.findChild<QWidget*>("picMainDrawArea");
  for (const char* name : {"txtStatBox", "txtOutput"}) {
    const QWidget* box = window.findChild<QWidget*>(name);
    ASSERT_TRUE(box->isVisible()) << name;
    EXPECT_GE(box->width(), 600) << name;
    EXPECT_GE(box->height(), 60) << name;
    EXPECT_GE(box->mapTo(&window, QPoint(0, 0)).y(), drawing->mapTo(&window, QPoint(0, 0)).y() + 100)
        << name;
  }
  EXPECT_LE(window.width(), 1366);
  EXPECT_LE(window.height(), 768);
}

// The colour windows are compact and fit the screen, each label beside what it names.
TEST_F(MainWindowTest, ColourWindowsSetLabelsBesideWhatTheyName) {
  struct Case {
    const char* form;
    int maxHeight;
    std::vector<std::pair<const char*, const char*>> besides;  // left, then right on its row
  };
  const Case cases[] = {
      {"frmMJColorSchemes", 640,
       {{"frmMJColorSchemes.lblEscapeSpread", "frmMJColorSchemes.txtEscapeSpread"},
        {"frmMJColorSchemes.lblEscapeRGB", "frmMJColorSchemes.picEscape"},
        {"frmMJColorSchemes.lblTrappedSpread", "frmMJColorSchemes.txtTRAPPEDSpread"},
        {"frmMJColorSchemes.lblTRAPPEDRGB", "frmMJColorSchemes.picTRAPPED"},
        {"frmMJColorSchemes.fraEscapeColors", "frmMJColorSchemes.fraEscapeRanges"}}},
      {"frmSelectColors", 640,
       {{"frmSelectColors.cmdShade(0)", "frmSelectColors.lblShade"},
        {"frmSelectColors.lblShade", "frmSelectColors.cmdShade(1)"},
        {"frmSelectColors.cmdShadeORB(0)", "frmSelectColors.lblShadeORB"}}},
  };
  for (const Case& c : cases) {
    QTimer::singleShot(0, [&] {
      QWidget* d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->objectName(), c.form);
      EXPECT_LE(d->width(), 1366) << c.form;
      EXPECT_LE(d->height(), c.maxHeight) << c.form;
      for (const auto& [left, right] : c.besides) {
        const QWidget* l = d->findChild<QWidget*>(left);
        const QWidget* r = d->findChild<QWidget*>(right);
        ASSERT_TRUE(l && r) << left << " " << right;
        const QRect a(l->mapTo(d, QPoint(0, 0)), l->size()), b(r->mapTo(d, QPoint(0, 0)), r->size());
        EXPECT_LE(a.right(), b.left()) << left;
        EXPECT_LE(b.left() - a.right(), 40) << left;
        EXPECT_TRUE(a.top() <= b.bottom() && b.top() <= a.bottom()) << left << " not on the row of " << right;
      }
      d->close();
    });
    window.qtHost().ShowForm(c.form);
  }
}

}  // namespace
}  // namespace kx
