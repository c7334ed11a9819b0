// The loan arithmetic on its own: whole loans with every figure the page shows, the schedule's
// first and last rows, and the inputs the page must refuse without a crash, "inf" or "nan".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "calculator/loan.h"
#include "tests/support/case_name.h"
#include "text/numbers.h"

namespace quorrin::test {
namespace {

// One whole loan: inputs, the two validity flags, the seven shown figures in the order of shown[]
// below, and the schedule's row count and end rows.
struct LoanCase {
  const char* name;
  LoanInputs inputs;
  bool rateValid;
  bool feeValid;
  // 首付款, 贷款额, 月供, 利息总额, 首期付款, 比全款多花, 贷款落地费用; empty: the box is emptied.
  const char* figures[7];
  // Number of schedule rows. It is 0 when nothing is lent, and then neither end row is read.
  std::size_t periodsShown;
  ScheduleRow firstRow;  // unchecked when periodsShown is 0
  // Rows are {period, payment, principal, interest, remaining}, and principal plus interest is the
  // payment: 3626.06 + 554.17 = 4180.23. In every case the last row's remaining is "0" because its
  // payment takes up the rounding, e.g. 4180.19 instead of 4180.23. The total interest is the sum
  // of payments less the loan: 36 × 4180.23 − 0.04 − 140000 = 10488.24.
  ScheduleRow lastRow;
};

// Inputs read as {price in units of 10000, down percent, periods, annual rate %, fee, then two
// sums}. In the first case, price 20 at 30% gives 60000 down and 140000 lent. The first payment is
// 60000 + 0 + 10417 + 3134.74 = 73551.74. The extra cost is total interest plus fee: 35918.79 +
// 3000 = 38918.79 in the second case. The landing total is (200000 + 10488.24 + 10417 + 3134.74) /
// 10000 = 22.4039, cut rather than rounded, which shows 22.4; likewise twelve months give 21.6872,
// shown as 21.68.
const LoanCase kLoanCases[] = {
    {"Price20ThirtyPercent36Months",
     {"20", 30, 36, "4.75", "0", "10417", "3134.74"},
     true,
     true,
     {"60000", "140000", "4180.23", "10488.24", "73551.74", "10488.24", "22.4"},
     36,
     {"1", "4180.23", "3626.06", "554.17", "136373.94"},
     {"36", "4180.19", "4163.71", "16.48", "0"}},
    {"Price358TwentyPercent60MonthsWithFee",
     {"35.8", 20, 60, "4.75", "3000", "32678.29", "3465.02"},
     true,
     true,
     {"71600", "286400", "5371.98", "35918.79", "110743.31", "38918.79", "43.3"},
     60,
     {"1", "5371.98", "4238.31", "1133.67", "282161.69"},
     {"60", "5371.97", "5350.79", "21.18", "0"}},
    {"InterestFree",
     {"10", 30, 24, "0", "0", "0", "0"},
     true,
     true,
     {"30000", "70000", "2916.67", "0", "30000", "0", "10"},
     24,
     {"1", "2916.67", "2916.67", "0", "67083.33"},
     {"24", "2916.59", "2916.59", "0", "0"}},
    {"TwelveMonths",
     {"20", 30, 12, "4.35", "0", "10417", "3134.74"},
     true,
     true,
     {"60000", "140000", "11943.39", "3320.63", "73551.74", "3320.63", "21.68"},
     12,
     {"1", "11943.39", "11435.89", "507.5", "128564.11"},
     {"12", "11943.34", "11900.2", "43.14", "0"}},
    {"NothingDown",
     {"20", 0, 36, "4.75", "0", "10417", "3134.74"},
     true,
     true,
     {"0", "200000", "5971.76", "14983.22", "13551.74", "14983.22", "22.85"},
     36,
     {"1", "5971.76", "5180.09", "791.67", "194819.91"},
     {"36", "5971.62", "5948.08", "23.54", "0"}},
    {"NinetyPercentDown",
     {"20", 90, 60, "4.75", "0", "10417", "3134.74"},
     true,
     true,
     {"180000", "20000", "375.14", "2508.29", "193551.74", "2508.29", "21.6"},
     60,
     {"1", "375.14", "295.97", "79.17", "19704.03"},
     {"60", "375.03", "373.55", "1.48", "0"}},
    // The payment rounds to nothing: the last period pays off the one fen.
    {"LoanOfOneFen",
     {"0.000001", 0, 36, "4.75", "0", "0", "0"},
     true,
     true,
     {"0", "0.01", "0", "0", "0", "0", "0"},
     36,
     {"1", "0", "0", "0", "0.01"},
     {"36", "0.01", "0.01", "0", "0"}},
    {"NoPriceGivesZerosAndNoSchedule",
     {"", 30, 36, "4.75", "0", "", ""},
     true,
     true,
     {"0", "0", "0", "0", "0", "0", "0"},
     0,
     {},
     {}},
    {"PriceThatIsNotANumberReadsAsZero",
     {"abc", 30, 36, "4.75", "500", "1750", "3134.4"},
     true,
     true,
     {"0", "0", "0", "0", "5384.4", "500", "0.53"},
     0,
     {},
     {}},
    {"RateTrimmedAndUnfinishedIsValid",
     {"10", 30, 24, " 0. ", "", "0", "0"},
     true,
     true,
     {"30000", "70000", "2916.67", "0", "30000", "0", "10"},
     24,
     {"1", "2916.67", "2916.67", "0", "67083.33"},
     {"24", "2916.59", "2916.59", "0", "0"}},
    {"HighestPriceAndRate",
     {"100000000", 30, 60, "36", "0", "0", "0"},
     true,
     true,
     {"300000000000", "700000000000", "25293071116.63", "817584266997.9", "300000000000", "817584266997.9",
      "181758426.69"},
     60,
     {"1", "25293071116.63", "4293071116.63", "21000000000", "695706928883.4"},
     {"60", "25293071116.69", "24556379724.94", "736691391.75", "0"}},
};

// Runs once for each entry of kLoanCases, named by caseName.
class LoanFiguresTest : public ::testing::TestWithParam<LoanCase> {};

TEST_P(LoanFiguresTest, EveryFigureAndTheEndsOfTheSchedule) {
  const LoanCase& expected = GetParam();
  const LoanFigures figures = computeLoan(expected.inputs);
  EXPECT_EQ(figures.rateValid, expected.rateValid);
  EXPECT_EQ(figures.feeValid, expected.feeValid);
  // Must stay in the order of LoanCase::figures and of names below.
  const Text shown[] = {figures.downPayment,   figures.loanAmount,   figures.monthlyPayment,
                        figures.totalInterest, figures.firstPayment, figures.extraCost,
                        figures.landingTotal};
  const char* names[] = {"首付款", "贷款额", "月供", "利息总额", "首期付款", "比全款多花", "贷款落地费用"};
  // The streamed label names which figure differed.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(shown[i], expected.figures[i]) << names[i];
  // ASSERT stops the test here, so front() and back() below are never called on an empty or
  // miscounted schedule.
  ASSERT_EQ(figures.schedule.size(), expected.periodsShown);
  // Cases without rows leave firstRow and lastRow default-built, so they are not compared.
  if (expected.periodsShown == 0) return;
  EXPECT_EQ(figures.schedule.front(), expected.firstRow);
  EXPECT_EQ(figures.schedule.back(), expected.lastRow);
}

INSTANTIATE_TEST_SUITE_P(Loan, LoanFiguresTest, ::testing::ValuesIn(kLoanCases), quorrin::test::caseName);

// What a bad input empties; the figures that do not depend on it still show.
struct RefusedCase {
  const char* name;
  LoanInputs inputs;
  bool rateValid;
  bool feeValid;
  bool amountsShown;       // 首付款 and 贷款额
  bool firstPaymentShown;  // 首期付款
};

// A refused rate empties only the payment figures. A refused fee also empties the first payment,
// which adds the fee. A refused price, or a term of −1, also empties the down payment and the loan
// amount while both flags stay true. Rates below 0 or above 36 are refused, as are rates with a
// comma, two points, an exponent or a lone minus. A price above 100000000 or beyond the double
// range is refused, whereas "abc" reads as 0.
const RefusedCase kRefusedCases[] = {
    {"EmptyRate", {"20", 30, 36, "", "0", "10417", "3134.74"}, false, true, true, true},
    {"RateNotANumber", {"20", 30, 36, "4,75", "0", "10417", "3134.74"}, false, true, true, true},
    {"RateWithTwoPoints", {"20", 30, 36, "4.7.5", "0", "10417", "3134.74"}, false, true, true, true},
    {"RateInExponentForm", {"20", 30, 36, "1e1", "0", "10417", "3134.74"}, false, true, true, true},
    {"RateAMinusAlone", {"20", 30, 36, "-", "0", "10417", "3134.74"}, false, true, true, true},
    {"NegativeRate", {"20", 30, 36, "-0.5", "0", "10417", "3134.74"}, false, true, true, true},
    {"RateAbove36", {"20", 30, 36, "36.01", "0", "10417", "3134.74"}, false, true, true, true},
    {"FeeNotANumber", {"20", 30, 36, "4.75", "abc", "10417", "3134.74"}, true, false, true, false},
    {"NegativeFee", {"20", 30, 36, "4.75", "-100", "10417", "3134.74"}, true, false, true, false},
    {"AbsurdFee", {"20", 30, 36, "4.75", "10000000000000", "10417", "3134.74"}, true, false, true, false},
    {"NegativePrice", {"-1", 30, 36, "4.75", "0", "10417", "3134.74"}, true, true, false, false},
    {"PriceAboveTheLargest",
     {"100000000.01", 30, 36, "4.75", "0", "10417", "3134.74"},
     true,
     true,
     false,
     false},
    {"PriceBeyondTheDoubleRange",
     {"1e400", 30, 36, "4.75", "0", "10417", "3134.74"},
     true,
     true,
     false,
     false},
    {"NoTermChosen", {"20", 30, -1, "4.75", "0", "10417", "3134.74"}, true, true, false, false},
};

class RefusedInputTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedInputTest, EmptiesWhatDependsOnIt) {
  const RefusedCase& expected = GetParam();
  const LoanFigures figures = computeLoan(expected.inputs);
  EXPECT_EQ(figures.rateValid, expected.rateValid);
  EXPECT_EQ(figures.feeValid, expected.feeValid);
  EXPECT_EQ(!figures.downPayment.empty(), expected.amountsShown);
  EXPECT_EQ(!figures.loanAmount.empty(), expected.amountsShown);
  EXPECT_EQ(!figures.firstPayment.empty(), expected.firstPaymentShown);
  // In every refused case, these four figures and the schedule are empty, whatever input was
  // refused.
  for (const Text& emptied :
       {figures.monthlyPayment, figures.totalInterest, figures.extraCost, figures.landingTotal}) {
    EXPECT_EQ(emptied, "");
  }
  EXPECT_TRUE(figures.schedule.empty());
}

INSTANTIATE_TEST_SUITE_P(Loan, RefusedInputTest, ::testing::ValuesIn(kRefusedCases), quorrin::test::caseName);

// A sum of 1e300 empties only the two figures that add the sums. The monthly payment and the 36
// rows do not use them, so they still show.
TEST(LoanSumsTest, AnAbsurdFeeSumLeavesTheFirstPaymentAndTheTotalEmpty) {
  const LoanFigures figures = computeLoan({"20", 30, 36, "4.75", "0", "1e300", "3134.74"});
  EXPECT_EQ(figures.firstPayment, "");
  EXPECT_EQ(figures.landingTotal, "");
  EXPECT_EQ(figures.monthlyPayment, "4180.23");
  EXPECT_EQ(figures.schedule.size(), 36u);
}

// Whatever the price (up to where 13 digits still show every fen), ratio, term and rate, the
// periods pay off exactly the loan, the interest column adds up to the total interest and no
// cell reads "inf" or "nan".
TEST(LoanSumsTest, TheScheduleAlwaysPaysOffExactlyTheLoan) {
  // 7 prices × 4 ratios × 5 terms × 5 rates = 700 loans, each with fee and sums at 0.
  for (const char* price : {"0.000001", "0.37", "5", "20", "99.99", "2500", "1000000"}) {
    for (int percent : {0, 10, 50, 90}) {
      for (int periods : {12, 24, 36, 48, 60}) {
        for (const char* rate : {"0", "0.01", "4.35", "4.75", "36"}) {
          const LoanFigures figures = computeLoan({price, percent, periods, rate, "0", "0", "0"});
          const std::string where = std::string(price) + " " + std::to_string(percent) + "% " +
                                    std::to_string(periods) + " " + rate;
          // Totals are kept in whole fen as integers, so the rounded text of every row compares
          // exactly with no floating-point drift.
          std::int64_t principalFen = 0;
          std::int64_t interestFen = 0;
          for (const ScheduleRow& row : figures.schedule) {
            principalFen += std::llround(textToNumber(row[2]) * 100);
            interestFen += std::llround(textToNumber(row[3]) * 100);
            // No cell may hold an 'i' or an 'n', the letters that appear in "inf" and "nan".
            for (const Text& cell : row) ASSERT_EQ(cell.find_first_of("in"), Text::npos) << where;
          }
          // This is also checked with no rows, where the loan amount itself must round to 0 fen.
          EXPECT_EQ(principalFen, std::llround(textToNumber(figures.loanAmount) * 100)) << where;
          if (!figures.schedule.empty()) {
            EXPECT_EQ(figures.schedule.back()[4], "0") << where;
            EXPECT_EQ(interestFen, std::llround(textToNumber(figures.totalInterest) * 100)) << where;
          }
        }
      }
    }
  }
}

// 12 periods gives 4.35, the rate the TwelveMonths case uses; each longer term gives 4.75.
TEST(LoanRateTest, AYearSuggestsTheShortTermRate) {
  EXPECT_EQ(defaultAnnualRate(12), "4.35");
  for (int periods : {24, 36, 48, 60}) EXPECT_EQ(defaultAnnualRate(periods), "4.75");
}

}  // namespace
}  // namespace quorrin::test
