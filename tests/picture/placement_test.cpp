// Centre-and-fit of the picture box and the page background bitmap.
#include <gtest/gtest.h>

#include "picture/picture.h"
#include "tests/support/case_name.h"

namespace quorrin {
namespace {

struct PlacementCase {
  const char* name;
  int boxWidth, boxHeight, pictureWidth, pictureHeight;
  PicturePlacement expected;
};

class CentreAndFit : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(CentreAndFit, PlacesThePicture) {
  // Checks the whole placement rectangle against the expected x, y, width and height.
  const PlacementCase& c = GetParam();
  const PicturePlacement p = centreAndFit(c.boxWidth, c.boxHeight, c.pictureWidth, c.pictureHeight);
  EXPECT_EQ(p.x, c.expected.x);
  EXPECT_EQ(p.y, c.expected.y);
  EXPECT_EQ(p.width, c.expected.width);
  EXPECT_EQ(p.height, c.expected.height);
}

// The picture is scaled down by the smaller of the two ratios and never scaled up, then centred
// using halved leftovers. wide: 864 to 432 halves 100 to 50, and (326 - 50) / 2 = 138. smaller:
// (432 - 200) / 2 = 116 and (326 - 100) / 2 = 113. onePixel: 431 / 2 and 325 / 2 round down to 215
// and 162. A 0x0 picture gives an empty rectangle at the origin.
INSTANTIATE_TEST_SUITE_P(
    Picture, CentreAndFit,
    ::testing::Values(PlacementCase{"twiceTheBox", 432, 326, 864, 652, {0, 0, 432, 326}},
                      PlacementCase{"smallerIsNeverEnlarged", 432, 326, 200, 100, {116, 113, 200, 100}},
                      PlacementCase{"wideIsShrunkAndCentredDown", 432, 326, 864, 100, {0, 138, 432, 50}},
                      PlacementCase{"tallIsShrunkAndCentredAcross", 432, 326, 100, 652, {191, 0, 50, 326}},
                      PlacementCase{"exactFit", 432, 326, 432, 326, {0, 0, 432, 326}},
                      // 433 / 432 shrinks 326 to 325.2, cut to 325 and centred by the leftover.
                      PlacementCase{"oneWiderCutsTheHeight", 432, 326, 433, 326, {0, 0, 432, 325}},
                      PlacementCase{"onePixel", 432, 326, 1, 1, {215, 162, 1, 1}},
                      PlacementCase{"noPicture", 432, 326, 0, 0, {0, 0, 0, 0}}),
    test::caseName);

TEST(PageBackground, IsTheFiftyEightByteBitmapOfOneLightGreyPixel) {
  const ByteArray expected = {0x42, 0x4D, 0x3A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00,
                              0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
                              0x00, 0x00, 0x01, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00,
                              0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                              0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xF0, 0xF0, 0x00};
  // Compares the exact bytes first, then checks that the decoder reads them back as one opaque
  // pixel.
  EXPECT_EQ(pageBackgroundPicture(), expected);
  const Picture picture = decodePicture(pageBackgroundPicture());
  ASSERT_EQ(picture.frames.size(), 1u);
  EXPECT_EQ(picture.frames[0].width, 1);
  EXPECT_EQ(picture.frames[0].height, 1);
  EXPECT_EQ(picture.frames[0].pixels[0], 0xFFF0F0F0u);
}

}  // namespace
}  // namespace quorrin
