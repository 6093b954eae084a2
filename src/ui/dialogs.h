// The program's own dialogs: the value dialog frmGetValue, and the dialogs the control table
// describes (the function chooser, the critical-value function, the colour selection).
#pragma once

#include <string>

#include "core/host.h"

class QWidget;

namespace kx {

struct Model;

// frmGetValue, modal: what was typed and how it was closed.
ValueEntry RunValueDialog(const std::string& prompt, QWidget* parent);
// A table-described dialog, modal; its controls run their commands while it is open.
void RunFormDialog(Model& m, Host& host, const std::string& name, QWidget* parent);

}  // namespace kx
