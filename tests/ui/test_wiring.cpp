// The real main window on the offscreen platform: every control runs its own command when it is
// clicked, and STOP pressed through the event loop ends a long plot.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/model.h"
#include "params/commands.h"
#include "params/control_table.h"
#include "params/pages.h"
#include "params/startup.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"

namespace kx {
namespace {

class Wiring : public ::testing::Test {
 protected:
  explicit Wiring(bool scripted = true) : window(m) {
    if (scripted) window.UseScript([this](const std::string& line) { printed.push_back(line); });
    Form_Load(m, window.host());
    window.Refresh();
    window.show();
  }
  void TearDown() override { EXPECT_EQ(m.ctl.refused, std::vector<std::string>{}); }

  // Shows the control's page and makes it pressable, as a user would find it.
  QAbstractButton* Ready(const ControlSpec& c) {
    if (c.page >= 0) {
      m.page.ForcePageSwitch = true;
      ShowPage(m, window.host(), Page(c.page));
      m.page.ForcePageSwitch = false;
    }
    m.ctl(KeyOf(c)).enabled = m.ctl(KeyOf(c)).visible = true;
    m.ctl("frmMainForm").enabled = true;
    window.Refresh();
    return window.findChild<QAbstractButton*>(QString::fromStdString(KeyOf(c)));
  }

  // A click where the user would click: the middle of a button, the box of a check or option.
  static void Press(QAbstractButton* b) {
    const bool boxed = !qobject_cast<QPushButton*>(b);
    QTest::mouseClick(b, Qt::LeftButton, {},
                      boxed ? QPoint(6, b->height() / 2) : b->rect().center());
  }

  Model m;
  std::vector<std::string> printed;
  MainWindow window;
};

bool Clickable(const ControlSpec& c) {
  return c.page >= kEveryPage && (c.kind == ControlKind::Button || c.kind == ControlKind::Check ||
                                  c.kind == ControlKind::Option);
}

TEST_F(Wiring, EveryControlRunsItsOwnCommand) {
  m.p.h = 50, m.p.d = 20;  // short drawings
  int clicked = 0;
  for (const ControlSpec& c : ControlTable()) {
    if (!Clickable(c) || std::string(c.name) == "cmdExit") continue;
    QAbstractButton* b = Ready(c);
    ASSERT_NE(b, nullptr) << KeyOf(c);
    m.session.LastCommand.clear();
    Press(b);
    EXPECT_EQ(m.session.LastCommand, KeyOf(c));
    if (m.pic.PicWidthPx > 700) Click(m, window.host(), "optWIDTH", 1);
    ++clicked;
  }
  EXPECT_GT(clicked, 150);
  for (const MenuSpec& mi : MenuTable()) {
    m.session.LastCommand.clear();
    auto* a = window.findChild<QAction*>(mi.name);
    ASSERT_NE(a, nullptr) << mi.name;
    a->trigger();
    EXPECT_EQ(m.session.LastCommand, mi.name);
  }
  const ControlSpec* exit = FindControl("cmdExit", -1);
  Press(Ready(*exit));
  EXPECT_EQ(m.session.LastCommand, "cmdExit");
  EXPECT_FALSE(window.isVisible());
}

TEST_F(Wiring, KeysMouseAndTheFormReachTheirCommands) {
  struct Case {
    std::function<void()> act;
    const char* command;
  };
  QWidget* picture = window.findChild<QWidget*>("picMainDraw");
  QWidget* small = window.findChild<QWidget*>("picSmallOne");
  ASSERT_TRUE(picture && small);
  const Case cases[] = {
      {[&] { QTest::keyPress(&window, Qt::Key_Left); }, "Form_KeyDown"},
      {[&] { QTest::keyRelease(&window, Qt::Key_Left); }, "Form_KeyUp"},
      {[&] { QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(50, 50)); },
       "picMainDraw_MouseDown"},
      {[&] { QTest::mouseMove(picture, QPoint(60, 60)); }, "picMainDraw_MouseMove"},
      {[&] { QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(60, 60)); },
       "picMainDraw_MouseUp"},
      {[&] { QTest::mousePress(small, Qt::LeftButton, {}, QPoint(20, 20)); },
       "picSmallOne_MouseDown"},
      {[&] { QTest::mouseRelease(small, Qt::LeftButton, {}, QPoint(20, 20)); },
       "picSmallOne_MouseUp"},
      {[&] { QTest::mouseClick(window.findChild<QWidget*>("lblArray(46)"), Qt::LeftButton); },
       ""},  // a label in its frame: not the form
      {[&] { QTest::mouseClick(window.centralWidget(), Qt::LeftButton, {}, QPoint(1, 1)); },
       "Form_Click"},
  };
  for (const Case& c : cases) {
    m.session.LastCommand.clear();
    c.act();
    EXPECT_EQ(m.session.LastCommand, c.command);
  }
  EXPECT_EQ(m.ctl("txtOutput").text.substr(0, 20), "form enabled? True\r\n");
}

// The boxes the user types into take the typing into the model; the others only show text.
TEST_F(Wiring, EditableBoxesTakeTyping) {
  int typed = 0;
  for (const ControlSpec& c : ControlTable()) {
    if (c.kind != ControlKind::Text || c.page < kEveryPage) continue;
    Ready(c);
    QWidget* w = window.findChild<QWidget*>(QString::fromStdString(KeyOf(c)));
    ASSERT_NE(w, nullptr) << KeyOf(c);
    if (c.traits & kEditable) {
      auto* e = qobject_cast<QLineEdit*>(w);
      ASSERT_NE(e, nullptr) << KeyOf(c);
      e->clear();  // a box may start with a value (the Lorenz fields)
      QTest::keyClicks(e, "4.5");
      EXPECT_EQ(m.ctl(KeyOf(c)).text, "4.5") << KeyOf(c);
      ++typed;
    } else {
      auto* box = qobject_cast<QPlainTextEdit*>(w);
      ASSERT_NE(box, nullptr) << KeyOf(c);
      EXPECT_TRUE(box->isReadOnly()) << KeyOf(c);
    }
  }
  EXPECT_EQ(typed, 19);  // the Lorenz parameter boxes and the forcing letters of λ C×A
}

// A Lorenz field with the focus keeps the letter keys; Enter in it plots, and the focus comes
// back to it.
TEST_F(Wiring, LorenzFieldTakesTheFocusAndEnterPlots) {
  Ready(*FindControl("txtLORinput", 11));
  auto* e = window.findChild<QLineEdit*>("txtLORinput(11)");
  ASSERT_NE(e, nullptr);
  QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);  // the offscreen window is never active
  QApplication::sendEvent(e, &in);
  EXPECT_TRUE(m.session.LorenzInputHasFocus);
  e->clear();
  QTest::keyClicks(e, "300");
  EXPECT_EQ(m.lorenz.field[kMaxPts], 300);
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_EQ(m.session.LastCommand, "txtLORinput_KeyPress(11)");
  EXPECT_NE(m.ctl("txtStatBox").text.find("Plot Stats:"), std::string::npos);
  EXPECT_EQ(m.ctl.focus, "txtLORinput(11)");
  QApplication::sendEvent(e, &out);
  EXPECT_FALSE(m.session.LorenzInputHasFocus);
}

// Controls that come in pairs must not swap their commands: each moves its own value its own way.
TEST_F(Wiring, PairedControlsMoveTheirOwnValues) {
  struct Case {
    const char* name;
    int index;
    std::function<double()> value;
    double change;
  };
  const auto ds = [&] { return double(m.p.DS); };
  const auto gds = [&] { return double(m.p.GDS); };
  const auto lbl = [&] { return double(m.labelStyle.PerLblDotSize); };
  const auto n = [&] { return double(m.p.N); };
  const auto t = [&] { return double(m.p.T); };
  const auto ticks = [&] { return m.win.axes.TickSpaces; };
  const auto pl = [&] { return double(m.p.PL); };
  const auto level = [&] { return double(m.win.zoom.ZoomLevel); };
  const Case cases[] = {
      {"cmdChangeDotSize", 1, ds, 1},  {"cmdChangeDotSize", 0, ds, -1},
      {"cmdChangeDotSize", 3, gds, 1}, {"cmdChangeDotSize", 2, gds, -1},
      {"cmdChangeDotSize", 5, lbl, 1}, {"cmdChangeDotSize", 4, lbl, -1},
      {"cmdIncreaseN", 0, n, 1},       {"cmdDecreaseN", 0, n, -1},
      {"cmdIncreaseN", 1, n, 1},       {"cmdDecreaseN", 1, n, -1},
      {"cmdIncreaseN", 2, n, 1},       {"cmdDecreaseN", 2, n, -1},
      {"cmdIncreaseT", 0, t, 1},       {"cmdDecreaseT", 0, t, -1},
      {"cmdIncreaseT", 1, t, 1},       {"cmdDecreaseT", 1, t, -1},
      {"cmdMoreTicks", -1, ticks, 1},  {"cmdFewerTicks", -1, ticks, -1},
      {"cmdChangePlaces", 1, pl, 1},   {"cmdChangePlaces", 0, pl, -1},
      {"cmdZoomHow", 0, level, 1},     {"cmdZoomHow", 1, level, -1},
      {"cmdZoomHow", 2, level, 1},
  };
  for (const Case& c : cases) {
    const double before = c.value();
    Press(Ready(*FindControl(c.name, c.index)));
    EXPECT_EQ(c.value() - before, c.change) << c.name << "(" << c.index << ")";
  }
  for (int page : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}) {
    Press(Ready(*FindControl("cmdPageChoice", page)));
    EXPECT_EQ(m.page.CurrentPage, page);
  }
  const int widths[] = {241, 481, 649, 1001, 301};  // "1000" and "300" draw one more
  const int options[] = {0, 1, 2, 3, 6};
  for (int i = 0; i < 5; ++i) {
    Press(Ready(*FindControl("optWIDTH", options[i])));
    EXPECT_EQ(m.pic.PicWidthPx, widths[i]);
  }
}

// The dialogs the table describes: each control runs its own command, and the closing button
// closes the dialog.
TEST_F(Wiring, EveryDialogControlRunsItsOwnCommand) {
  for (const FormSpec& form : FormTable()) {
    bool closed = false, guarded = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = window.findChild<QDialog*>(form.name);
      ASSERT_NE(dialog, nullptr) << form.name;
      QTimer::singleShot(30000, dialog, [&, dialog] { guarded = true, dialog->reject(); });
      const ControlSpec* closing = nullptr;
      for (const ControlSpec& c : ControlTable()) {
        if (c.page != form.page || c.kind == ControlKind::Frame || c.kind == ControlKind::Label ||
            c.kind == ControlKind::Text || c.kind == ControlKind::Picture) {
          continue;
        }
        if (c.traits & kClosesForm) closing = &c;
        if (&c == closing) continue;
        m.ctl(KeyOf(c)).enabled = true;
        auto* b = dialog->findChild<QAbstractButton*>(QString::fromStdString(KeyOf(c)));
        ASSERT_NE(b, nullptr) << KeyOf(c);
        b->setEnabled(true);
        m.session.LastCommand.clear();
        Press(b);
        EXPECT_EQ(m.session.LastCommand, KeyOf(c));
      }
      ASSERT_NE(closing, nullptr) << form.name;
      Press(dialog->findChild<QAbstractButton*>(QString::fromStdString(KeyOf(*closing))));
      EXPECT_EQ(m.session.LastCommand, KeyOf(*closing));
      closed = !dialog->isVisible();
    });
    RunFormDialog(m, window.host(), form.name, &window);
    EXPECT_TRUE(closed) << form.name;
    EXPECT_FALSE(guarded) << form.name;
  }
}

class Stop : public Wiring {
 protected:
  Stop() : Wiring(false) {}
};

// STOP in the real stop window, pressed through the event loop while a long orbit diagram runs.
TEST_F(Stop, StopEndsALongPlot) {
  m.p.h = 100000000;  // minutes of work without STOP
  bool guarded = false;
  QTimer::singleShot(300, [&] {
    auto* stop = window.findChild<QPushButton*>("cmdStopPlot");
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(stop->isVisible() && stop->isEnabled());
    QTest::mouseClick(stop, Qt::LeftButton);
  });
  QTimer guard;  // should STOP not arrive, end the plot anyway so the test fails, not hangs
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    guarded = true;
    m.run.gStopPlot = true;
  });
  guard.start(60000);
  const std::string stats = m.ctl("txtStatBox").text;
  Press(Ready(*FindControl("cmdPlotODFull", -1)));
  EXPECT_FALSE(guarded);
  EXPECT_EQ(m.session.LastCommand, "cmdPlotODFull");
  EXPECT_NE(m.ctl("txtOutput").text.find("Stopping the PLOT!"), std::string::npos);
  EXPECT_EQ(m.ctl("txtStatBox").text, stats);  // a stopped plot reports nothing
  EXPECT_TRUE(window.centralWidget()->isEnabled());
  EXPECT_FALSE(window.findChild<QWidget*>("frmStop")->isVisible());
}

// One column of two billion hidden steps takes many seconds: STOP acts inside it.
TEST_F(Stop, StopActsInsideALongColumn) {
  m.p.h = 2147483000, m.p.d = 1;
  QTimer::singleShot(300, [&] {
    QTest::mouseClick(window.findChild<QPushButton*>("cmdStopPlot"), Qt::LeftButton);
  });
  const std::string stats = m.ctl("txtStatBox").text;
  Press(Ready(*FindControl("cmdPlotODFull", -1)));
  EXPECT_EQ(m.run.PlotDone, -1);  // no column was finished
  EXPECT_NE(m.ctl("txtOutput").text.find("Stopping the PLOT!"), std::string::npos);
  EXPECT_EQ(m.ctl("txtStatBox").text, stats);
  EXPECT_TRUE(window.centralWidget()->isEnabled());
  EXPECT_FALSE(window.findChild<QWidget*>("frmStop")->isVisible());
}

}  // namespace
}  // namespace kx
