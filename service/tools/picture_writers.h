#pragma once
// JPEG, PNG and animated GIF written into memory through libjpeg, libpng and giflib, for the sample
// pictures of the service and the pictures the tests decode. A writer never ends the process: what
// the library refuses comes back as a failure that says what failed.
#include <cstdint>
#include <string>
#include <vector>

namespace quorrin::service::tools {

// A picture file's bytes, or, when error is not empty, what failed (the library's own words).
struct WrittenPicture {
  std::vector<std::uint8_t> bytes;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Samples row by row, top to bottom: width * components bytes a row, no padding.
struct JpegPicture {
  enum class Colours { gray, rgb, cmyk };  // 1, 3 and 4 components; CMYK gets the Adobe marker
  int width = 0;
  int height = 0;
  Colours colours = Colours::rgb;
  std::vector<std::uint8_t> samples;
  int quality = 88;
  bool progressive = false;
};
WrittenPicture writeJpeg(const JpegPicture& picture);

struct PngPicture {
  enum class Colours { gray, rgb, rgba, palette };  // 1, 3, 4 and 1 samples a pixel
  int width = 0;
  int height = 0;
  Colours colours = Colours::rgb;
  int bitDepth = 8;                        // 16: two bytes a sample, most significant first
  std::vector<std::uint8_t> samples;       // row by row, no padding
  std::vector<std::uint32_t> palette;      // 0xRRGGBB, for Colours::palette
  std::vector<std::uint8_t> paletteAlpha;  // the opacity of the first palette entries (tRNS)
  bool interlaced = false;
};
WrittenPicture writePng(const PngPicture& picture);

struct GifFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // width * height palette indices
  int delayCentiseconds = 0;
  int disposal = 0;
  int transparentIndex = -1;
  bool interlaced = false;
};
struct GifAnimation {
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<std::uint32_t> palette;  // at most 256 colours, 0xRRGGBB
  std::vector<GifFrame> frames;
  int loopCount = -1;  // 0: loop forever; below 0: no loop extension
};
WrittenPicture writeGif(const GifAnimation& animation);

// Writes bytes into a new file at path; empty, or what failed, naming the path.
std::string saveFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace quorrin::service::tools
