// Text primitives that count bytes (length, cuts, range replacement), comparison, spaces, case,
// and the small constructors. The character scans (find, replace, split) are in search.cpp.
#include "text/text.h"

#include <algorithm>

#include "text/chars.h"

namespace quorrin {

using detail::asciiLower;
using detail::asciiUpper;
using detail::isLeadByte;

int textLength(const Text& text) { return static_cast<int>(text.size()); }

bool textEquals(const Text& a, const Text& b) { return a == b; }

Text textLeft(const Text& text, int n) {
  if (n <= 0) return Text();
  return text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(n), text.size()));
}

Text textRight(const Text& text, int n) {
  if (n <= 0) return Text();
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(n), text.size());
  return text.substr(text.size() - count);
}

Text textMid(const Text& text, int start, int n) {
  if (start < 1 || n <= 0 || static_cast<std::size_t>(start) > text.size()) return Text();
  return text.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(n));
}

Text replaceRange(const Text& text, int start, int n, const Text& replacement) {
  std::size_t at = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
  at = std::min(at, text.size());
  const std::size_t removed =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), text.size() - at);
  Text result;
  result.reserve(text.size() - removed + replacement.size());
  result.append(text, 0, at);
  result.append(replacement);
  result.append(text, at + removed, Text::npos);
  return result;
}

namespace {

// Length in bytes of the space character at pos (1 for 0x20, 2 for A1 A1), or 0 when none.
std::size_t spaceAt(const Text& text, std::size_t pos) {
  if (text[pos] == ' ') return 1;
  if (pos + 1 < text.size() && static_cast<unsigned char>(text[pos]) == 0xA1 &&
      static_cast<unsigned char>(text[pos + 1]) == 0xA1)
    return 2;
  return 0;
}

// Length in bytes of the character at pos: 2 for a lead byte with a byte after it, else 1.
std::size_t charLengthAt(const Text& text, std::size_t pos) {
  return (isLeadByte(text[pos]) && pos + 1 < text.size()) ? 2 : 1;
}

}  // namespace

Text trimSpaces(const Text& text) {
  // Walk forward character by character so that an A1 A1 pair is only a space where a character
  // begins (the A1 of "B0 A1" followed by "A1" is not one).
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t space = spaceAt(text, pos);
    if (space == 0) break;
    pos += space;
  }
  const std::size_t begin = pos;
  std::size_t end = begin;
  while (pos < text.size()) {
    const std::size_t space = spaceAt(text, pos);
    if (space != 0) {
      pos += space;
      continue;
    }
    pos += charLengthAt(text, pos);
    end = pos;
  }
  return text.substr(begin, end - begin);
}

Text removeSpaces(const Text& text) {
  Text result;
  result.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t space = spaceAt(text, pos);
    if (space != 0) {
      pos += space;
      continue;
    }
    const std::size_t length = charLengthAt(text, pos);
    result.append(text, pos, length);
    pos += length;
  }
  return result;
}

namespace {

template <char (*Fold)(char)>
Text changeCase(const Text& text) {
  Text result(text);
  std::size_t pos = 0;
  while (pos < result.size()) {
    if (isLeadByte(result[pos])) {
      pos += 2;  // the trail byte is never touched
    } else {
      result[pos] = Fold(result[pos]);
      ++pos;
    }
  }
  return result;
}

}  // namespace

Text toUpperCase(const Text& text) { return changeCase<asciiUpper>(text); }
Text toLowerCase(const Text& text) { return changeCase<asciiLower>(text); }

int compareText(const Text& a, const Text& b, bool caseSensitive) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (!caseSensitive) {
      x = static_cast<unsigned char>(asciiLower(static_cast<char>(x)));
      y = static_cast<unsigned char>(asciiLower(static_cast<char>(y)));
    }
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

Text charFromCode(int code) {
  const char byte = static_cast<char>(static_cast<unsigned int>(code) & 0xFFu);
  if (byte == 0) return Text();
  return Text(1, byte);
}

Text spaceText(int n) {
  if (n < 1) return Text();
  return Text(static_cast<std::size_t>(n), ' ');
}

}  // namespace quorrin
