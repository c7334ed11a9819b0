// Reading numbers from texts: foldFullWidth, textToNumber, textToInteger and
// textToSingle; and the small conversions integerToText, bytesToText, truncateToInteger and
// truncateToTwoDecimals. numberToText is in format.cpp.
#include "text/numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

#include "text/chars.h"

namespace quorrin {

using detail::isLeadByte;

Text foldFullWidth(const Text& text) {
  Text folded;
  folded.reserve(text.size());
  const std::size_t length = text.size();
  for (std::size_t pos = 0; pos < length; ++pos) {
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
      folded.push_back(static_cast<char>(lead));
      continue;
    }
    if (pos + 1 == length) break;  // a lead byte with nothing after it is dropped
    const unsigned char trail = static_cast<unsigned char>(text[++pos]);
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
      folded.push_back(static_cast<char>(trail - 0x80));
    } else if (lead == 0xA1 && trail == 0xA1) {
      folded.push_back(' ');
    } else if (lead == 0xA1 && trail == 0xAB) {
      folded.push_back('~');
    } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
      folded.push_back('*');
    } else {
      folded.push_back(static_cast<char>(lead));
      folded.push_back(static_cast<char>(trail));
    }
  }
  return folded;
}

namespace {

inline bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Runs reader over the folded text; the fold (and its copy) is skipped when no byte of the text
// is 0x80 or above, because the fold leaves such a text as it is.
template <typename Reader>
auto withFolded(const Text& text, Reader reader) {
  for (const char c : text) {
    if (isLeadByte(c)) {
      const Text folded = foldFullWidth(text);
      return reader(std::string_view(folded));
    }
  }
  return reader(std::string_view(text));
}

// The C-locale reading of steps 1 to 6 of textToNumber on already folded bytes.
double readDecimal(std::string_view s) {
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n && isCSpace(s[i])) ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  const std::size_t mantissaStart = i;
  while (i < n && isDigit(s[i])) ++i;
  const std::size_t integerDigits = i - mantissaStart;
  std::size_t fractionDigits = 0;
  if (i < n && s[i] == '.') {
    const std::size_t fractionStart = ++i;
    while (i < n && isDigit(s[i])) ++i;
    fractionDigits = i - fractionStart;
  }
  if (integerDigits + fractionDigits == 0) return 0.0;
  const std::size_t mantissaEnd = i;
  std::size_t end = mantissaEnd;
  std::size_t letter = std::string_view::npos;
  long long exponent = 0;  // saturated; only used to tell overflow from underflow
  if (i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    bool exponentNegative = false;
    if (j < n && (s[j] == '+' || s[j] == '-')) {
      exponentNegative = s[j] == '-';
      ++j;
    }
    if (j < n && isDigit(s[j])) {
      letter = i;
      while (j < n && isDigit(s[j])) {
        if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[j] - '0');
        ++j;
      }
      if (exponentNegative) exponent = -exponent;
      end = j;
    }
  }

  // std::from_chars is locale-independent and correctly rounded; it takes no "+" before the
  // mantissa (skipped above) and only "e"/"E" as the exponent letter (so d/D are replaced in a
  // copy).
  const char* first = s.data() + mantissaStart;
  const char* last = s.data() + end;
  char local[128];
  Text heap;
  if (letter != std::string_view::npos && (s[letter] == 'd' || s[letter] == 'D')) {
    const std::size_t size = end - mantissaStart;
    char* copy = local;
    if (size > sizeof local) {
      heap.assign(first, size);
      copy = heap.data();
    } else {
      std::memcpy(local, first, size);
    }
    copy[letter - mantissaStart] = 'e';
    first = copy;
    last = copy + size;
  }
  double value = 0.0;
  const std::from_chars_result parsed = std::from_chars(first, last, value, std::chars_format::general);
  if (parsed.ec == std::errc::result_out_of_range) {
    // Beyond the double range: infinity for overflow, zero for underflow. The decimal magnitude
    // (power of ten of the first non-zero digit) tells which; it is far from 0 in either case.
    long long magnitude = 0;
    bool found = false;
    for (std::size_t k = mantissaStart, digitIndex = 0; k < mantissaEnd; ++k) {
      if (s[k] == '.') continue;
      if (s[k] != '0') {
        magnitude = static_cast<long long>(integerDigits) - 1 - static_cast<long long>(digitIndex);
        found = true;
        break;
      }
      ++digitIndex;
    }
    value = (found && magnitude + exponent > 0) ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (parsed.ec != std::errc()) {
    value = 0.0;  // cannot happen for a scanned prefix; keeps the result defined regardless
  }
  return negative ? -value : value;
}

std::int32_t readInteger(std::string_view s) {
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n && isCSpace(s[i])) ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  std::uint32_t value = 0;  // wraps: beyond the 32-bit range the low 32 bits are kept
  while (i < n && isDigit(s[i])) {
    value = value * 10u + static_cast<std::uint32_t>(s[i] - '0');
    ++i;
  }
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

}  // namespace

double textToNumber(const Text& text) { return withFolded(text, readDecimal); }

std::int32_t textToInteger(const Text& text) { return withFolded(text, readInteger); }

float textToSingle(const Text& text) { return static_cast<float>(textToNumber(text)); }

Text integerToText(std::int32_t value) {
  char buffer[16];
  const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Text(buffer, written.ptr);
}

Text bytesToText(const ByteArray& bytes) {
  const std::uint8_t* data = bytes.data();
  std::size_t size = bytes.size();
  if (size != 0) {
    if (const void* zero = std::memchr(data, 0, size)) size = static_cast<const std::uint8_t*>(zero) - data;
  }
  return Text(reinterpret_cast<const char*>(data), size);
}

std::int64_t truncateToInteger(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kTwo63 = 9223372036854775808.0;  // 2^63, exact
  if (value >= kTwo63) return std::numeric_limits<std::int64_t>::max();
  if (value < -kTwo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);  // C++ conversion truncates toward zero
}

Text truncateToTwoDecimals(const Text& text) {
  const int point = findText(text, ".");
  if (point == -1) return text;
  // An exponent form "d.ddd...e+XXX" (digits after the point up to the end of the text, then "e"
  // or "E", an optional sign and digits) keeps its exponent: only the digits after the point are
  // cut. Every other text is cut after the second character after the point.
  const std::size_t afterPoint = static_cast<std::size_t>(point);  // 0-based index after "."
  std::size_t k = afterPoint;
  while (k < text.size() && isDigit(text[k])) ++k;
  if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
    std::size_t j = k + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    std::size_t digits = j;
    while (j < text.size() && isDigit(text[j])) ++j;
    if (j > digits && j == text.size()) {
      const std::size_t keep = std::min<std::size_t>(k - afterPoint, 2);
      Text result(text, 0, afterPoint + keep);
      result.append(text, k, Text::npos);
      return result;
    }
  }
  return textLeft(text, point + 2);
}

}  // namespace quorrin
