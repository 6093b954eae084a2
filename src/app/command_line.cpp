/*
 * Turns the program's arguments into a CommandLine without ever exiting. A leading "render" word
 * hands the arguments to a second parser with its own options; otherwise one parser serves the
 * window and --batch. Each Read or Check helper returns the message of the first bad argument, or
 * "" when all pass. The caller stops at the first non-empty message, and Fail turns it into an
 * Error that carries that message and the usage line. Help and version return their text before
 * any other option is checked.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "params/batch.h"
#include "params/parameters.h"
#include "params/render_kinds.h"

#ifndef KESTRIX_VERSION
// Printed by --version when the build defines no version of its own.
#define KESTRIX_VERSION "unknown"
#endif

namespace kx {

const char kUsageLine[] =
    "usage: kestrix [--threads N] [--batch FILE] [FILE]\n"
    "       kestrix render [SETUP] --plot KIND --size WxH --output FILE [--threads N]\n"
    "                      [--frames N --vary LETTER:FROM:TO|zoom:FACTOR]\n"
    "Try 'kestrix --help' for more.\n";

namespace {

// Upper bound for --frames, so a typing slip cannot ask for an endless run.
constexpr int kMostFrames = 100000;

// Thrown nowhere: each check returns the message of the first bad argument, "" when all pass.
using Problem = std::string;

std::string S(const QString& s) {
  return s.toStdString();
}

QString Ext(const QString& file) {
  return QFileInfo(file).suffix().toLower();
}

// A whole number lo..hi, or nothing.
std::optional<int> WholeIn(const QString& text, int lo, int hi) {
  // toInt fails on text that is not a whole number and on overflow, and both give nullopt, as an
  // out-of-range value does: with lo 1, "0" and "12a" both give nothing.
  bool ok = false;
  const int n = text.toInt(&ok);
  if (!ok || n < lo || n > hi) return std::nullopt;
  return n;
}

Problem ReadThreads(const QCommandLineParser& p, const QCommandLineOption& o, CommandLine& c) {
  const QStringList v = p.values(o);
  if (v.isEmpty()) return "";
  // values() collects every occurrence, so a repeated --threads is refused rather than letting the
  // last one win.
  if (v.size() > 1) return "--threads is given more than once";
  // A bad value leaves c.threads empty and returns a message, so the caller never sees a half-read
  // thread count.
  c.threads = WholeIn(v.front(), 1, 4096);
  if (!c.threads) return "--threads " + S(v.front()) + ": give a whole number of threads from 1";
  return "";
}

// A file the program reads: it must be there, and be a set-up file or a picture.
Problem CheckInputFile(const QString& file) {
  const QFileInfo info(file);
  if (!info.exists()) return "cannot open " + S(file) + ": no such file";
  if (!info.isFile() || !info.isReadable()) return "cannot read " + S(file);
  const QString ext = Ext(file);
  // Ext lowercases the suffix, so "PIC.PNG" passes as a picture.
  if (ext != "asu" && ext != "sup" && ext != "png")
    return S(file) + " is neither a set-up file (.asu, .sup) nor a picture (.png)";
  return "";
}

Problem ReadSize(const QString& text, RenderRequest& r) {
  // The pattern allows one to six digits a side, and WholeIn then keeps each side within
  // 2..kMostRenderPixels: "1920x1080" passes, while "1x100" and "640*480" fail.
  static const QRegularExpression form("^(\\d{1,6})x(\\d{1,6})$");
  const QRegularExpressionMatch match = form.match(text);
  const std::optional<int> w =
      match.hasMatch() ? WholeIn(match.captured(1), 2, kMostRenderPixels) : std::nullopt;
  const std::optional<int> h =
      match.hasMatch() ? WholeIn(match.captured(2), 2, kMostRenderPixels) : std::nullopt;
  if (!w || !h)
    return "--size " + S(text) + ": give WxH, each side 2 to " + std::to_string(kMostRenderPixels) +
           " pixels";
  // Written only when both sides are good; without --size, width and height stay 0, meaning the
  // set-up's canvas.
  r.width = *w, r.height = *h;
  return "";
}

std::optional<double> Real(const QString& text) {
  bool ok = false;
  const double v = text.toDouble(&ok);  // always with a decimal point, whatever the locale
  // Values that are not finite are refused too, so FROM, TO and the zoom factor are always
  // ordinary numbers.
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

Problem ReadVary(const QString& text, RenderRequest& r) {
  const QStringList parts = text.split(':');
  Vary v;
  v.letter = parts.isEmpty() ? "" : S(parts.front());
  // The zoom form needs exactly two parts. Any other "zoom:..." goes to the letter branch and must
  // pass there as a parameter letter.
  if (v.letter == "zoom" && parts.size() == 2) {
    const std::optional<double> f = Real(parts[1]);
    if (!f || *f <= 0) return "--vary " + S(text) + ": the zoom factor must be a number above 0";
    v.factor = *f;
  } else {
    const Parameter* p = FindParameter(v.letter);
    // Needs three parts, a known parameter and one that is not text-valued: "r:3.5:4" passes when
    // r is a number parameter.
    if (parts.size() != 3 || !p || KindOf(*p) == ParamKind::Text)
      return "--vary " + S(text) + ": give LETTER:FROM:TO with a number letter, or zoom:FACTOR";
    const std::optional<double> from = Real(parts[1]), to = Real(parts[2]);
    if (!from || !to) return "--vary " + S(text) + ": FROM and TO must be numbers";
    v.from = *from, v.to = *to;
  }
  // r.vary is set only after every part has been checked, so a failed --vary leaves it empty.
  r.vary = v;
  return "";
}

Problem CheckOutput(const QString& file) {
  if (file.isEmpty()) return "render needs --output FILE";
  if (Ext(file) != "png") return "--output " + S(file) + ": the picture's name must end in .png";
  return "";
}

Problem ReadRenderOptions(QCommandLineParser& p, CommandLine& c) {
  RenderRequest& r = c.render;
  const QStringList files = p.positionalArguments();
  // The second file is named in the message, since that is the one too many.
  if (files.size() > 1) return "render takes one set-up file at most, not " + S(files[1]);
  if (!files.isEmpty()) {
    if (Problem e = CheckInputFile(files.front()); !e.empty()) return e;
    r.setUp = S(files.front());
  }
  // --plot is required and must name one of the render kinds, which the message lists.
  if (!p.isSet("plot")) return "render needs --plot KIND (" + RenderKindNames() + ")";
  r.kind = S(p.value("plot"));
  if (!FindRenderKind(r.kind))
    return "--plot " + r.kind + ": not a kind of picture (" + RenderKindNames() + ")";
  if (p.isSet("size"))
    if (Problem e = ReadSize(p.value("size"), r); !e.empty()) return e;
  // Checked even when --output is absent: the empty value gives the "needs --output" message.
  if (Problem e = CheckOutput(p.value("output")); !e.empty()) return e;
  r.output = S(p.value("output"));
  if (p.isSet("frames")) {
    const std::optional<int> n = WholeIn(p.value("frames"), 1, kMostFrames);
    if (!n)
      return "--frames " + S(p.value("frames")) + ": give a whole number from 1 to " +
             std::to_string(kMostFrames);
    r.frames = *n;
  }
  if (p.isSet("vary"))
    if (Problem e = ReadVary(p.value("vary"), r); !e.empty()) return e;
  // Runs after both --frames and --vary are read. Several frames without a change are refused,
  // while --vary with the default single frame is accepted.
  if (r.frames > 1 && !r.vary) return "--frames needs --vary: what changes from frame to frame";
  return "";
}

// Shared by both parsers, so --threads reads the same way with or without "render".
const QCommandLineOption kThreads("threads", "Worker threads for plots, N >= 1 (1: serial).", "N");

// Qt's help names the program only when it runs inside an application.
std::string Usage(const QCommandLineParser& p, const QString& program = "kestrix") {
  // The help text carries a placeholder for the program's name, which is filled with "kestrix" or
  // with "kestrix render".
  return S(p.helpText().replace("<executable_name>", program));
}

std::string HelpText(const QCommandLineParser& main) {
  return Usage(main) +
         "\nRendering without a window:\n"
         "  kestrix render [SETUP] --plot KIND --size WxH --output FILE [--threads N]\n"
         "  draws the picture KIND with the settings of SETUP (a .asu or .sup set-up file, or a\n"
         "  .png saved by Kestrix) at any size, and saves it as FILE with its set-up inside.\n"
         "  KIND: " +
         RenderKindNames() +
         ".\n"
         "  --frames N --vary LETTER:FROM:TO  N pictures FILE-0001.png ... while the parameter\n"
         "                                    LETTER moves from FROM to TO\n"
         "  --frames N --vary zoom:FACTOR     N pictures, each window FACTOR times narrower\n"
         "Exit status: 0 done, 1 a render or script failed, 2 a bad command line.\n";
}

// main prints this text to standard error and exits with status 2.
CommandLine Fail(const Problem& e) {
  CommandLine c;
  c.mode = RunMode::Error;
  c.text = "kestrix: " + e + "\n" + kUsageLine;
  return c;
}

CommandLine ParseRender(const QStringList& arguments) {
  QCommandLineParser p;
  // Lets a single dash work as a double one, so "-threads 4" is read like "--threads 4".
  p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({"h", "help"}, "Show this help.");
  p.addOptions({help,
                kThreads,
                {"plot", "The picture to draw.", "KIND"},
                {"size", "Width and height in pixels.", "WxH"},
                {"output", "The PNG file to write.", "FILE"},
                {"frames", "Number of frames.", "N"},
                {"vary", "What changes over the frames.", "LETTER:FROM:TO|zoom:FACTOR"}});
  p.addPositionalArgument("SETUP", "A set-up file or a picture that carries one.", "[SETUP]");
  p.setApplicationDescription("Draws a picture of any size without a window.");
  QStringList args = arguments;
  // Drops the "render" word so it is not taken as the SETUP argument; the program's name stays
  // first, where parse expects it.
  args.removeAt(1);  // "render"
  if (!p.parse(args)) return Fail(S(p.errorText()));
  CommandLine c;
  // Help is answered before any check, so "kestrix render --help" works without --plot or
  // --output.
  if (p.isSet(help)) {
    c.mode = RunMode::Help;
    c.text = Usage(p, "kestrix render") + "KIND: " + RenderKindNames() + ".\n";
    return c;
  }
  c.mode = RunMode::Render;
  if (Problem e = ReadThreads(p, kThreads, c); !e.empty()) return Fail(e);
  if (Problem e = ReadRenderOptions(p, c); !e.empty()) return Fail(e);
  return c;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  // "render" counts only as the first argument after the program's name; elsewhere it is an
  // ordinary file name.
  if (arguments.size() > 1 && arguments[1] == "render") return ParseRender(arguments);
  QCommandLineParser p;
  p.setApplicationDescription(
      "Kestrix explores one-parameter maps: orbits, graphs of f^N, orbit and bifurcation\n"
      "diagrams, Mandelbrot and Julia sets, the Lorenz equations.");
  const QCommandLineOption help({"h", "help"}, "Show this help.");
  const QCommandLineOption version({"v", "version"}, "Show the version.");
  const QCommandLineOption batch("batch", "Run the script FILE without showing a window.", "FILE");
  p.addOptions({help, version, kThreads, batch});
  p.addPositionalArgument("FILE", "A set-up file (.asu, .sup) or a picture (.png) to open.",
                          "[FILE]");
  // parse fails on unknown options and on options missing their value.
  if (!p.parse(arguments)) return Fail(S(p.errorText()));
  CommandLine c;
  if (p.isSet(help)) {
    c.mode = RunMode::Help;
    c.text = HelpText(p);
    return c;
  }
  if (p.isSet(version)) {
    c.mode = RunMode::Version;
    c.text = std::string("kestrix ") + KESTRIX_VERSION + "\n";
    return c;
  }
  if (Problem e = ReadThreads(p, kThreads, c); !e.empty()) return Fail(e);
  // A second --batch is refused here, since value() would silently keep only one of them.
  if (p.values(batch).size() > 1) return Fail("--batch is given more than once");
  const QStringList files = p.positionalArguments();
  if (files.size() > 1) return Fail("one file to open at most, not " + S(files[1]));
  if (!files.isEmpty()) {
    if (Problem e = CheckInputFile(files.front()); !e.empty()) return Fail(e);
    c.file = S(files.front());
  }
  // The file to open is kept in both modes; with --batch it is opened before the script runs, and
  // c.batch is "" without --batch.
  c.mode = p.isSet(batch) ? RunMode::Batch : RunMode::Window;
  c.batch = S(p.value(batch));
  return c;
}

}  // namespace kx
