// The number readers and writers, as tables of worked examples and edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "text/numbers.h"
#include "text/text.h"

namespace quorrin {
namespace {

// The full-width form (A3 A1..A3 FE) of each printable ASCII character of ascii.
Text fullWidth(const std::string& ascii) {
  Text out;
  for (const char c : ascii) {
    out.push_back('\xA3');
    out.push_back(static_cast<char>(static_cast<unsigned char>(c) + 0x80));
  }
  return out;
}

const Text kIdeographicSpace = "\xA1\xA1";
const Text kWan = "\xCD\xF2";  // 万
const Text kZuo = "\xD7\xF9";  // 座

struct FoldCase {
  Text text;
  Text folded;
};

TEST(FoldFullWidth, Table) {
  const FoldCase cases[] = {
      {"", ""},
      {"12.5 abc", "12.5 abc"},
      {fullWidth("12.5"), "12.5"},
      {fullWidth("-+e!~"), "-+e!~"},
      {"\xA3\xA1\xA3\xFE", "!~"},  // the first and last full-width forms
      {kIdeographicSpace, " "},
      {"\xA1\xAB", "~"},
      {"\xA1\xEE\xA1\xEF", "**"},
      {"\xB0\xA2", "\xB0\xA2"},  // any other pair is copied
      {"\xA3\xA0", "\xA3\xA0"},  // trail below A1: not a full-width form
      {"\xA3\xFF", "\xA3\xFF"},
      {"\xA1\xA2", "\xA1\xA2"},
      {"1\xA3", "1"},  // a lead byte at the very end is dropped
      {"\xA3\xB1\xA3", "1"},
      {"\xA3", ""},
      {"a" + kWan + "b", "a" + kWan + "b"},
  };
  for (const FoldCase& c : cases) EXPECT_EQ(foldFullWidth(c.text), c.folded) << c.text;
}

struct ReadCase {
  Text text;
  double value;
};

TEST(TextToNumber, PartExamples) {
  const ReadCase cases[] = {
      {"", 0},
      {"abc", 0},
      {"  15.98", 15.98},
      {"15.98" + kWan, 15.98},
      {fullWidth("15.98"), 15.98},
      {"1e3", 1000},
      {"2d2", 200},
      {"-7", -7},
      {".5", 0.5},
      {"5.", 5},
      {"1.2.3", 1.2},
      {"1e", 1},
      {"20,000", 20},
      {fullWidth("12.5"), 12.5},
      {kIdeographicSpace + "12", 12},
      {"3.5e2", 350},
      {"3.5D2", 350},
      {"3.5e", 3.5},
      {"e5", 0},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(textToNumber(c.text), c.value) << c.text;
}

TEST(TextToNumber, Edges) {
  const double inf = std::numeric_limits<double>::infinity();
  const ReadCase cases[] = {
      {" \t\n\v\f\r7", 7},
      {"+5", 5},
      {"  -0.25x", -0.25},
      {"+-5", 0},
      {"- 5", 0},
      {".", 0},
      {"-.", 0},
      {".e5", 0},
      {"1e+", 1},
      {"1e-x", 1},
      {"1E2", 100},
      {"1D2", 100},
      {"1d+2", 100},
      {"1e-2", 0.01},
      {"1ee2", 1},
      {"007", 7},
      {"0.1", 0.1},
      {fullWidth("1e3"), 1000},
      {fullWidth("1,0"), 1},
      {"12\xA3", 12},        // the lone lead byte is dropped before reading
      {"1\xA3\xB2", 12},     // A3 B2 is the full-width "2"
      // Not recognised.
      {"inf", 0},
      {"-inf", 0},
      {"infinity", 0},
      {"nan", 0},
      {"0x10", 0},
      {"0x1p3", 0},
      {"1,5", 1},
      {"\t\xA1\xA1", 0},
      // Correct rounding, including ties to even at the last bit.
      {"9007199254740993", 9007199254740992.0},
      {"1.00000000000000011102230246251565404236316680908203125", 1.0},
      {"1.00000000000000011102230246251565404236316680908203126", std::nextafter(1.0, 2.0)},
      {"2.2250738585072014e-308", 2.2250738585072014e-308},
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      // Beyond the double range: infinity for overflow, zero for underflow.
      {"1e400", inf},
      {"-1e400", -inf},
      {"1d400", inf},
      {"1.8e308", inf},
      {"1e-400", 0},
      {"2e-324", 0},
      {"1e99999999999999999999", inf},
      {"1e-99999999999999999999", 0},
      {"0e99999999999999999999", 0},
      {"1" + std::string(400, '0'), inf},
      {"0." + std::string(400, '0') + "1e400", 0.1},
      {"1" + std::string(200, '0') + "d-200", 1},  // a long d-form is copied off the stack
  };
  for (const ReadCase& c : cases) EXPECT_EQ(textToNumber(c.text), c.value) << c.text;
  EXPECT_TRUE(std::signbit(textToNumber("-1e-400")));
  EXPECT_TRUE(std::signbit(textToNumber("-0")));
}

struct IntegerCase {
  Text text;
  std::int32_t value;
};

TEST(TextToInteger, Table) {
  const IntegerCase cases[] = {
      // Worked examples.
      {"7.5", 7},
      {"5" + kZuo, 5},
      {fullWidth("5"), 5},
      {" 7", 7},
      {"", 0},
      {"-12abc", -12},
      {"12.9", 12},
      // Edges.
      {"+3", 3},
      {"abc", 0},
      {"-", 0},
      {"1e3", 1},
      {kIdeographicSpace + "9", 9},
      {fullWidth("-42"), -42},
      {"\t\r\n8", 8},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", std::numeric_limits<std::int32_t>::min()},  // low 32 bits
      {"4294967297", 1},
  };
  for (const IntegerCase& c : cases) EXPECT_EQ(textToInteger(c.text), c.value) << c.text;
  // 99999999999999999999 mod 2^32 = 1661992959.
  EXPECT_EQ(textToInteger("99999999999999999999"), 1661992959);
}

TEST(TextToSingle, RoundsToFloat) {
  EXPECT_EQ(static_cast<double>(textToSingle("2.1")), 2.099999904632568359375);
  EXPECT_EQ(static_cast<double>(textToSingle("1.6")), 1.60000002384185791015625);
  EXPECT_EQ(truncateToInteger(static_cast<double>(textToSingle("2.1")) * 10), 20);
  EXPECT_EQ(textToSingle(""), 0.0f);
  EXPECT_EQ(textToSingle(fullWidth("1.5")), 1.5f);
}

struct FormatCase {
  double value;
  const char* text;
};

TEST(NumberToText, PartTable) {
  const FormatCase cases[] = {
      {100, "100"},
      {2.5, "2.5"},
      {20 / 1.17 * 1000, "17094.01709402"},
      {20 / 1.17 * 500, "8547.008547009"},
      {1.0 / 3, "0.3333333333333"},
      {0.1 + 0.2, "0.3"},
      {0.0001, "0.0001"},
      {0.00001, "1e-005"},
      {9999999999999, "9999999999999"},
      {10000000000000, "1e+013"},
      {123456789012345, "1.234567890123e+014"},
      // The edge list.
      {9999999999999.5, "1e+013"},
      {3134.3999999999996, "3134.4"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(numberToText(c.value), c.text) << c.text;
}

TEST(NumberToText, Edges) {
  const FormatCase cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-1, "-1"},
      {-2.5, "-2.5"},
      {0.5, "0.5"},
      {0.1, "0.1"},
      {123456.789, "123456.789"},
      {1234567890123.4, "1234567890123"},
      {-1234567890123.4, "-1234567890123"},
      {9.9999999999999, "10"},
      {99.999999999999, "100"},
      {9999999999999.4, "9999999999999"},
      {0.000099999999999999, "0.0001"},  // the carry moves the exponent from -5 to -4
      {0.000099999999999, "9.9999999999e-005"},
      {0.00012345678901234, "0.0001234567890123"},
      {-0.00012345678901234, "-0.0001234567890123"},
      {1.0 / 3 * 1e-5, "3.333333333333e-006"},
      {1e15, "1e+015"},
      {-1.5e15, "-1.5e+015"},
      {1e100, "1e+100"},
      {1e-100, "1e-100"},
      {1.7976931348623157e308, "1.797693134862e+308"},
      {4.9406564584124654e-324, "4.940656458412e-324"},
      {2.2250738585072014e-308, "2.225073858507e-308"},
      {12345678901234.5, "1.234567890123e+013"},
      {1.0000000000005, "1.000000000001"},
      // Exact ties at the 14th digit round half up (a correctly rounded "%.13g" rounds them to
      // even: 1000000000000 and 2000000000002).
      {1000000000000.5, "1000000000001"},
      {2000000000002.5, "2000000000003"},
      // 17 digits first, then 13: the exact values lie just below ...5 at the 14th digit, but
      // their 17-digit expansions read ...5000, so they round up (a direct "%.13g" rounds down:
      // 1.234567890123, 7049.520585257, 0.4043691897263).
      {1.2345678901235, "1.234567890124"},
      {7049.5205852575, "7049.520585258"},
      {0.40436918972635, "0.4043691897264"},
      // Not 5000 at digits 14 to 17: the usual rounding down.
      {0.10000000000005, "0.1"},
      {100.00000000005, "100"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(numberToText(c.value), c.text) << c.text;
}

TEST(NumberToText, InfinityAndNaN) {
  EXPECT_EQ(numberToText(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(numberToText(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(numberToText(std::numeric_limits<double>::quiet_NaN()), "nan");
  EXPECT_EQ(numberToText(-std::numeric_limits<double>::quiet_NaN()), "nan");
  // None of them reads back as a number: a loop that formats and reads cannot blow up.
  EXPECT_EQ(textToNumber("inf"), 0);
  EXPECT_EQ(textToNumber("-inf"), 0);
  EXPECT_EQ(textToNumber("nan"), 0);
}

TEST(IntegerToText, Table) {
  EXPECT_EQ(integerToText(0), "0");
  EXPECT_EQ(integerToText(7), "7");
  EXPECT_EQ(integerToText(-5), "-5");
  EXPECT_EQ(integerToText(2147483647), "2147483647");
  EXPECT_EQ(integerToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(BytesToText, UpToFirstZero) {
  EXPECT_EQ(bytesToText({}), "");
  EXPECT_EQ(bytesToText({'a', 'b'}), "ab");
  EXPECT_EQ(bytesToText({'a', 'b', 0, 'c'}), "ab");
  EXPECT_EQ(bytesToText({0, 'a'}), "");
  EXPECT_EQ(bytesToText({0x81, 0x41}), "\x81\x41");
}

TEST(TruncateToInteger, TowardZero) {
  EXPECT_EQ(truncateToInteger(2.9), 2);
  EXPECT_EQ(truncateToInteger(-2.9), -2);
  EXPECT_EQ(truncateToInteger(20.999999), 20);
  EXPECT_EQ(truncateToInteger(-0.5), 0);
  EXPECT_EQ(truncateToInteger(0), 0);
  EXPECT_EQ(truncateToInteger(4294967296.5), 4294967296LL);
  EXPECT_EQ(truncateToInteger(9223372036854774784.0), 9223372036854774784LL);  // largest below 2^63
  EXPECT_EQ(truncateToInteger(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(truncateToInteger(9223372036854775808.0), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(truncateToInteger(1e300), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(truncateToInteger(std::numeric_limits<double>::infinity()), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(truncateToInteger(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(truncateToInteger(-1e300), std::numeric_limits<std::int64_t>::min());
}

struct CutCase {
  Text text;
  Text cut;
};

TEST(TruncateToTwoDecimals, Table) {
  const CutCase cases[] = {
      // The cut table; the exponent form keeps its exponent.
      {"17094.01709402", "17094.01"},
      {"8547.008547009", "8547.00"},
      {"950.2176", "950.21"},
      {"149.2", "149.2"},
      {"500", "500"},
      {"0.0001", "0.00"},
      {"-0.5", "-0.5"},
      {"1.234567890123e+014", "1.23e+014"},
      {"1e-005", "1e-005"},
      // More exponent forms, as numberToText writes them.
      {"-1.234567890123e-005", "-1.23e-005"},
      {"1.5e+020", "1.5e+020"},
      {"4.940656458412e-324", "4.94e-324"},
      // Other texts: the plain cut.
      {"", ""},
      {"inf", "inf"},
      {".5", ".5"},
      {"1.", "1."},
      {"1.2.3", "1.2."},
      {"a.bcdef", "a.bc"},
      {"1.5e-7x", "1.5e"},
      {"1.23456e", "1.23"},
      {"1.2345e+", "1.23"},
      {"12.345" + kWan, "12.34"},
  };
  for (const CutCase& c : cases) EXPECT_EQ(truncateToTwoDecimals(c.text), c.cut) << c.text;
}

TEST(TruncateToTwoDecimals, AfterNumberToText) {
  EXPECT_EQ(truncateToTwoDecimals(numberToText(20 / 1.17 * 1000)), "17094.01");
  EXPECT_EQ(truncateToTwoDecimals(numberToText(123456789012345)), "1.23e+014");
}

}  // namespace
}  // namespace quorrin
