/*
 * Lays out the read-out boxes in a grid, two a row, each with a label above it. The single heading
 * text is split among those labels.
 */
#include "ui/readouts.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>

namespace kx {

namespace {
constexpr int kBoxesARow = 2;
}

ReadoutPanel::ReadoutPanel(QGridLayout* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
  grid_->setHorizontalSpacing(2);
  grid_->setVerticalSpacing(1);
  setFixedSize(0, 0);
  grid_->addWidget(this, 0, 0);
}

void ReadoutPanel::AddBox(QWidget* box) {
  const int n = int(headings_.size());
  // Each box takes two grid rows, its label above it. For example, the fourth box (n = 3) has its
  // label at row 2 and the box at row 3, both in column 1.
  const int row = n / kBoxesARow * 2, column = n % kBoxesARow;
  auto* heading = new QLabel(parentWidget());
  heading->setIndent(0);
  heading->setMargin(0);
  grid_->addWidget(heading, row, column, Qt::AlignLeft | Qt::AlignBottom);
  grid_->addWidget(box, row + 1, column);
  headings_.push_back(heading);
}

void ReadoutPanel::ShowText(const QString& text) {
  QStringList parts = text.trimmed().split(QRegularExpression("\\s{2,}"), Qt::SkipEmptyParts);
  for (std::size_t i = 0; i < headings_.size(); ++i) {
    const bool last = i + 1 == headings_.size();
    const qsizetype at = qsizetype(i);
    QString part = at < parts.size() ? parts[at] : QString();
    // The last label also takes any parts beyond it, joined by single spaces.
    if (last && at + 1 < parts.size()) part = parts.mid(at).join(' ');
    headings_[i]->setText(part);
  }
}

}  // namespace kx
