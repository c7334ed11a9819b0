// The comparison's pure parts: which values of a row are the best, and the schedule's CSV bytes.
#include <gtest/gtest.h>

#include "calculator/plan_comparison.h"
#include "tests/support/case_name.h"

namespace quorrin::test {
namespace {

// values and marked have equal length, and marked[i] tells whether values[i] is among the lowest.
struct LowestCase {
  const char* name;
  std::vector<std::string> values;
  std::vector<bool> marked;
};

class LowestValues : public ::testing::TestWithParam<LowestCase> {};

TEST_P(LowestValues, MarksTheLowestAmounts) { EXPECT_EQ(lowestValues(GetParam().values), GetParam().marked); }

// Only plain decimals count, with an optional minus and a trailing %. "—", "", exponents, two
// points, a lone "-" and a lone "." are left out. Every tie is marked, and fewer than two amounts
// marks nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, LowestValues,
    ::testing::Values(
        LowestCase{"LowestOfThree", {"22.4", "21.9", "23"}, {false, true, false}},
        LowestCase{"TiesAreAllMarked", {"4180.23", "4180.23", "4200"}, {true, true, false}},
        LowestCase{"PercentagesCompare", {"6.20%", "4.75%"}, {false, true}},
        LowestCase{"MissingFiguresAreLeftOut", {"—", "10488.24", "9000", ""}, {false, false, true, false}},
        LowestCase{"OneAmountHasNothingToBeComparedWith", {"22.4", "—"}, {false, false}},
        LowestCase{"NoPlans", {}, {}}, LowestCase{"NegativeIsLowest", {"-5", "0"}, {true, false}},
        LowestCase{"TextThatIsNoAmountIsLeftOut",
                   {"1e3", "abc", "1.2.3", "-", ".", "7", "8"},
                   {false, false, false, false, false, true, false}}),
    caseName);

// A header, then one line per row, each ending in \r\n, with the cells joined by commas as given.
// Three leading bytes precede the header.
TEST(ScheduleCsv, BytesOfASmallSchedule) {
  const std::vector<std::array<std::string, 5>> rows = {{"1", "334.17", "330.55", "3.62", "669.45"},
                                                        {"2", "334.17", "331.75", "2.42", "337.7"},
                                                        {"3", "338.92", "337.7", "1.22", "0"}};
  EXPECT_EQ(scheduleCsv(rows),
            "\xEF\xBB\xBF"
            "期数,月供,本金,利息,剩余本金\r\n"
            "1,334.17,330.55,3.62,669.45\r\n"
            "2,334.17,331.75,2.42,337.7\r\n"
            "3,338.92,337.7,1.22,0\r\n");
}

// A field holding a comma, a quote or a newline is wrapped in quotes, with inner quotes doubled.
// An empty field stays bare, and an empty schedule still writes the header.
TEST(ScheduleCsv, EmptyScheduleIsTheHeaderAloneAndOddFieldsAreQuoted) {
  EXPECT_EQ(scheduleCsv({}), "\xEF\xBB\xBF期数,月供,本金,利息,剩余本金\r\n");
  EXPECT_EQ(scheduleCsv({{"1", "1,000", "say \"hi\"", "a\nb", ""}}),
            "\xEF\xBB\xBF期数,月供,本金,利息,剩余本金\r\n1,\"1,000\",\"say \"\"hi\"\"\",\"a\nb\",\r\n");
}

// Exactly these four of comparedFigures() have lowestIsBest, and in this order.
TEST(ComparedFigures, TheMarkedRowsAreTheCostsAndRates) {
  std::vector<std::string> marked;
  for (const ComparedFigure& figure : comparedFigures()) {
    if (figure.lowestIsBest) marked.push_back(figure.name);
  }
  EXPECT_EQ(marked, (std::vector<std::string>{"月供", "实际年化利率", "比全款多花", "落地费用(万元)"}));
}

}  // namespace
}  // namespace quorrin::test
