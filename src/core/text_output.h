// Number formatting and the two text boxes: the debug text txtOutput and the statistics box
// txtStatBox. Both put the newest text on top.
#pragma once

#include <cstdint>
#include <string>

namespace kx {

struct Model;
class Host;

// The text of the message window and the answer to the last question.
struct Dialogs {
  std::string MsgText;
  bool MsgBoxAnswer = false;  // frmMyMsgBoxOK: true for "Go/OK"
};

inline constexpr char kCrLf[] = "\r\n";
inline constexpr std::size_t kDebugLimit = 2500;
inline constexpr std::size_t kStatsLimit = 50000;

// The one number formatter. places = 0: a whole number. Otherwise fixed point with that many
// decimals, or d.dddddd E+xx when 1e-20 <= |value| <= 1e-6 or |value| >= 10000. Right-justified
// in width characters; a longer text is not cut.
std::string NumStr(double value, std::uint8_t width, std::uint8_t places);
// A number as the reports show it: 15 wide with 12 decimals.
std::string ReportNum(double value);
// Prompts and read-outs show at most 15 significant digits, as a spreadsheet does: a double's
// 16th and 17th digits are binary noise (66.60000000000001). Set-up files and dumps keep them.
// ShortNum: "%.15g" (-2.2, 66.6, 1e-07). ReadoutNum: NumStr with fewer places where digits
// stand before the point.
std::string ShortNum(double value);
std::string ReadoutNum(double value, std::uint8_t width, std::uint8_t places);
// A whole number as counters and labels show it: after a blank when it is not below 0.
std::string WholeStr(long value);

// line, CR LF, old text; beyond 2500 characters the box holds only
// "String getting long: EMPTIED IT!".
void AppendDebug(Model& m, const std::string& line);
// A box over 50000 characters is first replaced by "contents too long: emptied"; then line,
// CR LF, old text. Multi-line reports join their lines with CR LF and call this once.
void AppendStats(Model& m, const std::string& text);

// MsgText = text, then frmMyMsgBox shows it modally. The program's host keeps the picture while
// a message window is open (params/message_windows.h).
void ShowMsgBox(Model& m, Host& host, const std::string& text);
// MsgText = text, then frmMyMsgBoxOK asks; MsgBoxAnswer holds the answer, true for "Go/OK".
bool ShowMsgBoxOK(Model& m, Host& host, const std::string& text);

// The text-box buttons. Each gives the keyboard focus back to picMainDraw.
void cmdClearText_Click(Model& m);   // empties the debug text
void cmdToggleText_Click(Model& m);  // shows or hides the debug text
void cmdClearStats_Click(Model& m);  // "[ Statisics Cleared ]"
void cmdShowStats_Click(Model& m);   // shows ("Hide Stats") or hides ("Show Stats") the box

}  // namespace kx
