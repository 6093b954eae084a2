#include "params/export.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/file_pieces.h"
#include "core/host.h"
#include "core/model.h"
#include "core/plot_protocol.h"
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

// Two names of one file: the same name once made absolute, the same name but for the case of
// its letters (a folder that ignores case), or one file reached by both.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  auto folded = [](std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string pa = std::filesystem::absolute(a, error).lexically_normal().string();
  const std::string pb = std::filesystem::absolute(b, error).lexically_normal().string();
  if (folded(pa) == folded(pb)) return true;
  return std::filesystem::equivalent(a, b, error);
}

// The points of the point file, read piece by piece: whole numbers from -32768 to 32767 in
// pairs, separated by commas, blanks, tabs or line breaks; each pair goes to point as it is
// read. A poll after each piece shows how far the file has come, and STOP ends the reading.
// False, with the message in error (empty after STOP), when the file is missing, can't be read
// or holds anything else.
bool ForEachPoint(Model& m, Host& host, const std::string& file, std::string& error,
                  const std::function<void(int, int)>& point) {
  constexpr std::size_t kLongest = 6;  // "-32768"
  std::error_code sizeError;
  const double size = double(std::filesystem::file_size(file, sizeError));
  int first = 0, lines = 1;
  bool half = false, bad = false;
  auto take = [&](const std::string& item, int line) {
    std::size_t i = item[0] == '-' || item[0] == '+' ? 1 : 0;
    const bool digits = i < item.size() && item.size() <= kLongest &&
                        item.find_first_not_of("0123456789", i) == std::string::npos;
    const int v = digits ? std::stoi(item) : 0;
    if (!digits || v < -32768 || v > 32767) {
      error = "? Bad number " + Quoted(item) + " in " + file + AtFileLine(line);
      bad = true;
      return false;
    }
    if (half) point(first, v);
    first = v;
    half = !half;
    return true;
  };
  auto progress = [&](double done) {
    PlotProgress(m, done, 0, size);
    PlotPoll(m, host);
    return !m.run.gStopPlot;
  };
  if (!ReadItems(file, kLongest, take, progress, &lines)) {
    error = "? Can't read the file " + file;
    return false;
  }
  if (bad || m.run.gStopPlot) return false;
  if (half) {
    error = "? The last point of " + file + " has no second number" + AtFileLine(lines);
    return false;
  }
  return true;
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
  // The warning only where it is true: our canvases keep their image whatever AutoRedraw says,
  // and ticking AutoRedraw as it advised would clear the drawing.
  const bool blank = m.ctl(Ctl::chkAutoRedraw).value != 1 && !host.GetCanvas(CanvasId::Main).KeepsImage();
  if (blank) {
    m.dialogs.MsgText = std::string("WARNING: to save a picture it, \"AutoRedraw\" must be checked") +
                  kCrLf + "You'll just get a blank picture otherwise!";
    if (!host.StdMsgBoxOkCancel("Kestra...", m.dialogs.MsgText, MsgIcon::None)) return;
  }
  const std::string name = host.SaveFileName(kPictureFilter);
  AppendDebug(m, name);
  if (name.empty()) {
    AppendDebug(m, "canceled!");
    return;
  }
  const std::string error = SaveItAs(m, host, name);
  if (!error.empty()) ShowMsgBox(m, host, error);
}

std::string SaveItAs(Model& m, Host& host, const std::string& file) {
  return SavedWithoutOverlays(m, host, [&] { return SavePictureWithSetUp(m, host, file); });
}

std::string SavedWithoutOverlays(Model& m, Host& host, const std::function<std::string()>& save) {
  const bool hide = m.ctl(Ctl::chkHideFromSaved).value == 1;
  if (hide) {
    DrawTheBox(m, host, 0);
    DrawPrecCursor(m, host, 0);
  }
  const std::string error = save();
  if (hide) {
    DrawTheBox(m, host, 2);
    DrawPrecCursor(m, host, 2);
  }
  return error;
}

std::string SavePictureWithSetUp(Model& m, Host& host, const std::string& file) {
  std::filesystem::path path(file);
  // Without an extension the set-up file would take the picture's own name.
  if (!path.has_extension()) path += ".bmp";
  const std::string picture = path.string();
  if (IsPngName(picture)) {
    if (!host.SavePicture(picture, PictureFormat::Png, SetUpText(m)))
      return "? Can't write the file " + picture;
    RememberDataFolder(m, picture);
    return "";
  }
  const std::string setUp = SetUpNameOf(picture);
  if (SameFile(picture, setUp)) {
    return "? A picture can't be saved as " + picture + kCrLf +
           "its set-up file would be written over it. Choose a name ending in .bmp or .png";
  }
  AppendDebug(m, ">" + setUp + "< NEW NAME");
  std::error_code error;
  if (std::filesystem::is_directory(setUp, error)) return "? Can't write the file " + setUp;
  // The set-up first, aside: a picture is put in place only beside its own set-up, and a
  // set-up that can't be written leaves the old picture and set-up as they were.
  const std::optional<std::string> pending = WriteSetUpAside(m, setUp);
  if (!pending) return "? Can't write the file " + setUp;
  if (!host.SavePicture(picture, PictureFormat::Bmp, "")) {
    DropSetUpAside(*pending);
    return "? Can't write the file " + picture;
  }
  return PutSetUpInPlace(m, *pending, setUp) ? "" : "? Can't write the file " + setUp;
}

std::string SetUpNameOf(const std::string& picture) {
  return std::filesystem::path(picture).replace_extension(".asu").string();
}

void cmdPrintzPlotr_Click(Model& m, Host& host) {
  std::string error;
  const std::string pointFile = DataFile(m, kPointFile);
  // The whole point file is checked before anything changes, and drawn in a second reading:
  // it may be far larger than memory.
  BeginPlot(m, host);
  bool ok = ForEachPoint(m, host, pointFile, error, [](int, int) {});
  const auto items = ok ? ReadItems(DataFile(m, kInfoFile), error) : std::nullopt;
  if (!items) {
    EndPlot(m, host, PlotKind::Other);
    if (!error.empty()) ShowMsgBox(m, host, error);
    return;
  }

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
    ok = ForEachPoint(m, host, pointFile, error,
                      [&](int a, int b) { c.Dot(ColOf(m, a), RowOf(m, b), RGB(0, 0, 0)); });
  });
  EndPlot(m, host, PlotKind::Other);
  // A file changed between the two readings is reported; STOP leaves the points drawn so far.
  if (!ok && !error.empty()) ShowMsgBox(m, host, error);
  std::string text = items->front() + kCrLf;
  for (std::size_t i = 1; i < items->size(); ++i) text += (*items)[i] + kCrLf;
  m.ctl(Ctl::txtOutput).text = text;
}

}  // namespace kx
