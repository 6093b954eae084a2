#include "ui/qt_host.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/model.h"
#include "core/plot_protocol.h"
#include "params/control_table.h"
#include "params/setup_file.h"
#include "ui/dialogs.h"
#include "ui/drawing_file.h"
#include "ui/png_bands.h"
#include "ui/png_text.h"
#include "ui/window_settings.h"

namespace kx {

// frmStop: the STOP button, a progress bar and the line under it. Escape and the title bar's
// close button reject a dialog: here they mean STOP, and the window goes only when the plot has
// ended, so the main window is never left disabled under nothing.
class StopWindow : public QDialog {
 public:
  StopWindow(QWidget* parent, std::function<void()> stop)
      : QDialog(parent, Qt::Tool), stop_(std::move(stop)) {
    setObjectName("frmStop");
    setWindowTitle("Kestrix");
    auto* button = new QPushButton("STOP", this);
    button->setObjectName("cmdStopPlot");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(button);
    layout->addWidget(bar_);
    layout->addWidget(line_);
    line_->setObjectName("lblPlotProgress");
    QObject::connect(button, &QPushButton::clicked, this, &QDialog::reject);
  }
  void reject() override { stop_(); }

  // The bar shows `done` (0..1; below 0 a busy bar, no end known in advance), the line under it
  // the part done and the seconds since the plot began.
  void ShowProgress(double done, double seconds) {
    const QString time = QString::number(seconds, 'f', 1) + " s";
    bar_->setRange(0, done < 0 ? 0 : 1000);
    if (done < 0) {
      line_->setText(time);
      return;
    }
    bar_->setValue(int(done * 1000));
    line_->setText(QString::number(int(done * 100)) + "% done, " + time);
  }

 private:
  std::function<void()> stop_;
  QProgressBar* bar_ = new QProgressBar(this);
  QLabel* line_ = new QLabel(this);
};

namespace {

constexpr qint64 kPollEveryMs = 50;  // the picture grows visibly and STOP acts at once

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// The PNG text chunk that carries a picture's set-up.
constexpr char kSetUpKey[] = "Kestrix set-up";

QMessageBox::Icon IconOf(MsgIcon icon) {
  return icon == MsgIcon::Exclamation   ? QMessageBox::Warning
         : icon == MsgIcon::Information ? QMessageBox::Information
         : icon == MsgIcon::Critical    ? QMessageBox::Critical
                                        : QMessageBox::NoIcon;
}

// "Set-Up Files(*.sup;*.asu)|*.sup;*.asu" the way the file dialog takes it:
// "Set-Up Files (*.sup *.asu)".
QString DialogFilter(const std::string& filter) {
  const QStringList parts = Q(filter).split('|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out << parts[i].section('(', 0, 0).trimmed() + " (" + patterns + ")";
  }
  return out.join(";;");
}

}  // namespace

QtHost::QtHost(Model& m, QWidget* mainWindow, std::function<void()> onRepaint)
    : m_(m), mainWindow_(mainWindow), onRepaint_(std::move(onRepaint)) {
  clock_.start();
}

QtHost::~QtHost() {
  delete stopWindow_;
}

void QtHost::MsgBox(const std::string& text) {
  QMessageBox box(mainWindow_);
  box.setWindowTitle("Alert");
  box.setText(QString::fromStdString(text));
  box.addButton("continue...", QMessageBox::AcceptRole);
  PlaceOverControls(box, mainWindow_, 300, kDialogTopTw + 2000);
  box.exec();
}

bool QtHost::AskOkCancel(const std::string& text) {
  QMessageBox box(mainWindow_);
  box.setWindowTitle("Information");
  box.setText(Q(text));
  QPushButton* ok = box.addButton("Go/OK", QMessageBox::AcceptRole);
  box.addButton("Stop/Cancel", QMessageBox::RejectRole);
  PlaceOverControls(box, mainWindow_, 300, kDialogTopTw + 2000);
  box.exec();
  return box.clickedButton() == ok;
}

std::string QtHost::InputBox(const std::string& title, const std::string& prompt) {
  return QInputDialog::getText(mainWindow_, Q(title), Q(prompt)).toStdString();
}

void QtHost::ShowForm(const std::string& name) {
  if (!FindForm(name)) return;  // a window not built yet
  RunFormDialog(m_, *formsHost_, name, mainWindow_);
}

ValueEntry QtHost::GetValue(const std::string& prompt) {
  if (onRepaint_) onRepaint_();  // the page a letter key switched to shows behind the dialog
  return RunValueDialog(prompt, mainWindow_);
}

void QtHost::StdMsgBox(const std::string& title, const std::string& text, MsgIcon icon) {
  QMessageBox box(IconOf(icon), Q(title), Q(text), QMessageBox::Ok, mainWindow_);
  box.exec();
}

bool QtHost::StdMsgBoxOkCancel(const std::string& title, const std::string& text, MsgIcon icon) {
  QMessageBox box(IconOf(icon), Q(title), Q(text), QMessageBox::Ok | QMessageBox::Cancel,
                  mainWindow_);
  return box.exec() == QMessageBox::Ok;
}

std::string QtHost::OpenFileName(const std::string& filter) {
  const QString file =
      QFileDialog::getOpenFileName(mainWindow_, "Open", LastFolder(), DialogFilter(filter));
  if (!file.isEmpty()) SetLastFolder(QFileInfo(file).absolutePath());
  return file.toStdString();
}

std::string QtHost::SaveFileName(const std::string& filter) {
  const QString file =
      QFileDialog::getSaveFileName(mainWindow_, "Save As", LastFolder(), DialogFilter(filter));
  if (!file.isEmpty()) SetLastFolder(QFileInfo(file).absolutePath());
  return file.toStdString();
}

bool QtHost::SavePicture(const std::string& file, PictureFormat format, const std::string& setUp) {
  const bool png = format == PictureFormat::Png;
  // A PNG is written straight from the canvas's pixels with the set-up as its text: giving the
  // text to a QImage that shares them would copy the whole picture first.
  if (png) return PngBands::Write(file, main_.image(), setUp);
  QSaveFile out(Q(file));  // the old file stays until the new one is complete
  if (!out.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&out, "bmp");
  if (!writer.write(main_.image())) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

bool QtHost::SaveDrawing(const std::string& file, const std::string& setUp) {
  return WriteDrawing(main_.image(), main_.Items(), file, setUp);
}

bool QtHost::PictureToClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setImage(main_.image());
  return true;
}

std::optional<std::string> QtHost::PictureSetUp(const std::string& file) {
  // Read from the chunks themselves: a picture whose image data is cut short still has its
  // set-up, and one too long shows as such (kSetUpMaxBytes + 1 bytes) instead of as none.
  std::optional<std::string> text = PngText(file, kSetUpKey, kSetUpMaxBytes);
  if (!text || text->empty()) return std::nullopt;
  // Written as Latin-1 text: every byte of the set-up as it was.
  return text;
}

Canvas& QtHost::GetCanvas(CanvasId id) {
  switch (id) {
    case CanvasId::Main:
      return main_;
    case CanvasId::Small:
      return small_;
    case CanvasId::Copy:
      return copy_;
    case CanvasId::CopyTemp:
      return copyTemp_;
    default:
      return snoop_;
  }
}

void QtHost::BeginPlot() {
  if (!stopWindow_) stopWindow_ = new StopWindow(mainWindow_, [this] { cmdStopPlot_Click(m_); });
  if (mainWindow_) mainWindow_->setEnabled(false);
  stopWindow_->setEnabled(true);  // a child of the disabled window still takes the click
  stopWindow_->show();
  stopWindow_->ShowProgress(-1, 0);
  lastPollMs_ = clock_.elapsed();
}

void QtHost::Poll() {
  const qint64 now = clock_.elapsed();
  if (now - lastPollMs_ < kPollEveryMs) return;
  lastPollMs_ = now;
  if (stopWindow_) stopWindow_->ShowProgress(m_.run.PlotDone, Now() - m_.timing.PlotStartTime);
  if (onRepaint_) onRepaint_();
  QApplication::processEvents();
}

void QtHost::EndPlot() {
  if (mainWindow_) mainWindow_->setEnabled(true);
  if (stopWindow_) stopWindow_->hide();
}

double QtHost::Now() {
  return clock_.nsecsElapsed() * 1e-9;
}

ScreenFacts QtHost::Screen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return {int(screen->size().width() * screen->devicePixelRatio()),
          int(screen->logicalDotsPerInchX())};
}

std::string QtHost::AppFolder() {
  // The build tree keeps docs/ beside the program; an install keeps it in ../share/kestrix.
  const QDir program(QApplication::applicationDirPath());
  if (!program.exists("docs") && program.exists("../share/kestrix/docs"))
    return QDir::cleanPath(program.filePath("../share/kestrix")).toStdString();
  return program.path().toStdString();
}

long QtHost::ShowHelp(const std::string& file) {
  const bool found = QFileInfo::exists(Q(file));
  if (!found) {
    QMessageBox::warning(mainWindow_, "Help", "The manual was not found at " + Q(file));
    return 0;
  }
  if (!helpWindow_) {
    helpWindow_ = new QDialog(mainWindow_, Qt::Window);
    helpWindow_->setWindowTitle("Kestrix Help");
    auto* browser = new QTextBrowser(helpWindow_);
    browser->setObjectName("helpBrowser");
    browser->setSource(QUrl::fromLocalFile(Q(file)));
    auto* layout = new QVBoxLayout(helpWindow_);
    layout->addWidget(browser);
    helpWindow_->resize(760, 640);
  }
  helpWindow_->show();
  helpWindow_->raise();
  return 1;
}

void QtHost::Pause(double seconds) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < seconds * 1000) {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  }
}

long QtHost::MainWindowHandle() {
  return mainWindow_ ? long(mainWindow_->winId()) : 0;
}

void QtHost::Repaint() {
  if (onRepaint_) onRepaint_();
}

}  // namespace kx
