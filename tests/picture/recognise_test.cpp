// The format is told by the first bytes alone, and near misses are no picture.
#include <gtest/gtest.h>

#include "picture/picture.h"
#include "tests/support/case_name.h"

namespace quorrin {
namespace {

struct RecognitionCase {
  const char* name;
  ByteArray bytes;
  PictureFormat format;
};

// Fills with 0x11 up to size and never shortens. The default of 16 clears the eight-byte minimum
// that the eightBytes and sevenBytes cases show.
ByteArray padded(ByteArray head, std::size_t size = 16) {
  head.resize(std::max(head.size(), size), 0x11);
  return head;
}

class Recognition : public ::testing::TestWithParam<RecognitionCase> {};

TEST_P(Recognition, TellsTheFormatFromTheFirstBytes) {
  EXPECT_EQ(recognisePicture(GetParam().bytes), GetParam().format);
}

// The near misses: GIF needs upper case with 87a or 89a. Icons need type 1 or 2 and a nonzero
// 16-bit count; bytes 0 and 1 make 256, which is accepted. PCX needs run-length encoding, a
// version of 0 to 5 and 8 bits per pixel, with 1 bit accepted only for version 3. PNG needs its
// leading 0x89. Seven bytes of a real JPEG start are still too few.
INSTANTIATE_TEST_SUITE_P(
    Picture, Recognition,
    ::testing::Values(
        RecognitionCase{"jpeg", padded({0xFF, 0xD8}), PictureFormat::jpeg},
        RecognitionCase{"bmp", padded({'B', 'M'}), PictureFormat::bmp},
        RecognitionCase{"png", padded({0x89, 'P', 'N', 'G'}), PictureFormat::png},
        RecognitionCase{"gif87a", padded({'G', 'I', 'F', '8', '7', 'a'}), PictureFormat::gif},
        RecognitionCase{"gif89a", padded({'G', 'I', 'F', '8', '9', 'a'}), PictureFormat::gif},
        RecognitionCase{"icon", padded({0, 0, 1, 0, 1, 0}), PictureFormat::icon},
        RecognitionCase{"cursor", padded({0, 0, 2, 0, 2, 0}), PictureFormat::icon},
        RecognitionCase{"iconCountAboveByte", padded({0, 0, 1, 0, 0, 1}), PictureFormat::icon},
        RecognitionCase{"pcxVersion0", padded({0x0A, 0, 1, 8}), PictureFormat::pcx},
        RecognitionCase{"pcxVersion5", padded({0x0A, 5, 1, 8}), PictureFormat::pcx},
        RecognitionCase{"pcxMonochrome", padded({0x0A, 3, 1, 1}), PictureFormat::pcx},
        RecognitionCase{"eightBytes", ByteArray{0xFF, 0xD8, 0, 0, 0, 0, 0, 0}, PictureFormat::jpeg},
        RecognitionCase{"sevenBytes", ByteArray{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J'}, PictureFormat::none},
        RecognitionCase{"empty", ByteArray{}, PictureFormat::none},
        RecognitionCase{"gif88a", padded({'G', 'I', 'F', '8', '8', 'a'}), PictureFormat::none},
        RecognitionCase{"gifLowerCase", padded({'g', 'i', 'f', '8', '9', 'a'}), PictureFormat::none},
        RecognitionCase{"iconCountZero", padded({0, 0, 1, 0, 0, 0}), PictureFormat::none},
        RecognitionCase{"iconType3", padded({0, 0, 3, 0, 1, 0}), PictureFormat::none},
        RecognitionCase{"pcxVersion6", padded({0x0A, 6, 1, 8}), PictureFormat::none},
        RecognitionCase{"pcxNotEncoded", padded({0x0A, 5, 0, 8}), PictureFormat::none},
        RecognitionCase{"pcxFourBitsPerPixel", padded({0x0A, 5, 1, 4}), PictureFormat::none},
        RecognitionCase{"pcxMonochromeVersion5", padded({0x0A, 5, 1, 1}), PictureFormat::none},
        RecognitionCase{"pngWithoutLeadByte", padded({'P', 'N', 'G', 0x0D}), PictureFormat::none},
        RecognitionCase{"text", padded({'<', 'h', 't', 'm', 'l', '>'}), PictureFormat::none}),
    test::caseName);

// decodePicture refuses these outright: a 64-byte GIF88a head and no bytes at all both give an
// empty picture.
TEST(Recognition, NeverDecodesWhatItDoesNotRecognise) {
  EXPECT_TRUE(decodePicture(padded({'G', 'I', 'F', '8', '8', 'a'}, 64)).empty());
  EXPECT_TRUE(decodePicture(ByteArray{}).empty());
}

}  // namespace
}  // namespace quorrin
