// No conversion depends on the process locale: under a locale whose decimal point is ","
// every result is the one of the C locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/numbers.h"
#include "text/text.h"

namespace quorrin {
namespace {

struct Results {
  std::vector<Text> texts;
  std::vector<double> numbers;
  std::vector<int> integers;
};

Results computeAll() {
  Results r;
  const double values[] = {2.5,   20 / 1.17 * 1000, 1.0 / 3, 0.00001, 123456789012345.0, -7.25,
                           1e300, 1234567.5};
  for (const double v : values) {
    r.texts.push_back(numberToText(v));
    r.texts.push_back(truncateToTwoDecimals(numberToText(v)));
  }
  const char* inputs[] = {"15.98",    "1,5",    "1.5",     "3.5D2",
                          " -0.25e1", "20,000", "1.234,5", "\xA3\xB1\xA3\xAE\xA3\xB5"};
  for (const char* input : inputs) {
    r.numbers.push_back(textToNumber(input));
    r.numbers.push_back(textToSingle(input));
    r.integers.push_back(textToInteger(input));
  }
  r.texts.push_back(integerToText(-1234567));
  r.texts.push_back(toUpperCase("abc\xE4\xE5"));
  r.integers.push_back(compareText("ABC", "abc", false));
  return r;
}

TEST(Locale, DecimalCommaChangesNothing) {
  const Results inC = computeAll();
  const char* chosen = nullptr;
  for (const char* name :
       {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) {
    // scripts/install-deps generates de_DE.UTF-8 and .ci/run sets CI: there a missing locale would
    // leave this test checking nothing, so it fails; elsewhere it skips.
    if (std::getenv("CI") != nullptr) {
      FAIL() << "no locale with a decimal comma is installed; scripts/install-deps generates de_DE.UTF-8";
    }
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 1.5);
  const Results inLocale = computeAll();
  std::setlocale(LC_ALL, "C");
  ASSERT_EQ(std::string(printed), "1,5") << chosen << " does not use a decimal comma";
  EXPECT_EQ(inLocale.texts, inC.texts);
  EXPECT_EQ(inLocale.numbers, inC.numbers);
  EXPECT_EQ(inLocale.integers, inC.integers);
  EXPECT_EQ(inC.numbers[2], 1.0);  // "1,5" reads as 1 everywhere
}

}  // namespace
}  // namespace quorrin
