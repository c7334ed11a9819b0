// The text primitives and their edge rules, mostly as tables of cases.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "text/text.h"

namespace quorrin {
namespace {

// Bytes written as hex escapes read badly in tables; these name the code-page-936 pairs used.
const Text kFullWidthSpace = "\xA1\xA1";  // 　
const Text kHan = "\xB0\xA2";             // 阿
const Text kTrailA = "\x81\x41";          // a two-byte character whose trail byte is "A"

TEST(TextLength, CountsBytes) {
  EXPECT_EQ(textLength(""), 0);
  EXPECT_EQ(textLength("abc"), 3);
  EXPECT_EQ(textLength(kHan + "a"), 3);
}

TEST(ConcatText, JoinsInArgumentOrder) {
  EXPECT_EQ(concatText("a"), "a");
  EXPECT_EQ(concatText("a", "", "bc", kHan), "abc" + kHan);
}

TEST(TextEquals, SameBytes) {
  EXPECT_TRUE(textEquals("", Text()));
  EXPECT_TRUE(textEquals("ab", "ab"));
  EXPECT_FALSE(textEquals("ab", "aB"));
  EXPECT_FALSE(textEquals("ab", "ab "));
}

struct CutCase {
  const char* text;
  int n;
  const char* left;
  const char* right;
};

TEST(TextLeftRight, Table) {
  const CutCase cases[] = {
      {"abc", 0, "", ""},      {"abc", -1, "", ""},     {"abc", 1, "a", "c"},   {"abc", 2, "ab", "bc"},
      {"abc", 3, "abc", "abc"}, {"abc", 4, "abc", "abc"}, {"abc", 1000, "abc", "abc"}, {"", 2, "", ""},
  };
  for (const CutCase& c : cases) {
    EXPECT_EQ(textLeft(c.text, c.n), c.left) << c.text << " " << c.n;
    EXPECT_EQ(textRight(c.text, c.n), c.right) << c.text << " " << c.n;
  }
}

TEST(TextLeftRight, CutTwoByteCharactersInHalf) {
  EXPECT_EQ(textLeft(kHan + kHan, 3), kHan + "\xB0");
  EXPECT_EQ(textRight(kHan + kHan, 1), "\xA2");
}

struct MidCase {
  const char* text;
  int start;
  int n;
  const char* result;
};

TEST(TextMid, Table) {
  const MidCase cases[] = {
      {"abc", 0, 2, ""},   {"abc", 2, -1, ""}, {"abc", 3, 5, "c"},  {"abc", 4, 1, ""},  {"abc", 1, 3, "abc"},
      {"abc", 2, 1, "b"},  {"abc", 2, 0, ""},  {"abc", -3, 2, ""},  {"abc", 1, 99, "abc"}, {"", 1, 1, ""},
  };
  for (const MidCase& c : cases) {
    EXPECT_EQ(textMid(c.text, c.start, c.n), c.result) << c.text << " " << c.start << " " << c.n;
  }
  EXPECT_EQ(textMid(kHan + kHan, 2, 2), "\xA2\xB0");  // bytes, not characters
}

struct FindCase {
  Text text;
  Text sought;
  int start;
  bool ignoreCase;
  int position;
};

TEST(FindText, Table) {
  const FindCase cases[] = {
      // Edge cases.
      {"abcabc", "bc", 3, false, 5},
      {"abc", "c", 0, false, 3},
      {"abc", "c", 4, false, -1},
      {"abc", "", 2, false, 1},
      {"abc", "", 4, false, -1},
      {kTrailA, "A", 1, false, -1},
      {"\x78\x81\x41\x41", "A", 1, false, 4},
      // More starts and ranges.
      {"abc", "a", 1, false, 1},
      {"abc", "a", 2, false, -1},
      {"abc", "a", -7, false, 1},
      {"abc", "", 1, false, 1},
      {"abc", "", 3, false, 1},
      {"", "", 1, false, -1},
      {"", "a", 1, false, -1},
      {"abc", "abcd", 1, false, -1},
      {"abc", "abc", 1, false, 1},
      {"abc", "bc", 2, false, 2},
      {"abc", "bc", 3, false, -1},
      {"aXbx", "x", 1, false, 4},
      {"aXbx", "x", 1, true, 2},
      {"ABC", "bc", 1, true, 2},
      // Matches only where a character begins, counted from the start byte: from byte 2 the
      // walk reads A2 as a lead byte and so steps over the "a" after it.
      {kHan + "ab", "a", 1, false, 3},
      {kHan + "ab", "a", 2, false, -1},
      {kHan + "ab", "b", 2, false, 4},
      {kHan + "ab", "b", 3, false, 4},
      {kHan + kHan, "\xA2\xB0", 1, false, -1},  // straddling two characters
      {kHan + kHan, "\xA2\xB0", 2, false, 2},
      {kHan + kHan, kHan, 2, false, -1},
      {"x" + kHan + kHan, kHan, 1, false, 2},
      {"x" + kHan + kHan, kHan, 3, false, -1},
      // A lead byte that is the last byte ends the walk.
      {"a\x81", "\x81", 1, false, -1},
      {"ab\x81", "b", 1, false, 2},
      // ignoreCase folds ASCII letters only.
      {"\xC4\xE3", "\xC4\xC3", 1, true, -1},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(findText(c.text, c.sought, c.start, c.ignoreCase), c.position)
        << "text bytes " << c.text.size() << " sought '" << c.sought << "' start " << c.start;
  }
}

TEST(FindText, DefaultsAreStartOneAndCaseSensitive) {
  EXPECT_EQ(findText("xAa", "a"), 3);
  EXPECT_EQ(findText("xAa", "a", 1, true), 2);
}

struct ReplaceCase {
  Text text;
  Text sought;
  Text replacement;
  bool caseSensitive;
  int start;
  std::optional<int> count;
  Text result;
};

TEST(ReplaceSubtext, Table) {
  const ReplaceCase cases[] = {
      // Edge cases.
      {"a#b#c", "#", "x", true, 3, std::nullopt, "a#bxc"},
      {"a#b#c", "#", "x", true, 1, 1, "axb#c"},
      {"aaa", "aa", "x", true, 1, std::nullopt, "xa"},
      // Unchanged cases.
      {"", "#", "x", true, 1, std::nullopt, ""},
      {"a#b", "", "x", true, 1, std::nullopt, "a#b"},
      {"a#b", "#", "x", true, 1, 0, "a#b"},
      {"a#b", "#", "x", true, 4, std::nullopt, "a#b"},
      {"a#b", "#", "x", true, 99, std::nullopt, "a#b"},
      // Start and count.
      {"a#b#c", "#", "x", true, 0, std::nullopt, "axbxc"},
      {"a#b#c", "#", "x", true, -5, std::nullopt, "axbxc"},
      {"a#b#c", "#", "x", true, 2, std::nullopt, "axbxc"},
      {"a#b#c", "#", "x", true, 1, 2, "axbxc"},
      {"a#b#c", "#", "x", true, 1, 5, "axbxc"},
      {"a#b#c", "#", "x", true, 1, -1, "axbxc"},  // a negative count is never reached: all
      {"a#b#c#", "#", "", true, 1, std::nullopt, "abc"},
      {"aaaa", "aa", "a", true, 1, std::nullopt, "aa"},
      {"###", "#", "##", true, 1, std::nullopt, "######"},
      // Case.
      {"aAa", "a", "x", true, 1, std::nullopt, "xAx"},
      {"aAa", "a", "x", false, 1, std::nullopt, "xxx"},
      // The character scan: no match inside a two-byte character.
      {kTrailA + "A", "A", "x", true, 1, std::nullopt, kTrailA + "x"},
      {kHan + kHan, "\xA2\xB0", "x", true, 1, std::nullopt, kHan + kHan},
      {kHan + kHan, kHan, "x", true, 1, std::nullopt, "xx"},
      // A lead byte that is the last byte of the walk is left out of the result.
      {"a#\x81", "#", "x", true, 1, std::nullopt, "ax"},
      {"ab\x81", "b", "x", true, 1, std::nullopt, "ax"},
      // ...but bytes past the walk (fewer left than sought has) are copied unchanged.
      {"ab\x81", "zz", "x", true, 1, std::nullopt, "ab\x81"},
      // Once count replacements are made, the rest is copied, lone lead byte included.
      {"a#\x81", "#", "x", true, 1, 1, "ax\x81"},
  };
  for (const ReplaceCase& c : cases) {
    EXPECT_EQ(replaceSubtext(c.text, c.sought, c.replacement, c.caseSensitive, c.start, c.count), c.result)
        << "text '" << c.text << "' sought '" << c.sought << "' start " << c.start;
  }
}

struct RangeCase {
  const char* text;
  int start;
  int n;
  const char* replacement;
  const char* result;
};

TEST(ReplaceRange, Table) {
  const RangeCase cases[] = {
      {"abcdef", 2, 3, "X", "aXef"}, {"abcdef", 0, 1, "X", "Xbcdef"},  {"abcdef", -3, 2, "", "cdef"},
      {"abcdef", 7, 2, "X", "abcdefX"}, {"abcdef", 99, 2, "X", "abcdefX"}, {"abcdef", 5, 99, "X", "abcdX"},
      {"abcdef", 3, -2, "X", "abXcdef"}, {"abcdef", 3, 0, "", "abcdef"},   {"", 1, 1, "X", "X"},
      {"abc", 1, 3, "", ""},
  };
  for (const RangeCase& c : cases) {
    EXPECT_EQ(replaceRange(c.text, c.start, c.n, c.replacement), c.result) << c.text << " " << c.start << " " << c.n;
  }
  EXPECT_EQ(replaceRange("abc", 2, 1), "ac");
}

struct SplitCase {
  Text text;
  Text separator;
  std::optional<int> maxCount;
  std::vector<Text> parts;
};

TEST(SplitText, Table) {
  const SplitCase cases[] = {
      // Edge cases.
      {"a||b", "|", std::nullopt, {"a", "", "b"}},
      {"a|", "|", std::nullopt, {"a"}},
      {"|a", "|", std::nullopt, {"", "a"}},
      {"|", "|", std::nullopt, {""}},
      {"", "|", std::nullopt, {}},
      {"a,b,c", ",", 2, {"a", "b"}},
      // maxCount.
      {"a,b,c", ",", 0, {}},
      {"a,b,c", ",", -1, {}},
      {"a,b,c", ",", 1, {"a"}},
      {"a,b,c", ",", 3, {"a", "b", "c"}},
      {"a,b,c", ",", 9, {"a", "b", "c"}},
      {"a,b,", ",", 2, {"a", "b"}},
      {",,", ",", 1, {""}},
      {",,", ",", std::nullopt, {"", ""}},
      // Separators.
      {"abc", "", std::nullopt, {"abc"}},
      {"abc", "", 0, {}},
      {"abc", ",", std::nullopt, {"abc"}},
      {"a<>b<>", "<>", std::nullopt, {"a", "b"}},
      {"a<><>b", "<>", std::nullopt, {"a", "", "b"}},
      {"a<b", "<>", std::nullopt, {"a<b"}},
      // The character scan: a separator byte inside a two-byte character does not split.
      {kTrailA + "A" + kTrailA, "A", std::nullopt, {kTrailA, kTrailA}},
      {kHan + "|" + kHan, "|", std::nullopt, {kHan, kHan}},
      // A lead byte that is the last byte stays in the last element.
      {"a|\x81", "|", std::nullopt, {"a", "\x81"}},
      {"a|b\x81", "|", std::nullopt, {"a", "b\x81"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(splitText(c.text, c.separator, c.maxCount), c.parts)
        << "text '" << c.text << "' separator '" << c.separator << "'";
  }
  EXPECT_EQ(splitText("a,b"), (TextList{"a", "b"}));  // default separator ","
}

struct SpacesCase {
  Text text;
  Text trimmed;
  Text removed;
};

TEST(Spaces, TrimAndRemove) {
  const SpacesCase cases[] = {
      {"", "", ""},
      {"   ", "", ""},
      {" a b ", "a b", "ab"},
      {kFullWidthSpace + "a" + kFullWidthSpace, "a", "a"},
      {kFullWidthSpace + " " + kFullWidthSpace + "a b" + " " + kFullWidthSpace, "a b", "ab"},
      {"\ta ", "\ta", "\ta"},
      {" a\r\n", "a\r\n", "a\r\n"},
      {kFullWidthSpace + "\ta", "\ta", "\ta"},
      // A1 A1 counts only where a character begins: B0 A1 is one character, the A1 after it
      // followed by "x" is neither a full-width space nor part of one.
      {"\xB0\xA1\xA1x", "\xB0\xA1\xA1x", "\xB0\xA1\xA1x"},
      // B0 A1, then A1 A1: a full-width space at the end.
      {"\xB0\xA1\xA1\xA1", "\xB0\xA1", "\xB0\xA1"},
      // B0 A1, A1 A1, then a lone A1: the text does not end in a space.
      {"\xB0\xA1\xA1\xA1\xA1", "\xB0\xA1\xA1\xA1\xA1", "\xB0\xA1\xA1"},
      // x, B0 A1, lone A1: the last two bytes are A1 A1 but no character begins at the first.
      {"x\xB0\xA1\xA1", "x\xB0\xA1\xA1", "x\xB0\xA1\xA1"},
      {kHan + " ", kHan, kHan},
      {"a \xA1", "a \xA1", "a\xA1"},  // a lone lead byte at the end is not a space
  };
  for (const SpacesCase& c : cases) {
    EXPECT_EQ(trimSpaces(c.text), c.trimmed) << "'" << c.text << "'";
    EXPECT_EQ(removeSpaces(c.text), c.removed) << "'" << c.text << "'";
  }
}

TEST(Case, NeverTouchesTrailBytes) {
  EXPECT_EQ(toUpperCase("abc XYZ 123"), "ABC XYZ 123");
  EXPECT_EQ(toLowerCase("abc XYZ 123"), "abc xyz 123");
  EXPECT_EQ(toUpperCase(""), "");
  // 81 61 and 81 41: the trail bytes are the codes of "a" and "A" and stay as they are.
  EXPECT_EQ(toUpperCase("a\x81\x61" "a"), "A\x81\x61" "A");
  EXPECT_EQ(toLowerCase("A\x81\x41" "A"), "a\x81\x41" "a");
  EXPECT_EQ(toUpperCase("a\x81"), "A\x81");  // a lone lead byte at the end is kept
}

TEST(CompareText, ByteOrderAndCase) {
  EXPECT_EQ(compareText("abc", "abc", true), 0);
  EXPECT_LT(compareText("abc", "abd", true), 0);
  EXPECT_GT(compareText("abd", "abc", true), 0);
  EXPECT_LT(compareText("ab", "abc", true), 0);
  EXPECT_GT(compareText("abc", "", true), 0);
  EXPECT_EQ(compareText("", "", true), 0);
  EXPECT_NE(compareText("ABC", "abc", true), 0);
  EXPECT_EQ(compareText("ABC", "abc", false), 0);
  EXPECT_NE(compareText("AB[", "ab{", false), 0);
  EXPECT_GT(compareText("\x81", "a", true), 0);  // bytes compare unsigned
}

TEST(CharFromCode, LowByte) {
  EXPECT_EQ(charFromCode(65), "A");
  EXPECT_EQ(charFromCode(0), "");
  EXPECT_EQ(charFromCode(256), "");
  EXPECT_EQ(charFromCode(256 + 66), "B");
  EXPECT_EQ(charFromCode(0xA1), "\xA1");
  EXPECT_EQ(charFromCode(-1), "\xFF");
}

TEST(SpaceText, Count) {
  EXPECT_EQ(spaceText(3), "   ");
  EXPECT_EQ(spaceText(0), "");
  EXPECT_EQ(spaceText(-2), "");
}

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
