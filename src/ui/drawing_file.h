// A picture as a drawing: its pixels as one image layer, its lines, outlines, arcs and text as
// vector elements over them; SVG or PDF by the file's extension.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "ui/vector_canvas.h"

namespace kx {

// Writes the drawing to file (.svg or .pdf, any case); an SVG keeps setUp in its <metadata>,
// a PDF has one page of the picture's size at the picture's resolution. A file of that name is
// replaced only once the new one is complete. False when it cannot be written.
bool WriteDrawing(const QImage& picture, const std::vector<VectorItem>& items,
                  const std::string& file, const std::string& setUp);

}  // namespace kx
