#include "core/numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace kx {

namespace {

// The power of ten of the first non-zero digit of a well-formed decimal text, saturated far
// beyond the range of a double; 0 when every digit is 0.
long DecimalOrder(std::string_view text) {
  long order = -1;  // the digit before the point is the one of order 0
  bool leading = true, beforePoint = true;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      beforePoint = false;
    } else if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      if (leading && text[i] != '0') leading = false;
      if (beforePoint && !leading) ++order;
      if (!beforePoint && leading) --order;
    }
  }
  if (leading) return 0;
  long exponent = 0;
  const bool negative = i + 1 < text.size() && text[i + 1] == '-';
  for (; i < text.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i])))
      exponent = std::min(exponent * 10 + (text[i] - '0'), 100000L);
  }
  return order + (negative ? -exponent : exponent);
}

}  // namespace

bool ReadDecimal(std::string_view text, double& value, bool blanksAround) {
  if (blanksAround) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  }
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto digits = [&] {
    const std::size_t start = i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i - start;
  };
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < n && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  if (i != n) return false;
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  double v = 0;
  const auto [end, ec] = std::from_chars(first, text.data() + n, v);
  if (end != text.data() + n) return false;
  // from_chars refuses an underflow like an overflow; the nearest double to an underflow is 0.
  if (ec == std::errc::result_out_of_range && DecimalOrder(text) < 0)
    v = text[0] == '-' ? -0.0 : 0.0;
  else if (ec != std::errc() || !std::isfinite(v))
    return false;
  value = v;
  return true;
}

}  // namespace kx
