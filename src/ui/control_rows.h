// Sets out the controls of a page or frame in rows, in the order of the control table.
#pragma once

#include <vector>

class QVBoxLayout;
class QWidget;

namespace kx {

enum class ControlKind;

struct RowItem {
  QWidget* widget;
  ControlKind kind;
  bool minus;  // a "-" button: with the label and the button after it, one row
};

// Controls share a row while their widths fit in `width`; a label leads the one or two buttons
// or the text box that follow it (unless it ends a run of labels), or else takes a row of its own
// and wraps; "-" label "+" is one row.
void LayOutInRows(QVBoxLayout* v, const std::vector<RowItem>& items, int width);

}  // namespace kx
