// Every control of the main window as data: the page it sits on, its kind, its name and index,
// caption and tool tip. The engine takes the captions from it at start-up; the window builds
// its widgets from it.
#pragma once

#include <span>
#include <string>

namespace kx {

enum class ControlKind { Frame, Button, Check, Option, Label, Text };

inline constexpr int kEveryPage = -1;    // controls outside the page area
inline constexpr int kChooserForm = -2;  // frmChooseFunction
inline constexpr int kCritForm = -3;     // frmCritFn
inline constexpr int kColorsForm = -4;   // frmSelectColors

struct ControlSpec {
  int page;  // 0..12, or kEveryPage
  ControlKind kind;
  const char* name;
  int index;  // -1: not an array
  const char* caption;
  const char* tooltip;
  const char* frame;  // the frame it sits in; "" for the page itself
};

struct MenuSpec {
  const char* menu;  // "View", "Function", "Help"
  const char* name;
  const char* caption;
};

std::span<const ControlSpec> ControlTable();
std::span<const MenuSpec> MenuTable();

// "name" or "name(index)".
std::string KeyOf(const ControlSpec& c);

}  // namespace kx
