// Every format decoded from small pictures made here: the decoded size and a few pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "picture/picture.h"
#include "tests/picture/picture_samples.h"
#include "tests/support/case_name.h"

namespace quorrin {
namespace {

using samples::Image;

// Pixels are packed as 0xAARRGGBB, so alpha is the top byte. kTransparent is zero in all four
// bytes, colour included.
constexpr std::uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu,
                        kBlack = 0xFF000000u, kTransparent = 0;

// One expected pixel of the decoded frame, at column x and row y.
struct Probe {
  int x, y;
  std::uint32_t pixel;
};

// One picture to decode. make builds the encoded bytes, width and height are the size the decoder
// must report, and probes are the pixels checked. tolerance is the largest difference allowed in
// any one byte, alpha included; it defaults to 0, an exact match.
struct DecodeCase {
  const char* name;
  ByteArray (*make)();
  int width, height;
  std::vector<Probe> probes;
  int tolerance = 0;  // per channel, for the lossy format
};

// One point inside each quadrant of a 16 x 16 sample, away from the middle lines where a lossy
// encoding blurs the colours: red top left, green top right, blue bottom left and white bottom
// right.
const std::vector<Probe> kQuadrantProbes = {{2, 2, kRed}, {13, 2, kGreen}, {2, 13, kBlue}, {13, 13, kWhite}};

// The image is taken by value, so the caller's copy is untouched. Pixels are stored row by row, so
// (1, 0) in a 16-wide image is index 1 and (0, 1) is index 16.
Image withPixel(Image image, int x, int y, std::uint32_t pixel) {
  image.pixels[static_cast<std::size_t>(y) * image.width + x] = pixel;
  return image;
}

// Green and white, the right half, become blue and the rest becomes red. This leaves only two
// colours, as a 1-bit bitmap's palette needs.
Image twoColours() {
  Image image = samples::quadrants(16, 16);
  for (auto& p : image.pixels) p = (p == kGreen || p == kWhite) ? kBlue : kRed;
  return image;
}

ByteArray rle8Bitmap() {
  // 4 x 2, palette red and blue; bottom row a run of four blue, top row red blue red absolute
  // and its fourth pixel skipped by the end of line.
  ByteArray bytes = {'B', 'M', 0, 0, 0,    0, 0,    0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0,
                     1,   0,   8, 0, 1,    0, 0,    0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0,
                     0,   0,   0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 4,  1, 0, 0, 0,  3, 0, 1, 0, 0, 0, 0, 0, 1};
  // Only the low byte of the file-size field is set from the array's length, and the higher bytes
  // stay zero. This holds only while the file stays under 256 bytes.
  bytes[2] = static_cast<std::uint8_t>(bytes.size());
  return bytes;
}

// The header fields come first, with zeros up to offset 65, three more header bytes there, and
// zeros up to the 128-byte PCX header length. Five bytes of pixel data follow.
ByteArray monochromePcx() {
  ByteArray bytes = {0x0A, 3, 1, 1, 0, 0, 0, 0, 7, 0, 1, 0};
  bytes.resize(65, 0);
  bytes.insert(bytes.end(), {1, 2, 0});
  bytes.resize(128, 0);
  bytes.insert(bytes.end(), {0xC1, 0xF0, 0x00, 0x0F, 0x00});
  return bytes;
}

// The frame starts at the screen's top-left corner and takes one palette index per pixel, row by
// row. A 4 x 4 frame gets 16 indices.
samples::GifFrame fullFrame(int width, int height, std::uint8_t (*index)(int x, int y)) {
  samples::GifFrame frame{0, 0, width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) frame.indices.push_back(index(x, y));
  return frame;
}

// Colours without alpha. Going by the probes, indices 0, 1, 2 and 3 decode as opaque red, green,
// blue and white.
const std::vector<std::uint32_t> kGifPalette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// Runs GivesTheSizeAndPixels once for each DecodeCase below.
class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, GivesTheSizeAndPixels) {
  const DecodeCase& c = GetParam();
  const Picture picture = decodePicture(c.make());
  // Each assert stops the test before a later line could index past the frames or pixels.
  ASSERT_EQ(picture.frames.size(), 1u);
  const PictureFrame& frame = picture.frames[0];
  ASSERT_EQ(frame.width, c.width);
  ASSERT_EQ(frame.height, c.height);
  // A pixel count that matches width times height keeps every probe's index inside the vector.
  ASSERT_EQ(frame.pixels.size(), static_cast<std::size_t>(c.width) * c.height);
  for (const Probe& probe : c.probes) {
    const std::uint32_t actual = frame.pixels[static_cast<std::size_t>(probe.y) * c.width + probe.x];
    // Each byte is compared separately: shift 0 is blue, 8 is green, 16 is red and 24 is alpha.
    // With tolerance 12, a red byte of 244 against 255 differs by 11 and passes.
    for (int shift = 0; shift < 32; shift += 8) {
      const int a = static_cast<int>(actual >> shift & 0xFF),
                e = static_cast<int>(probe.pixel >> shift & 0xFF);
      EXPECT_LE(std::abs(a - e), c.tolerance) << "pixel (" << probe.x << ", " << probe.y << ") is "
                                              << std::hex << actual << ", expected " << probe.pixel;
    }
  }
}

// JPEG cases allow 12 per byte, the grayscale one 6, and the 13 x 7 one 40 at its corner pixels.
// The other formats must match exactly. The palette PNG expects 0x00FF0000 at (2, 2), which is
// transparent but keeps its red.
INSTANTIATE_TEST_SUITE_P(
    Picture, Decoding,
    ::testing::Values(
        DecodeCase{"jpegBaseline", [] { return samples::encodeJpeg(samples::quadrants(16, 16)); }, 16, 16,
                   kQuadrantProbes, 12},
        DecodeCase{"jpegProgressive",
                   [] { return samples::encodeJpeg(samples::quadrants(16, 16), samples::JpegKind::progressive); },
                   16, 16, kQuadrantProbes, 12},
        DecodeCase{"jpegGrayscale",
                   [] { return samples::encodeJpeg(samples::quadrants(16, 16), samples::JpegKind::grayscale); },
                   16, 16, {{2, 2, kBlack}, {13, 2, kWhite}, {13, 13, kWhite}}, 6},
        DecodeCase{"jpegAdobeCmyk",
                   [] { return samples::encodeJpeg(samples::quadrants(16, 16), samples::JpegKind::adobeCmyk); }, 16,
                   16, kQuadrantProbes, 12},
        DecodeCase{"jpegOddSize", [] { return samples::encodeJpeg(samples::quadrants(13, 7)); }, 13, 7,
                   {{0, 0, kRed}, {12, 6, kWhite}}, 40},
        DecodeCase{"pngRgba",
                   [] { return samples::encodePng(withPixel(samples::quadrants(16, 16), 0, 0, 0x80FF0000u)); }, 16,
                   16, {{0, 0, 0x80FF0000u}, {2, 2, kRed}, {13, 2, kGreen}, {2, 13, kBlue}, {13, 13, kWhite}}},
        DecodeCase{"pngRgb", [] { return samples::encodePng(samples::quadrants(16, 16), samples::PngKind::rgb); }, 16,
                   16, kQuadrantProbes},
        DecodeCase{"pngPaletteWithTransparency",
                   [] { return samples::encodePng(samples::quadrants(16, 16), samples::PngKind::palette); }, 16, 16,
                   {{2, 2, 0x00FF0000u}, {13, 2, kGreen}, {2, 13, kBlue}, {13, 13, kWhite}}},
        DecodeCase{"pngGray16",
                   [] { return samples::encodePng(samples::quadrants(16, 16), samples::PngKind::gray16); }, 16, 16,
                   {{2, 2, kBlack}, {13, 2, kWhite}, {2, 13, kBlack}, {13, 13, kWhite}}},
        DecodeCase{"pngInterlaced",
                   [] { return samples::encodePng(samples::quadrants(16, 16), samples::PngKind::interlaced); }, 16,
                   16, kQuadrantProbes},
        DecodeCase{"gifTransparentIndex",
                   [] {
                     // Pixel (0, 0) gets index 2 and every other pixel gets (x + y) % 2. So (1, 0)
                     // is 1, which is green, (2, 0) is 0, which is red, and (3, 3) is 6 % 2 = 0,
                     // which is red again.
                     samples::GifFrame frame = fullFrame(4, 4, [](int x, int y) {
                       return static_cast<std::uint8_t>(x == 0 && y == 0 ? 2 : (x + y) % 2);
                     });
                     // Index 2 is marked transparent, so (0, 0) must decode to all zeros rather
                     // than blue.
                     frame.transparentIndex = 2;
                     return samples::encodeGif(4, 4, kGifPalette, {frame});
                   },
                   4, 4, {{0, 0, kTransparent}, {1, 0, kGreen}, {2, 0, kRed}, {3, 3, kRed}}},
        DecodeCase{"gifInterlaced",
                   [] {
                     // Each row holds index y % 3. Row 4 is green, row 8 is blue and row 9 is red,
                     // so the check holds only if the interlaced rows are put back in their
                     // display order.
                     samples::GifFrame frame =
                         fullFrame(3, 10, [](int, int y) { return static_cast<std::uint8_t>(y % 3); });
                     frame.interlaced = true;
                     return samples::encodeGif(3, 10, kGifPalette, {frame});
                   },
                   3, 10, {{0, 0, kRed}, {0, 1, kGreen}, {0, 2, kBlue}, {2, 4, kGreen}, {1, 8, kBlue}, {0, 9, kRed}}},
        DecodeCase{"gifFrameBeyondTheScreenWidensTheCanvas",
                   [] {
                     // The frame starts at column 2 and is 4 wide, so it reaches column 6 on a
                     // 3-wide screen. The case expects a canvas 6 wide, while the height stays 3
                     // because the frame's 2 rows fit. Pixels the frame does not cover, such as
                     // (0, 0) and (5, 2), stay transparent.
                     samples::GifFrame frame = fullFrame(4, 2, [](int, int) { return std::uint8_t{1}; });
                     frame.left = 2;
                     return samples::encodeGif(3, 3, kGifPalette, {frame});
                   },
                   6, 3, {{0, 0, kTransparent}, {2, 0, kGreen}, {5, 1, kGreen}, {5, 2, kTransparent}}},
        DecodeCase{"bmp1", [] { return samples::encodeBmp(twoColours(), 1); }, 16, 16,
                   {{2, 2, kRed}, {13, 2, kBlue}, {13, 13, kBlue}}},
        DecodeCase{"bmp4", [] { return samples::encodeBmp(samples::quadrants(16, 16), 4); }, 16, 16, kQuadrantProbes},
        DecodeCase{"bmp8", [] { return samples::encodeBmp(samples::quadrants(16, 16), 8); }, 16, 16, kQuadrantProbes},
        DecodeCase{"bmp16", [] { return samples::encodeBmp(samples::quadrants(16, 16), 16); }, 16, 16, kQuadrantProbes},
        DecodeCase{"bmp24", [] { return samples::encodeBmp(samples::quadrants(16, 16), 24); }, 16, 16, kQuadrantProbes},
        DecodeCase{"bmp24RowPadding", [] { return samples::encodeBmp(samples::quadrants(5, 3), 24); }, 5, 3,
                   {{0, 0, kRed}, {4, 0, kGreen}, {0, 2, kBlue}, {4, 2, kWhite}}},
        DecodeCase{"bmp24TopDown", [] { return samples::encodeBmp(samples::quadrants(16, 16), 24, true); }, 16, 16,
                   kQuadrantProbes},
        DecodeCase{"bmp32IgnoresTheAlphaByte",
                   [] {
                     Image image = samples::quadrants(16, 16);
                     // The alpha byte is cleared in every pixel, yet the probes expect opaque
                     // colours. So a 32-bit bitmap's fourth byte must not be read as alpha.
                     for (auto& p : image.pixels) p &= 0x00FFFFFFu;
                     return samples::encodeBmp(image, 32);
                   },
                   16, 16, kQuadrantProbes},
        DecodeCase{"bmpRle8", rle8Bitmap, 4, 2,
                   {{0, 0, kRed}, {1, 0, kBlue}, {2, 0, kRed}, {3, 0, kTransparent}, {0, 1, kBlue}, {3, 1, kBlue}}},
        DecodeCase{"icon32KeepsItsAlpha",
                   [] {
                     // Two alpha values are planted: (0, 0) is fully transparent and (1, 0) is
                     // half-transparent red. Both must survive decoding unchanged.
                     const Image image = withPixel(withPixel(samples::quadrants(16, 16), 0, 0, 0), 1, 0, 0x80FF0000u);
                     return samples::encodeIcon({{16, 16, 32, samples::encodeIconBitmap(image, 32)}});
                   },
                   16, 16, {{0, 0, kTransparent}, {1, 0, 0x80FF0000u}, {13, 2, kGreen}, {13, 13, kWhite}}},
        DecodeCase{"icon8TakesTheMask",
                   [] {
                     // The only change is alpha 0 at (0, 0) in an 8-bit entry. The case expects
                     // that pixel as all zeros, while its neighbour (1, 0) stays opaque red.
                     const Image image = withPixel(samples::quadrants(16, 16), 0, 0, 0x00FF0000u);
                     return samples::encodeIcon({{16, 16, 8, samples::encodeIconBitmap(image, 8)}});
                   },
                   16, 16, {{0, 0, kTransparent}, {1, 0, kRed}, {13, 2, kGreen}, {2, 13, kBlue}}},
        DecodeCase{"iconPicksTheLargestImage",
                   [] {
                     // The 32 x 32 entry is listed second and has the lowest depth, yet the case
                     // expects it. The choice goes by size, not by position or depth.
                     return samples::encodeIcon(
                         {{16, 16, 32, samples::encodeIconBitmap(samples::quadrants(16, 16), 32)},
                          {32, 32, 8, samples::encodeIconBitmap(samples::quadrants(32, 32), 8)},
                          {24, 24, 32, samples::encodeIconBitmap(samples::quadrants(24, 24), 32)}});
                   },
                   32, 32, {{2, 2, kRed}, {30, 2, kGreen}, {2, 30, kBlue}, {30, 30, kWhite}}},
        DecodeCase{"iconWithPng",
                   [] { return samples::encodeIcon({{16, 16, 32, samples::encodePng(samples::quadrants(16, 16))}}); },
                   16, 16, kQuadrantProbes},
        DecodeCase{"cursor",
                   [] {
                     return samples::encodeIcon({{16, 16, 0, samples::encodeIconBitmap(samples::quadrants(16, 16), 32)}},
                                                2);
                   },
                   16, 16, kQuadrantProbes},
        DecodeCase{"pcxPaletted", [] { return samples::encodePcx(samples::quadrants(16, 16), 1); }, 16, 16,
                   kQuadrantProbes},
        DecodeCase{"pcxTrueColour", [] { return samples::encodePcx(samples::quadrants(16, 16), 3); }, 16, 16,
                   kQuadrantProbes},
        DecodeCase{"pcxOddWidth", [] { return samples::encodePcx(samples::quadrants(5, 3), 3); }, 5, 3,
                   {{0, 0, kRed}, {4, 0, kGreen}, {0, 2, kBlue}, {4, 2, kWhite}}},
        DecodeCase{"pcxMonochrome", monochromePcx, 8, 2, {{0, 0, kWhite}, {4, 0, kBlack}, {0, 1, kBlack}, {4, 1, kWhite}}}),
    test::caseName);

}  // namespace
}  // namespace quorrin
