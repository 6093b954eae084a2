// Numbers of the analysis tables as their export writes them.
#pragma once

#include <string>

namespace kx {

// %.17g: every double read back as the same double. NaN as "nan", infinities as "-inf"/"inf".
std::string FullPrecision(double v);

}  // namespace kx
