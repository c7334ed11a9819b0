#pragma once
// The significant digits of a number as numberToText shows it, counted on the text: the digits
// before any exponent, leading zeros left out. Plain C++, so that fuzz targets include it too.
#include <string_view>

namespace quorrin::test {

inline int significantDigits(std::string_view shown) {
  int count = 0;
  bool leading = true;
  for (const char c : shown) {
    if (c == 'e') break;
    if (c < '0' || c > '9') continue;
    if (leading && c == '0') continue;
    leading = false;
    ++count;
  }
  return count;
}

}  // namespace quorrin::test
