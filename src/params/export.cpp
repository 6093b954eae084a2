#include "params/export.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "core/host.h"
#include "core/model.h"
#include "core/text_output.h"
#include "params/setup_file.h"
#include "window/axes.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {

namespace {

constexpr char kPictureFilter[] = "Bitmap Files(*.bmp)|*.bmp|PNG Pictures(*.png)|*.png";
constexpr char kPointFile[] = "zPlotr.txt";
constexpr char kInfoFile[] = "zPlotr.inf";

// A piece of a file quoted in a message, long ones cut short.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  quoted += Shortened(text);
  quoted += '"';
  return quoted;
}

using Point = std::pair<int, int>;

// The points of the point file: whole numbers from -32768 to 32767 in pairs, separated by
// commas, blanks, tabs or line breaks. Nothing, with the message in error, when the file is
// missing or holds anything else.
std::optional<std::vector<Point>> ReadPoints(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "? Can't read the file " + file;
    return std::nullopt;
  }
  constexpr std::size_t kLongest = 6;  // "-32768"
  std::vector<int> numbers;
  std::string token;
  int line = 1;
  auto take = [&] {
    if (token.empty()) return true;
    std::size_t i = token[0] == '-' || token[0] == '+' ? 1 : 0;
    const bool digits = i < token.size() && token.size() <= kLongest &&
                        token.find_first_not_of("0123456789", i) == std::string::npos;
    const int v = digits ? std::stoi(token) : 0;
    if (!digits || v < -32768 || v > 32767) {
      error = "? Bad number " + Quoted(token) + " in " + file + AtFileLine(line);
      return false;
    }
    numbers.push_back(v);
    token.clear();
    return true;
  };
  for (std::istreambuf_iterator<char> c(in), end; c != end; ++c) {
    const char ch = *c;
    if (ch == ',' || ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
      if (!take()) return std::nullopt;
      if (ch == '\n') ++line;
    } else if (token.size() <= kLongest) {
      token += ch;  // a longer one is refused whole by take
    }
  }
  if (!take()) return std::nullopt;
  if (numbers.size() % 2 != 0) {
    error = "? The last point of " + file + " has no second number" + AtFileLine(line);
    return std::nullopt;
  }
  std::vector<Point> points;
  for (std::size_t i = 0; i < numbers.size(); i += 2)
    points.push_back({numbers[i], numbers[i + 1]});
  return points;
}

// The text items of the information file: an item ends at a comma or a line break; a quoted
// item may hold commas and loses its quotes; blanks around an item are dropped. Nothing, with
// the message in error, when the file is missing, too big, empty or has an unclosed quote.
std::optional<std::vector<std::string>> ReadItems(const std::string& file, std::string& error) {
  const std::optional<std::string> read = ReadLimited(file, error);
  if (!read) return std::nullopt;
  const std::string& text = *read;
  if (text.size() > kSetUpMaxBytes) {
    error = "? " + file + " is too big";
    return std::nullopt;
  }
  std::vector<std::string> items;
  int line = 1;
  std::size_t i = 0;
  auto blanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  while (i < text.size()) {
    blanks();
    std::string item;
    if (i < text.size() && text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      const std::size_t lineEnd = text.find('\n', i);
      if (close == std::string::npos || close > lineEnd) {
        error = "? A quote in " + file + " is not closed" + AtFileLine(line);
        return std::nullopt;
      }
      item = text.substr(i + 1, close - i - 1);
      i = close + 1;
      blanks();
      if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
        error = "? Text after a quoted item in " + file + AtFileLine(line);
        return std::nullopt;
      }
    } else {
      const std::size_t end = std::min(text.find_first_of(",\n", i), text.size());
      item = text.substr(i, end - i);
      i = end;
      while (!item.empty() && (item.back() == ' ' || item.back() == '\t' || item.back() == '\r'))
        item.pop_back();
    }
    items.push_back(item);
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++line;
    if (i < text.size()) ++i;  // the comma or line break that ended the item
  }
  if (items.empty()) {
    error = "? " + file + " holds no header";
    return std::nullopt;
  }
  return items;
}

}  // namespace

void cmdDumpToBMP_Click(Model& m, Host& host) {
  if (m.ctl(Ctl::chkAutoRedraw).value != 1) {
    m.w.MsgText = std::string("WARNING: to save a picture it, \"AutoRedraw\" must be checked") +
                  kCrLf + "You'll just get a blank picture otherwise!";
    if (!host.StdMsgBoxOkCancel("Kestra...", m.w.MsgText, MsgIcon::None)) return;
  }
  const std::string name = host.SaveFileName(kPictureFilter);
  AppendDebug(m, name);
  if (name.empty()) {
    AppendDebug(m, "canceled!");
    return;
  }
  const bool hide = m.ctl(Ctl::chkHideFromSaved).value == 1;
  if (hide) {
    DrawTheBox(m, host, 0);
    DrawPrecCursor(m, host, 0);
  }
  const std::string failed = SavePictureWithSetUp(m, host, name);
  if (hide) {
    DrawTheBox(m, host, 2);
    DrawPrecCursor(m, host, 2);
  }
  if (!failed.empty()) ShowMsgBox(m, host, "? Can't write the file " + failed);
}

std::string SavePictureWithSetUp(Model& m, Host& host, const std::string& file) {
  std::filesystem::path path(file);
  // Without an extension the set-up file would take the picture's own name.
  if (!path.has_extension()) path += ".bmp";
  const std::string picture = path.string();
  if (IsPngName(picture)) {
    if (!host.SavePicture(picture, PictureFormat::Png, SetUpText(m))) return picture;
    RememberDataFolder(m, picture);
    return "";
  }
  if (!host.SavePicture(picture, PictureFormat::Bmp, "")) return picture;
  const std::string setUp = SetUpNameOf(picture);
  AppendDebug(m, ">" + setUp + "< NEW NAME");
  return WriteSetUpFile(m, setUp) ? "" : setUp;
}

std::string SetUpNameOf(const std::string& picture) {
  return std::filesystem::path(picture).replace_extension(".asu").string();
}

void cmdPrintzPlotr_Click(Model& m, Host& host) {
  std::string error;
  const auto points = ReadPoints(DataFile(m, kPointFile), error);
  const auto items = points ? ReadItems(DataFile(m, kInfoFile), error) : std::nullopt;
  if (!items) return ShowMsgBox(m, host, error);

  Params& p = m.p;
  p.x = 0, p.X = 2880, p.y = 0, p.Y = 2880;
  p.xTICK = p.yTICK = 2880;
  SetScales(m, host);
  ShowTickSpacing(m);
  ShowWindowRanges(m);
  DrawBetweenOverlays(m, host, [&] {
    Canvas& c = host.GetCanvas(CanvasId::Main);
    c.Cls();
    c.SetDrawMode(DrawMode::CopyPen);
    c.SetPenWidth(p.DS);
    for (const auto& [a, b] : *points) c.Dot(ColOf(m, a), RowOf(m, b), RGB(0, 0, 0));
  });
  std::string text = items->front() + kCrLf;
  for (std::size_t i = 1; i < items->size(); ++i) text += (*items)[i] + kCrLf;
  m.ctl(Ctl::txtOutput).text = text;
}

}  // namespace kx
