// The number readers and writers, as tables of common inputs and edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/support/case_name.h"
#include "text/numbers.h"
#include "text/text.h"

namespace quorrin {
namespace {

// The full-width form (A3 A1..A3 FE) of each printable ASCII character of ascii.
Text fullWidth(const std::string& ascii) {
  Text out;
  for (const char c : ascii) {
    out.push_back('\xA3');
    // Each byte c becomes lead A3 and trail c + 0x80, so "1" (0x31) gives A3 B1 and "." (0x2E)
    // gives A3 AE. Printable ASCII 0x21..0x7E lands in trails A1..FE, but a space would give A3
    // A0, which lies outside that range.
    out.push_back(static_cast<char>(static_cast<unsigned char>(c) + 0x80));
  }
  return out;
}

// Code page 936 pair for the ideographic space; the readers treat it like an ASCII space.
const Text kIdeographicSpace = "\xA1\xA1";
const Text kWan = "\xCD\xF2";  // 万
const Text kZuo = "\xD7\xF9";  // 座

// name feeds caseName for the test's name; folded is the exact byte string expected.
struct FoldCase {
  const char* name;
  Text text;
  Text folded;
};

class FoldFullWidthTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldFullWidthTest, FoldsToAscii) { EXPECT_EQ(foldFullWidth(GetParam().text), GetParam().folded); }

// Pairs A3 A1..A3 FE fold to ASCII, as do the listed A1 pairs (space, tilde, stars). Any other
// pair is copied, a trail just outside A1..FE keeps the pair unfolded, and an A3 with no trail
// byte after it is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoldFullWidthTest,
    ::testing::Values(FoldCase{"Empty", "", ""}, FoldCase{"AsciiUnchanged", "12.5 abc", "12.5 abc"},
                      FoldCase{"FullWidthNumber", fullWidth("12.5"), "12.5"},
                      FoldCase{"FullWidthSignsAndLetter", fullWidth("-+e!~"), "-+e!~"},
                      FoldCase{"FirstAndLastFullWidthForms", "\xA3\xA1\xA3\xFE", "!~"},
                      FoldCase{"IdeographicSpace", kIdeographicSpace, " "},
                      FoldCase{"Tilde", "\xA1\xAB", "~"}, FoldCase{"Stars", "\xA1\xEE\xA1\xEF", "**"},
                      FoldCase{"OtherPairCopied", "\xB0\xA2", "\xB0\xA2"},
                      FoldCase{"TrailBelowFullWidthForms", "\xA3\xA0", "\xA3\xA0"},
                      FoldCase{"TrailAboveFullWidthForms", "\xA3\xFF", "\xA3\xFF"},
                      FoldCase{"OtherSymbolPairCopied", "\xA1\xA2", "\xA1\xA2"},
                      FoldCase{"LoneLeadByteAtEndDropped", "1\xA3", "1"},
                      FoldCase{"LoneLeadByteAfterFullWidthDigitDropped", "\xA3\xB1\xA3", "1"},
                      FoldCase{"OnlyALeadByte", "\xA3", ""},
                      FoldCase{"HanCharacterCopied", "a" + kWan + "b", "a" + kWan + "b"}),
    quorrin::test::caseName);

struct ReadCase {
  const char* name;
  Text text;
  double value;
};

class TextToNumberTest : public ::testing::TestWithParam<ReadCase> {};

// EXPECT_EQ on doubles compares exactly, so the reader's rounding is checked to the last bit;
// infinities compare equal to themselves.
TEST_P(TextToNumberTest, ReadsTheLeadingNumber) {
  EXPECT_EQ(textToNumber(GetParam().text), GetParam().value);
}

// What users type and what the catalogue sends: spaces, units, full-width digits, the d exponent,
// and rubbish after the number.
INSTANTIATE_TEST_SUITE_P(
    CommonInputs, TextToNumberTest,
    ::testing::Values(
        ReadCase{"Empty", "", 0}, ReadCase{"Letters", "abc", 0}, ReadCase{"LeadingSpaces", "  15.98", 15.98},
        ReadCase{"UnitAfterNumber", "15.98" + kWan, 15.98},
        ReadCase{"FullWidthDigits", fullWidth("15.98"), 15.98}, ReadCase{"Exponent", "1e3", 1000},
        ReadCase{"DExponent", "2d2", 200}, ReadCase{"Negative", "-7", -7},
        ReadCase{"NoDigitsBeforePoint", ".5", 0.5}, ReadCase{"TrailingPoint", "5.", 5},
        ReadCase{"SecondPointEndsNumber", "1.2.3", 1.2}, ReadCase{"ExponentWithoutDigits", "1e", 1},
        ReadCase{"GroupSeparatorEndsNumber", "20,000", 20},
        ReadCase{"FullWidthDecimal", fullWidth("12.5"), 12.5},
        ReadCase{"IdeographicSpaceSkipped", kIdeographicSpace + "12", 12},
        ReadCase{"FractionWithExponent", "3.5e2", 350}, ReadCase{"FractionWithCapitalD", "3.5D2", 350},
        ReadCase{"FractionThenBareE", "3.5e", 3.5}, ReadCase{"ExponentWithoutMantissa", "e5", 0}),
    quorrin::test::caseName);

const double kInfinity = std::numeric_limits<double>::infinity();

// A sign must be followed directly by a digit or a point and a digit ("+-5" and "- 5" read 0). An
// exponent letter counts only with digits after it and an optional sign, so "1e+" and "1ee2" stop
// before the letter and read 1.
INSTANTIATE_TEST_SUITE_P(
    Edges, TextToNumberTest,
    ::testing::Values(
        ReadCase{"EveryWhiteSpaceSkipped", " \t\n\v\f\r7", 7}, ReadCase{"PlusSign", "+5", 5},
        ReadCase{"TrailingRubbish", "  -0.25x", -0.25}, ReadCase{"TwoSigns", "+-5", 0},
        ReadCase{"SpaceAfterSign", "- 5", 0}, ReadCase{"LonePoint", ".", 0},
        ReadCase{"SignAndPoint", "-.", 0}, ReadCase{"PointThenExponent", ".e5", 0},
        ReadCase{"ExponentSignWithoutDigits", "1e+", 1}, ReadCase{"ExponentSignThenLetter", "1e-x", 1},
        ReadCase{"CapitalE", "1E2", 100}, ReadCase{"CapitalD", "1D2", 100},
        ReadCase{"DWithPlusSign", "1d+2", 100}, ReadCase{"NegativeExponent", "1e-2", 0.01},
        ReadCase{"DoubleE", "1ee2", 1}, ReadCase{"LeadingZeros", "007", 7}, ReadCase{"OneTenth", "0.1", 0.1},
        ReadCase{"FullWidthExponent", fullWidth("1e3"), 1000},
        ReadCase{"FullWidthComma", fullWidth("1,0"), 1},
        ReadCase{"LoneLeadByteDropped", "12\xA3", 12},          // dropped before reading
        ReadCase{"FullWidthDigitAfterAscii", "1\xA3\xB2", 12},  // A3 B2 is the full-width "2"
        // Not recognised.
        ReadCase{"Inf", "inf", 0}, ReadCase{"NegativeInf", "-inf", 0}, ReadCase{"Infinity", "infinity", 0},
        ReadCase{"Nan", "nan", 0}, ReadCase{"HexInteger", "0x10", 0}, ReadCase{"HexFloat", "0x1p3", 0},
        ReadCase{"DecimalComma", "1,5", 1}, ReadCase{"OnlySpaces", "\t\xA1\xA1", 0},
        // Correct rounding, including ties to even at the last bit.
        ReadCase{"TieToEvenAboveTwoTo53", "9007199254740993", 9007199254740992.0},
        ReadCase{"TieToEvenAtOne", "1.00000000000000011102230246251565404236316680908203125", 1.0},
        ReadCase{"JustAboveTieAtOne", "1.00000000000000011102230246251565404236316680908203126",
                 std::nextafter(1.0, 2.0)},
        ReadCase{"SmallestNormal", "2.2250738585072014e-308", 2.2250738585072014e-308},
        ReadCase{"SmallestSubnormal", "4.9406564584124654e-324", 4.9406564584124654e-324},
        ReadCase{"LargestDouble", "1.7976931348623157e308", 1.7976931348623157e308},
        // Beyond the double range: infinity for overflow, zero for underflow.
        ReadCase{"Overflow", "1e400", kInfinity}, ReadCase{"NegativeOverflow", "-1e400", -kInfinity},
        ReadCase{"OverflowWithD", "1d400", kInfinity}, ReadCase{"JustAboveLargest", "1.8e308", kInfinity},
        ReadCase{"Underflow", "1e-400", 0}, ReadCase{"BelowHalfSmallestSubnormal", "2e-324", 0},
        ReadCase{"HugeExponent", "1e99999999999999999999", kInfinity},
        ReadCase{"HugeNegativeExponent", "1e-99999999999999999999", 0},
        ReadCase{"ZeroWithHugeExponent", "0e99999999999999999999", 0},
        ReadCase{"FourHundredDigits", "1" + std::string(400, '0'), kInfinity},
        ReadCase{"LongFractionWithExponent", "0." + std::string(400, '0') + "1e400", 0.1},
        ReadCase{"LongDForm", "1" + std::string(200, '0') + "d-200", 1}),  // copied off the stack
    quorrin::test::caseName);

TEST(TextToNumber, NegativeZeroKeepsItsSign) {
  // signbit is needed because -0.0 == 0.0, so EXPECT_EQ could not tell the zeros apart. An
  // underflow keeps the sign of the text.
  EXPECT_TRUE(std::signbit(textToNumber("-1e-400")));
  EXPECT_TRUE(std::signbit(textToNumber("-0")));
}

struct IntegerCase {
  const char* name;
  Text text;
  std::int32_t value;
};

class TextToIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(TextToIntegerTest, ReadsTheLeadingInteger) {
  EXPECT_EQ(textToInteger(GetParam().text), GetParam().value);
}

// Wrapping keeps the low 32 bits read as signed: 2147483648 is 2^31, which becomes -2^31, and
// 4294967297 is 2^32 + 1, which becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToIntegerTest,
    ::testing::Values(
        // Common inputs.
        IntegerCase{"StopsAtPoint", "7.5", 7}, IntegerCase{"UnitAfterNumber", "5" + kZuo, 5},
        IntegerCase{"FullWidthDigit", fullWidth("5"), 5}, IntegerCase{"LeadingSpace", " 7", 7},
        IntegerCase{"Empty", "", 0}, IntegerCase{"NegativeWithRubbish", "-12abc", -12},
        IntegerCase{"TruncatesNotRounds", "12.9", 12},
        // Edges.
        IntegerCase{"PlusSign", "+3", 3}, IntegerCase{"Letters", "abc", 0}, IntegerCase{"LoneSign", "-", 0},
        IntegerCase{"ExponentNotRead", "1e3", 1},
        IntegerCase{"IdeographicSpaceSkipped", kIdeographicSpace + "9", 9},
        IntegerCase{"FullWidthNegative", fullWidth("-42"), -42},
        IntegerCase{"ControlWhiteSpace", "\t\r\n8", 8}, IntegerCase{"Largest", "2147483647", 2147483647},
        IntegerCase{"Smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
        // Beyond 32 bits only the low 32 bits stay.
        IntegerCase{"OneAboveLargestWraps", "2147483648", std::numeric_limits<std::int32_t>::min()},
        IntegerCase{"TwoTo32PlusOneWraps", "4294967297", 1},
        // 99999999999999999999 mod 2^32 = 1661992959.
        IntegerCase{"TwentyNinesWrap", "99999999999999999999", 1661992959}),
    quorrin::test::caseName);

TEST(TextToSingle, RoundsToFloat) {
  // The float result is widened to double to compare exactly; 2.1 rounds down to the nearest
  // float.
  EXPECT_EQ(static_cast<double>(textToSingle("2.1")), 2.099999904632568359375);
  EXPECT_EQ(static_cast<double>(textToSingle("1.6")), 1.60000002384185791015625);
  // 2.099999904... times 10 is just below 21, so truncation gives 20, the effect of reading as
  // single precision.
  EXPECT_EQ(truncateToInteger(static_cast<double>(textToSingle("2.1")) * 10), 20);
  EXPECT_EQ(textToSingle(""), 0.0f);
  EXPECT_EQ(textToSingle(fullWidth("1.5")), 1.5f);
}

struct FormatCase {
  const char* name;
  double value;
  const char* text;
};

class NumberToTextTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberToTextTest, WritesTheShownText) { EXPECT_EQ(numberToText(GetParam().value), GetParam().text); }

// Amounts and quotients as the calculator shows them, and where the plain form gives way to the
// exponent form (below 1e-4, from 1e13 on).
INSTANTIATE_TEST_SUITE_P(
    PlainOrExponentForm, NumberToTextTest,
    ::testing::Values(FormatCase{"Hundred", 100, "100"}, FormatCase{"OneDecimal", 2.5, "2.5"},
                      FormatCase{"Quotient", 20 / 1.17 * 1000, "17094.01709402"},
                      FormatCase{"QuotientWithZerosAfterPoint", 20 / 1.17 * 500, "8547.008547009"},
                      FormatCase{"OneThird", 1.0 / 3, "0.3333333333333"},
                      FormatCase{"InexactSum", 0.1 + 0.2, "0.3"},
                      FormatCase{"TenThousandthPlain", 0.0001, "0.0001"},
                      FormatCase{"HundredThousandthInExponentForm", 0.00001, "1e-005"},
                      FormatCase{"ThirteenNinesPlain", 9999999999999, "9999999999999"},
                      FormatCase{"TenToThirteenInExponentForm", 10000000000000, "1e+013"},
                      FormatCase{"FifteenDigitsInExponentForm", 123456789012345, "1.234567890123e+014"},
                      // A carry that moves into the exponent form, and a sum just below a short decimal.
                      FormatCase{"CarryIntoExponentForm", 9999999999999.5, "1e+013"},
                      FormatCase{"SumJustBelowShortDecimal", 3134.3999999999996, "3134.4"}),
    quorrin::test::caseName);

// Thirteen significant digits are kept, half up, and the exponent is written with a sign and at
// least three digits. For 9.9999999999999, rounding its 17-digit expansion to 13 digits carries
// into a fourteenth, so the text becomes "10". Negative zero prints without a sign.
INSTANTIATE_TEST_SUITE_P(
    Edges, NumberToTextTest,
    ::testing::Values(FormatCase{"Zero", 0.0, "0"}, FormatCase{"NegativeZero", -0.0, "0"},
                      FormatCase{"One", 1, "1"}, FormatCase{"MinusOne", -1, "-1"},
                      FormatCase{"NegativeFraction", -2.5, "-2.5"}, FormatCase{"Half", 0.5, "0.5"},
                      FormatCase{"OneTenth", 0.1, "0.1"}, FormatCase{"NineDigits", 123456.789, "123456.789"},
                      FormatCase{"ThirteenDigitsDropFraction", 1234567890123.4, "1234567890123"},
                      FormatCase{"NegativeThirteenDigits", -1234567890123.4, "-1234567890123"},
                      FormatCase{"CarryAddsDigit", 9.9999999999999, "10"},
                      FormatCase{"CarryToHundred", 99.999999999999, "100"},
                      FormatCase{"JustBelowCarry", 9999999999999.4, "9999999999999"},
                      // The carry moves the exponent from -5 to -4.
                      FormatCase{"CarryIntoPlainForm", 0.000099999999999999, "0.0001"},
                      FormatCase{"JustBelowPlainForm", 0.000099999999999, "9.9999999999e-005"},
                      FormatCase{"PlainWithLeadingZeros", 0.00012345678901234, "0.0001234567890123"},
                      FormatCase{"NegativePlainWithLeadingZeros", -0.00012345678901234,
                                 "-0.0001234567890123"},
                      FormatCase{"ThirteenDigitExponentForm", 1.0 / 3 * 1e-5, "3.333333333333e-006"},
                      FormatCase{"TenToFifteen", 1e15, "1e+015"},
                      FormatCase{"NegativeExponentForm", -1.5e15, "-1.5e+015"},
                      FormatCase{"ThreeDigitExponent", 1e100, "1e+100"},
                      FormatCase{"ThreeDigitNegativeExponent", 1e-100, "1e-100"},
                      FormatCase{"LargestDouble", 1.7976931348623157e308, "1.797693134862e+308"},
                      FormatCase{"SmallestSubnormal", 4.9406564584124654e-324, "4.940656458412e-324"},
                      FormatCase{"SmallestNormal", 2.2250738585072014e-308, "2.225073858507e-308"},
                      FormatCase{"FourteenDigitsInExponentForm", 12345678901234.5, "1.234567890123e+013"},
                      FormatCase{"HalfUpAtDigitFourteen", 1.0000000000005, "1.000000000001"},
                      // Exact ties at the 14th digit round half up (a correctly rounded "%.13g" rounds them
                      // to even: 1000000000000 and 2000000000002).
                      FormatCase{"ExactTieAfterZero", 1000000000000.5, "1000000000001"},
                      FormatCase{"ExactTieAfterTwo", 2000000000002.5, "2000000000003"},
                      // 17 digits first, then 13: the exact values lie just below ...5 at the 14th digit, but
                      // their 17-digit expansions read ...5000, so they round up (a direct "%.13g" rounds
                      // down: 1.234567890123, 7049.520585257, 0.4043691897263).
                      FormatCase{"JustBelowTieNearOne", 1.2345678901235, "1.234567890124"},
                      FormatCase{"JustBelowTieInThousands", 7049.5205852575, "7049.520585258"},
                      FormatCase{"JustBelowTieBelowOne", 0.40436918972635, "0.4043691897264"},
                      // Not 5000 at digits 14 to 17: the usual rounding down.
                      FormatCase{"BelowHalfAtDigitFourteen", 0.10000000000005, "0.1"},
                      FormatCase{"BelowHalfAtDigitFourteenToHundred", 100.00000000005, "100"}),
    quorrin::test::caseName);

TEST(NumberToText, InfinityAndNaN) {
  EXPECT_EQ(numberToText(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(numberToText(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(numberToText(std::numeric_limits<double>::quiet_NaN()), "nan");
  // The sign of a NaN is dropped.
  EXPECT_EQ(numberToText(-std::numeric_limits<double>::quiet_NaN()), "nan");
  // None of them reads back as a number: a loop that formats and reads cannot blow up.
  EXPECT_EQ(textToNumber("inf"), 0);
  // Formatted infinity and NaN read back as 0.
  EXPECT_EQ(textToNumber("-inf"), 0);
  EXPECT_EQ(textToNumber("nan"), 0);
}

TEST(IntegerToText, Table) {
  EXPECT_EQ(integerToText(0), "0");
  EXPECT_EQ(integerToText(7), "7");
  EXPECT_EQ(integerToText(-5), "-5");
  EXPECT_EQ(integerToText(2147483647), "2147483647");
  // The smallest 32-bit value keeps its minus sign and every digit.
  EXPECT_EQ(integerToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(BytesToText, UpToFirstZero) {
  EXPECT_EQ(bytesToText({}), "");
  EXPECT_EQ(bytesToText({'a', 'b'}), "ab");
  EXPECT_EQ(bytesToText({'a', 'b', 0, 'c'}), "ab");
  EXPECT_EQ(bytesToText({0, 'a'}), "");
  // Bytes 81 41 form a code page 936 pair and are copied raw, with no conversion.
  EXPECT_EQ(bytesToText({0x81, 0x41}), "\x81\x41");
}

// Truncates toward zero into 64 bits; NaN gives 0 and values outside the 64-bit range saturate.
TEST(TruncateToInteger, TowardZero) {
  EXPECT_EQ(truncateToInteger(2.9), 2);
  EXPECT_EQ(truncateToInteger(-2.9), -2);
  EXPECT_EQ(truncateToInteger(20.999999), 20);
  EXPECT_EQ(truncateToInteger(-0.5), 0);
  EXPECT_EQ(truncateToInteger(0), 0);
  // The result is wider than 32 bits: 2^32 plus a half truncates to 4294967296.
  EXPECT_EQ(truncateToInteger(4294967296.5), 4294967296LL);
  EXPECT_EQ(truncateToInteger(9223372036854774784.0), 9223372036854774784LL);  // largest below 2^63
  EXPECT_EQ(truncateToInteger(std::numeric_limits<double>::quiet_NaN()), 0);
  // Exactly 2^63 is one above the 64-bit maximum, so it saturates to that maximum.
  EXPECT_EQ(truncateToInteger(9223372036854775808.0), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(truncateToInteger(1e300), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(truncateToInteger(std::numeric_limits<double>::infinity()),
            std::numeric_limits<std::int64_t>::max());
  // -2^63 is representable, so it converts exactly to the minimum instead of saturating.
  EXPECT_EQ(truncateToInteger(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(truncateToInteger(-1e300), std::numeric_limits<std::int64_t>::min());
}

struct CutCase {
  const char* name;
  Text text;
  Text cut;
};

class TruncateToTwoDecimalsTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(TruncateToTwoDecimalsTest, CutsAfterTwoDecimals) {
  EXPECT_EQ(truncateToTwoDecimals(GetParam().text), GetParam().cut);
}

// At most two characters after the first point are kept, with no rounding and no padding ("149.2"
// stays). For a full exponent form the mantissa is cut and the exponent put back:
// "1.234567890123e+014" gives "1.23" then "e+014". Any other text gets the plain cut, which counts
// letters and points too, so "1.5e-7x" keeps "1.5e".
INSTANTIATE_TEST_SUITE_P(
    Cases, TruncateToTwoDecimalsTest,
    ::testing::Values(
        // Texts as numberToText writes them; the exponent form keeps its exponent.
        CutCase{"Quotient", "17094.01709402", "17094.01"},
        CutCase{"KeepsTrailingZeros", "8547.008547009", "8547.00"},
        CutCase{"CutsNotRounds", "950.2176", "950.21"}, CutCase{"OneDecimalUnchanged", "149.2", "149.2"},
        CutCase{"NoPoint", "500", "500"}, CutCase{"SmallFractionToZeros", "0.0001", "0.00"},
        CutCase{"NegativeOneDecimal", "-0.5", "-0.5"},
        CutCase{"ExponentFormKeepsExponent", "1.234567890123e+014", "1.23e+014"},
        CutCase{"ExponentFormWithoutPoint", "1e-005", "1e-005"},
        // More exponent forms, as numberToText writes them.
        CutCase{"NegativeExponentForm", "-1.234567890123e-005", "-1.23e-005"},
        CutCase{"ShortExponentForm", "1.5e+020", "1.5e+020"},
        CutCase{"SubnormalExponentForm", "4.940656458412e-324", "4.94e-324"},
        // Other texts: the plain cut.
        CutCase{"Empty", "", ""}, CutCase{"Infinity", "inf", "inf"}, CutCase{"LeadingPoint", ".5", ".5"},
        CutCase{"TrailingPoint", "1.", "1."}, CutCase{"SecondPoint", "1.2.3", "1.2."},
        CutCase{"Letters", "a.bcdef", "a.bc"}, CutCase{"ExponentWithRubbish", "1.5e-7x", "1.5e"},
        CutCase{"BareE", "1.23456e", "1.23"}, CutCase{"ExponentSignWithoutDigits", "1.2345e+", "1.23"},
        CutCase{"UnitAfterNumber", "12.345" + kWan, "12.34"}),
    quorrin::test::caseName);

TEST(TruncateToTwoDecimals, AfterNumberToText) {
  EXPECT_EQ(truncateToTwoDecimals(numberToText(20 / 1.17 * 1000)), "17094.01");
  EXPECT_EQ(truncateToTwoDecimals(numberToText(123456789012345)), "1.23e+014");
}

}  // namespace
}  // namespace quorrin
