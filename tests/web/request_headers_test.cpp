#include "web/request_headers.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace quorrin {
namespace {

const Text kAcceptLine =
    "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";

struct BlockCase {
  const char* name;
  Text extraHeaders;
  bool isPost;
  Text postData;
  Text block;
};

class RequestHeaderBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(RequestHeaderBlock, AsSent) {
  const BlockCase& c = GetParam();
  EXPECT_EQ(requestHeaderBlock(c.extraHeaders, "http://127.0.0.1:8808/loan/index/getChexiInfos", c.isPost,
                               c.postData),
            c.block);
}

const Text kReferer = "Referer: http://127.0.0.1:8808/loan/index/getChexiInfos\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, RequestHeaderBlock,
    ::testing::Values(
        // The caller's text lacks its line end: it gets one, so the Accept line stands on its own.
        BlockCase{"CataloguePost", "Content-Type: application/x-www-form-urlencoded", true, "pinpaiId=33",
                  "Content-Type: application/x-www-form-urlencoded\r\n" + kAcceptLine + kReferer +
                      "Accept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                      "Content-Length: 11\r\n"},
        BlockCase{"PictureGet", "", false, "", kAcceptLine + kReferer + "Accept-Language: zh-cn\r\n"},
        BlockCase{"GetIgnoresBody", "", false, "a=1", kAcceptLine + kReferer + "Accept-Language: zh-cn\r\n"},
        BlockCase{"OwnLinesInOtherLetterCase", "accept: */*\r\nREFERER: x\r\naccept-LANGUAGE: en\r\n", false,
                  "", "accept: */*\r\nREFERER: x\r\naccept-LANGUAGE: en\r\n"},
        BlockCase{"LineEndNotDoubled", "X-A: 1\r\n", false, "",
                  "X-A: 1\r\n" + kAcceptLine + kReferer + "Accept-Language: zh-cn\r\n"},
        BlockCase{"EmptyPostBodyAddsNoContentLines", "", true, "",
                  kAcceptLine + kReferer + "Accept-Language: zh-cn\r\n"},
        BlockCase{"PostLengthCountsBytes", "", true, "a=\xD6\xD0",
                  kAcceptLine + kReferer +
                      "Accept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                      "Content-Length: 4\r\n"}),
    quorrin::test::caseName);

TEST(RequestHeaderLines, CutAtLineEndsAndEmptyValuesKept) {
  EXPECT_EQ(requestHeaderLines("A: 1\r\nB:\r\n\r\nC: \r\nD: 4"), (TextList{"A: 1", "B;", "C;", "D: 4"}));
  EXPECT_TRUE(requestHeaderLines("").empty());
}

}  // namespace
}  // namespace quorrin
