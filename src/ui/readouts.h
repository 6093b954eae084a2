// The read-outs under their heading: the heading's parts ("Mouse Coordinates", "\"+\"
// Coordinates", "BOX: Size", …) each sit right over the box they name, two boxes a row.
#pragma once

#include <QWidget>
#include <vector>

#include "ui/control_widgets.h"

class QGridLayout;
class QLabel;

namespace kx {

// It stands for the heading control itself but takes no room: its parts are labels in `grid`,
// which it sets out with the boxes.
class ReadoutPanel : public QWidget, public ShowsText {
 public:
  ReadoutPanel(QGridLayout* grid, QWidget* parent);
  // The next box, under a heading of its own.
  void AddBox(QWidget* box);
  // The heading's parts are separated by runs of two or more spaces; parts beyond the last
  // box go with the last box.
  void ShowText(const QString& text) override;
  const std::vector<QLabel*>& Headings() const { return headings_; }

 private:
  QGridLayout* grid_;
  std::vector<QLabel*> headings_;
};

}  // namespace kx
