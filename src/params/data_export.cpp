/*
 * Exports the last picture, either as CSV or TSV rows of its numbers or as an SVG or PDF drawing,
 * and reads a set-up back out of such files. For numbers, an analysis's stored table is written as
 * it stands. Any other picture is drawn again on a heap copy of the model through DataHost, which
 * hands the drawing code the row file and canvases that keep nothing, so the window's picture
 * stays as it is. A failed or stopped export drops the row file instead of committing it.
 * SetUpOfData and SetUpOfSvg recover a set-up from the leading '#' lines of a data file or from an
 * SVG metadata element, the second undoing SvgEscaped.
 */
#include "params/data_export.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "analysis/analysis_state.h"
#include "core/forwarding_host.h"
#include "core/model.h"
#include "core/null_canvas.h"
#include "core/text_output.h"
#include "orbits/orbit_plot.h"
#include "params/commands.h"
#include "params/export.h"
#include "params/render_kinds.h"
#include "params/row_file.h"
#include "params/setup_file.h"

namespace kx {

namespace {

// Pairs of description|pattern for the save dialog; the format is then chosen by the file's
// extension in ExportKindOf, not by the filter picked.
constexpr char kDataFilter[] = "CSV Data(*.csv)|*.csv|Tab-Separated Data(*.tsv)|*.tsv";
constexpr char kDrawingFilter[] = "SVG Drawings(*.svg)|*.svg|PDF Documents(*.pdf)|*.pdf";

// A canvas that keeps nothing but measures text as the window's canvas does: where period
// labels go, and so which are drawn, depends on their sizes.
class MeasuringCanvas : public NullCanvas {
 public:
  // Same size and font size as the window canvas, so label placement matches; only a reference is
  // kept, so the window canvas must outlive this one.
  explicit MeasuringCanvas(const Canvas& window)
      : NullCanvas(window.Width(), window.Height()), window_(window) {
    SetFontSize(window.FontSize());
  }
  double TextWidth(const std::string& s) const override { return window_.TextWidth(s); }
  double TextHeight(const std::string& s) const override { return window_.TextHeight(s); }

 private:
  const Canvas& window_;
};

// The host of a picture drawn again for its numbers: the same dialogs and stop window, canvases
// that keep nothing (the window's picture stays as it is), and the rows going to the file.
// STOP lands on the window's model: it is passed on to the copy being drawn.
class DataHost : public ForwardingHost {
 public:
  DataHost(Host& inner, DataRows& rows, Model& window, Model& drawn)
      : ForwardingHost(inner), rows_(rows), window_(window), drawn_(drawn) {
    // One measuring canvas for each of the five ids, each measuring with the inner host's canvas
    // of that id.
    for (CanvasId id :
         {CanvasId::Main, CanvasId::Small, CanvasId::Copy, CanvasId::CopyTemp, CanvasId::Snoop}) {
      canvases_[int(id)] = std::make_unique<MeasuringCanvas>(inner.GetCanvas(id));
    }
  }
  DataRows* Rows() override { return &rows_; }
  Canvas& GetCanvas(CanvasId id) override { return *canvases_[int(id)]; }
  // STOP sets the flag on the window's model, while the replay runs on the copy; copying the flag
  // at each poll lets the copy stop too.
  void Poll() override {
    inner().Poll();
    if (window_.run.gStopPlot) drawn_.run.gStopPlot = true;
  }

 private:
  DataRows& rows_;
  Model &window_, &drawn_;
  std::unique_ptr<NullCanvas> canvases_[5];
};

// A two-parameter picture's values, a pixel a row: a column after another from the left,
// each from the top.
void WritePixelRows(const PixelValues& p, DataRows& file) {
  // Values are stored column by column: with 2 rows up, the pixel at column 1, row 0 is values[2].
  const std::size_t height = p.up.size();
  for (std::size_t c = 0; c < p.across.size(); ++c) {
    for (std::size_t r = 0; r < height; ++r) file.Row({p.across[c], p.up[r], p.values[c * height + r]});
  }
}

// The last picture's command drawn again on a copy of the model, its rows into file.
std::string WriteRowsOf(Model& m, Host& host, RowFile& file) {
  const std::string& command = m.session.LastPicture;
  // Analysis results are not drawn again: the table Dispatch kept is written as header, text rows,
  // then any pixel rows.
  if (IsAnalysisCommand(command)) {
    const AnalysisTable& t = m.analysis.last;
    if (t.header.empty()) return "? Nothing to export: run an analysis first";
    file.Columns(t.header.c_str());
    for (const auto& row : t.rows) file.TextRow(row);
    if (t.pixels) WritePixelRows(*t.pixels, file);
    return "";
  }
  auto copy = std::make_unique<Model>(m);  // a model is large: off the stack
  m.run.gStopPlot = false;
  DataHost data(host, file, m, *copy);
  if (IsOrbitCommand(command)) {
    ReplayOrbit(*copy, data);
  } else {
    // For example, "cmdX(3)" gives open 4, index 3 and the name "cmdX"; without '(' substr(0,
    // npos) keeps the whole name and index is -1.
    const std::size_t open = command.find('(');  // a button of an array: "name(index)"
    const int index = open == std::string::npos ? -1 : std::atoi(command.c_str() + open + 1);
    // Click applies a user click's checks on the copy, so a control disabled now cannot be drawn
    // again.
    const CommandResult r = Click(*copy, data, command.substr(0, open), index);
    if (r != CommandResult::Done)
      return "? The last picture (" + command + ") can't be drawn again";
  }
  // The copy's flag, which DataHost::Poll sets from the window's STOP.
  if (copy->run.gStopPlot) return "? Export stopped: nothing written";
  // A picture drawn again that set no columns leaves nothing to write.
  if (!file.HasColumns()) return "? The last picture has no numbers to export";
  return "";
}

std::string ExportData(Model& m, Host& host, const std::string& file, char separator) {
  if (m.session.LastPicture.empty()) return "? Nothing to export: draw a picture first";
  RowFile rows(file, separator);
  if (!rows.Open(SetUpText(m))) return "? Can't write the file " + file;
  const std::string failed = WriteRowsOf(m, host, rows);
  if (!failed.empty()) {
    // On any error the file is dropped instead of committed.
    rows.Drop();
    return failed;
  }
  return rows.Commit() ? "" : "? Can't write the file " + file;
}

}  // namespace

ExportKind ExportKindOf(const std::string& file) {
  // Lower-cased so "PIC.CSV" is accepted; a name with no extension gives None, and under
  // std::filesystem so does a bare ".csv", whose extension is empty.
  std::string ext = std::filesystem::path(file).extension().string();
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".csv") return ExportKind::Csv;
  if (ext == ".tsv") return ExportKind::Tsv;
  if (ext == ".svg") return ExportKind::Svg;
  if (ext == ".pdf") return ExportKind::Pdf;
  return ExportKind::None;
}

std::string ExportPicture(Model& m, Host& host, const std::string& file) {
  switch (ExportKindOf(file)) {
    case ExportKind::Csv:
      return ExportData(m, host, file, ',');
    case ExportKind::Tsv:
      return ExportData(m, host, file, '\t');
    case ExportKind::Svg:
    case ExportKind::Pdf:
      // SVG and PDF are saved by the host's SaveDrawing with the set-up text, run inside
      // SavedWithoutOverlays; the lambda's message is returned as it is.
      return SavedWithoutOverlays(m, host, [&] {
        return host.SaveDrawing(file, SetUpText(m)) ? "" : "? Can't write the file " + file;
      });
    case ExportKind::None:
      break;
  }
  return "? Can't export " + file + ": choose a name ending in .csv, .tsv, .svg or .pdf";
}

namespace {

void ExportAsked(Model& m, Host& host, const char* filter) {
  // An empty name means the dialog was canceled; the name and the cancellation both go to the
  // debug output.
  const std::string name = host.SaveFileName(filter);
  AppendDebug(m, name);
  if (name.empty()) {
    AppendDebug(m, "canceled!");
    return;
  }
  const std::string error = ExportPicture(m, host, name);
  // Success is silent; only an error message is shown.
  if (!error.empty()) ShowMsgBox(m, host, error);
}

}  // namespace

void mnuExportData_Click(Model& m, Host& host) {
  ExportAsked(m, host, kDataFilter);
}
void mnuExportDrawing_Click(Model& m, Host& host) {
  ExportAsked(m, host, kDrawingFilter);
}

void mnuCopyPicture_Click(Model& m, Host& host) {
  if (!host.PictureToClipboard()) ShowMsgBox(m, host, "? Can't put the picture on the clipboard");
}

std::optional<std::string> SetUpOfData(const std::string& text) {
  std::string setUp;
  std::size_t from = 0;
  // Reads only the leading run of '#' lines and stops at the first other line: "# a\r\n#b\n1,2"
  // gives "a" and "b", each followed by kCrLf.
  while (from < text.size() && text[from] == '#') {
    std::size_t to = text.find('\n', from);
    if (to == std::string::npos) to = text.size();
    std::size_t start = from + 1;
    // Only one space after '#' is dropped; further spaces stay.
    if (start < to && text[start] == ' ') ++start;
    std::size_t end = to;
    if (end > start && text[end - 1] == '\r') --end;
    setUp.append(text, start, end - start);
    setUp += kCrLf;
    // On a last line with no newline, to is the text's size and from becomes size + 1, which ends
    // the loop.
    from = to + 1;
  }
  if (setUp.empty()) return std::nullopt;
  return setUp;
}

namespace {

constexpr char kMetadataOpen[] = "<metadata>";
constexpr char kMetadataClose[] = "</metadata>";

struct Escape {
  char c;
  const char* entity;
};
constexpr Escape kEscapes[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}};

}  // namespace

// Only &, <, > and " are replaced; for example, a<b becomes a&lt;b.
std::string SvgEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    const auto e = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                [&](const Escape& x) { return x.c == c; });
    if (e != std::end(kEscapes))
      out += e->entity;
    else
      out += c;
  }
  return out;
}

std::optional<std::string> SetUpOfSvg(const std::string& text) {
  // Only the first metadata element is read, up to the first closing tag after it.
  const std::size_t open = text.find(kMetadataOpen);
  if (open == std::string::npos) return std::nullopt;
  const std::size_t from = open + sizeof kMetadataOpen - 1;
  const std::size_t close = text.find(kMetadataClose, from);
  if (close == std::string::npos) return std::nullopt;
  std::string setUp;
  for (std::size_t i = from; i < close; ++i) {
    // Reverses SvgEscaped: "&lt;&amp;" gives "<&", while an & that starts no known entity, such as
    // &#39;, is kept as it is.
    const auto e = std::find_if(std::begin(kEscapes), std::end(kEscapes), [&](const Escape& x) {
      return text.compare(i, std::strlen(x.entity), x.entity) == 0;
    });
    if (text[i] == '&' && e != std::end(kEscapes)) {
      setUp += e->c;
      // Skips the rest of the entity; the loop's ++i then moves past its last character.
      i += std::strlen(e->entity) - 1;
    } else {
      setUp += text[i];
    }
  }
  // Empty metadata returns nullopt, the same as a missing element.
  if (setUp.empty()) return std::nullopt;
  return setUp;
}

}  // namespace kx
