// Properties of numberToText and textToNumber over a large deterministic sample of doubles of
// every magnitude, checked against an independent computation of the 17-then-13 rule
// (glibc's exact "%.16e", then half up on a 64-bit integer) and against the C library's own
// "%.13g" wherever the two rules agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "tests/support/significant_digits.h"
#include "text/numbers.h"

namespace quorrin {
namespace {

struct Expansion {
  std::string digits;  // 17 significant digits, correctly rounded
  int exponent;        // power of ten of the first digit
};

Expansion expand17(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.16e", std::fabs(value));
  Expansion e;
  e.digits = std::string(1, buffer[0]) + std::string(buffer + 2, 16);
  e.exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  return e;
}

// The value the 17-then-13 rule shows, as a double: 17 digits, half up to 13, read back.
double expectedShown(double value) {
  const Expansion e = expand17(value);
  std::uint64_t seventeen = std::strtoull(e.digits.c_str(), nullptr, 10);
  std::uint64_t thirteen = (seventeen + 5000) / 10000;  // 10^12 .. 10^13 (carry)
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s%llue%d", value < 0 ? "-" : "",
                static_cast<unsigned long long>(thirteen), e.exponent - 12);
  return std::strtod(buffer, nullptr);
}

// The C library's "%.13g", exponent widened to three digits as we write it.
std::string cPrintf13g(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.13g", value);
  std::string text(buffer);
  const std::size_t e = text.find('e');
  if (e != std::string::npos) {
    std::string exponentDigits = text.substr(e + 2);
    while (exponentDigits.size() < 3) exponentDigits.insert(0, "0");
    text = text.substr(0, e + 2) + exponentDigits;
  }
  return text;
}

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Tally {
  int checked = 0;
  int agreedWithPrintf = 0;
  int tiesAtDigit14 = 0;
};

void checkValue(double x, Tally& tally) {
  const Text shown = numberToText(x);
  ASSERT_LE(test::significantDigits(shown), 13) << shown;
  const double read = textToNumber(shown);
  const double expected = expectedShown(x);
  ASSERT_TRUE(sameDouble(read, expected)) << "x=" << cPrintf13g(x) << " shown=" << shown;
  ASSERT_EQ(numberToText(read), shown) << "not stable: " << shown;
  const Expansion e = expand17(x);
  if (e.digits.compare(13, 4, "5000") != 0) {
    ASSERT_EQ(shown, cPrintf13g(x)) << "17 digits " << e.digits;
    ++tally.agreedWithPrintf;
  } else {
    ++tally.tiesAtDigit14;
  }
  ++tally.checked;
}

TEST(NumberProperty, RandomBitPatternsOfEveryMagnitude) {
  std::mt19937_64 random(20240601);
  Tally tally;
  while (tally.checked < 200000) {
    const std::uint64_t bits = random();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (!std::isfinite(x)) continue;
    checkValue(x, tally);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(tally.agreedWithPrintf, 199000);
}

TEST(NumberProperty, EverydayValues) {
  // Prices, fees and their quotients: the plain form, near the 1e-4 and 1e13 boundaries too.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::int64_t> cents(-100000000000, 100000000000);
  std::uniform_int_distribution<int> scale(-6, 14);
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  Tally tally;
  for (int i = 0; i < 100000; ++i) {
    checkValue(static_cast<double>(cents(random)) / 100.0, tally);
    checkValue(unit(random) * std::pow(10.0, scale(random)), tally);
    checkValue(static_cast<double>(cents(random)) / 1.17, tally);
    if (HasFatalFailure()) return;
  }
}

// The 17-then-13 rule differs from a correctly rounded "%.13g" exactly where the 17-digit
// expansion reads ...5000 from the 14th digit and the exact value is not above that: a decimal
// with 14 significant digits ending in 5 whose nearest double lies just below it (the rule rounds
// up, "%.13g" down), and exact ties (the rule rounds up, "%.13g" to even).
TEST(NumberProperty, DoubleRoundingDiffersFromDirectPrintf) {
  std::mt19937_64 random(42);
  std::uniform_int_distribution<std::int64_t> thirteen(1000000000000, 9999999999999);
  std::uniform_int_distribution<int> scale(-20, 4);
  int below = 0;
  int differing = 0;
  for (int i = 0; i < 20000; ++i) {
    char decimal[64];
    std::snprintf(decimal, sizeof decimal, "%lld5e%d", static_cast<long long>(thirteen(random)),
                  scale(random) - 13);
    const double x = std::strtod(decimal, nullptr);
    const Text shown = numberToText(x);
    const std::string direct = cPrintf13g(x);
    const Expansion e = expand17(x);
    // The exact binary value's decimal expansion, far enough to see on which side of ...5 it is.
    char exact[128];
    std::snprintf(exact, sizeof exact, "%.60e", x);
    const bool exactBelow = exact[2 + 12] == '4';  // digit 14 of the exact value
    const bool exactTie = std::strspn(exact + 2 + 13, "0") == 60 - 13;
    if (exactBelow && e.digits.compare(13, 4, "5000") == 0) {
      ++below;
      EXPECT_NE(shown, direct) << decimal;
    }
    if (shown != direct) {
      ++differing;
      EXPECT_EQ(e.digits.compare(13, 4, "5000"), 0) << decimal << " shown " << shown << " printf " << direct;
      EXPECT_TRUE(exactBelow || (exactTie && exact[2 + 12] == '5')) << decimal;
      EXPECT_TRUE(sameDouble(textToNumber(shown), expectedShown(x)));
    }
  }
  // Such values are common among 14-digit inputs: a user typing one sees the rule.
  EXPECT_GT(below, 1000);
  EXPECT_GE(differing, below);

  // Named examples (numbers_test.cpp checks the texts): the exact values are below the tie.
  EXPECT_EQ(cPrintf13g(1.2345678901235), "1.234567890123");
  EXPECT_EQ(numberToText(1.2345678901235), "1.234567890124");
  EXPECT_EQ(cPrintf13g(7049.5205852575), "7049.520585257");
  EXPECT_EQ(numberToText(7049.5205852575), "7049.520585258");
  // An exact tie: "%.13g" rounds to even, the rule up.
  EXPECT_EQ(cPrintf13g(1000000000000.5), "1000000000000");
  EXPECT_EQ(numberToText(1000000000000.5), "1000000000001");
}

}  // namespace
}  // namespace quorrin
