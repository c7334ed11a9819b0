// The text primitives and their edge rules, mostly as tables of cases.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "text/text.h"

namespace quorrin {
namespace {

// Bytes written as hex escapes read badly in tables; these name the code-page-936 pairs used.
const Text kFullWidthSpace = "\xA1\xA1";  // 　
const Text kHan = "\xB0\xA2";             // 阿
// Used wherever a trail byte equal to an ASCII letter code must not be matched, split on or
// case-changed.
const Text kTrailA = "\x81\x41";          // a two-byte character whose trail byte is "A"

// Length is in bytes, not characters: kHan plus "a" is two bytes and one, so 3.
TEST(TextLength, CountsBytes) {
  EXPECT_EQ(textLength(""), 0);
  EXPECT_EQ(textLength("abc"), 3);
  EXPECT_EQ(textLength(kHan + "a"), 3);
}

// Empty pieces add nothing, and a two-byte piece is appended whole after the ASCII ones.
TEST(ConcatText, JoinsInArgumentOrder) {
  EXPECT_EQ(concatText("a"), "a");
  EXPECT_EQ(concatText("a", "", "bc", kHan), "abc" + kHan);
}

// Equality is byte-exact: one case difference or one trailing space is enough to fail, while an
// empty literal equals a default Text.
TEST(TextEquals, SameBytes) {
  EXPECT_TRUE(textEquals("", Text()));
  EXPECT_TRUE(textEquals("ab", "ab"));
  EXPECT_FALSE(textEquals("ab", "aB"));
  EXPECT_FALSE(textEquals("ab", "ab "));
}

// One row checks both ends: n goes to textLeft and textRight alike, and left and right are their
// expected results.
struct CutCase {
  const char* name;
  const char* text;
  int n;
  const char* left;
  const char* right;
};

class TextLeftRightTest : public ::testing::TestWithParam<CutCase> {};

// A count of zero or below gives empty, and a count at or past the length gives the whole text;
// between those, the first or last n bytes are kept.
TEST_P(TextLeftRightTest, TakesUpToNBytes) {
  const CutCase& c = GetParam();
  EXPECT_EQ(textLeft(c.text, c.n), c.left);
  EXPECT_EQ(textRight(c.text, c.n), c.right);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLeftRightTest,
    ::testing::Values(CutCase{"Zero", "abc", 0, "", ""}, CutCase{"Negative", "abc", -1, "", ""},
                      CutCase{"One", "abc", 1, "a", "c"}, CutCase{"Two", "abc", 2, "ab", "bc"},
                      CutCase{"Whole", "abc", 3, "abc", "abc"}, CutCase{"BeyondEnd", "abc", 4, "abc", "abc"},
                      CutCase{"FarBeyondEnd", "abc", 1000, "abc", "abc"}, CutCase{"Empty", "", 2, "", ""}),
    quorrin::test::caseName);

// Counts are bytes with no regard for characters: three bytes of kHan twice keep the first
// character and the lead byte B0 of the second, and the last byte alone is the trail A2.
TEST(TextLeftRight, CutTwoByteCharactersInHalf) {
  EXPECT_EQ(textLeft(kHan + kHan, 3), kHan + "\xB0");
  EXPECT_EQ(textRight(kHan + kHan, 1), "\xA2");
}

// start is a one-based byte position and n a byte count.
struct MidCase {
  const char* name;
  Text text;
  int start;
  int n;
  Text result;
};

class TextMidTest : public ::testing::TestWithParam<MidCase> {};

// Start 1 is the first byte, so a start of 0 or below gives empty rather than clamping, as do a
// start past the end and a count of zero or below; a count reaching past the end stops at the last
// byte, so "abc" from 3 for 5 gives "c".
TEST_P(TextMidTest, TakesNBytesFromStart) {
  const MidCase& c = GetParam();
  EXPECT_EQ(textMid(c.text, c.start, c.n), c.result);
}

// In the last row kHan twice is B0 A2 B0 A2, and two bytes from byte 2 are A2 B0, half of each
// character.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMidTest,
    ::testing::Values(MidCase{"StartZero", "abc", 0, 2, ""}, MidCase{"NegativeCount", "abc", 2, -1, ""},
                      MidCase{"CountPastEnd", "abc", 3, 5, "c"}, MidCase{"StartBeyondEnd", "abc", 4, 1, ""},
                      MidCase{"Whole", "abc", 1, 3, "abc"}, MidCase{"OneInside", "abc", 2, 1, "b"},
                      MidCase{"CountZero", "abc", 2, 0, ""}, MidCase{"NegativeStart", "abc", -3, 2, ""},
                      MidCase{"CountFarPastEnd", "abc", 1, 99, "abc"}, MidCase{"Empty", "", 1, 1, ""},
                      MidCase{"CountsBytesNotCharacters", kHan + kHan, 2, 2, "\xA2\xB0"}),
    quorrin::test::caseName);

// position is the expected one-based byte of the match, or -1.
struct FindCase {
  const char* name;
  Text text;
  Text sought;
  int start;
  bool ignoreCase;
  int position;
};

class FindTextTest : public ::testing::TestWithParam<FindCase> {};

// findText walks the text one character at a time from start, taking a lead byte and the byte
// after it as one character, and tries a match only where a character begins; a start of zero or
// below searches from byte 1.
TEST_P(FindTextTest, GivesOneBasedPositionOrMinusOne) {
  const FindCase& c = GetParam();
  EXPECT_EQ(findText(c.text, c.sought, c.start, c.ignoreCase), c.position);
}

// An empty sought gives 1, not start, whenever start is inside a non-empty text, and -1 past the
// end or in empty text. kTrailA is 81 41, read as one character, so its "A" is never tried; in 78
// 81 41 41 the walk tries bytes 1, 2 and 4 and matches at 4. In x, B0 A2, B0 A2 a walk from byte 3
// pairs A2 with B0 and leaves A2 alone at 5, so kHan is never tried at 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextTest,
    ::testing::Values(
        // Edge cases.
        FindCase{"SecondOccurrence", "abcabc", "bc", 3, false, 5},
        FindCase{"StartZeroSearchesFromFirstByte", "abc", "c", 0, false, 3},
        FindCase{"StartBeyondEnd", "abc", "c", 4, false, -1},
        FindCase{"EmptySoughtFromInside", "abc", "", 2, false, 1},
        FindCase{"EmptySoughtStartBeyondEnd", "abc", "", 4, false, -1},
        FindCase{"TrailByteIsNoMatch", kTrailA, "A", 1, false, -1},
        FindCase{"MatchAfterTwoByteCharacter", "\x78\x81\x41\x41", "A", 1, false, 4},
        // More starts and ranges.
        FindCase{"AtStart", "abc", "a", 1, false, 1}, FindCase{"OnlyBeforeStart", "abc", "a", 2, false, -1},
        FindCase{"NegativeStart", "abc", "a", -7, false, 1}, FindCase{"EmptySought", "abc", "", 1, false, 1},
        FindCase{"EmptySoughtFromLastByte", "abc", "", 3, false, 1},
        FindCase{"EmptyTextAndSought", "", "", 1, false, -1}, FindCase{"EmptyText", "", "a", 1, false, -1},
        FindCase{"SoughtLongerThanText", "abc", "abcd", 1, false, -1},
        FindCase{"WholeText", "abc", "abc", 1, false, 1}, FindCase{"AtStartByte", "abc", "bc", 2, false, 2},
        FindCase{"StartPastMatch", "abc", "bc", 3, false, -1},
        FindCase{"CaseSensitive", "aXbx", "x", 1, false, 4}, FindCase{"IgnoreCase", "aXbx", "x", 1, true, 2},
        FindCase{"IgnoreCaseInText", "ABC", "bc", 1, true, 2},
        // Matches only where a character begins, counted from the start byte: from byte 2 the
        // walk reads A2 as a lead byte and so steps over the "a" after it.
        FindCase{"AfterTwoByteCharacter", kHan + "ab", "a", 1, false, 3},
        FindCase{"StartOnTrailByteStepsOverNext", kHan + "ab", "a", 2, false, -1},
        FindCase{"StartOnTrailByteFindsLater", kHan + "ab", "b", 2, false, 4},
        FindCase{"StartAfterTwoByteCharacter", kHan + "ab", "b", 3, false, 4},
        FindCase{"StraddlingTwoCharacters", kHan + kHan, "\xA2\xB0", 1, false, -1},
        FindCase{"StraddleFromTrailByte", kHan + kHan, "\xA2\xB0", 2, false, 2},
        FindCase{"StartOnTrailByteMissesNextCharacter", kHan + kHan, kHan, 2, false, -1},
        FindCase{"TwoByteCharacterAfterAscii", "x" + kHan + kHan, kHan, 1, false, 2},
        FindCase{"StartInsideFirstCharacter", "x" + kHan + kHan, kHan, 3, false, -1},
        // A lead byte that is the last byte ends the walk.
        FindCase{"LoneLeadByteAtEnd", "a\x81", "\x81", 1, false, -1},
        FindCase{"BeforeLoneLeadByte", "ab\x81", "b", 1, false, 2},
        // ignoreCase folds ASCII letters only.
        FindCase{"IgnoreCaseOnlyAsciiLetters", "\xC4\xE3", "\xC4\xC3", 1, true, -1}),
    quorrin::test::caseName);

// With start and ignoreCase left out, the search runs from byte 1 with case kept, so "a" is found
// at 3; passing true finds the "A" at 2 first.
TEST(FindText, DefaultsAreStartOneAndCaseSensitive) {
  EXPECT_EQ(findText("xAa", "a"), 3);
  EXPECT_EQ(findText("xAa", "a", 1, true), 2);
}

struct ReplaceCase {
  const char* name;
  Text text;
  Text sought;
  Text replacement;
  // True means an exact match, the opposite sense of FindCase's ignoreCase.
  bool caseSensitive;
  int start;
  // Empty means no limit on the number of replacements.
  std::optional<int> count;
  Text result;
};

class ReplaceSubtextTest : public ::testing::TestWithParam<ReplaceCase> {};

// Matches at or after start are replaced, at most count of them, and the bytes before start and
// between matches are copied as they are.
TEST_P(ReplaceSubtextTest, ReplacesFromStartUpToCount) {
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(replaceSubtext(c.text, c.sought, c.replacement, c.caseSensitive, c.start, c.count), c.result);
}

// After each replacement the scan resumes past the matched bytes of the input, so matches never
// overlap ("aaa" with "aa" gives "xa") and inserted text is never searched ("###" with each #
// doubled gives six). StartSkipsEarlierMatch keeps the # at byte 2 and replaces the one at 4. A
// start of zero or below acts like 1, while a start past the end, a count of zero or an empty
// sought leaves the text as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceSubtextTest,
    ::testing::Values(
        // Edge cases.
        ReplaceCase{"StartSkipsEarlierMatch", "a#b#c", "#", "x", true, 3, std::nullopt, "a#bxc"},
        ReplaceCase{"CountOne", "a#b#c", "#", "x", true, 1, 1, "axb#c"},
        ReplaceCase{"MatchesDoNotOverlap", "aaa", "aa", "x", true, 1, std::nullopt, "xa"},
        // Unchanged cases.
        ReplaceCase{"EmptyText", "", "#", "x", true, 1, std::nullopt, ""},
        ReplaceCase{"EmptySought", "a#b", "", "x", true, 1, std::nullopt, "a#b"},
        ReplaceCase{"CountZero", "a#b", "#", "x", true, 1, 0, "a#b"},
        ReplaceCase{"StartPastEnd", "a#b", "#", "x", true, 4, std::nullopt, "a#b"},
        ReplaceCase{"StartFarPastEnd", "a#b", "#", "x", true, 99, std::nullopt, "a#b"},
        // Start and count.
        ReplaceCase{"StartZero", "a#b#c", "#", "x", true, 0, std::nullopt, "axbxc"},
        ReplaceCase{"NegativeStart", "a#b#c", "#", "x", true, -5, std::nullopt, "axbxc"},
        ReplaceCase{"StartOnMatch", "a#b#c", "#", "x", true, 2, std::nullopt, "axbxc"},
        ReplaceCase{"CountTwo", "a#b#c", "#", "x", true, 1, 2, "axbxc"},
        ReplaceCase{"CountAboveMatches", "a#b#c", "#", "x", true, 1, 5, "axbxc"},
        // A negative count is never reached: all.
        ReplaceCase{"NegativeCount", "a#b#c", "#", "x", true, 1, -1, "axbxc"},
        ReplaceCase{"EmptyReplacement", "a#b#c#", "#", "", true, 1, std::nullopt, "abc"},
        ReplaceCase{"ShorterReplacement", "aaaa", "aa", "a", true, 1, std::nullopt, "aa"},
        ReplaceCase{"LongerReplacementNotSearchedAgain", "###", "#", "##", true, 1, std::nullopt, "######"},
        // Case.
        ReplaceCase{"CaseSensitive", "aAa", "a", "x", true, 1, std::nullopt, "xAx"},
        ReplaceCase{"CaseInsensitive", "aAa", "a", "x", false, 1, std::nullopt, "xxx"},
        // The character scan: no match inside a two-byte character.
        ReplaceCase{"TrailByteIsNoMatch", kTrailA + "A", "A", "x", true, 1, std::nullopt, kTrailA + "x"},
        ReplaceCase{"StraddlingTwoCharacters", kHan + kHan, "\xA2\xB0", "x", true, 1, std::nullopt,
                    kHan + kHan},
        ReplaceCase{"TwoByteCharacters", kHan + kHan, kHan, "x", true, 1, std::nullopt, "xx"},
        // A lead byte that is the last byte of the walk is left out of the result.
        ReplaceCase{"LoneLeadByteAfterMatchDropped", "a#\x81", "#", "x", true, 1, std::nullopt, "ax"},
        ReplaceCase{"LoneLeadByteAfterLastByteMatchDropped", "ab\x81", "b", "x", true, 1, std::nullopt, "ax"},
        // ...but bytes past the walk (fewer left than sought has) are copied unchanged.
        ReplaceCase{"BytesPastWalkCopied", "ab\x81", "zz", "x", true, 1, std::nullopt, "ab\x81"},
        // Once count replacements are made, the rest is copied, lone lead byte included.
        ReplaceCase{"RestCopiedOnceCountReached", "a#\x81", "#", "x", true, 1, 1, "ax\x81"}),
    quorrin::test::caseName);

struct RangeCase {
  const char* name;
  const char* text;
  int start;
  int n;
  const char* replacement;
  const char* result;
};

class ReplaceRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Start is raised to 1 from below, so -3 for 2 removes "ab". A start past the end appends, and a
// count past the end cuts to the end, so 5 for 99 leaves "abcd" before X. A count of zero or below
// removes nothing and inserts before start, so 3 for -2 gives "abXcdef".
TEST_P(ReplaceRangeTest, ReplacesNBytesFromStart) {
  const RangeCase& c = GetParam();
  EXPECT_EQ(replaceRange(c.text, c.start, c.n, c.replacement), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceRangeTest,
    ::testing::Values(RangeCase{"Inside", "abcdef", 2, 3, "X", "aXef"},
                      RangeCase{"StartZero", "abcdef", 0, 1, "X", "Xbcdef"},
                      RangeCase{"NegativeStart", "abcdef", -3, 2, "", "cdef"},
                      RangeCase{"StartJustPastEndAppends", "abcdef", 7, 2, "X", "abcdefX"},
                      RangeCase{"StartFarPastEndAppends", "abcdef", 99, 2, "X", "abcdefX"},
                      RangeCase{"CountPastEnd", "abcdef", 5, 99, "X", "abcdX"},
                      RangeCase{"NegativeCountInserts", "abcdef", 3, -2, "X", "abXcdef"},
                      RangeCase{"NothingForNothing", "abcdef", 3, 0, "", "abcdef"},
                      RangeCase{"EmptyText", "", 1, 1, "X", "X"},
                      RangeCase{"WholeTextRemoved", "abc", 1, 3, "", ""}),
    quorrin::test::caseName);

// Without a replacement the range is only removed: byte 2 of "abc" goes, leaving "ac".
TEST(ReplaceRange, DefaultReplacementIsEmpty) { EXPECT_EQ(replaceRange("abc", 2, 1), "ac"); }

struct SplitCase {
  const char* name;
  Text text;
  Text separator;
  // Empty means no limit on the number of elements.
  std::optional<int> maxCount;
  std::vector<Text> elements;
};

class SplitTextTest : public ::testing::TestWithParam<SplitCase> {};

// The text is cut at every whole separator found by the character walk from the first byte.
TEST_P(SplitTextTest, SplitsAtEachSeparator) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(splitText(c.text, c.separator, c.maxCount), c.elements);
}

// Each separator closes the element before it, so a trailing separator adds no empty element while
// a leading one, or two in a row, do: "|" gives one empty element and ",," two. A maxCount of zero
// or below gives no elements, and a positive one keeps only the first elements, dropping the rest
// rather than joining it onto the last. An empty separator never splits, and a separator needs all
// its bytes: "a<b" stays whole for "<>".
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTextTest,
    ::testing::Values(
        // Edge cases.
        SplitCase{"EmptyMiddleElement", "a||b", "|", std::nullopt, {"a", "", "b"}},
        SplitCase{"TrailingSeparatorAddsNothing", "a|", "|", std::nullopt, {"a"}},
        SplitCase{"LeadingSeparator", "|a", "|", std::nullopt, {"", "a"}},
        SplitCase{"OnlySeparator", "|", "|", std::nullopt, {""}},
        SplitCase{"EmptyText", "", "|", std::nullopt, {}},
        SplitCase{"MaxCountTwo", "a,b,c", ",", 2, {"a", "b"}},
        // maxCount.
        SplitCase{"MaxCountZero", "a,b,c", ",", 0, {}}, SplitCase{"NegativeMaxCount", "a,b,c", ",", -1, {}},
        SplitCase{"MaxCountOne", "a,b,c", ",", 1, {"a"}},
        SplitCase{"MaxCountAsManyAsElements", "a,b,c", ",", 3, {"a", "b", "c"}},
        SplitCase{"MaxCountAboveElements", "a,b,c", ",", 9, {"a", "b", "c"}},
        SplitCase{"MaxCountBeforeTrailingSeparator", "a,b,", ",", 2, {"a", "b"}},
        SplitCase{"MaxCountOneOfEmptyElements", ",,", ",", 1, {""}},
        SplitCase{"TwoSeparatorsOnly", ",,", ",", std::nullopt, {"", ""}},
        // Separators.
        SplitCase{"EmptySeparator", "abc", "", std::nullopt, {"abc"}},
        SplitCase{"EmptySeparatorMaxCountZero", "abc", "", 0, {}},
        SplitCase{"SeparatorNotInText", "abc", ",", std::nullopt, {"abc"}},
        SplitCase{"TwoByteSeparator", "a<>b<>", "<>", std::nullopt, {"a", "b"}},
        SplitCase{"TwoByteSeparatorTwice", "a<><>b", "<>", std::nullopt, {"a", "", "b"}},
        SplitCase{"FirstByteOfSeparatorOnly", "a<b", "<>", std::nullopt, {"a<b"}},
        // The character scan: a separator byte inside a two-byte character does not split.
        SplitCase{"TrailByteDoesNotSplit", kTrailA + "A" + kTrailA, "A", std::nullopt, {kTrailA, kTrailA}},
        SplitCase{"BetweenTwoByteCharacters", kHan + "|" + kHan, "|", std::nullopt, {kHan, kHan}},
        // A lead byte that is the last byte stays in the last element.
        SplitCase{"LoneLeadByteAsLastElement", "a|\x81", "|", std::nullopt, {"a", "\x81"}},
        SplitCase{"LoneLeadByteEndsLastElement", "a|b\x81", "|", std::nullopt, {"a", "b\x81"}}),
    quorrin::test::caseName);

// The extra parentheses keep the comma inside the braces from splitting the macro arguments.
TEST(SplitText, DefaultSeparatorIsComma) { EXPECT_EQ(splitText("a,b"), (TextList{"a", "b"})); }

struct SpacesCase {
  const char* name;
  Text text;
  Text trimmed;
  Text removed;
};

class SpacesTest : public ::testing::TestWithParam<SpacesCase> {};

// Only the ASCII space and kFullWidthSpace count as spaces, so tab, CR and LF are kept and a tab
// stops trimming even right after a full-width space. trimSpaces drops spaces at both ends,
// removeSpaces drops them everywhere.
TEST_P(SpacesTest, TrimAndRemove) {
  const SpacesCase& c = GetParam();
  EXPECT_EQ(trimSpaces(c.text), c.trimmed);
  EXPECT_EQ(removeSpaces(c.text), c.removed);
}

// Spaces are found by the character walk from the first byte, so kHan followed by a space trims to
// kHan. A lone A1 at the end is no space, so nothing before it is trimmed, yet removeSpaces still
// drops the space in "a \xA1".
INSTANTIATE_TEST_SUITE_P(
    Cases, SpacesTest,
    ::testing::Values(
        SpacesCase{"Empty", "", "", ""}, SpacesCase{"OnlySpaces", "   ", "", ""},
        SpacesCase{"AsciiSpaces", " a b ", "a b", "ab"},
        SpacesCase{"FullWidthSpaces", kFullWidthSpace + "a" + kFullWidthSpace, "a", "a"},
        SpacesCase{"MixedSpaces", kFullWidthSpace + " " + kFullWidthSpace + "a b" + " " + kFullWidthSpace,
                   "a b", "ab"},
        SpacesCase{"TabIsNoSpace", "\ta ", "\ta", "\ta"},
        SpacesCase{"LineEndIsNoSpace", " a\r\n", "a\r\n", "a\r\n"},
        SpacesCase{"FullWidthSpaceThenTab", kFullWidthSpace + "\ta", "\ta", "\ta"},
        // A1 A1 counts only where a character begins: B0 A1 is one character, the A1 after it
        // followed by "x" is neither a full-width space nor inside one.
        SpacesCase{"A1A1AcrossCharacters", "\xB0\xA1\xA1x", "\xB0\xA1\xA1x", "\xB0\xA1\xA1x"},
        // B0 A1, then A1 A1: a full-width space at the end.
        SpacesCase{"FullWidthSpaceAfterCharacter", "\xB0\xA1\xA1\xA1", "\xB0\xA1", "\xB0\xA1"},
        // B0 A1, A1 A1, then a lone A1: the text does not end in a space.
        SpacesCase{"LoneA1AfterFullWidthSpace", "\xB0\xA1\xA1\xA1\xA1", "\xB0\xA1\xA1\xA1\xA1",
                   "\xB0\xA1\xA1"},
        // x, B0 A1, lone A1: the last two bytes are A1 A1 but no character begins at the first.
        SpacesCase{"EndingA1A1NotACharacter", "x\xB0\xA1\xA1", "x\xB0\xA1\xA1", "x\xB0\xA1\xA1"},
        SpacesCase{"SpaceAfterTwoByteCharacter", kHan + " ", kHan, kHan},
        SpacesCase{"LoneLeadByteIsNoSpace", "a \xA1", "a \xA1", "a\xA1"}),  // a lone lead byte at the end
    quorrin::test::caseName);

// Only ASCII letters where a character begins change case; digits and spaces stay, and the empty
// text stays empty.
TEST(Case, NeverTouchesTrailBytes) {
  EXPECT_EQ(toUpperCase("abc XYZ 123"), "ABC XYZ 123");
  EXPECT_EQ(toLowerCase("abc XYZ 123"), "abc xyz 123");
  EXPECT_EQ(toUpperCase(""), "");
  // 81 61 and 81 41: the trail bytes are the codes of "a" and "A" and stay as they are.
  EXPECT_EQ(toUpperCase("a\x81\x61"
                        "a"),
            "A\x81\x61"
            "A");
  // Lowering skips the trail byte 41 just as raising skips 61, while the letters around it change.
  EXPECT_EQ(toLowerCase("A\x81\x41"
                        "A"),
            "a\x81\x41"
            "a");
  EXPECT_EQ(toUpperCase("a\x81"), "A\x81");  // a lone lead byte at the end is kept
}

// A third argument of true means case counts. The result is only checked by its sign, which is
// negative when the first text sorts first.
TEST(CompareText, ByteOrderAndCase) {
  EXPECT_EQ(compareText("abc", "abc", true), 0);
  EXPECT_LT(compareText("abc", "abd", true), 0);
  EXPECT_GT(compareText("abd", "abc", true), 0);
  // A proper prefix sorts before the longer text, and any text sorts after the empty one.
  EXPECT_LT(compareText("ab", "abc", true), 0);
  EXPECT_GT(compareText("abc", "", true), 0);
  EXPECT_EQ(compareText("", "", true), 0);
  EXPECT_NE(compareText("ABC", "abc", true), 0);
  EXPECT_EQ(compareText("ABC", "abc", false), 0);
  // [ and { differ in the same bit as the two cases of a letter, but they are not letters, so
  // ignoring case leaves them different.
  EXPECT_NE(compareText("AB[", "ab{", false), 0);
  EXPECT_GT(compareText("\x81", "a", true), 0);  // bytes compare unsigned
}

// Only the low byte of the code is used: 256 + 66 gives 66, "B", and -1 gives FF. A low byte of
// zero, as from 0 or 256, gives the empty text.
TEST(CharFromCode, LowByte) {
  EXPECT_EQ(charFromCode(65), "A");
  EXPECT_EQ(charFromCode(0), "");
  EXPECT_EQ(charFromCode(256), "");
  EXPECT_EQ(charFromCode(256 + 66), "B");
  EXPECT_EQ(charFromCode(0xA1), "\xA1");
  EXPECT_EQ(charFromCode(-1), "\xFF");
}

// Gives n ASCII spaces, and none for zero or a negative count.
TEST(SpaceText, Count) {
  EXPECT_EQ(spaceText(3), "   ");
  EXPECT_EQ(spaceText(0), "");
  EXPECT_EQ(spaceText(-2), "");
}

// Each call's result is thrown away; the test passes only if none of the calls changed the text
// passed in.
TEST(Values, ArgumentsAreNotChanged) {
  const Text original = "a#b#c";
  Text copy = original;
  (void)replaceSubtext(copy, "#", "x", true);
  (void)splitText(copy, "#");
  (void)toUpperCase(copy);
  (void)trimSpaces(copy);
  EXPECT_EQ(copy, original);
}

}  // namespace
}  // namespace quorrin
