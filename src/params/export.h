// Pictures out and in: "Save It" writes the drawing with its set-up (a set-up file beside a BMP,
// or the set-up inside a PNG); "zPlotr" draws the point file of an outside plotting tool.
#pragma once

#include <functional>
#include <string>

namespace kx {

struct Model;
class Host;

// "Save It": asks for a name and saves the picture and its set-up, without the cursor box and
// precision cursor when "hide on Save It" is checked.
void cmdDumpToBMP_Click(Model& m, Host& host);
// What "Save It" saves under file: the picture with its set-up, without the cursor box and
// precision cursor when "hide on Save It" is checked. The message of a failure, "" when saved.
std::string SaveItAs(Model& m, Host& host, const std::string& file);
// Runs save (which writes the picture somewhere and returns "" or the message of a failure)
// without the cursor box and precision cursor on the picture when "hide on Save It" is checked.
std::string SavedWithoutOverlays(Model& m, Host& host, const std::function<std::string()>& save);
// The picture as it is to file with its set-up: inside it when the name ends in .png, otherwise
// a BMP with the set-up file beside it. A name without an extension gets ".bmp". A BMP and its
// set-up are both replaced or neither is; a name whose set-up name is the picture itself (.asu)
// is refused. The message of a failure ("? Can't write the file NAME", ...), "" when saved.
std::string SavePictureWithSetUp(Model& m, Host& host, const std::string& file);
// The set-up file beside a picture: its extension replaced by ".asu".
std::string SetUpNameOf(const std::string& picture);

// "zPlotr": the window becomes 0..2880 both ways and the points of zPlotr.txt are drawn; the
// text items of zPlotr.inf go to the debug text. Both files are looked for in the data folder;
// one missing or malformed is reported and changes nothing.
void cmdPrintzPlotr_Click(Model& m, Host& host);

}  // namespace kx
