// The Julia set of the C under the mouse, drawn in the small window while the mouse moves over
// a Mandelbrot picture with "Preview" checked.
#pragma once

namespace kx {

struct Model;
class Host;

// The square [-2, 2] x [-2, 2] around the small window's centre, one sample a pixel, escaped
// points in the colour of their count (the escape palette, without "Fit Colors" reports), the
// rest black. A preview that takes longer than the small window's budget is dropped: the
// window is left blank. Returns false then.
bool JuliaPreview(Model& m, Host& host, double cx, double cy);

// After a mouse move over the main picture: the preview when it is asked for (a Mandelbrot
// page, the Mandelbrot set chosen, "Preview" checked, no button and no Alt held).
void JuliaPreviewOnMove(Model& m, Host& host, int button, int shift, double cx, double cy);

}  // namespace kx
