#pragma once
// Writes paletted canvases as JPEG, PNG or animated GIF files, through picture_writers.h.
#include <string>
#include <vector>

#include "service/tools/canvas.h"

namespace quorrin::service::tools {

// Each throws std::runtime_error naming the file and what failed when it cannot be written.
void writeJpeg(const std::string& path, const Canvas& canvas, const std::vector<Rgb>& palette);
void writePng(const std::string& path, const Canvas& canvas, const std::vector<Rgb>& palette);
// Frames of equal size, looping forever, delayCentiseconds apart; the palette holds at most 256 colours.
void writeAnimatedGif(const std::string& path, const std::vector<Canvas>& frames,
                      const std::vector<Rgb>& palette, int delayCentiseconds);

}  // namespace quorrin::service::tools
