#pragma once
// Text values and their primitives. A Text is a run of code-page-936 (GBK) bytes; positions
// count bytes from 1, and a search that finds nothing gives -1. No operation fails: every
// argument combination has a defined result, documented beside the declaration.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorrin {

using Text = std::string;  // code-page-936 bytes, no zero byte
using TextList = std::vector<Text>;
using ByteArray = std::vector<std::uint8_t>;  // raw bytes: response bodies, pictures

// Number of bytes.
int textLength(const Text& text);

// The texts joined end to end in argument order.
template <typename... Texts>
Text concatText(const Text& first, const Texts&... rest) {
  Text joined = first;
  (joined.append(rest), ...);
  return joined;
}

// True when both hold the same bytes.
bool textEquals(const Text& a, const Text& b);

// n <= 0: empty; else the first (last) min(n, length) bytes.
Text textLeft(const Text& text, int n);
Text textRight(const Text& text, int n);

// start < 1, start > length or n <= 0: empty; else at most n bytes from position start.
Text textMid(const Text& text, int start, int n);

// Position of the first occurrence of sought at or after start, found only where a character
// begins (the scan steps over two-byte characters), or -1. start below 1 counts as 1. An empty
// sought gives 1 when at least one byte lies in the searched range, else -1. ignoreCase folds
// ASCII letters only.
int findText(const Text& text, const Text& sought, int start = 1, bool ignoreCase = false);

// Occurrences of sought replaced left to right, never overlapping, from start (below 1 counts
// as 1), at most count of them (nullopt: all). Unchanged when text or sought is empty, count is
// 0, or start - 1 >= length. A lone lead byte at the end of the scanned range is left out.
Text replaceSubtext(const Text& text, const Text& sought, const Text& replacement, bool caseSensitive,
                    int start = 1, std::optional<int> count = std::nullopt);

// start below 1 counts as 1, beyond the end as just after it; min(max(n, 0), bytes left) bytes at
// start are removed and replacement inserted there.
Text replaceRange(const Text& text, int start, int n, const Text& replacement = Text());

// Elements between separators (character scan, exact bytes). Empty text or maxCount 0 (a
// negative one counts as 0): empty list. Empty separator: the whole text as one element. A
// separator at the end adds no empty element; one at the start, or two in a row, do. Once
// maxCount elements are made the rest is dropped. nullopt: unlimited.
TextList splitText(const Text& text, const Text& separator = ",", std::optional<int> maxCount = std::nullopt);

// Leading and trailing (trimSpaces) or all (removeSpaces) ASCII spaces and full-width spaces
// (A1 A1) removed; tabs and line breaks are not spaces.
Text trimSpaces(const Text& text);
Text removeSpaces(const Text& text);

// ASCII letters changed; the trail byte of a two-byte character is never touched.
Text toUpperCase(const Text& text);
Text toLowerCase(const Text& text);

// Negative, zero or positive by byte values; caseSensitive false folds ASCII letters.
int compareText(const Text& a, const Text& b, bool caseSensitive);

// A one-byte text holding the low byte of code; a low byte of 0 gives the empty text.
Text charFromCode(int code);

// n ASCII spaces; n < 1 gives the empty text.
Text spaceText(int n);

}  // namespace quorrin
