/*
 * Converts a Canvas of palette indices into the layouts the picture_writers.h encoders take, and
 * writes their bytes to disk. JPEG has no palette, so each index is expanded to three RGB bytes.
 * PNG and GIF keep the indices and get the palette as 0xRRGGBB words. All three go through save,
 * which turns an encoder or file error into std::runtime_error.
 */
#include "service/tools/image_files.h"

#include <stdexcept>

#include "service/tools/picture_writers.h"

namespace quorrin::service::tools {

namespace {

std::vector<std::uint32_t> paletteOf(const std::vector<Rgb>& palette) {
  std::vector<std::uint32_t> colours;
  for (const Rgb& c : palette) colours.push_back(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
  return colours;
}

void save(const std::string& path, const WrittenPicture& picture) {
  if (!picture.ok()) throw std::runtime_error(path + ": " + picture.error);
  if (const std::string error = saveFile(path, picture.bytes); !error.empty())
    throw std::runtime_error(error);
}

}  // namespace

void writeJpeg(const std::string& path, const Canvas& canvas, const std::vector<Rgb>& palette) {
  JpegPicture picture;
  picture.width = canvas.width();
  picture.height = canvas.height();
  picture.samples.reserve(canvas.pixels().size() * 3);
  for (const std::uint8_t index : canvas.pixels()) {
    // at() throws std::out_of_range for an index beyond the palette.
    const Rgb& colour = palette.at(index);
    picture.samples.insert(picture.samples.end(), {colour.r, colour.g, colour.b});
  }
  save(path, writeJpeg(picture));
}

void writePng(const std::string& path, const Canvas& canvas, const std::vector<Rgb>& palette) {
  PngPicture picture;
  picture.width = canvas.width();
  picture.height = canvas.height();
  picture.colours = PngPicture::Colours::palette;
  picture.samples = canvas.pixels();
  picture.palette = paletteOf(palette);
  save(path, writePng(picture));
}

void writeAnimatedGif(const std::string& path, const std::vector<Canvas>& frames,
                      const std::vector<Rgb>& palette, int delayCentiseconds) {
  GifAnimation animation;
  // The screen takes the first frame's size.
  animation.screenWidth = frames.empty() ? 0 : frames.front().width();
  animation.screenHeight = frames.empty() ? 0 : frames.front().height();
  animation.palette = paletteOf(palette);
  // A loop count of 0 is read by GIF viewers as looping forever.
  animation.loopCount = 0;
  for (const Canvas& frame : frames) {
    GifFrame gifFrame;
    gifFrame.width = frame.width();
    gifFrame.height = frame.height();
    gifFrame.indices = frame.pixels();
    gifFrame.delayCentiseconds = delayCentiseconds;
    animation.frames.push_back(std::move(gifFrame));
  }
  save(path, writeGif(animation));
}

}  // namespace quorrin::service::tools
