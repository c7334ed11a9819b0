// An animated GIF gives one frame per image, each the canvas after drawing it, with the
// delays, the disposal of the frame before, transparency and the loop count applied.
#include <gtest/gtest.h>

#include "picture/picture.h"
#include "tests/picture/picture_samples.h"
#include "tests/support/case_name.h"

namespace quorrin {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;
constexpr int kLeave = 1, kRestoreBackground = 2, kRestorePrevious = 3;

samples::GifFrame solid(int left, int top, int width, int height, std::uint8_t index, int delay,
                        int disposal) {
  return {left,
          top,
          width,
          height,
          std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, index),
          delay,
          disposal};
}

ByteArray animation(int loopCount) {
  samples::GifFrame partlyTransparent = solid(2, 3, 2, 1, 3, 5, kLeave);
  partlyTransparent.indices = {3, 1};
  partlyTransparent.transparentIndex = 1;
  return samples::encodeGif(4, 4, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
                            {solid(0, 0, 4, 4, 0, 10, kLeave), solid(1, 1, 2, 2, 1, 20, kRestoreBackground),
                             solid(0, 0, 1, 1, 2, 0, kRestorePrevious), partlyTransparent},
                            loopCount);
}

std::uint32_t at(const PictureFrame& frame, int x, int y) {
  return frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
}

TEST(GifAnimation, GivesEachFrameWithItsDelayAndTheDisposalOfTheOneBefore) {
  const Picture picture = decodePicture(animation(0));
  ASSERT_EQ(picture.frames.size(), 4u);
  for (const PictureFrame& frame : picture.frames) {
    EXPECT_EQ(frame.width, 4);
    EXPECT_EQ(frame.height, 4);
  }
  const PictureFrame &first = picture.frames[0], &second = picture.frames[1], &third = picture.frames[2],
                     &fourth = picture.frames[3];
  EXPECT_EQ(first.delayMs, 100);
  EXPECT_EQ(at(first, 1, 1), kRed);
  EXPECT_EQ(at(first, 3, 3), kRed);

  EXPECT_EQ(second.delayMs, 200);
  EXPECT_EQ(at(second, 1, 1), kGreen);
  EXPECT_EQ(at(second, 2, 2), kGreen);
  EXPECT_EQ(at(second, 0, 0), kRed);

  // The second frame's rectangle was restored to the (transparent) background.
  EXPECT_EQ(third.delayMs, 100) << "a zero delay plays as 100 ms";
  EXPECT_EQ(at(third, 0, 0), kBlue);
  EXPECT_EQ(at(third, 1, 1), 0u);
  EXPECT_EQ(at(third, 2, 2), 0u);
  EXPECT_EQ(at(third, 3, 0), kRed);

  // The third frame was undone; the fourth draws white and lets its transparent pixel show
  // what lay beneath.
  EXPECT_EQ(fourth.delayMs, 50);
  EXPECT_EQ(at(fourth, 0, 0), kRed);
  EXPECT_EQ(at(fourth, 1, 1), 0u);
  EXPECT_EQ(at(fourth, 2, 3), kWhite);
  EXPECT_EQ(at(fourth, 3, 3), kRed);
}

struct LoopCase {
  const char* name;
  int loopExtension;
  int loopCount;
};

class GifLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(GifLoops, TakeTheLoopExtension) {
  EXPECT_EQ(decodePicture(animation(GetParam().loopExtension)).loopCount, GetParam().loopCount);
}

INSTANTIATE_TEST_SUITE_P(Picture, GifLoops,
                         ::testing::Values(LoopCase{"forEver", 0, 0}, LoopCase{"threeTimes", 3, 3},
                                           LoopCase{"noExtensionPlaysOnce", -1, 1}),
                         test::caseName);

}  // namespace
}  // namespace quorrin
