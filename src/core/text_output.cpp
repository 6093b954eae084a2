#include "core/text_output.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/host.h"
#include "core/model.h"

namespace kx {

namespace {

// value as printf gives it for %.*f (fixed), %.*E (scientific) or %.*g (general) with places:
// std::to_chars writes exactly printf's characters (in the "C" locale) at a fraction of the
// cost. The buffer holds every text asked for here (fixed: below 1e4, or with no places).
std::string Format(std::chars_format style, int places, double value) {
  char buf[512];
  const auto [end, error] = std::to_chars(buf, buf + sizeof buf, value, style, places);
  std::string text(buf, error == std::errc() ? end : buf);
  if (style == std::chars_format::scientific) std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

}  // namespace

std::string NumStr(double value, std::uint8_t width, std::uint8_t places) {
  std::string text;
  if (std::isnan(value)) {
    text = "NaN";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-Inf" : "Inf";
  } else {
    if (value == 0) value = 0;  // no "-0"
    const double a = std::fabs(value);
    if (places == 0) {
      text = Format(std::chars_format::fixed, 0, value);
    } else if ((a >= 1e-20 && a <= 1e-6) || a >= 10000) {
      text = Format(std::chars_format::scientific, 6, value);
    } else {
      text = Format(std::chars_format::fixed, places, value);
    }
  }
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string ReportNum(double value) {
  return NumStr(value, 15, 12);
}

std::string ShortNum(double value) {
  if (value == 0) value = 0;  // no "-0"
  return Format(std::chars_format::general, 15, value);
}

std::string ReadoutNum(double value, std::uint8_t width, std::uint8_t places) {
  const double a = std::fabs(value);
  const int before = a >= 1 && std::isfinite(a) ? int(std::floor(std::log10(a))) + 1 : 0;
  return NumStr(value, width, std::uint8_t(std::min(int(places), std::max(1, 15 - before))));
}

std::string WholeStr(long value) {
  std::string text = value < 0 ? "" : " ";
  return text += std::to_string(value);
}

void AppendDebug(Model& m, const std::string& line) {
  std::string& box = m.ctl(Ctl::txtOutput).text;
  box.insert(0, line + kCrLf);  // in place: no second copy of the box
  if (box.size() > kDebugLimit) box = "String getting long: EMPTIED IT!";
}

void AppendStats(Model& m, const std::string& text) {
  std::string& box = m.ctl(Ctl::txtStatBox).text;
  if (box.size() > kStatsLimit) box = "contents too long: emptied";
  box.insert(0, text + kCrLf);  // in place: no second copy of the box
}

void ShowMsgBox(Model& m, Host& host, const std::string& text) {
  m.dialogs.MsgText = text;
  host.MsgBox(m.dialogs.MsgText);
}

bool ShowMsgBoxOK(Model& m, Host& host, const std::string& text) {
  m.dialogs.MsgText = text;
  m.dialogs.MsgBoxAnswer = host.AskOkCancel(m.dialogs.MsgText);
  return m.dialogs.MsgBoxAnswer;
}

void cmdClearText_Click(Model& m) {
  m.ctl(Ctl::txtOutput).text.clear();
}

void cmdToggleText_Click(Model& m) {
  Control& box = m.ctl(Ctl::txtOutput);
  box.visible = !box.visible;
}

void cmdClearStats_Click(Model& m) {
  m.ctl(Ctl::txtStatBox).text = "[ Statisics Cleared ]";
}

void cmdShowStats_Click(Model& m) {
  Control& box = m.ctl(Ctl::txtStatBox);
  box.visible = !box.visible;
  m.ctl(Ctl::cmdShowStats).text = box.visible ? "Hide Stats" : "Show Stats";
}

}  // namespace kx
