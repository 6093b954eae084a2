// Reading decimal numbers the same way everywhere, whatever the locale.
#pragma once

#include <string_view>

namespace kx {

// An optional sign, digits with an optional decimal point (or a point and digits), and an
// optional exponent (e or E, optional sign, digits). With blanksAround, blanks before and after
// are allowed. A value too small for a double reads as 0 (with its sign), the nearest double.
// False for anything else or a value too large for a double.
bool ReadDecimal(std::string_view text, double& value, bool blanksAround = false);

}  // namespace kx
