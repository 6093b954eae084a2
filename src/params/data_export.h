// The last picture as numbers (CSV or TSV) or as a drawing (SVG or PDF), each file carrying the
// set-up that made it, so that "Set Up" reads it back.
#pragma once

#include <optional>
#include <string>

namespace kx {

struct Model;
class Host;

// The kinds of file an export writes, by the name's extension (any case).
enum class ExportKind { None, Csv, Tsv, Svg, Pdf };
ExportKind ExportKindOf(const std::string& file);

// Writes the last picture to file as its extension says: the numbers of the last analysis as
// its table; the numbers of the last drawn picture by drawing it again (out of sight, on the
// same settings) with its rows streamed to the file; the picture as a drawing through the host.
// The file is replaced only once complete. "" when written, else the message to show.
std::string ExportPicture(Model& m, Host& host, const std::string& file);

// "Export Data…" and "Export Drawing…": ask for a name, export, report a failure.
void mnuExportData_Click(Model& m, Host& host);
void mnuExportDrawing_Click(Model& m, Host& host);
// "Copy Picture" (Ctrl+C): the picture onto the clipboard.
void mnuCopyPicture_Click(Model& m, Host& host);

// The set-up text an exported data file carries in its "#" lines before the header; nothing
// when it has none.
std::optional<std::string> SetUpOfData(const std::string& text);
// The set-up text an exported SVG keeps in its <metadata> element, its XML escapes undone;
// nothing when it has none.
std::optional<std::string> SetUpOfSvg(const std::string& text);
// The set-up text as an SVG's metadata holds it: &, < and > escaped.
std::string SvgEscaped(const std::string& text);

}  // namespace kx
