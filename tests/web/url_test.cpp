#include "web/url.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace quorrin {
namespace {

struct NormaliseCase {
  const char* name;
  Text url;
  Text normalised;
};

class NormaliseUrl : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(NormaliseUrl, TrimsAndPrefixes) { EXPECT_EQ(normaliseUrl(GetParam().url), GetParam().normalised); }

INSTANTIATE_TEST_SUITE_P(Cases, NormaliseUrl,
                         ::testing::Values(NormaliseCase{"NoSchemeWithSpaces", "  127.0.0.1:8808/loan?a=1  ",
                                                         "http://127.0.0.1:8808/loan?a=1"},
                                           NormaliseCase{"HttpKept", "http://a.com/x", "http://a.com/x"},
                                           NormaliseCase{"HttpsKept", "https://a.com", "https://a.com"},
                                           NormaliseCase{"CapitalSchemeNotRecognised", "HTTP://a.com",
                                                         "http://HTTP://a.com"},
                                           NormaliseCase{"Empty", "", "http://"},
                                           NormaliseCase{"FullWidthSpaceTrimmed",
                                                         "\xA1\xA1"
                                                         "a.com",
                                                         "http://a.com"},
                                           NormaliseCase{"TabKept", "\ta.com", "http://\ta.com"}),
                         quorrin::test::caseName);

struct AddressCase {
  const char* name;
  Text url;
  Text host;
  Text path;
  int port;
};

class AddressParts : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressParts, HostPathAndPort) {
  const AddressCase& c = GetParam();
  EXPECT_EQ(urlHost(c.url), c.host);
  EXPECT_EQ(urlPath(c.url), c.path);
  EXPECT_EQ(urlPort(c.url), c.port);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddressParts,
    ::testing::Values(
        AddressCase{"UpperCaseHostPortNothingAfter", "http://WWW.Example.COM:8080", "www.example.com", "/",
                    8080},
        AddressCase{"PathQueryAndFragment", "http://example.com/a/b?q=1#f", "example.com", "/a/b?q=1#f", 80},
        AddressCase{"PortAndPath", "http://example.com:8080/x", "example.com", "/x", 8080},
        AddressCase{"PathLetterCaseKept", "http://Host/Path", "host", "/Path", 80},
        AddressCase{"SecureDefaultPort", "https://Secure.example.com/p", "secure.example.com", "/p", 443},
        AddressCase{"SecureOwnPort", "https://example.com:8443", "example.com", "/", 8443},
        AddressCase{"PortNotANumber", "http://example.com:abc/", "example.com", "/", 0},
        AddressCase{"PortEmpty", "http://example.com:/", "example.com", "/", 0},
        AddressCase{"PortWithFraction", "http://example.com:80.9/", "example.com", "/", 80},
        AddressCase{"PortWithTrailingLetters", "http://example.com:8080abc", "example.com", "/", 8080},
        AddressCase{"SecondSchemeInCapitals", "http://HTTP://x.com/y", "http", "//HTTP://x.com/y", 0},
        AddressCase{"SchemeInQueryRemovedFromHostOnly", "http://go.com/to?u=http://other.com/", "go.com",
                    "/to?u=http://other.com/", 80},
        AddressCase{"QueryWithoutPath", "http://a.com?x=1", "a.com?x=1", "/", 80},
        AddressCase{"NoSchemeAtAll", "a.com:81/x", "a.com", "/x", 81}),
    quorrin::test::caseName);

TEST(RequestLinePath, EncodesSpacesAndRawBytesOnly) {
  EXPECT_EQ(requestLinePath("/pic 1.jpg"), "/pic%201.jpg");
  EXPECT_EQ(requestLinePath("/\xD6\xD0.jpg"), "/%D6%D0.jpg");
  EXPECT_EQ(requestLinePath("/a\"b'c?x=%41&y=<z>"), "/a\"b'c?x=%41&y=<z>");
}

TEST(ControlCharacters, FoundBelowSpaceAndAtDelete) {
  EXPECT_TRUE(hasControlCharacters("http://a/x\r\nX-Injected: 1"));
  EXPECT_TRUE(hasControlCharacters("http://a/\t"));
  EXPECT_TRUE(hasControlCharacters("http://a/\x7F"));
  EXPECT_FALSE(hasControlCharacters("http://a/ b\"\x80\xFF"));
}

TEST(SecureUrl, OnlyTheExactScheme) {
  EXPECT_TRUE(isSecureUrl("https://a"));
  EXPECT_FALSE(isSecureUrl("http://https://a"));
  EXPECT_FALSE(isSecureUrl("HTTPS://a"));
}

}  // namespace
}  // namespace quorrin
