// Bytes from any server: truncated, corrupt and oversized pictures of every format give no
// picture (or the rows decoded so far), never a crash, and oversized ones are refused before
// their pixels are allocated.
#include <gtest/gtest.h>

#include <zlib.h>

#include "picture/picture.h"
#include "tests/picture/allocation_tracker.h"
#include "tests/picture/picture_samples.h"
#include "tests/support/case_name.h"

namespace quorrin {
namespace {

// Writes the value most significant byte first, the order PNG and JPEG headers use, over the four
// bytes from at onward; the vector must already be long enough, since it is never grown.
void putBigEndian32(ByteArray& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}
// Writes the low 16 bits, low byte first, which is how GIF, BMP, PCX and icon headers store their
// fields.
void putLittleEndian16(ByteArray& bytes, std::size_t at, unsigned value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
// Low half first, so 0x12345678 is stored as 78 56 34 12.
void putLittleEndian32(ByteArray& bytes, std::size_t at, std::uint32_t value) {
  putLittleEndian16(bytes, at, value & 0xFFFF);
  putLittleEndian16(bytes, at + 2, value >> 16);
}

// Overwrites the IHDR width and height of a valid 4x4 PNG at bytes 16 and 20, after the 8-byte
// signature and the chunk's length and type. It then recomputes the chunk CRC over the type and
// the 13 data bytes (17 bytes from offset 12) and stores it at 29. The checksum stays valid, so
// only the size limits can turn the file away.
ByteArray pngClaiming(std::uint32_t width, std::uint32_t height) {
  ByteArray bytes = samples::encodePng(samples::quadrants(4, 4));
  putBigEndian32(bytes, 16, width);
  putBigEndian32(bytes, 20, height);
  putBigEndian32(bytes, 29, static_cast<std::uint32_t>(crc32(0, bytes.data() + 12, 17)));
  return bytes;
}

// Patches the first SOF0 segment of an 8x8 JPEG. After the marker come a two-byte length and a
// precision byte, so the big-endian height sits at i+5 and the width at i+7. The bound i+9 keeps
// i+8 inside the file. The scan data still holds only 8x8 pixels.
ByteArray jpegClaiming(unsigned width, unsigned height) {
  ByteArray bytes = samples::encodeJpeg(samples::quadrants(8, 8));
  for (std::size_t i = 2; i + 9 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
      bytes[i + 5] = static_cast<std::uint8_t>(height >> 8), bytes[i + 6] = static_cast<std::uint8_t>(height);
      bytes[i + 7] = static_cast<std::uint8_t>(width >> 8), bytes[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  return bytes;
}

// Keeps a real 2x2 frame but rewrites the logical screen size at bytes 6 and 8, just after the
// six-byte GIF signature.
ByteArray gifScreen(unsigned width, unsigned height) {
  ByteArray bytes = samples::encodeGif(2, 2, {0xFF0000, 0x00FF00}, {{0, 0, 2, 2, {0, 1, 1, 0}}});
  putLittleEndian16(bytes, 6, width);
  putLittleEndian16(bytes, 8, height);
  return bytes;
}

// Every frame is the same single pixel of index 1 at the origin, with a delay of 1. The file stays
// tiny, yet each frame stands for a whole screen, so 70 frames of a 1000 by 1000 screen come to
// 70,000,000 pixels.
ByteArray gifOfManyFrames(int screenSide, int frameCount) {
  std::vector<samples::GifFrame> frames(frameCount, samples::GifFrame{0, 0, 1, 1, {1}, 1});
  return samples::encodeGif(screenSide, screenSide, {0xFF0000, 0x00FF00}, frames);
}

// The info header's width and height start 18 and 22 bytes in, after the 14-byte file header. The
// rows stay those of a 4x4 24-bit image, 48 bytes. A claim of 4000 by 4000 therefore needs
// 48,000,000 bytes of rows the file does not have.
ByteArray bmpClaiming(std::int32_t width, std::int32_t height) {
  ByteArray bytes = samples::encodeBmp(samples::quadrants(4, 4), 24);
  putLittleEndian32(bytes, 18, static_cast<std::uint32_t>(width));
  putLittleEndian32(bytes, 22, static_cast<std::uint32_t>(height));
  return bytes;
}

// xMax and yMax sit at bytes 8 and 10. With xMin left at 0, a PCX is xMax + 1 wide, so 65535
// claims 65536 columns.
ByteArray pcxClaiming(unsigned xMax, unsigned yMax) {
  ByteArray bytes = samples::encodePcx(samples::quadrants(4, 4), 3);
  putLittleEndian16(bytes, 8, xMax);
  putLittleEndian16(bytes, 10, yMax);
  return bytes;
}

// Takes its argument by value, so the caller's bytes stay whole.
ByteArray cut(ByteArray bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}
ByteArray withoutLast(ByteArray bytes, std::size_t drop) { return cut(bytes, bytes.size() - drop); }

// A named picture file, made on demand.
struct SampleCase {
  const char* name;
  ByteArray (*make)();
};

class Refusal : public ::testing::TestWithParam<SampleCase> {};

TEST_P(Refusal, GivesNoPictureAndAllocatesNoPixels) {
  const ByteArray bytes = GetParam().make();
  // The reset comes after make(), so building the sample is not counted; only the decode's own
  // allocations are.
  test::resetLargestAllocation();
  EXPECT_TRUE(decodePicture(bytes).empty());
  // The ceiling is one mebibyte, far below any canvas these headers claim. For example, 16384 by
  // 4000 pixels at four bytes each is 262,144,000 bytes.
  EXPECT_LT(test::largestAllocation(), 1u << 20);
}

// Negative BMP heights mean top-down rows. INT32_MIN has no positive int32 counterpart, so its
// height cannot simply be negated. jpegBeyondItsBytes claims 5389 by 8193, which is 44,152,077
// pixels.
INSTANTIATE_TEST_SUITE_P(
    Picture, Refusal,
    ::testing::Values(
        SampleCase{"png100000Square", [] { return pngClaiming(100000, 100000); }},
        SampleCase{"pngOneSideTooLong", [] { return pngClaiming(16385, 1); }},
        SampleCase{"pngTooManyPixels", [] { return pngClaiming(16384, 4000); }},
        SampleCase{"jpeg65000Square", [] { return jpegClaiming(65000, 65000); }},
        SampleCase{"jpegOneSideTooLong", [] { return jpegClaiming(16385, 8); }},
        SampleCase{"jpegTooManyPixels", [] { return jpegClaiming(16384, 4000); }},
        // Within the limits, but far more pixels than the bytes of the file can carry.
        SampleCase{"jpegBeyondItsBytes", [] { return jpegClaiming(5389, 8193); }},
        SampleCase{"pngBeyondItsBytes", [] { return pngClaiming(8000, 8000); }},
        SampleCase{"gifScreenBeyondItsBytes", [] { return gifScreen(8000, 8000); }},
        SampleCase{"gifScreen65535Square", [] { return gifScreen(65535, 65535); }},
        SampleCase{"gifFramesOverTheAnimationLimit", [] { return gifOfManyFrames(1000, 70); }},
        SampleCase{"bmp100000Square", [] { return bmpClaiming(100000, 100000); }},
        SampleCase{"bmpTopDownTooTall", [] { return bmpClaiming(4, -100000); }},
        SampleCase{"bmpLargestHeight", [] { return bmpClaiming(4, INT32_MIN); }},
        SampleCase{"bmpRowsMissing", [] { return bmpClaiming(4000, 4000); }},
        SampleCase{"pcxWiderThanTheLimit", [] { return pcxClaiming(65535, 3); }},
        SampleCase{"pcxRowsMissing", [] { return pcxClaiming(4000, 4000); }},
        SampleCase{"iconHoldingAPngBomb",
                   [] {
                     // The directory entry says 16 by 16, so only the embedded PNG's own header
                     // shows the oversized claim.
                     return samples::encodeIcon({{16, 16, 32, pngClaiming(100000, 100000)}});
                   }},
        SampleCase{"jpegCutInItsHeader",
                   [] { return cut(samples::encodeJpeg(samples::quadrants(16, 16)), 40); }},
        SampleCase{"pngCutInItsHeader",
                   [] { return cut(samples::encodePng(samples::quadrants(16, 16)), 30); }},
        SampleCase{"gifCutInItsHeader", [] { return cut(gifOfManyFrames(4, 2), 12); }},
        SampleCase{"bmpCutInItsRows",
                   [] { return withoutLast(samples::encodeBmp(samples::quadrants(16, 16), 24), 1); }},
        SampleCase{"pcxCutInItsRows",
                   [] { return withoutLast(samples::encodePcx(samples::noise(16, 16), 3), 10); }},
        SampleCase{"iconCutInItsBitmap",
                   [] {
                     // The 16x16 32-bit bitmap is 40 header bytes, 1024 colour bytes and 64 mask
                     // bytes. With the icon's 6-byte header and 16-byte entry the file is 1150
                     // bytes. Dropping 600 leaves 488 bytes of colour rows, under eight of the
                     // sixteen.
                     return withoutLast(
                         samples::encodeIcon(
                             {{16, 16, 32, samples::encodeIconBitmap(samples::quadrants(16, 16), 32)}}),
                         600);
                   }},
        SampleCase{"iconEntryBeyondTheFile",
                   [] {
                     ByteArray bytes =
                         samples::encodeIcon({{16, 16, 32, samples::encodePng(samples::quadrants(16, 16))}});
                     // Byte 18 is the first entry's image offset: the 6-byte header, then 12 bytes
                     // into the entry. It is set to point far past the end of the file.
                     putLittleEndian32(bytes, 18, 0xFFFFFF00u);
                     return bytes;
                   }},
        SampleCase{"pngWithBadCrc",
                   [] {
                     ByteArray bytes = samples::encodePng(samples::quadrants(16, 16));
                     // Flips one bit of the IHDR width at bytes 16 to 19 and leaves the chunk CRC
                     // as it was.
                     bytes[17] ^= 1;
                     return bytes;
                   }}),
    test::caseName);

// The rows decoded before the data ended are kept; the rest is transparent.
void expectRowsDecodedSoFar(const Picture& picture) {
  ASSERT_EQ(picture.frames.size(), 1u);
  const PictureFrame& frame = picture.frames[0];
  ASSERT_EQ(frame.width, 64);
  ASSERT_EQ(frame.height, 64);
  // Only the alpha is checked, because the lossy JPEG sample cannot promise exact colours.
  EXPECT_EQ(frame.pixels.front() >> 24, 0xFFu);
  EXPECT_EQ(frame.pixels.back(), 0u);
}

class Truncation : public ::testing::TestWithParam<SampleCase> {};

TEST_P(Truncation, KeepsTheRowsDecodedSoFar) {
  const ByteArray whole = GetParam().make();
  // Keeps 60 percent of the file, so 10,000 bytes become 6,000. Noise barely compresses, so the
  // cut falls partway down the rows.
  expectRowsDecodedSoFar(decodePicture(cut(whole, whole.size() * 6 / 10)));
}

// A scan whose data stops at a marker ends there too, as at the end of the file: the rows after
// it would be invented.
TEST(Truncation, JpegScanEndingAtAMarkerKeepsTheRowsDecodedSoFar) {
  const ByteArray whole = samples::encodeJpeg(samples::noise(64, 64));
  ByteArray bytes = cut(whole, whole.size() * 6 / 10);
  // Appends the end-of-image marker, so the decoder meets a marker rather than the end of the
  // bytes in the middle of the scan.
  bytes.insert(bytes.end(), {0xFF, 0xD9});
  expectRowsDecodedSoFar(decodePicture(bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Picture, Truncation,
    ::testing::Values(
        SampleCase{"jpeg", [] { return samples::encodeJpeg(samples::noise(64, 64)); }},
        SampleCase{"png", [] { return samples::encodePng(samples::noise(64, 64), samples::PngKind::rgb); }}),
    test::caseName);

// A header that passes the limits, with nothing after it, gives no picture rather than an
// empty canvas of the size it claims.
TEST(Truncation, HeaderAloneGivesNoPicture) {
  const ByteArray jpeg = jpegClaiming(8000, 8000);
  // Searches for the start-of-scan marker.
  std::size_t scanStart = 2;
  while (scanStart + 3 < jpeg.size() && !(jpeg[scanStart] == 0xFF && jpeg[scanStart + 1] == 0xDA))
    ++scanStart;
  // Reads the scan header's big-endian segment length and cuts right after that segment, so the
  // header is complete and no entropy-coded data follows.
  EXPECT_TRUE(
      decodePicture(cut(jpeg, scanStart + 2 + (jpeg[scanStart + 2] << 8 | jpeg[scanStart + 3]))).empty());
  // The 33 bytes kept are the 8-byte signature and the 25-byte IHDR chunk, and nothing more.
  EXPECT_TRUE(decodePicture(cut(pngClaiming(8000, 8000), 33)).empty());
  EXPECT_TRUE(decodePicture(cut(gifScreen(8000, 8000), 30)).empty());
}

class Damage : public ::testing::TestWithParam<SampleCase> {};

void expectWellFormed(const Picture& picture) {
  for (const PictureFrame& frame : picture.frames) {
    ASSERT_GT(frame.width, 0);
    ASSERT_GT(frame.height, 0);
    // The pixel count must equal width times height exactly, so a buffer sized from one value and
    // filled from another fails here.
    ASSERT_EQ(frame.pixels.size(), static_cast<std::size_t>(frame.width) * frame.height);
  }
}

// Every prefix, and every single-byte corruption, decodes to a well-formed picture or none.
TEST_P(Damage, NeverBreaksTheDecoder) {
  const ByteArray whole = GetParam().make();
  // Tries every proper prefix, from empty up to one byte short.
  for (std::size_t keep = 0; keep < whole.size(); ++keep) expectWellFormed(decodePicture(cut(whole, keep)));
  for (std::size_t at = 0; at < whole.size(); ++at) {
    // There are three flips per byte: all bits, the top bit and the bottom bit. A 300-byte sample
    // thus gets 300 truncated decodes and 900 corrupted ones.
    for (std::uint8_t flip : {0xFF, 0x80, 0x01}) {
      ByteArray damaged = whole;
      damaged[at] ^= flip;
      expectWellFormed(decodePicture(damaged));
    }
  }
}

// Each sample is decoded four times per byte of its file, so the samples' sizes set how long this
// test runs.
INSTANTIATE_TEST_SUITE_P(
    Picture, Damage,
    ::testing::Values(
        SampleCase{"jpeg", [] { return samples::encodeJpeg(samples::quadrants(16, 16)); }},
        SampleCase{
            "jpegProgressive",
            [] { return samples::encodeJpeg(samples::quadrants(16, 16), samples::JpegKind::progressive); }},
        SampleCase{"png",
                   [] { return samples::encodePng(samples::quadrants(16, 16), samples::PngKind::palette); }},
        SampleCase{"gif", [] { return gifOfManyFrames(4, 3); }},
        SampleCase{"bmp8", [] { return samples::encodeBmp(samples::quadrants(8, 8), 8); }},
        SampleCase{
            "icon",
            [] {
              return samples::encodeIcon({{8, 8, 8, samples::encodeIconBitmap(samples::quadrants(8, 8), 8)}});
            }},
        SampleCase{"pcx", [] { return samples::encodePcx(samples::quadrants(8, 8), 1); }}),
    test::caseName);

}  // namespace
}  // namespace quorrin
