#pragma once
// Small pictures made on the spot in every format the picture boxes read: through libjpeg,
// libpng and giflib for their formats, byte by byte for BMP, icons and PCX. Used by the tests,
// the fuzzers' seed corpus and the benchmark. JPEG, PNG and GIF come from the service's picture
// writers, which draw its sample pictures too.
#include <cstdint>
#include <vector>

#include "service/tools/picture_writers.h"
#include "text/text.h"

namespace quorrin::samples {

// 0xAARRGGBB pixels, row-major.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Four opaque quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
Image quadrants(int width, int height);
// Smooth colour ramps, a photograph's kind of content.
Image gradient(int width, int height);
// Opaque pseudo-random noise, which barely compresses.
Image noise(int width, int height, std::uint32_t seed = 1);

// adobeCmyk: four components stored inverted, as Adobe applications write them.
enum class JpegKind { baseline, progressive, grayscale, adobeCmyk };
ByteArray encodeJpeg(const Image& image, JpegKind kind = JpegKind::baseline, int quality = 95);

enum class PngKind { rgba, rgb, palette, gray16, interlaced };
ByteArray encodePng(const Image& image, PngKind kind = PngKind::rgba);

using service::tools::GifFrame;
// loopCount < 0: no loop extension. The palette holds up to 256 colours as 0xRRGGBB.
ByteArray encodeGif(int screenWidth, int screenHeight, const std::vector<std::uint32_t>& palette,
                    const std::vector<GifFrame>& frames, int loopCount = -1);

// bitCount 1, 4 or 8 take the image's colours (at most 2, 16 or 256) as the palette; 16 is 5-5-5.
ByteArray encodeBmp(const Image& image, int bitCount, bool topDown = false);
// The bitmap inside an icon (no file header, twice the height, with the AND mask of the
// pixels whose alpha is 0); 32-bit keeps the alpha, 8-bit takes a palette.
ByteArray encodeIconBitmap(const Image& image, int bitCount);
// An icon (type 1) or cursor (type 2) file of the given images, each a bitmap or a PNG file.
struct IconImage {
  int width = 0;
  int height = 0;
  int bitCount = 0;
  ByteArray data;
};
ByteArray encodeIcon(const std::vector<IconImage>& images, int type = 1);

// planes 1: 8-bit paletted (the image's at most 256 colours); planes 3: 24-bit.
ByteArray encodePcx(const Image& image, int planes);

}  // namespace quorrin::samples
