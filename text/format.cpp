// numberToText: "%.13g" with "." as decimal point and exponents of at least three
// digits, built without the C library: the value is expanded to 17 significant digits, correctly
// rounded (std::to_chars), and that digit string is rounded half up to 13 digits. The double
// rounding is the program's definition; it differs from a direct, correctly rounded "%.13g" where
// the exact value lies just below a 5 in the 14th digit but its 17-digit expansion reads ...5000.
#include <charconv>
#include <cmath>
#include <cstring>

#include "text/numbers.h"

namespace quorrin {

Text numberToText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0.0) return "0";  // -0 too: it is not negative

  // d.dddddddddddddddde±XX: 17 significant digits, correctly rounded.
  char sci[40];
  const std::to_chars_result expanded =
      std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, 16);
  char digits[17];
  digits[0] = sci[0];
  std::memcpy(digits + 1, sci + 2, 16);
  int exponent = 0;
  {
    const char* e = sci + 18;  // after the 17 digits and the point: 'e'
    bool negativeExponent = e[1] == '-';
    int magnitude = 0;
    for (const char* p = e + 2; p < expanded.ptr; ++p) magnitude = magnitude * 10 + (*p - '0');
    exponent = negativeExponent ? -magnitude : magnitude;
  }

  // Half up to 13 digits on the digit string; a carry out of the first digit adds one in front.
  if (digits[13] >= '5') {
    int k = 12;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k >= 0) {
      ++digits[k];
    } else {
      digits[0] = '1';  // 9.999...9 became 10.000...0: the digits are 1 and zeros
      ++exponent;
    }
  }
  int significant = 13;
  while (significant > 1 && digits[significant - 1] == '0') --significant;

  char out[40];
  char* p = out;
  if (value < 0) *p++ = '-';
  if (exponent < -4 || exponent >= 13) {
    *p++ = digits[0];
    if (significant > 1) {
      *p++ = '.';
      std::memcpy(p, digits + 1, static_cast<std::size_t>(significant - 1));
      p += significant - 1;
    }
    *p++ = 'e';
    *p++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;  // at most 324: three digits
    *p++ = static_cast<char>('0' + magnitude / 100);
    *p++ = static_cast<char>('0' + magnitude / 10 % 10);
    *p++ = static_cast<char>('0' + magnitude % 10);
  } else if (exponent >= 0) {
    // exponent + 1 integer digits (all within the 13), then the rest after the point.
    const int integerDigits = exponent + 1;
    std::memcpy(p, digits, static_cast<std::size_t>(integerDigits));
    p += integerDigits;
    if (significant > integerDigits) {
      *p++ = '.';
      std::memcpy(p, digits + integerDigits, static_cast<std::size_t>(significant - integerDigits));
      p += significant - integerDigits;
    }
  } else {
    // 0.000ddd: -exponent - 1 zeros after the point, then the significant digits.
    *p++ = '0';
    *p++ = '.';
    for (int z = 0; z < -exponent - 1; ++z) *p++ = '0';
    std::memcpy(p, digits, static_cast<std::size_t>(significant));
    p += significant;
  }
  return Text(out, p);
}

}  // namespace quorrin
