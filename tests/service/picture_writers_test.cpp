// The picture writers report what libjpeg, libpng, giflib or the file system refuse, and go on:
// none of them ends the process or leaves a partial picture behind.
#include "service/tools/picture_writers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/support/case_name.h"

namespace quorrin::service::tools {
namespace {

// Each case holds a function rather than a picture, so the picture is built and written only when
// its case runs.
struct RefusedPicture {
  const char* name;
  std::function<WrittenPicture()> write;
  const char* error;  // the start of what the failure says
};

class PictureWriterRefusal : public ::testing::TestWithParam<RefusedPicture> {};

// Every refusal must report itself, hand back no bytes at all and give an error beginning with the
// case's prefix.
TEST_P(PictureWriterRefusal, ReportsWhatFailedAndWritesNothing) {
  const WrittenPicture written = GetParam().write();
  EXPECT_FALSE(written.ok());
  EXPECT_TRUE(written.bytes.empty());
  EXPECT_TRUE(written.error.starts_with(GetParam().error)) << written.error;
}

// Three samples per pixel, all set to 0x80. The cast to std::size_t makes the product be computed
// in std::size_t rather than int.
JpegPicture jpegOf(int width, int height) {
  JpegPicture picture;
  picture.width = width;
  picture.height = height;
  picture.samples.assign(static_cast<std::size_t>(width) * height * 3, 0x80);
  return picture;
}

// The samples are sized at three per pixel whatever bitDepth says.
PngPicture pngOf(int width, int height, int bitDepth) {
  PngPicture picture;
  picture.width = width;
  picture.height = height;
  picture.bitDepth = bitDepth;
  picture.samples.assign(static_cast<std::size_t>(width) * height * 3, 0x80);
  return picture;
}

INSTANTIATE_TEST_SUITE_P(
    Writers, PictureWriterRefusal,
    ::testing::Values(
        // libjpeg's own refusals, through its error handler.
        RefusedPicture{"JpegWithoutPixels", [] { return writeJpeg(jpegOf(0, 0)); }, "JPEG: Empty JPEG image"},
        RefusedPicture{"JpegBeyondItsLargestSize", [] { return writeJpeg(jpegOf(70000, 1)); },
                       "JPEG: Maximum supported image dimension is 65500 pixels"},
        RefusedPicture{"JpegWithTooFewSamples",
                       [] {
                         // This leaves 47 samples where 4*4*3 = 48 are needed. The writer must
                         // check the count itself, since the expected message is its own text
                         // rather than libjpeg's.
                         JpegPicture picture = jpegOf(4, 4);
                         picture.samples.pop_back();
                         return writeJpeg(picture);
                       },
                       "JPEG: the samples do not fill 4x4 pixels"},
        // libpng's, through its error function, with the warnings that say what was wrong.
        RefusedPicture{"PngWithoutPixels", [] { return writePng(pngOf(0, 0, 8)); },
                       "PNG: Invalid IHDR data (Image width is zero in IHDR"},
        RefusedPicture{"PngOfAnImpossibleDepth", [] { return writePng(pngOf(2, 2, 3)); },
                       "PNG: Invalid IHDR data (Invalid bit depth in IHDR"},
        RefusedPicture{"PaletteImageWithoutPalette",
                       [] {
                         // Palette colours with one sample per pixel of the 2x2 picture, but no
                         // palette is set. Only the "PNG: " prefix is checked, so any libpng
                         // complaint passes.
                         PngPicture picture = pngOf(2, 2, 8);
                         picture.colours = PngPicture::Colours::palette;
                         picture.samples.resize(4);
                         return writePng(picture);
                       },
                       "PNG: "},
        // giflib's.
        RefusedPicture{"GifWithoutFrames",
                       [] {
                         // The palette holds two colours, so the empty frame list alone triggers
                         // the refusal.
                         return writeGif({4, 4, {0xFF0000, 0x00FF00}, {}, 0});
                       },
                       "GIF: a palette of 1 to 256 colours and at least one frame are needed"},
        RefusedPicture{"GifFrameWithTooFewIndices",
                       [] {
                         // The frame's index list holds only two entries. Just the "GIF: " prefix
                         // is checked.
                         return writeGif({4, 4, {0xFF0000, 0x00FF00}, {GifFrame{0, 0, 4, 4, {1, 1}}}, 0});
                       },
                       "GIF: "}),
    test::caseName);

// Each check uses at(), so a writer that returns no bytes makes the test error instead of reading
// out of range. The bytes checked are the start of each format's well-known signature.
TEST(PictureWriters, WellFormedPicturesAreWrittenWithTheirSignature) {
  EXPECT_EQ(writeJpeg(jpegOf(3, 2)).bytes.at(0), 0xFF);
  EXPECT_EQ(writePng(pngOf(3, 2, 8)).bytes.at(1), 'P');
  const WrittenPicture gif =
      writeGif({2, 2, {0xFF0000, 0x00FF00}, {GifFrame{0, 0, 2, 2, {0, 1, 1, 0}, 8}}, 0});
  ASSERT_TRUE(gif.ok()) << gif.error;
  EXPECT_EQ(std::string(gif.bytes.begin(), gif.bytes.begin() + 6), "GIF89a");
}

TEST(PictureWriters, FileThatCannotBeWrittenIsReportedByPath) {
  // The folder under the temporary directory does not exist, so the open fails. The message ends
  // with the system's text for the error.
  const std::string missingFolder =
      (std::filesystem::temp_directory_path() / "quorrin-no-such-folder" / "car.png").string();
  EXPECT_EQ(saveFile(missingFolder, {1, 2, 3}),
            missingFolder + ": cannot be created (No such file or directory)");
  // A device that takes no bytes: the write fails, not the open.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_EQ(saveFile("/dev/full", std::vector<std::uint8_t>(1 << 16, 1)),
              "/dev/full: cannot be written (No space left on device)");
  }
}

}  // namespace
}  // namespace quorrin::service::tools
