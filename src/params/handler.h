// Turns an engine function into a control's Handler: the function takes what it needs of the
// event (the control's index, or the index and the key code) and nothing else.
#pragma once

#include <type_traits>

#include "params/control_table.h"

namespace kx {

template <auto F>
void Run(Model& m, Host& host, const Event& e) {
  using Fn = decltype(F);
  if constexpr (std::is_invocable_v<Fn, Model&, Host&, const Event&>) {
    F(m, host, e);
  } else if constexpr (std::is_invocable_v<Fn, Model&, Host&, int, int>) {
    F(m, host, e.index, e.code);
  } else if constexpr (std::is_invocable_v<Fn, Model&, Host&, int>) {
    F(m, host, e.index);
  } else if constexpr (std::is_invocable_v<Fn, Model&, Host&>) {
    F(m, host);
  } else if constexpr (std::is_invocable_v<Fn, Model&, int>) {
    F(m, e.index);
  } else {
    static_assert(std::is_invocable_v<Fn, Model&>, "a handler takes the model first");
    F(m);
  }
}

}  // namespace kx
