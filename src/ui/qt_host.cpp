#include "ui/qt_host.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/model.h"
#include "core/plot_protocol.h"

namespace kx {

namespace {
constexpr qint64 kPollEveryMs = 50;  // the picture grows visibly and STOP acts at once
}

QtHost::QtHost(Model& m, QWidget* mainWindow, std::function<void()> onRepaint)
    : m_(m), mainWindow_(mainWindow), onRepaint_(std::move(onRepaint)) {
  clock_.start();
}

QtHost::~QtHost() { delete stopWindow_; }

void QtHost::MsgBox(const std::string& text) {
  QMessageBox box(mainWindow_);
  box.setWindowTitle("Alert");
  box.setText(QString::fromStdString(text));
  box.addButton("continue...", QMessageBox::AcceptRole);
  box.exec();
}

void QtHost::StdMsgBox(const std::string& title, const std::string& text, MsgIcon icon) {
  const QMessageBox::Icon qicon = icon == MsgIcon::Exclamation   ? QMessageBox::Warning
                                  : icon == MsgIcon::Information ? QMessageBox::Information
                                  : icon == MsgIcon::Critical    ? QMessageBox::Critical
                                                                 : QMessageBox::NoIcon;
  QMessageBox box(qicon, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Ok, mainWindow_);
  box.exec();
}

Canvas& QtHost::GetCanvas(CanvasId id) {
  switch (id) {
    case CanvasId::Main: return main_;
    case CanvasId::Small: return small_;
    case CanvasId::Copy: return copy_;
    case CanvasId::CopyTemp: return copyTemp_;
    default: return snoop_;
  }
}

void QtHost::BeginPlot() {
  if (!stopWindow_) {
    stopWindow_ = new QDialog(mainWindow_, Qt::Tool);
    stopWindow_->setObjectName("frmStop");
    auto* stop = new QPushButton("STOP", stopWindow_);
    stop->setObjectName("cmdStopPlot");
    auto* layout = new QVBoxLayout(stopWindow_);
    layout->addWidget(stop);
    QObject::connect(stop, &QPushButton::clicked, [this] { cmdStopPlot_Click(m_); });
  }
  if (mainWindow_) mainWindow_->setEnabled(false);
  stopWindow_->setEnabled(true);  // a child of the disabled window still takes the click
  stopWindow_->show();
  lastPollMs_ = clock_.elapsed();
}

void QtHost::Poll() {
  const qint64 now = clock_.elapsed();
  if (now - lastPollMs_ < kPollEveryMs) return;
  lastPollMs_ = now;
  if (onRepaint_) onRepaint_();
  QApplication::processEvents();
}

void QtHost::EndPlot() {
  if (mainWindow_) mainWindow_->setEnabled(true);
  if (stopWindow_) stopWindow_->hide();
}

double QtHost::Now() { return clock_.nsecsElapsed() * 1e-9; }

ScreenFacts QtHost::Screen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return {int(screen->size().width() * screen->devicePixelRatio()),
          int(screen->logicalDotsPerInchX())};
}

std::string QtHost::AppFolder() { return QApplication::applicationDirPath().toStdString(); }

void QtHost::Repaint() {
  if (onRepaint_) onRepaint_();
}

}  // namespace kx
