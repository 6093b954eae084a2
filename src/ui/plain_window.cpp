#include "ui/plain_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model.h"
#include "core/text_output.h"
#include "ui/qt_host.h"

namespace kx {

PlainWindow::PlainWindow(Model& m)
    : m_(m), host_(std::make_unique<QtHost>(m, this, [this] { Refresh(); })) {
  setObjectName("frmMainForm");
  setWindowTitle("Kestrix");
  auto* note = new QLabel(
      "Kestrix: the engine is in place (parameters, the map family, postfix user functions, "
      "number formatting and the two text boxes).\n"
      "The drawing window and the twelve control pages are not built yet.",
      this);
  note->setWordWrap(true);
  debugText_ = new QPlainTextEdit(this);
  debugText_->setObjectName("txtOutput");
  debugText_->setReadOnly(true);
  auto* exit = new QPushButton("Exit", this);
  exit->setObjectName("cmdExit");
  exit->setToolTip("Press to close the Kestra program");
  connect(exit, &QPushButton::clicked, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(new QLabel("Debug text (newest on top):", this));
  layout->addWidget(debugText_);
  layout->addWidget(exit);
  resize(640, 420);
}

PlainWindow::~PlainWindow() = default;

void PlainWindow::Refresh() {
  debugText_->setPlainText(QString::fromStdString(m_.ctl("txtOutput").text).replace("\r\n", "\n"));
}

}  // namespace kx
