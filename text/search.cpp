// The character scan and the three operations built on it: findText, replaceSubtext
// and splitText. The scan tests for a match at the current byte and otherwise steps one
// character: two bytes at a byte of 0x80 or above, one byte otherwise. So a match is only found
// where a character begins, counted from the starting byte. A byte of 0x80 or above that is the
// last byte of the text ends the walk without being tested: findText gives -1, splitText keeps
// the byte in its last element, replaceSubtext leaves it out of its result.
#include <string_view>

#include "text/chars.h"
#include "text/text.h"

namespace quorrin {

using detail::isLeadByte;
using detail::matchesAt;

namespace {

// True when the byte at pos is a lead byte with nothing after it: the walk ends there.
inline bool isLoneLeadAt(std::string_view text, std::size_t pos) {
  return pos + 1 == text.size() && isLeadByte(text[pos]);
}

// One character: 2 at a byte of 0x80 or above, else 1 (branch-free: in mixed text the two kinds
// alternate unpredictably).
inline std::size_t stepAt(std::string_view text, std::size_t pos) {
  return 1u + (static_cast<unsigned char>(text[pos]) >> 7);
}

}  // namespace

int findText(const Text& text, const Text& sought, int start, bool ignoreCase) {
  const std::string_view hay(text);
  const std::size_t length = hay.size();
  std::size_t pos = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
  if (pos >= length) return -1;  // start beyond the last byte (also an empty text)
  if (sought.empty()) return 1;  // at least one byte lies in the searched range
  const std::size_t need = sought.size();
  // A memchr-style jump to the next candidate would lose the character alignment, so the walk
  // visits every character; it compares the first byte before the rest.
  const char first = sought[0];
  while (length - pos >= need) {
    if (isLoneLeadAt(hay, pos)) return -1;
    if (ignoreCase ? matchesAt(hay, pos, sought, true)
                   : (hay[pos] == first && hay.compare(pos, need, sought) == 0))
      return static_cast<int>(pos) + 1;
    pos += stepAt(hay, pos);
  }
  return -1;
}

Text replaceSubtext(const Text& text, const Text& sought, const Text& replacement, bool caseSensitive,
                    int start, std::optional<int> count) {
  const std::size_t length = text.size();
  const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
  if (text.empty() || sought.empty() || (count && *count == 0) || from >= length) return text;
  // A negative count never equals the number of replacements made, so it replaces all of them.
  const long long limit = (count && *count > 0) ? *count : -1;
  const std::string_view hay(text);
  const std::size_t need = sought.size();

  Text result;
  result.reserve(length);
  result.append(text, 0, from);
  std::size_t pos = from;
  std::size_t copiedTo = from;  // bytes [copiedTo, pos) are unchanged characters not yet copied
  long long made = 0;
  bool droppedLoneLead = false;
  while (length - pos >= need) {
    if (isLoneLeadAt(hay, pos)) {
      droppedLoneLead = true;
      break;
    }
    if (matchesAt(hay, pos, sought, !caseSensitive)) {
      result.append(text, copiedTo, pos - copiedTo);
      result.append(replacement);
      pos += need;
      copiedTo = pos;
      if (++made == limit) break;
      continue;
    }
    pos += stepAt(hay, pos);
  }
  if (droppedLoneLead) {
    result.append(text, copiedTo, pos - copiedTo);
  } else {
    // The unchanged characters and the bytes left after the scan. A two-byte step cannot pass
    // the end here: a lead byte with no byte after it would have ended the walk above.
    result.append(text, copiedTo, Text::npos);
  }
  return result;
}

TextList splitText(const Text& text, const Text& separator, std::optional<int> maxCount) {
  TextList parts;
  const long long limit = maxCount ? (*maxCount < 0 ? 0 : *maxCount) : -1;
  if (text.empty() || limit == 0) return parts;
  if (separator.empty()) {
    parts.push_back(text);
    return parts;
  }
  const std::string_view hay(text);
  const std::size_t length = hay.size();
  const std::size_t need = separator.size();
  const char first = separator[0];
  std::size_t pos = 0;
  std::size_t elementStart = 0;
  while (length - pos >= need) {
    if (isLoneLeadAt(hay, pos)) break;  // the byte stays in the last element
    if (hay[pos] == first && hay.compare(pos, need, separator) == 0) {
      parts.emplace_back(hay.substr(elementStart, pos - elementStart));
      pos += need;
      elementStart = pos;
      if (static_cast<long long>(parts.size()) == limit) return parts;
      continue;
    }
    pos += stepAt(hay, pos);
  }
  if (elementStart < length) parts.emplace_back(hay.substr(elementStart));
  return parts;
}

}  // namespace quorrin
