// Widgets for the controls of the control table: each runs its command through the command
// table, and Refresh shows the model's captions, states and texts.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>

namespace kx {

struct Model;
class Host;
struct ControlSpec;
enum class CommandResult;

// A widget that shows its control's text in a way of its own.
class ShowsText {
 public:
  virtual ~ShowsText() = default;
  virtual void ShowText(const QString& text) = 0;
};

class ControlWidgets {
 public:
  // run: performs a command as a user event (and refreshes whatever shows the model).
  using Runner = std::function<void(const std::function<CommandResult()>&)>;
  ControlWidgets(Model& m, Host& host, Runner run) : m_(m), host_(host), run_(std::move(run)) {}

  QWidget* Make(const ControlSpec& c, QWidget* parent);
  // A widget made elsewhere stands for the control from now on.
  QWidget* Adopt(const ControlSpec& c, QWidget* w);
  // The widget made for a control key; null when none was made yet.
  QWidget* Find(const std::string& key) const {
    const auto it = widgets_.find(key);
    return it == widgets_.end() ? nullptr : it->second;
  }
  void Refresh();

 private:
  // A text box: editable ones report focus, edits and Enter to the engine.
  QWidget* MakeText(const ControlSpec& c, QWidget* parent);
  Model& m_;
  Host& host_;
  Runner run_;
  std::map<std::string, QWidget*> widgets_;  // by control key
  std::map<std::string, QString> tooltips_;  // the control table's, by control key
};

// A label's text: "&&" shows as one ampersand. Buttons, check boxes, option buttons and
// frames take the caption as it is: Qt itself shows their "&&" as one ampersand.
QString Shown(const std::string& caption);

}  // namespace kx
