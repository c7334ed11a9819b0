// PCX: a 128-byte header and run-length encoded rows, each row the planes one after another.
// Paletted 8-bit pictures keep their palette after the rows (0C and 768 bytes); 16-colour
// ones in the header.
#include <array>
#include <vector>

#include "picture/byte_reader.h"
#include "picture/limits.h"

namespace quorrin {
namespace {

// Decodes a PCX picture into one frame. readPcxHeader checks the header and size, and readPalette
// takes colours from the trailing block, from the header, or as fixed black and white.
// PcxRunReader then expands the run-length data row by row, and convertRow turns each row's planes
// into 0xAARRGGBB pixels. The run reader keeps an unfinished run between calls, so rows must be
// filled in order from the top. Only 8-bit pictures with one, three or four planes and 1-bit
// pictures with one or four planes are accepted.
constexpr std::size_t kPcxHeaderSize = 128;
constexpr std::size_t kPcxPaletteSize = 769;  // the 0C marker and 256 colours
// Six bits hold a run's count, so no run yields more than 63 bytes; decodePcx uses this to bound
// the output the data can carry.
constexpr std::size_t kLongestPcxRun = 63;

struct PcxHeader {
  int bitCount = 0;
  int planes = 0;
  int width = 0;
  int height = 0;
  std::size_t bytesPerLine = 0;
};

// Runs are a byte with its two top bits set, giving the count, followed by the value; any
// other byte stands for itself. A run may carry on into the next row.
class PcxRunReader {
 public:
  explicit PcxRunReader(ByteSpan data) : reader_(data) {}

  // Writes count bytes to out, first finishing any run left over from the previous call; returns
  // false, with out partly written, once the data ends early.
  bool fill(std::uint8_t* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      // A while rather than an if, because a run byte of 0xC0 gives a count of 0 and is passed
      // over.
      while (pending_ == 0) {
        const std::uint8_t byte = reader_.u8();
        const bool run = (byte & 0xC0) == 0xC0;
        pending_ = run ? byte & 0x3F : 1;
        value_ = run ? reader_.u8() : byte;
        if (reader_.failed()) return false;
      }
      --pending_;
      out[i] = value_;
    }
    return true;
  }

 private:
  ByteReader reader_;
  int pending_ = 0;
  std::uint8_t value_ = 0;
};

bool readPcxHeader(ByteSpan bytes, PcxHeader& header) {
  // The reader starts at offset 2, so after the encoding, the bit count and the four coordinates
  // it stands at 12; skipping 65 - 12 reaches the plane count at 65 and the bytes per line at 66.
  ByteReader reader(bytes, 2);
  const int encoding = reader.u8();
  header.bitCount = reader.u8();
  const int xMin = reader.u16(), yMin = reader.u16(), xMax = reader.u16(), yMax = reader.u16();
  reader.skip(65 - 12);
  header.planes = reader.u8();
  header.bytesPerLine = reader.u16();
  if (reader.failed() || bytes.size() < kPcxHeaderSize || encoding != 1) return false;
  // Coordinates are inclusive: xMin 0 and xMax 639 give a width of 640.
  header.width = xMax - xMin + 1;
  header.height = yMax - yMin + 1;
  const bool supported =
      (header.bitCount == 8 && (header.planes == 1 || header.planes == 3 || header.planes == 4)) ||
      (header.bitCount == 1 && (header.planes == 1 || header.planes == 4));
  // Each plane's line must hold width bits rounded up to whole bytes: width 641 at 1 bit needs at
  // least 81.
  return supported && pictureSizeAllowed(header.width, header.height) &&
         header.bytesPerLine >= (static_cast<std::size_t>(header.width) * header.bitCount + 7) / 8;
}

std::array<std::uint32_t, 256> readPalette(ByteSpan bytes, const PcxHeader& header, bool trailingPalette) {
  std::array<std::uint32_t, 256> palette{};
  if (header.bitCount == 8) {
    // The + 1 passes over the 0C marker to the 768 colour bytes.
    const std::uint8_t* colours = bytes.data() + bytes.size() - kPcxPaletteSize + 1;
    for (int i = 0; i < 256; ++i)
      palette[i] = trailingPalette ? opaquePixel(colours[3 * i], colours[3 * i + 1], colours[3 * i + 2])
                                   : opaquePixel(i, i, i);
  } else if (header.planes == 4) {
    for (int i = 0; i < 16; ++i)
      palette[i] = opaquePixel(bytes[16 + 3 * i], bytes[17 + 3 * i], bytes[18 + 3 * i]);
  } else {
    palette[0] = opaquePixel(0, 0, 0);
    palette[1] = opaquePixel(255, 255, 255);
  }
  return palette;
}

void convertRow(const std::uint8_t* row, const PcxHeader& header,
                const std::array<std::uint32_t, 256>& palette, std::uint32_t* out) {
  const std::size_t plane = header.bytesPerLine;
  for (int x = 0; x < header.width; ++x) {
    if (header.bitCount == 8 && header.planes == 1) {
      out[x] = palette[row[x]];
    } else if (header.bitCount == 8) {
      // The planes follow one another, bytesPerLine apart: red, green, blue and, with four planes,
      // alpha.
      const std::uint32_t alpha = header.planes == 4 ? row[3 * plane + x] : 0xFF;
      out[x] = (opaquePixel(row[x], row[plane + x], row[2 * plane + x]) & 0x00FFFFFFu) | alpha << 24;
    } else {
      // Each plane gives one bit of the palette index, plane p as bit p, read most significant bit
      // first: x = 10 reads byte 1 shifted right by 5.
      int index = 0;
      for (int p = 0; p < header.planes; ++p)
        index |= ((row[p * plane + (x >> 3)] >> (7 - (x & 7))) & 1) << p;
      out[x] = palette[index];
    }
  }
}

}  // namespace

Picture decodePcx(ByteSpan bytes) {
  PcxHeader header;
  if (!readPcxHeader(bytes, header)) return {};
  // Without the 0C marker, the last 769 bytes stay part of the run data and an 8-bit single-plane
  // picture is shown in grey.
  const bool trailingPalette = header.bitCount == 8 && header.planes == 1 &&
                               bytes.size() >= kPcxHeaderSize + kPcxPaletteSize &&
                               bytes[bytes.size() - kPcxPaletteSize] == 0x0C;
  const std::size_t dataEnd = trailingPalette ? bytes.size() - kPcxPaletteSize : bytes.size();
  std::vector<std::uint8_t> row(header.bytesPerLine * header.planes);
  // Two bytes give at most one run: rows the data cannot hold are refused before allocating.
  if ((dataEnd - kPcxHeaderSize + 1) / 2 * kLongestPcxRun < row.size() * header.height) return {};
  const auto palette = readPalette(bytes, header, trailingPalette);
  PcxRunReader runs(bytes.subspan(kPcxHeaderSize, dataEnd - kPcxHeaderSize));
  PictureFrame frame = blankFrame(header.width, header.height);
  for (int y = 0; y < header.height; ++y) {
    if (!runs.fill(row.data(), row.size())) return {};
    convertRow(row.data(), header, palette, frame.pixels.data() + static_cast<std::size_t>(y) * header.width);
  }
  Picture picture;
  picture.frames.push_back(std::move(frame));
  return picture;
}

}  // namespace quorrin
