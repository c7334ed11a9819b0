/*
 * Tests the text-extraction routines on cp936 texts. textBetween cuts between a left and a right
 * marker, collectAllBetween joins the pieces between marker pairs with '|' and puts the newest
 * first, and textBetweenUnquoted reads a bare value between two keys of a record. Table cases pin
 * the edge cases, and a random comparison checks collectAllBetween against a pass-by-pass
 * restatement of the routine.
 */
#include "catalogue/extraction.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/case_name.h"
#include "text/codepage.h"

namespace quorrin {
namespace {

// Chinese literals are written in UTF-8 and converted here, so texts and markers reach the
// routines in the same code page as the byte-level cases.
Text gbk(const char* utf8) { return cp936(utf8); }

struct BetweenCase {
  const char* name;
  Text text;
  Text left;
  Text right;
  int start;
  bool ignoreCase;
  Text expected;
};

class TextBetweenTest : public ::testing::TestWithParam<BetweenCase> {};

TEST_P(TextBetweenTest, CutsBetweenTheMarkers) {
  const BetweenCase& c = GetParam();
  EXPECT_EQ(textBetween(c.text, c.left, c.right, c.start, c.ignoreCase), c.expected);
}

// Covers several edge cases: missing or adjacent markers, a right marker only before the left, and
// the #引号 token, which the QuoteToken cases show matching a double quote. Also covered are a match
// inside a longer word, a later start, case folding, and a marker byte that is not at a character
// start.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBetweenTest,
    ::testing::Values(
        BetweenCase{"Price", gbk("价:12.98万"), gbk("价:"), gbk("万"), 0, false, "12.98"},
        BetweenCase{"NoRightMarker", gbk("价:12.98"), gbk("价:"), gbk("万"), 0, false, ""},
        BetweenCase{"AdjacentMarkers", gbk("价:万"), gbk("价:"), gbk("万"), 0, false, ""},
        BetweenCase{"RightMarkerOnlyBeforeLeft", gbk("万 价:12.98"), gbk("价:"), gbk("万"), 0, false, ""},
        BetweenCase{"NoLeftMarkerNeverUsesRight", "abc]def", "[", "]", 0, false, ""},
        BetweenCase{"QuoteToken", "xa\"a123b", gbk("#引号a"), "b", 0, false, "123"},
        BetweenCase{"QuoteTokenInBothMarkers", "k:\"v\"", gbk("k:#引号"), gbk("#引号"), 0, false, "v"},
        BetweenCase{"FirstOccurrenceInsideLongerWord", "specabc=1;abc=2;", "abc=", ";", 0, false, "1"},
        BetweenCase{"StartSkipsEarlierLeftMarker", "a=1;a=2;", "a=", ";", 3, false, "2"},
        BetweenCase{"IgnoreCase", "KEY=v;", "key=", ";", 0, true, "v"},
        BetweenCase{"CaseMatters", "KEY=v;", "key=", ";", 0, false, ""},
        BetweenCase{"EmptyText", "", "a", "b", 0, false, ""},
        BetweenCase{"MarkerOnlyAtCharacterStart", "\x81[x]", "[", "]", 0, false, ""}),
    quorrin::test::caseName);

struct CollectCase {
  const char* name;
  Text text;
  Text expected;
};

class CollectAllBetweenTest : public ::testing::TestWithParam<CollectCase> {};

TEST_P(CollectAllBetweenTest, JoinsPiecesLastFirst) {
  EXPECT_EQ(collectAllBetween(GetParam().text, "[\"", "\"]"), GetParam().expected);
}

// In the TwoEntries case, the pieces 1","A and 2","B are each put in front of what came before,
// and the last pass adds an empty piece, giving |2","B|1","A|. With no left marker the result is
// empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectAllBetweenTest,
    ::testing::Values(CollectCase{"NoLeftMarker", "x\"]y", ""}, CollectCase{"EmptyText", "", ""},
                      CollectCase{"OneEmptyPiece", "[\"\"]", "||"},
                      CollectCase{"TwoEntries", "x[\"1\",\"A\"]y[\"2\",\"B\"]z", "|2\",\"B|1\",\"A|"},
                      // The final pass finds the spare right marker: every byte before it comes first.
                      CollectCase{"SpareRightMarker", "[\"1\"]\"]", "[\"1\"]|1|"},
                      // Fewer right than left markers: the right search starts over from the beginning.
                      CollectCase{"MissingRightMarker", "[\"a[\"b\"]", "[\"a[\"b||a[\"b|"}),
    quorrin::test::caseName);

// The passes exactly as the routine is defined, each piece put in front of the others.
Text collectByPasses(const Text& text, const Text& left, const Text& right) {
  // b and a advance independently, each pass searching one past its own last find, so markers are
  // not paired by position. A failed right search leaves -1, so the next one starts over at a + 1.
  int b = 0;
  int a = 0;
  int passes = 0;
  Text accumulated;
  // The loop ends only after a pass whose left search failed, and that pass still prepends its
  // piece. When the first pass already fails, passes stays 1 and the result is the empty text.
  do {
    ++passes;
    b = findText(text, left, b + 1);
    a = findText(text, right, a + 1);
    accumulated = textMid(text, b + textLength(left), a - b - textLength(left)) + "|" + accumulated;
  } while (b != -1);
  return passes == 1 ? Text() : accumulated;
}

TEST(CollectAllBetween, AgreesWithThePassesOnRandomTexts) {
  // The fixed seed makes every run draw the same 20000 texts, so a failing text printed by the
  // assertion can be reproduced.
  std::mt19937 random(20240611);
  const char alphabet[] = {'[', '"', ']', 'x', '\xB0', '\xA1'};
  const std::pair<Text, Text> markers[] = {
      {"[\"", "\"]"}, {"[", "]"}, {"[\"", "]"}, {"x", "\xB0\xA1"}, {"[", ""}};
  for (int round = 0; round < 20000; ++round) {
    Text text;
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) text.push_back(alphabet[random() % sizeof alphabet]);
    for (const auto& [left, right] : markers) {
      ASSERT_EQ(collectAllBetween(text, left, right), collectByPasses(text, left, right))
          << "text " << ::testing::PrintToString(text) << " markers " << left << " " << right;
    }
  }
}

// The input is 100000 left markers followed by one right marker, and the expected result is the
// empty text rather than a piece for each left marker.
TEST(CollectAllBetween, UnpairedMarkersOfAHostileAnswerGiveTheEmptyText) {
  // Every one of the left markers pairs with the one right marker at the end.
  Text hostile;
  for (int i = 0; i < 100000; ++i) hostile += "[\"";
  hostile += "\"]";
  EXPECT_EQ(collectAllBetween(hostile, "[\"", "\"]"), "");
}

TEST(CollectAllBetween, EmptyLeftMarkerGivesTheEmptyText) {
  EXPECT_EQ(collectAllBetween("abc", "", "b"), "");
}

struct UnquotedCase {
  const char* name;
  Text text;
  Text key;
  Text nextKey;
  Text expected;
};

// Each case gives the text, the key whose value is wanted and the key that follows it. The
// expected value has its quotes removed, or is empty when either key is absent.
class TextBetweenUnquotedTest : public ::testing::TestWithParam<UnquotedCase> {};

TEST_P(TextBetweenUnquotedTest, GivesTheBareValue) {
  const UnquotedCase& c = GetParam();
  EXPECT_EQ(textBetweenUnquoted(c.text, c.key, c.nextKey), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextBetweenUnquotedTest,
    ::testing::Values(UnquotedCase{"QuotedValue", "{\"levelname\":\"SUV\",\"specpicount\":3}", "levelname",
                                   "specpicount", "SUV"},
                      UnquotedCase{"NumberValue", "\"specstructureseat\":5,\"specstructuretypename\"",
                                   "specstructureseat", "specstructuretypename", "5"},
                      UnquotedCase{"MissingKey", "\"a\":1,\"b\":2", "c", "b", ""},
                      UnquotedCase{"MissingNextKey", "\"a\":1,\"b\":2", "a", "c", ""},
                      UnquotedCase{"EmptyQuotedValue", "\"a\":\"\",\"b\"", "a", "b", ""},
                      UnquotedCase{"ChineseValue", gbk("\"a\":\"自动\",\"b\""), "a", "b", gbk("自动")},
                      // The key is found at its first occurrence, also as the end of a longer key.
                      UnquotedCase{"KeyInsideLongerKey",
                                   "\"specstructuretypename\":\"hatch\",\"spectransmission\":\"AT\"",
                                   "structuretypename", "spectransmission", "hatch"}),
    quorrin::test::caseName);

}  // namespace
}  // namespace quorrin
