/*
 * Stores control state in a map keyed by name or name(index), creating entries on first use. A
 * non-empty known set makes lookup a check: unknown names are recorded and answered with a
 * throwaway control. Option groups rely on the map's sorted keys.
 */
#include "core/controls.h"

namespace kx {

std::string ControlKey(const std::string& name, int index) {
  return name + "(" + std::to_string(index) + ")";
}

Control& Controls::operator()(const std::string& name) {
  if (!known.empty() && !known.count(name)) {
    refused.push_back(name);
    scratch_ = Control{};
    return scratch_;
  }
  return items[name];
}

Control& Controls::operator()(const std::string& name, int index) {
  return (*this)(ControlKey(name, index));
}

const Control* Controls::Find(const std::string& key) const {
  auto it = items.find(key);
  return it == items.end() ? nullptr : &it->second;
}

void Controls::SelectOption(const std::string& name, int index) {
  const std::string prefix = name + "(";
  for (auto it = items.lower_bound(prefix); it != items.end(); ++it) {
    // Keys sharing the "name(" prefix sit together in sorted order, so the first key without it
    // ends the group.
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    it->second.value = 0;
  }
  (*this)(name, index).value = 1;
}

int Controls::SelectedOption(const std::string& name, int count, int fallback) const {
  for (int i = 0; i < count; ++i) {
    const Control* c = Find(ControlKey(name, i));
    if (c && c->value == 1) return i;
  }
  return fallback;
}

bool Controls::IsChecked(const std::string& name) const {
  const Control* c = Find(name);
  return c && c->value == 1;
}

}  // namespace kx
