/*
 * Checks WebClient's percentDecode and utf8ToAnsi against tables of bytes, with a fresh client for
 * each case. percentDecode turns each % and the bytes after it into at most one byte. It copies
 * all other bytes as they are, two-byte characters included, and does not turn + into a space.
 * With its second argument true, the result is the code-page-936 form of the decoded UTF-8.
 * utf8ToAnsi gives one ? for each sequence that has no code-page-936 form or is cut short.
 */
#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "web/web_client.h"

namespace quorrin {
namespace {

struct DecodeCase {
  const char* name;
  Text text;
  bool convertUtf8;
  Text decoded;
};

class PercentDecode : public ::testing::TestWithParam<DecodeCase> {};

// Upper- and lower-case hex digits decode alike, with and without conversion.
TEST_P(PercentDecode, ByTheDigitTable) {
  WebClient client;
  EXPECT_EQ(client.percentDecode(GetParam().text, GetParam().convertUtf8), GetParam().decoded);
}

// The table expects a byte that is not a hex digit, % included, to count as -2, with the result
// kept to its low eight bits: "%4g" is 4*16-2=62, ">", and "%g4" is -32+4=-28, byte E4. A lone
// digit at the end counts as the high digit, so "%4" gives 64, "@", while a % at the end and %00
// add nothing.
INSTANTIATE_TEST_SUITE_P(Cases, PercentDecode,
                         ::testing::Values(DecodeCase{"UpperDigits", "%E4%BD%A0", false, "\xE4\xBD\xA0"},
                                           DecodeCase{"LowerDigits", "%e4%bd%a0", false, "\xE4\xBD\xA0"},
                                           DecodeCase{"UpperDigitsConverted", "%E4%BD%A0", true, "\xC4\xE3"},
                                           DecodeCase{"LowerDigitsConverted", "%e4%bd%a0", true, "\xC4\xE3"},
                                           DecodeCase{"PlainAscii", "a+b c=d", false, "a+b c=d"},
                                           DecodeCase{"PlainAsciiConverted", "a+b c=d", true, "a+b c=d"},
                                           DecodeCase{"NoDigitsCountMinusTwo", "%zz", false, "\xDE"},
                                           DecodeCase{"BadLowDigit", "%4g", false, ">"},
                                           DecodeCase{"BadHighDigit", "%g4", false, "\xE4"},
                                           DecodeCase{"PercentAsDigit", "%%41", false,
                                                      "\xE4"
                                                      "1"},
                                           DecodeCase{"PercentLast", "a%", false, "a"},
                                           DecodeCase{"OneDigitLast", "a%4", false, "a@"},
                                           DecodeCase{"ZeroAppendsNothing", "a%00b%41", false, "abA"},
                                           DecodeCase{"TwoByteCharactersCopied", "\xD6\xD0%41", false,
                                                      "\xD6\xD0"
                                                      "A"},
                                           DecodeCase{"Empty", "", true, ""}),
                         quorrin::test::caseName);

struct AnsiCase {
  const char* name;
  Text utf8;
  Text cp936;
};

class Utf8ToAnsi : public ::testing::TestWithParam<AnsiCase> {};

TEST_P(Utf8ToAnsi, CodePage936Bytes) { EXPECT_EQ(WebClient().utf8ToAnsi(GetParam().utf8), GetParam().cp936); }

// A four-byte sequence with no code-page-936 form and a three-byte sequence cut short by "a" each
// become one ?, and the ASCII around them is kept.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8ToAnsi,
                         ::testing::Values(AnsiCase{"Ni", "\xE4\xBD\xA0", "\xC4\xE3"},
                                           AnsiCase{"Euro", "\xE2\x82\xAC", "\x80"},
                                           AnsiCase{"EmojiUnmappable",
                                                    "a\xF0\x9F\x98\x80"
                                                    "b",
                                                    "a?b"},
                                           AnsiCase{"MalformedSequence",
                                                    "\xE4\xBD"
                                                    "a",
                                                    "?a"},
                                           AnsiCase{"Ascii", "price=15.98", "price=15.98"},
                                           AnsiCase{"Empty", "", ""}),
                         quorrin::test::caseName);

}  // namespace
}  // namespace quorrin
