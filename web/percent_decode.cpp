/*
 * Undoes percent-escapes in one pass: memchr finds each "%", the run of bytes before it is copied
 * whole, and the two bytes after it are turned into one byte through a 256-entry table built at
 * compile time.
 */
#include "web/percent_decode.h"

#include <array>
#include <cstring>

namespace quorrin {

namespace {

constexpr int kNotADigit = -2;

constexpr std::array<int, 256> makeDigitValues() {
  std::array<int, 256> values{};
  for (int& value : values) value = kNotADigit;
  for (int d = 0; d < 10; ++d) values['0' + d] = d;
  for (int d = 0; d < 6; ++d) {
    values['A' + d] = 10 + d;
    values['a' + d] = 10 + d;
  }
  return values;
}

constexpr std::array<int, 256> kDigitValues = makeDigitValues();

// The digit at offset i, or 0 beyond the end.
int digitAt(const Text& text, std::size_t i) {
  return i < text.size() ? kDigitValues[static_cast<unsigned char>(text[i])] : 0;
}

}  // namespace

Text percentDecodeBytes(const Text& text) {
  Text decoded;
  decoded.reserve(text.size());
  const char* const begin = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const void* found = std::memchr(begin + i, '%', n - i);
    const std::size_t escape = found ? static_cast<std::size_t>(static_cast<const char*>(found) - begin) : n;
    decoded.append(begin + i, escape - i);
    if (escape == n) break;
    // A non-digit counts -2, so "%G1" gives -2 * 16 + 1 = -31, whose low 8 bits are 0xE1.
    const int code = digitAt(text, escape + 1) * 16 + digitAt(text, escape + 2);
    const auto byte = static_cast<unsigned char>(code & 0xFF);
    if (byte != 0) decoded.push_back(static_cast<char>(byte));
    // When fewer than two bytes follow the "%", i lands past n, and the while test ends the loop.
    i = escape + 3;
  }
  return decoded;
}

}  // namespace quorrin
