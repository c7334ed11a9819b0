#pragma once
// Conversions between texts and numbers, exactly as the program shows them. None fails:
// malformed input reads as its longest valid prefix, or 0.
#include <cstdint>

#include "text/text.h"

namespace quorrin {

// Full-width ASCII forms (A3 A1..A3 FE) to ASCII, the ideographic space to a space, ～ to "~",
// ☆/★ to "*"; other pairs copied; a lead byte at the very end dropped.
Text foldFullWidth(const Text& text);

// C-locale decimal reading after foldFullWidth: leading white space, sign, digits with one
// optional point, optional exponent introduced by e, E, d or D. Never depends on the process
// locale. No mantissa digit: 0. Hexadecimal, inf and nan are not recognised. A value beyond the
// double range gives +-infinity (overflow) or +-0 (underflow).
double textToNumber(const Text& text);

// Sign and decimal digits up to the first non-digit, after foldFullWidth and white space.
// Values beyond the 32-bit range keep their low 32 bits.
std::int32_t textToInteger(const Text& text);

// textToNumber rounded to the nearest single-precision value.
float textToSingle(const Text& text);

// "%.13g" with three-digit exponents: 17 significant digits correctly rounded first, then half up
// to 13; trailing zeros removed. Infinity gives "inf" or "-inf", NaN gives "nan".
Text numberToText(double value);

// "%d".
Text integerToText(std::int32_t value);

// The bytes up to the first zero byte (all of them when there is none).
Text bytesToText(const ByteArray& bytes);

// Toward zero; NaN gives 0 and values beyond the 64-bit range saturate.
std::int64_t truncateToInteger(double value);

// At most two characters after the first "."; the text unchanged when it has none. An exponent
// after the digits is kept: "1.234567890123e+014" gives "1.23e+014".
Text truncateToTwoDecimals(const Text& text);

}  // namespace quorrin
