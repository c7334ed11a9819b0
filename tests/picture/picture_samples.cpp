/*
 * Builds small test images and turns them into picture files. quadrants, gradient and noise make
 * 0xAARRGGBB pixel grids. encodeJpeg, encodePng and encodeGif copy the channels into the service's
 * writer structures and go through written, which turns a writer failure into an exception. BMP,
 * icon bitmaps, icons and PCX are laid out byte by byte with the little-endian put16 and put32.
 * Paletted output in each format takes its colours and indices from toPalette. bitmapRows,
 * infoHeader and appendPalette are shared by encodeBmp and encodeIconBitmap.
 */
#include "tests/picture/picture_samples.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

namespace quorrin::samples {
namespace {

// Each accessor takes one byte of an 0xAARRGGBB pixel.
std::uint8_t red(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 16); }
std::uint8_t green(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 8); }
std::uint8_t blue(std::uint32_t p) { return static_cast<std::uint8_t>(p); }
std::uint8_t alpha(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); }

// Appends little-endian values, the byte order of the BMP, icon and PCX fields below.
void put16(ByteArray& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void put32(ByteArray& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// The image's distinct opaque colours in order of appearance, and each pixel's index.
struct Paletted {
  std::vector<std::uint32_t> colours;
  std::vector<std::uint8_t> indices;
};
// Alpha is dropped before matching, so two pixels differing only in alpha share an index. A 4x4
// quadrants image gives red 0 and green 1 from its first row, then blue 2 and white 3.
Paletted toPalette(const Image& image) {
  Paletted result;
  std::map<std::uint32_t, std::uint8_t> seen;
  for (std::uint32_t p : image.pixels) {
    const std::uint32_t rgb = p & 0xFFFFFF;
    auto [it, added] = seen.emplace(rgb, static_cast<std::uint8_t>(result.colours.size()));
    if (added) {
      // The check runs only when a 257th distinct colour is added, before that colour could be
      // used with an index that no longer fits in a byte.
      if (result.colours.size() == 256) throw std::invalid_argument("more than 256 colours");
      result.colours.push_back(rgb);
    }
    result.indices.push_back(it->second);
  }
  return result;
}

}  // namespace

Image quadrants(int width, int height) {
  Image image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // For odd sizes the right or bottom part is the larger: with width 5, width / 2 is 2, so
      // columns 2 to 4 are right.
      const bool right = x >= width / 2, bottom = y >= height / 2;
      image.pixels.push_back(bottom ? (right ? 0xFFFFFFFFu : 0xFF0000FFu)
                                    : (right ? 0xFF00FF00u : 0xFFFF0000u));
    }
  return image;
}

Image gradient(int width, int height) {
  Image image{width, height, {}};
  image.pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Each ramp runs from 0 at the first column or row to 255 at the last. Using max keeps a
      // one-pixel side from dividing by zero.
      const std::uint32_t r = x * 255 / std::max(width - 1, 1), g = y * 255 / std::max(height - 1, 1);
      // Blue climbs by 2 per step along either axis and wraps every 128 steps.
      const std::uint32_t b = ((x + y) * 2) & 0xFF;
      image.pixels.push_back(0xFF000000u | r << 16 | g << 8 | b);
    }
  return image;
}

Image noise(int width, int height, std::uint32_t seed) {
  Image image{width, height, {}};
  std::uint32_t state = seed;
  for (int i = 0; i < width * height; ++i) {
    // One linear congruential step, wrapping modulo 2^32. The top 24 bits become the colour, so
    // the same seed always gives the same image.
    state = state * 1664525u + 1013904223u;
    image.pixels.push_back(0xFF000000u | state >> 8);
  }
  return image;
}

namespace {

// The samples' pictures are small and well formed: a writer that fails is a fault of the test.
ByteArray written(const service::tools::WrittenPicture& picture) {
  if (!picture.ok()) throw std::runtime_error(picture.error);
  return picture.bytes;
}

}  // namespace

ByteArray encodeJpeg(const Image& image, JpegKind kind, int quality) {
  using service::tools::JpegPicture;
  JpegPicture picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.colours = kind == JpegKind::grayscale   ? JpegPicture::Colours::gray
                    : kind == JpegKind::adobeCmyk ? JpegPicture::Colours::cmyk
                                                  : JpegPicture::Colours::rgb;
  picture.quality = quality;
  picture.progressive = kind == JpegKind::progressive;
  for (const std::uint32_t p : image.pixels) {
    // Grayscale keeps only the green channel of each pixel.
    if (kind == JpegKind::grayscale)
      picture.samples.push_back(green(p));
    else if (kind == JpegKind::adobeCmyk)
      // No black ink; each ink is the missing share of its colour, stored inverted.
      picture.samples.insert(picture.samples.end(), {red(p), green(p), blue(p), 255});
    else
      picture.samples.insert(picture.samples.end(), {red(p), green(p), blue(p)});
  }
  return written(service::tools::writeJpeg(picture));
}

ByteArray encodePng(const Image& image, PngKind kind) {
  using service::tools::PngPicture;
  PngPicture picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.colours = kind == PngKind::rgba      ? PngPicture::Colours::rgba
                    : kind == PngKind::palette ? PngPicture::Colours::palette
                    : kind == PngKind::gray16  ? PngPicture::Colours::gray
                                               : PngPicture::Colours::rgb;
  // For gray16, each pixel's green byte is written twice as the two bytes of a 16-bit sample, so
  // 0x80 becomes 0x8080.
  picture.bitDepth = kind == PngKind::gray16 ? 16 : 8;
  picture.interlaced = kind == PngKind::interlaced;
  if (kind == PngKind::palette) {
    Paletted paletted = toPalette(image);
    picture.palette = std::move(paletted.colours);
    picture.samples = std::move(paletted.indices);
    // Index 0 is made fully transparent, to exercise tRNS.
    picture.paletteAlpha = {0};
    return written(service::tools::writePng(picture));
  }
  // The rgb and interlaced kinds fall to the default branch and write three samples per pixel.
  for (const std::uint32_t p : image.pixels) {
    switch (kind) {
      case PngKind::rgba:
        picture.samples.insert(picture.samples.end(), {red(p), green(p), blue(p), alpha(p)});
        break;
      case PngKind::gray16:
        picture.samples.insert(picture.samples.end(), {green(p), green(p)});
        break;
      default:
        picture.samples.insert(picture.samples.end(), {red(p), green(p), blue(p)});
    }
  }
  return written(service::tools::writePng(picture));
}

ByteArray encodeGif(int screenWidth, int screenHeight, const std::vector<std::uint32_t>& palette,
                    const std::vector<GifFrame>& frames, int loopCount) {
  // A negative loopCount, the default in the header, asks for no loop extension.
  return written(service::tools::writeGif({screenWidth, screenHeight, palette, frames, loopCount}));
}

namespace {

// Rows of a bitmap, bottom-up unless topDown, each padded to four bytes.
ByteArray bitmapRows(const Image& image, int bitCount, const Paletted& paletted, bool topDown) {
  ByteArray rows;
  // Bits per row rounded up to whole 32-bit words. Five pixels at 24 bits need 15 bytes and get a
  // 16-byte stride.
  const std::size_t stride = (static_cast<std::size_t>(image.width) * bitCount + 31) / 32 * 4;
  for (int row = 0; row < image.height; ++row) {
    const int y = topDown ? row : image.height - 1 - row;
    ByteArray line(stride, 0);
    for (int x = 0; x < image.width; ++x) {
      // Paletted depths read only the index and direct depths only the pixel, so each path ignores
      // the other's empty input.
      const std::uint32_t p = bitCount > 8 ? image.at(x, y) : 0;
      const std::uint8_t index =
          bitCount <= 8 ? paletted.indices[static_cast<std::size_t>(y) * image.width + x] : 0;
      switch (bitCount) {
        case 1:
          // The leftmost pixel goes in the high bit of each byte.
          line[x / 8] |= static_cast<std::uint8_t>(index << (7 - x % 8));
          break;
        case 4:
          // An even x fills the high nibble and the odd x after it the low one.
          line[x / 2] |= static_cast<std::uint8_t>(index << (x % 2 ? 0 : 4));
          break;
        case 8:
          line[x] = index;
          break;
        case 16: {
          // Five bits per channel with the top bit clear, stored low byte first.
          const unsigned packed = (red(p) >> 3) << 10 | (green(p) >> 3) << 5 | blue(p) >> 3;
          line[2 * x] = static_cast<std::uint8_t>(packed),
                   line[2 * x + 1] = static_cast<std::uint8_t>(packed >> 8);
          break;
        }
        case 24:
          // Stored blue, green, red, the order BMP uses for 24 and 32 bits.
          line[3 * x] = blue(p), line[3 * x + 1] = green(p), line[3 * x + 2] = red(p);
          break;
        case 32:
          line[4 * x] = blue(p), line[4 * x + 1] = green(p), line[4 * x + 2] = red(p),
                   line[4 * x + 3] = alpha(p);
      }
    }
    rows.insert(rows.end(), line.begin(), line.end());
  }
  return rows;
}

// Lays out the 40-byte info header: size, width, height (negative for top-down), one plane, bit
// count, no compression, image size, two zero resolutions, colours used and colours important.
// Both callers pass 0 colours, which means the full 2^bitCount table that appendPalette writes.
ByteArray infoHeader(int width, int height, int bitCount, std::size_t imageSize, std::size_t colours) {
  ByteArray out;
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(width));
  put32(out, static_cast<std::uint32_t>(height));
  put16(out, 1);
  put16(out, bitCount);
  put32(out, 0);
  put32(out, static_cast<std::uint32_t>(imageSize));
  put32(out, 0), put32(out, 0);
  put32(out, static_cast<std::uint32_t>(colours));
  put32(out, 0);
  return out;
}

void appendPalette(ByteArray& out, const Paletted& paletted, int bitCount) {
  if (bitCount > 8) return;
  // Writes exactly 1 << bitCount entries as blue, green, red and a zero byte. Entries past the
  // image's colours are filled with zeros, so 8 bits always gives 1024 bytes.
  for (std::size_t i = 0; i < (1u << bitCount); ++i) {
    const std::uint32_t c = i < paletted.colours.size() ? paletted.colours[i] : 0;
    out.insert(out.end(), {blue(c), green(c), red(c), 0});
  }
}

}  // namespace

ByteArray encodeBmp(const Image& image, int bitCount, bool topDown) {
  const Paletted paletted = bitCount <= 8 ? toPalette(image) : Paletted{};
  const ByteArray rows = bitmapRows(image, bitCount, paletted, topDown);
  // Matches appendPalette: four bytes per entry, 1024 bytes for 8 bits.
  const std::size_t paletteBytes = bitCount <= 8 ? 4u << bitCount : 0;
  ByteArray out = {'B', 'M'};
  // 54 is the 14-byte file header plus the 40-byte info header. A 4x4 24-bit image has 48 bytes of
  // rows and a file size of 102.
  put32(out, static_cast<std::uint32_t>(54 + paletteBytes + rows.size()));
  put32(out, 0);
  // The pixel data starts right after the headers and the palette.
  put32(out, static_cast<std::uint32_t>(54 + paletteBytes));
  const ByteArray info =
      infoHeader(image.width, topDown ? -image.height : image.height, bitCount, rows.size(), 0);
  out.insert(out.end(), info.begin(), info.end());
  appendPalette(out, paletted, bitCount);
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

ByteArray encodeIconBitmap(const Image& image, int bitCount) {
  // Icon colour rows come from an opaque copy unless the depth keeps alpha. The palette still
  // comes from the original, since toPalette ignores alpha and gives the same indices.
  Image opaque = image;
  for (auto& p : opaque.pixels)
    if (bitCount != 32) p |= 0xFF000000u;
  const Paletted paletted = bitCount <= 8 ? toPalette(image) : Paletted{};
  const ByteArray rows = bitmapRows(opaque, bitCount, paletted, false);
  Image mask{image.width, image.height, {}};
  Paletted maskBits;
  // Mask bit 1 marks a fully transparent pixel.
  for (std::uint32_t p : image.pixels) maskBits.indices.push_back(alpha(p) == 0 ? 1 : 0);
  // At 1 bit, bitmapRows reads only the mask indices, so the mask image needs just its size and no
  // pixels.
  const ByteArray maskRows = bitmapRows(mask, 1, maskBits, false);
  // The height is doubled because the colour rows and the mask rows follow one header. There is no
  // BM file header.
  ByteArray out = infoHeader(image.width, image.height * 2, bitCount, rows.size() + maskRows.size(), 0);
  appendPalette(out, paletted, bitCount);
  out.insert(out.end(), rows.begin(), rows.end());
  out.insert(out.end(), maskRows.begin(), maskRows.end());
  return out;
}

ByteArray encodeIcon(const std::vector<IconImage>& images, int type) {
  ByteArray out;
  put16(out, 0);
  put16(out, type);
  put16(out, static_cast<unsigned>(images.size()));
  // Image data starts after the 6-byte header and one 16-byte entry per image.
  std::size_t offset = 6 + 16 * images.size();
  for (const IconImage& image : images) {
    // A side of 256 or more is written as 0, the icon format's way of saying 256.
    out.push_back(static_cast<std::uint8_t>(image.width >= 256 ? 0 : image.width));
    out.push_back(static_cast<std::uint8_t>(image.height >= 256 ? 0 : image.height));
    out.push_back(0), out.push_back(0);
    put16(out, 1);
    put16(out, image.bitCount);
    put32(out, static_cast<std::uint32_t>(image.data.size()));
    put32(out, static_cast<std::uint32_t>(offset));
    offset += image.data.size();
  }
  // Data is appended in the same order as the entries, which keeps each stored offset right.
  for (const IconImage& image : images) out.insert(out.end(), image.data.begin(), image.data.end());
  return out;
}

namespace {
// Run-length encodes one plane row: runs of equal bytes, and lone bytes with both top bits
// set, become a count byte (C0 | n) and the value.
void appendPcxRuns(ByteArray& out, const std::uint8_t* row, std::size_t length) {
  // Runs stop at 63 because the count has six bits; 0xC0 | 63 is 0xFF. A lone byte like 0xC5 is
  // written as C1 C5, so it is not read as a count. Each call covers one row, so no run crosses
  // into the next.
  for (std::size_t i = 0; i < length;) {
    std::size_t run = 1;
    while (i + run < length && run < 63 && row[i + run] == row[i]) ++run;
    if (run > 1 || (row[i] & 0xC0) == 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
    out.push_back(row[i]);
    i += run;
  }
}
}  // namespace

ByteArray encodePcx(const Image& image, int planes) {
  const Paletted paletted = planes == 1 ? toPalette(image) : Paletted{};
  // The bytes per line are rounded up to even, so width 5 gives 6. Padding bytes of the reused row
  // are never written and stay 0.
  const std::size_t bytesPerLine = (image.width + 1) / 2 * 2;
  // The header holds the PCX id, version 5, run-length encoding and 8 bits per plane. Then come
  // the window from 0,0 to width-1,height-1 and 72 dpi, zero padding to byte 65, the plane count,
  // bytes per line and palette info, and zeros out to the 128-byte header.
  ByteArray out = {0x0A, 5, 1, 8};
  put16(out, 0), put16(out, 0);
  put16(out, image.width - 1), put16(out, image.height - 1);
  put16(out, 72), put16(out, 72);
  out.resize(65, 0);
  out.push_back(static_cast<std::uint8_t>(planes));
  put16(out, static_cast<unsigned>(bytesPerLine));
  put16(out, 1);
  out.resize(128, 0);
  // The planes lie one after another in each row: all reds, then all greens, then all blues.
  std::vector<std::uint8_t> row(bytesPerLine * planes, 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.at(x, y);
      if (planes == 1) {
        row[x] = paletted.indices[static_cast<std::size_t>(y) * image.width + x];
      } else {
        row[x] = red(p), row[bytesPerLine + x] = green(p), row[2 * bytesPerLine + x] = blue(p);
      }
    }
    appendPcxRuns(out, row.data(), row.size());
  }
  if (planes == 1) {
    // A paletted file ends with the 0x0C marker and 256 red, green and blue triples, zero-filled
    // past the image's colours.
    out.push_back(0x0C);
    for (int i = 0; i < 256; ++i) {
      const std::uint32_t c = i < static_cast<int>(paletted.colours.size()) ? paletted.colours[i] : 0;
      out.insert(out.end(), {red(c), green(c), blue(c)});
    }
  }
  return out;
}

}  // namespace quorrin::samples
