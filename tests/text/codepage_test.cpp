// Code page 936 <-> UTF-8 through ICU's windows-936 converter, and the cached literal helper.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "text/codepage.h"
#include "text/text.h"

namespace quorrin {
namespace {

std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : bytes) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

TEST(Cp936Literal, ByteForByte) {
  EXPECT_EQ(hex(cp936("阿斯顿·马丁")), "B0 A2 CB B9 B6 D9 A1 A4 C2 ED B6 A1");
  EXPECT_EQ(hex(cp936("×")), "A1 C1");
  EXPECT_EQ(hex(cp936("请选择品牌")), "C7 EB D1 A1 D4 F1 C6 B7 C5 C6");
  EXPECT_EQ(cp936ToUtf8(cp936("请选择品牌")), "请选择品牌");
  EXPECT_EQ(hex(cp936("价:")), "BC DB 3A");
  EXPECT_EQ(hex(cp936("万")), "CD F2");
  EXPECT_EQ(hex(cp936("　")), "A1 A1");
  EXPECT_EQ(hex(cp936("１２．５")), "A3 B1 A3 B2 A3 AE A3 B5");
  EXPECT_EQ(cp936("Quorrin V1.3"), "Quorrin V1.3");
  EXPECT_EQ(cp936(""), "");
}

TEST(Cp936Literal, CachedReferenceIsStable) {
  const Text& first = cp936("全款购车");
  for (int i = 0; i < 1000; ++i) (void)cp936(std::string("literal ") + std::to_string(i));
  const Text& again = cp936("全款购车");
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(hex(first), "C8 AB BF EE B9 BA B3 B5");
}

TEST(Utf8ToCp936, WhatTheCodePageCannotHoldBecomesQuestionMark) {
  EXPECT_EQ(hex(utf8ToCp936("€")), "80");
  EXPECT_EQ(hex(utf8ToCp936("·")), "A1 A4");
  EXPECT_EQ(hex(utf8ToCp936("×")), "A1 C1");
  EXPECT_EQ(utf8ToCp936("\xF0\x9F\x98\x80"), "?");  // U+1F600: one "?" for the code point
  EXPECT_EQ(utf8ToCp936("a\xF0\x9F\x98\x80"
                        "b"),
            "a?b");
  EXPECT_EQ(utf8ToCp936("\xE4\xBD\x61"), "?a");  // malformed: U+FFFD, then "?"
  EXPECT_EQ(utf8ToCp936("\xFF"), "?");
  EXPECT_EQ(utf8ToCp936(""), "");
  EXPECT_EQ(utf8ToCp936("plain ASCII 1.5"), "plain ASCII 1.5");
}

TEST(Cp936ToUtf8, DecodesAndReplaces) {
  EXPECT_EQ(cp936ToUtf8("\x80"), "€");
  EXPECT_EQ(cp936ToUtf8("\xA1\xA4"), "·");
  EXPECT_EQ(cp936ToUtf8("abc"), "abc");
  EXPECT_EQ(cp936ToUtf8(""), "");
  // A lone lead byte at the end forms no character.
  EXPECT_EQ(cp936ToUtf8("a\xB0"), "a\xEF\xBF\xBD");
  // A lead byte with a trail byte outside 40..FE: U+FFFD, and the second byte is read on its own.
  EXPECT_EQ(cp936ToUtf8("\x81\x20"
                        "a"),
            "\xEF\xBF\xBD"
            " a");
  // windows-936 maps the single byte FF to the private-use U+F8F5, as Windows does.
  EXPECT_EQ(cp936ToUtf8("\xFF"), "\xEF\xA3\xB5");
}

TEST(Codepage, RoundTripOfEveryTwoByteCharacter) {
  // Every valid pair of code page 936 survives cp936 -> UTF-8 -> cp936.
  int pairs = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const Text pair{static_cast<char>(lead), static_cast<char>(trail)};
      const std::string utf8 = cp936ToUtf8(pair);
      if (utf8 == "\xEF\xBF\xBD") continue;  // unassigned in windows-936
      EXPECT_EQ(utf8ToCp936(utf8), pair) << hex(pair);
      ++pairs;
    }
  }
  EXPECT_GT(pairs, 21000);
}

TEST(Codepage, ThreadsConvertConcurrently) {
  std::vector<std::thread> threads;
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < 2000; ++i) {
        const std::string literal = "品牌" + std::to_string(i % 50);
        if (cp936(literal) != utf8ToCp936(literal)) ++failures[t];
        if (cp936ToUtf8(cp936("阿斯顿·马丁")) != "阿斯顿·马丁") ++failures[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const int f : failures) EXPECT_EQ(f, 0);
}

}  // namespace
}  // namespace quorrin
