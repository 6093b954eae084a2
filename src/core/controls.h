// What the program keeps in its controls: captions, label texts, text-box contents, check and
// option values, visible and enabled flags. The engine reads and writes these; the UI shows them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/control_names.h"

namespace kx {

struct Control {
  std::string text;  // caption, label text or text-box content
  bool visible = true;
  bool enabled = true;
  int value = 0;        // check box 0/1; option button 1 when selected
  long backColor = -1;  // 0xRRGGBB, or -1 for the system's colour
  std::string problem;  // what is wrong with a text box's entry, shown as its tooltip; "" none
};

struct Controls {
  std::map<std::string, Control> items;       // keyed "name" or "name(index)"
  std::string focus = Ctl::picMainDraw.text;  // the control that has the keyboard focus
  // The names the window has, once known (start-up loads them from the control table); empty:
  // every name is taken.
  std::set<std::string> known;
  // Names asked for that the window does not have, in order: a misspelt name lands here and
  // changes nothing the window shows.
  std::vector<std::string> refused;

  // The control, created with default state on first use. A name outside known gets a scratch
  // control that nothing reads, and is added to refused.
  Control& operator()(const std::string& name);
  Control& operator()(const std::string& name, int index);
  Control& operator()(CtlName name) { return (*this)(std::string(name.text)); }
  Control& operator()(CtlName name, int index) { return (*this)(std::string(name.text), index); }
  bool IsChecked(CtlName name) const { return IsChecked(std::string(name.text)); }
  const Control* Find(CtlName name) const { return Find(std::string(name.text)); }
  void SelectOption(CtlName name, int index) { SelectOption(std::string(name.text), index); }
  int SelectedOption(CtlName name, int count, int fallback) const {
    return SelectedOption(std::string(name.text), count, fallback);
  }
  // The control, or nullptr when it was never touched.
  const Control* Find(const std::string& key) const;
  // Selects option button name(index) and clears the other buttons of its group.
  void SelectOption(const std::string& name, int index);
  // The selected button of the group name(0..count-1); fallback when none is.
  int SelectedOption(const std::string& name, int count, int fallback) const;
  bool IsChecked(const std::string& name) const;  // a check box that is checked

 private:
  Control scratch_;
};

// "name(index)", the key of an element of a control array.
std::string ControlKey(const std::string& name, int index);

}  // namespace kx
