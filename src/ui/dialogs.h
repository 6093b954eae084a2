// The program's own dialogs: the value dialog frmGetValue, and the dialogs the control table
// describes (the function chooser, the critical-value function, the colour selection).
#pragma once

#include <string>

#include "core/host.h"

class QWidget;

namespace kx {

struct Model;

// The message and value dialogs open over the control area, not over the drawing: at left,
// top in twips (15 a pixel) from the main window's client origin, kept inside the screen.
inline constexpr int kDialogTopTw = 1000;  // DialogTop
void PlaceOverControls(QWidget& dialog, const QWidget* main, int leftTw, int topTw);

// frmGetValue, modal: what was typed and how it was closed; at 1000, DialogTop twips.
ValueEntry RunValueDialog(const std::string& prompt, QWidget* parent);
// A table-described dialog, modal; its controls run their commands while it is open.
void RunFormDialog(Model& m, Host& host, const std::string& name, QWidget* parent);

}  // namespace kx
