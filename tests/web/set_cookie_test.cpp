#include "web/set_cookie.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "web/cookie_store.h"

namespace quorrin {
namespace {

TEST(ResponseCookies, LinesBeginningWithTheMarkerInAnyCase) {
  const std::vector<ResponseCookie> cookies = responseCookies(
      "HTTP/1.1 200 OK\r\nSet-Cookie: a=1; path=/\r\nset-cookie: b=2=3\nX-Set-Cookie: c=3\r\n"
      "Set-Cookie: novalue\r\nSet-Cookie:d=4\r\n\r\n");
  ASSERT_EQ(cookies.size(), 3u);
  EXPECT_EQ(cookies[0].name, "a");
  EXPECT_EQ(cookies[0].data, "1; path=/");
  EXPECT_EQ(cookies[1].name, "b");
  EXPECT_EQ(cookies[1].data, "2=3");
  EXPECT_EQ(cookies[2].name, "");
  EXPECT_EQ(cookies[2].data, "novalue");
  EXPECT_TRUE(responseCookies("HTTP/1.1 200 OK\r\n\r\n").empty());
}

struct StoreLineCase {
  const char* name;
  Text cookieName;
  Text data;
  bool secureOrigin;
  std::optional<Text> line;
};

class CookieStoreLine : public ::testing::TestWithParam<StoreLineCase> {};

TEST_P(CookieStoreLine, MirrorsTheEngine) {
  const StoreLineCase& c = GetParam();
  EXPECT_EQ(cookieStoreLine({c.cookieName, c.data}, "127.0.0.1", "/loan/index/getChexiInfos?x=/y",
                            c.secureOrigin, 1000),
            c.line);
}

const Text kHostOnly = "127.0.0.1\tFALSE\t";

INSTANTIATE_TEST_SUITE_P(
    Cases, CookieStoreLine,
    ::testing::Values(
        StoreLineCase{"SessionDefaultPath", "sid", "abc", false,
                      kHostOnly + "/loan/index/\tFALSE\t0\tsid\tabc"},
        StoreLineCase{"SpacesTrimmed", " sid ", " abc ; Path=/ ", false, kHostOnly + "/\tFALSE\t0\tsid\tabc"},
        StoreLineCase{"LastPathCounts", "a", "1; path=/x; path=/y", false, kHostOnly + "/y\tFALSE\t0\ta\t1"},
        StoreLineCase{"MaxAge", "a", "1; Max-Age=60", false, kHostOnly + "/loan/index/\tFALSE\t1060\ta\t1"},
        StoreLineCase{"MaxAgeBeatsExpires", "a", "1; expires=Wed, 09 Jun 2021 10:18:14 GMT; max-age=5", false,
                      kHostOnly + "/loan/index/\tFALSE\t1005\ta\t1"},
        StoreLineCase{"MaxAgeZeroExpires", "a", "1; max-age=0", false,
                      kHostOnly + "/loan/index/\tFALSE\t1\ta\t1"},
        StoreLineCase{"Expires", "a", "1; expires=Wed, 09 Jun 2021 10:18:14 GMT", false,
                      kHostOnly + "/loan/index/\tFALSE\t1623233894\ta\t1"},
        StoreLineCase{"EmptyValue", "a", "", false, kHostOnly + "/loan/index/\tFALSE\t0\ta\t"},
        StoreLineCase{"HttpOnly", "a", "1; HttpOnly", false,
                      "#HttpOnly_" + kHostOnly + "/loan/index/\tFALSE\t0\ta\t1"},
        StoreLineCase{"SecureFromSecureOrigin", "a", "1; secure", true,
                      kHostOnly + "/loan/index/\tTRUE\t0\ta\t1"},
        StoreLineCase{"SecureFromPlainOrigin", "a", "1; secure", false, std::nullopt},
        StoreLineCase{"DomainLeftToTheEngine", "a", "1; domain=127.0.0.1", false, std::nullopt},
        StoreLineCase{"EmptyName", "", "novalue", false, std::nullopt},
        StoreLineCase{"NameWithSemicolon", "a;b", "1", false, std::nullopt},
        StoreLineCase{"ControlCharacter", "a", "1\t2", false, std::nullopt},
        StoreLineCase{"EmptyPathAttribute", "a", "1; path=", false, std::nullopt},
        StoreLineCase{"HostPrefix", "__Host-a", "1; path=/", true, std::nullopt}),
    quorrin::test::caseName);

}  // namespace
}  // namespace quorrin

namespace quorrin {
namespace {

TEST(CookieStore, TakesTheCopiedLineAsItStands) {
  clearCookieStore();
  const std::optional<Text> line =
      cookieStoreLine({"a", "1; path=/loan; HttpOnly"}, "127.0.0.1", "/x", false, 0);
  ASSERT_TRUE(line);
  storeCookieLine(*line);
  storeCookieLine(*line);
  EXPECT_EQ(storedCookieLines(), TextList{*line});
  clearCookieStore();
  EXPECT_TRUE(storedCookieLines().empty());
}

}  // namespace
}  // namespace quorrin
