// The engine's only way to the outside world: dialogs, the plot protocol, the clock, the screen.
// The Qt program implements it with widgets; tests use a scripted host.
#pragma once

#include <optional>
#include <string>

#include "core/canvas.h"
#include "core/data_rows.h"

namespace kx {

enum class CanvasId { Main, Small, Copy, CopyTemp, Snoop };
enum class MsgIcon { None, Exclamation, Information, Critical };
enum class PictureFormat { Bmp, Png };

// How the value dialog frmGetValue was closed, and what was typed.
enum class DialogClose { Ok, Enter, Escape, Cancel };
struct ValueEntry {
  std::string text;
  DialogClose how = DialogClose::Cancel;
};

struct ScreenFacts {
  int widthPx = 0;     // horizontal resolution of the display
  int logicalDpi = 0;  // logical pixels per inch
};

class Host {
 public:
  virtual ~Host() = default;

  // frmMyMsgBox: shows text modally until the user presses "continue...".
  virtual void MsgBox(const std::string& text) = 0;
  // frmMyMsgBoxOK ("Information"): true for "Go/OK", false for "Stop/Cancel".
  virtual bool AskOkCancel(const std::string& text) = 0;
  // The platform's input box: the typed text, empty when cancelled.
  virtual std::string InputBox(const std::string& title, const std::string& prompt) = 0;
  // A dialog of the program by name (frmChooseFunction, frmCritFn, ...), modal; its controls
  // run their commands while it is open.
  virtual void ShowForm(const std::string& name) = 0;
  // frmGetValue ("Enter New Value") with its prompt label; an empty entry box when it opens.
  virtual ValueEntry GetValue(const std::string& prompt) = 0;
  // The platform's standard message box with one OK button.
  virtual void StdMsgBox(const std::string& title, const std::string& text, MsgIcon icon) = 0;
  // The same with OK and Cancel buttons: true for OK.
  virtual bool StdMsgBoxOkCancel(const std::string& title, const std::string& text,
                                 MsgIcon icon) = 0;
  // The common file dialogs. filter: "Description(*.a;*.b)|*.a;*.b", more pairs joined by "|".
  // The chosen name, empty when cancelled; the save dialog asks before replacing a file.
  virtual std::string OpenFileName(const std::string& filter) = 0;
  virtual std::string SaveFileName(const std::string& filter) = 0;

  // Writes the main picture to file in format; a PNG keeps setUp inside as text. A file of that
  // name is replaced only once the new one is complete. False when it cannot be written.
  virtual bool SavePicture(const std::string& file, PictureFormat format,
                           const std::string& setUp) = 0;
  // Writes the main picture as a drawing, SVG or PDF by the name's extension: lines, arcs and
  // text as vector elements over the dots as one picture layer; an SVG keeps setUp in its
  // metadata. Replaced only once complete; false when it cannot be written.
  virtual bool SaveDrawing(const std::string& /*file*/, const std::string& /*setUp*/) {
    return false;
  }
  // Puts the main picture on the clipboard; false when there is none to put it on.
  virtual bool PictureToClipboard() { return false; }
  // The set-up text kept inside a PNG picture, read without decoding the image (a picture cut
  // short still gives it); one longer than kSetUpMaxBytes comes cut to kSetUpMaxBytes + 1 bytes.
  // Nothing when the file is no PNG or carries no set-up.
  virtual std::optional<std::string> PictureSetUp(const std::string& file) = 0;

  // Where a plot sends the numbers it draws (an export of the picture's data); nullptr while
  // it only draws.
  virtual DataRows* Rows() { return nullptr; }

  // picMainDraw, picSmallOne, picCopyofMainDraw, picCopyofMainDrawTEMP, picMainDrawSnoop.
  virtual Canvas& GetCanvas(CanvasId id) = 0;

  // The plot protocol: BeginPlot shows frmStop and disables the main window; Poll lets the
  // interface process pending events (STOP may run cmdStopPlot_Click there); EndPlot undoes
  // BeginPlot. Poll is cheap to call often: the host decides how often it really yields.
  virtual void BeginPlot() = 0;
  virtual void Poll() = 0;
  virtual void EndPlot() = 0;

  // Seconds on a steady clock that never wraps (no midnight reset).
  virtual double Now() = 0;
  virtual ScreenFacts Screen() = 0;
  // The folder of the program's files (the manual in docs/): where the program runs from, or the
  // data folder of an installed program.
  virtual std::string AppFolder() = 0;
  // Opens the manual in the help viewer; the viewer's result (0 when it could not open it).
  virtual long ShowHelp(const std::string& file) = 0;
  // An identifier of the main window, for the help viewer's owner (0 without a window).
  virtual long MainWindowHandle() = 0;
  // A short real pause that keeps the interface alive (the steps of "Auto"); scripts skip it.
  virtual void Pause(double seconds) = 0;
  // Shows changed labels and texts at once, without waiting for the next event turn.
  virtual void Repaint() = 0;
};

}  // namespace kx
