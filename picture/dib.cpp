/*
 * Decodes a device-independent bitmap into one frame of 32-bit pixels, with alpha in the top byte.
 * readDibHeader parses a 12-byte core header or an info header of 40 bytes or more. It checks the
 * size, bit count and compression, settles the channel masks and reads the palette. decodeDib then
 * checks that the pixel data lies within the span and picks uncompressed row decoding or
 * run-length decoding. For icons, it applies the one-bit mask that follows the colour rows. Any
 * failure gives an empty Picture.
 */
#include "picture/dib.h"

#include <algorithm>
#include <array>
#include <bit>

#include "picture/byte_reader.h"
#include "picture/limits.h"

namespace quorrin {
namespace {

// Values of the info header's compression field; readDibHeader refuses any other value.
enum Compression : std::uint32_t { rgb = 0, rle8 = 1, rle4 = 2, bitfields = 3, alphaBitfields = 6 };

// One colour channel of a 16- or 32-bit pixel, scaled to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t maximum = 0;

  // shift is the position of the mask's lowest set bit and maximum the field's largest raw value:
  // mask 0x03E0 gives shift 5 and maximum 31.
  explicit Channel(std::uint32_t bits = 0) : mask(bits) {
    if (mask == 0) return;
    shift = std::countr_zero(mask);
    maximum = mask >> shift;
  }
  std::uint8_t of(std::uint32_t pixel) const {
    // A zero mask reads as 0, which also avoids dividing by zero.
    if (maximum == 0) return 0;
    // The product is taken in 64 bits so a full 32-bit field times 255 cannot overflow; with
    // maximum 31, a raw 16 gives 16 * 255 / 31 = 131.
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>((pixel & mask) >> shift) * 255 / maximum);
  }
};

// height is positive once parsed, with topDown recording a negative stored height; paletteEnd is
// the default offset of the pixel rows.
struct DibHeader {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitCount = 0;
  std::uint32_t compression = rgb;
  std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha
  // 256 entries cover every 1-, 4- or 8-bit index, so the palette lookups in decodeRow and
  // decodeRunLengths stay in range.
  std::array<std::uint32_t, 256> palette{};
  std::size_t paletteEnd = 0;
};

bool readPalette(ByteReader& reader, DibHeader& header, std::uint32_t coloursUsed, int entrySize) {
  // Entries the file does not supply stay 0xFF000000, so an index beyond the stored palette gives
  // opaque black rather than transparent.
  header.palette.fill(0xFF000000u);
  if (header.bitCount <= 8) {
    const std::uint32_t capacity = 1u << header.bitCount;
    // A coloursUsed of 0, or one beyond 2^bitCount, means a full palette: an 8-bit bitmap
    // declaring 300 colours reads 256 entries.
    const std::uint32_t count = coloursUsed == 0 || coloursUsed > capacity ? capacity : coloursUsed;
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint8_t blue = reader.u8(), green = reader.u8(), red = reader.u8();
      // Core headers store 3-byte entries; info headers add a fourth, unused byte.
      if (entrySize == 4) reader.u8();
      header.palette[i] = opaquePixel(red, green, blue);
    }
  }
  // This is also recorded for 16-, 24- and 32-bit bitmaps, which read no palette, so their rows
  // default to starting right after the header and masks.
  header.paletteEnd = reader.position();
  return !reader.failed();
}

bool readDibHeader(ByteReader& reader, DibKind kind, DibHeader& header) {
  const std::uint32_t headerSize = reader.u32();
  std::int64_t height = 0;
  std::uint32_t coloursUsed = 0;
  int entrySize = 4;
  // A core header holds unsigned 16-bit sides, so it can never be top-down.
  if (headerSize == 12) {
    header.width = reader.u16();
    height = reader.u16();
    reader.u16();
    header.bitCount = reader.u16();
    entrySize = 3;
  } else if (headerSize >= 40 && headerSize - 4 <= reader.remaining()) {
    header.width = reader.i32();
    height = reader.i32();
    reader.u16();
    header.bitCount = reader.u16();
    header.compression = reader.u32();
    reader.skip(12);  // image size, resolution
    coloursUsed = reader.u32();
    reader.u32();
    // A 52-byte header holds red, green and blue masks and one of 56 bytes or more adds alpha; a
    // 40-byte header is followed by 3 or 4 masks only for the two bitfield compressions.
    const int masksInHeader = headerSize >= 56 ? 4 : headerSize >= 52 ? 3 : 0;
    const int masksAfterHeader = headerSize == 40 && header.compression == bitfields        ? 3
                                 : headerSize == 40 && header.compression == alphaBitfields ? 4
                                                                                            : 0;
    for (int i = 0; i < masksInHeader; ++i) header.masks[i] = reader.u32();
    // Skips the header's remaining fields: a 124-byte header with four masks skips 124 - 40 - 16 =
    // 68 bytes.
    reader.skip(headerSize - 40 - 4 * masksInHeader);
    for (int i = 0; i < masksAfterHeader; ++i) header.masks[i] = reader.u32();
  } else {
    return false;
  }
  if (reader.failed()) return false;
  // height is held in 64 bits, so negating the most negative 32-bit value cannot overflow.
  if (height < 0) {
    header.topDown = true;
    height = -height;
  }
  // An icon's stored height covers both the colour rows and the mask, so only half is picture.
  if (kind == DibKind::icon) height /= 2;
  // Checked before narrowing to int and before any allocation.
  if (!pictureSizeAllowed(header.width, height)) return false;
  header.height = static_cast<int>(height);
  switch (header.compression) {
    case rgb:
      if (header.bitCount != 1 && header.bitCount != 4 && header.bitCount != 8 && header.bitCount != 16 &&
          header.bitCount != 24 && header.bitCount != 32)
        return false;
      // Uncompressed 16-bit pixels use 5 bits per channel, and 24- or 32-bit ones use 8. The alpha
      // mask is 0, so these pixels come out opaque.
      header.masks = header.bitCount == 16 ? std::array<std::uint32_t, 4>{0x7C00, 0x03E0, 0x001F, 0}
                                           : std::array<std::uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0};
      break;
    case rle8:
    case rle4:
      // Run-length data must match its bit count and be stored bottom-up.
      if (header.bitCount != (header.compression == rle8 ? 8 : 4) || header.topDown) return false;
      break;
    case bitfields:
    case alphaBitfields:
      if (header.bitCount != 16 && header.bitCount != 32) return false;
      if (header.compression == bitfields && headerSize < 56) header.masks[3] = 0;
      break;
    default:
      return false;
  }
  // A 32-bit icon always reads alpha from its top byte; applyIconMask then decides whether that
  // alpha or the mask is used.
  if (kind == DibKind::icon && header.bitCount == 32) header.masks[3] = 0xFF000000u;
  return readPalette(reader, header, coloursUsed, entrySize);
}

// Writes width pixels from one stored row. Indexed pixels are packed most significant bits first,
// 24-bit pixels are stored blue, green, red, and 16- and 32-bit values are little-endian words
// split by the channel masks.
void decodeRow(const std::uint8_t* row, const DibHeader& header, std::uint32_t* out) {
  const Channel red(header.masks[0]), green(header.masks[1]), blue(header.masks[2]), alpha(header.masks[3]);
  for (int x = 0; x < header.width; ++x) {
    switch (header.bitCount) {
      case 1:
        // For x = 10, this reads byte 1, bit 7 - 2 = 5.
        out[x] = header.palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
        break;
      case 4:
        // Even x takes the high nibble, odd x the low one.
        out[x] = header.palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
        break;
      case 8:
        out[x] = header.palette[row[x]];
        break;
      case 24:
        out[x] = opaquePixel(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        break;
      default: {
        const std::uint8_t* p = row + x * (header.bitCount / 8);
        const std::uint32_t pixel = header.bitCount == 16
                                        ? static_cast<std::uint32_t>(p[0] | p[1] << 8)
                                        : static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) |
                                              static_cast<std::uint32_t>(p[3]) << 24;
        // Without an alpha mask, the pixel is opaque.
        const std::uint32_t a = alpha.mask ? alpha.of(pixel) : 0xFF;
        out[x] = a << 24 | static_cast<std::uint32_t>(red.of(pixel)) << 16 |
                 static_cast<std::uint32_t>(green.of(pixel)) << 8 | blue.of(pixel);
      }
    }
  }
}

std::size_t rowStride(int width, int bitCount) {
  // Rows are padded to whole 32-bit words: a width of 3 at 24 bits gives (72 + 31) / 32 * 4 = 12
  // bytes. The sum is done in size_t so width * bitCount cannot overflow int.
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32 * 4;
}

// True when the rows of the given bit count, from rowsAt, lie within dib.
bool rowsPresent(ByteSpan dib, std::size_t rowsAt, const DibHeader& header, int bitCount) {
  // Checking rowsAt first keeps the subtraction from wrapping, and dividing instead of multiplying
  // stride by height avoids overflow; the stride is at least 4 because width and bitCount are at
  // least 1.
  return rowsAt <= dib.size() &&
         (dib.size() - rowsAt) / rowStride(header.width, bitCount) >= static_cast<std::size_t>(header.height);
}

// The caller must have checked rowsPresent. Stored row y lands on picture row height - 1 - y
// unless the bitmap is top-down.
void decodeRows(ByteSpan dib, std::size_t pixelsAt, const DibHeader& header, PictureFrame& frame) {
  const std::size_t stride = rowStride(header.width, header.bitCount);
  for (int y = 0; y < header.height; ++y) {
    const int outRow = header.topDown ? y : header.height - 1 - y;
    decodeRow(dib.data() + pixelsAt + stride * y, header,
              frame.pixels.data() + static_cast<std::size_t>(outRow) * header.width);
  }
}

// Run-length rows, bottom-up; pixels the runs skip stay transparent. Writes outside the picture
// are dropped, and a missing end marker ends the picture where the data ends.
void decodeRunLengths(ByteReader reader, const DibHeader& header, PictureFrame& frame) {
  const bool fourBit = header.compression == rle4;
  // These are 64-bit, so repeated delta escapes and long runs can push them far past the picture
  // without overflowing.
  std::int64_t x = 0, y = 0;
  auto put = [&](std::uint8_t index) {
    // Pixels outside the picture are dropped but still advance x.
    if (x < header.width && y < header.height)
      frame.pixels[static_cast<std::size_t>(header.height - 1 - y) * header.width + x] =
          header.palette[index];
    ++x;
  };
  // A missing end-of-line or end-of-bitmap code simply ends decoding once y reaches the height.
  while (y < header.height) {
    const std::uint8_t count = reader.u8(), value = reader.u8();
    if (reader.failed()) return;
    if (count > 0) {
      // Only the pixels up to the right edge are drawn, so a long run costs nothing beyond them:
      // with width 10, x 8 and count 200, two are drawn and x ends at 208.
      const int visible =
          static_cast<int>(std::min<std::int64_t>(count, std::max<std::int64_t>(header.width - x, 0)));
      // In 4-bit runs, the pixels alternate between the high and low nibbles of value.
      for (int i = 0; i < visible; ++i) put(fourBit ? (i & 1 ? value & 0xF : value >> 4) : value);
      x += count - visible;
    } else if (value == 0) {
      // End of line: the next pixels start the row above.
      x = 0, ++y;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      // Delta escape: moves right and up by the next two bytes.
      x += reader.u8();
      y += reader.u8();
    } else {
      // Absolute mode: value literal pixels follow, two per byte in 4-bit data.
      const int bytes = fourBit ? (value + 1) / 2 : value;
      std::uint8_t packed = 0;
      for (int i = 0; i < value; ++i) {
        if (!fourBit || (i & 1) == 0) packed = reader.u8();
        put(fourBit ? (i & 1 ? packed & 0xF : packed >> 4) : packed);
      }
      // Literal data is padded to an even byte count: an 8-bit run of 3 pixels is followed by one
      // pad byte.
      if (bytes & 1) reader.u8();
    }
  }
}

bool hasAlpha(const PictureFrame& frame) {
  return std::any_of(frame.pixels.begin(), frame.pixels.end(),
                     [](std::uint32_t p) { return (p >> 24) != 0; });
}

// The icon's mask clears its transparent pixels; a 32-bit icon with alpha of its own keeps it.
void applyIconMask(ByteSpan dib, std::size_t maskAt, const DibHeader& header, PictureFrame& frame) {
  // If any pixel of a 32-bit icon has nonzero alpha, the icon's own alpha is kept and the mask is
  // ignored.
  if (header.bitCount == 32 && hasAlpha(frame)) return;
  // Otherwise every pixel is made opaque first, so an icon whose mask is missing is shown fully
  // opaque.
  for (auto& pixel : frame.pixels) pixel |= 0xFF000000u;
  if (!rowsPresent(dib, maskAt, header, 1)) return;
  const std::size_t stride = rowStride(header.width, 1);
  for (int y = 0; y < header.height; ++y) {
    const std::uint8_t* row = dib.data() + maskAt + stride * y;
    std::uint32_t* out = frame.pixels.data() + static_cast<std::size_t>(header.height - 1 - y) * header.width;
    for (int x = 0; x < header.width; ++x)
      if ((row[x >> 3] >> (7 - (x & 7))) & 1) out[x] = 0;
  }
}

}  // namespace

Picture decodeDib(ByteSpan dib, std::optional<std::size_t> pixelsAt, DibKind kind) {
  ByteReader reader(dib);
  DibHeader header;
  if (!readDibHeader(reader, kind, header)) return {};
  // An explicit offset comes from a file header; icons pass nullopt.
  const std::size_t start = pixelsAt.value_or(header.paletteEnd);
  const bool runLengths = header.compression == rle8 || header.compression == rle4;
  // Run-length data only needs a start within the span, because its reads stop at the end;
  // uncompressed data needs every row present.
  if (runLengths ? start > dib.size() : !rowsPresent(dib, start, header, header.bitCount)) return {};
  // The frame starts transparent, so pixels that the runs skip stay transparent.
  PictureFrame frame = blankFrame(header.width, header.height);
  if (runLengths) {
    decodeRunLengths(ByteReader(dib, start), header, frame);
  } else {
    decodeRows(dib, start, header, frame);
    if (kind == DibKind::icon)
      applyIconMask(dib, start + rowStride(header.width, header.bitCount) * header.height, header, frame);
  }
  Picture picture;
  picture.frames.push_back(std::move(frame));
  return picture;
}

}  // namespace quorrin
