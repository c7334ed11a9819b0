// The repayment methods, the final payment and the real annual rate: loans as lenders sell them,
// the rate solver on its own, final payments above the loan, and every method, share and term
// paying off exactly the loan.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calculator/loan.h"
#include "tests/support/case_name.h"
#include "text/numbers.h"

namespace quorrin::test {
namespace {

// Checks the loan computation without the window. It runs computeLoan on tables of plans,
// solveMonthlyRate on streams of payments in fen, and the emptying of figures when a final payment
// or list choice cannot be worked. A sweep then runs computeLoan over methods, shares, terms,
// ratios, rates and prices. Each case table feeds a TEST_P through INSTANTIATE_TEST_SUITE_P named
// by caseName. Results are compared as shown text, and the sweep turns money back into whole fen
// with fen() so its sums are exact.
constexpr int kEqualPayments = 0;
constexpr int kEqualPrincipal = 1;
constexpr int kFlat = 2;

// Price 20万, 30% down (a loan of 140,000), 36 periods at 4.75% without a fee, unless said.
LoanInputs plan(int method, const char* rate = "4.75", const char* fee = "0", int finalPercent = 0,
                const char* price = "20", int periods = 36) {
  // Fills LoanInputs in field order: price in 万, a down percent fixed at 30, periods, rate, fee,
  // two zeros, method and final percent.
  return {price, 30, periods, rate, fee, "0", "0", method, finalPercent};
}

// monthlyDecrease is empty except in the equal-principal cases.
struct PlanCase {
  const char* name;
  LoanInputs inputs;
  const char* monthlyPayment;
  ScheduleRow firstRow;
  ScheduleRow lastRow;
  const char* totalInterest;
  const char* extraCost;
  const char* realAnnualRate;
  const char* monthlyDecrease;
};

// EqualPaymentsWithAFee keeps the payments but adds 3000 to the extra cost, giving 13488.24 and a
// 6.20% real rate. InterestFreeWithAFee lends 70000: 70000 / 24 = 2916.67 with 2916.59 last, and
// the 3500 fee alone makes 4.97%. FlatChargeOverAYear pays 140000 × 4.35% / 12 = 507.5 of interest
// each period, 6090 in all.
const PlanCase kPlanCases[] = {
    {"EqualPayments",
     plan(kEqualPayments),
     "4180.23",
     {"1", "4180.23", "3626.06", "554.17", "136373.94"},
     {"36", "4180.19", "4163.71", "16.48", "0"},
     "10488.24",
     "10488.24",
     "4.75%",
     ""},
    {"EqualPaymentsWithAFee",
     plan(kEqualPayments, "4.75", "3000"),
     "4180.23",
     {"1", "4180.23", "3626.06", "554.17", "136373.94"},
     {"36", "4180.19", "4163.71", "16.48", "0"},
     "10488.24",
     "13488.24",
     "6.20%",
     ""},
    {"EqualPrincipal",
     plan(kEqualPrincipal),
     "4443.06",
     {"1", "4443.06", "3888.89", "554.17", "136111.11"},
     {"36", "3904.24", "3888.85", "15.39", "0"},
     "10252.08",
     "10252.08",
     "4.75%",
     "15.39"},
    {"FlatChargeOfThreePercent",
     plan(kFlat, "3"),
     "4238.89",
     {"1", "4238.89", "3888.89", "350", "136111.11"},
     {"36", "4238.85", "3888.85", "350", "0"},
     "12600",
     "12600",
     "5.68%",
     ""},
    {"FlatChargeWithAFee",
     plan(kFlat, "3", "2800"),
     "4238.89",
     {"1", "4238.89", "3888.89", "350", "136111.11"},
     {"36", "4238.85", "3888.85", "350", "0"},
     "12600",
     "15400",
     "7.04%",
     ""},
    {"EqualPaymentsWithThirtyPercentFinal",
     plan(kEqualPayments, "4.75", "0", 30),
     "2626.2",
     {"1", "2626.2", "2072.03", "554.17", "137927.97"},
     {"36", "62626.28", "62379.36", "246.92", "0"},
     "14543.28",
     "14543.28",
     "4.75%",
     ""},
    {"EqualPrincipalWithThirtyPercentFinal",
     plan(kEqualPrincipal, "4.75", "0", 30),
     "2776.39",
     {"1", "2776.39", "2222.22", "554.17", "137777.78"},
     {"36", "62468.6", "62222.3", "246.3", "0"},
     "14408.34",
     "14408.34",
     "4.75%",
     "8.80"},
    {"InterestFreeWithAFee",
     plan(kEqualPayments, "0", "3500", 0, "10", 24),
     "2916.67",
     {"1", "2916.67", "2916.67", "0", "67083.33"},
     {"24", "2916.59", "2916.59", "0", "0"},
     "0",
     "3500",
     "4.97%",
     ""},
    {"FlatChargeOverAYear",
     plan(kFlat, "4.35", "0", 0, "20", 12),
     "12174.17",
     {"1", "12174.17", "11666.67", "507.5", "128333.33"},
     {"12", "12174.13", "11666.63", "507.5", "0"},
     "6090",
     "6090",
     "7.93%",
     ""},
    // The final payment is the whole loan: every period pays interest only, the last the loan.
    {"FinalPaymentEqualToTheLoan",
     {"20", 50, 36, "4.75", "0", "0", "0", kEqualPayments, 50},
     "395.83",
     {"1", "395.83", "0", "395.83", "100000"},
     {"36", "100395.83", "100000", "395.83", "0"},
     "14249.88",
     "14249.88",
     "4.75%",
     ""},
};

class LoanPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(LoanPlanTest, EveryFigureAndTheEndsOfTheSchedule) {
  const PlanCase& expected = GetParam();
  const LoanFigures figures = computeLoan(expected.inputs);
  EXPECT_TRUE(figures.finalPaymentValid);
  EXPECT_EQ(figures.monthlyPayment, expected.monthlyPayment);
  EXPECT_EQ(figures.totalInterest, expected.totalInterest);
  EXPECT_EQ(figures.extraCost, expected.extraCost);
  EXPECT_EQ(figures.realAnnualRate, expected.realAnnualRate);
  EXPECT_EQ(figures.monthlyDecrease, expected.monthlyDecrease);
  ASSERT_EQ(figures.schedule.size(), static_cast<std::size_t>(expected.inputs.periods));
  EXPECT_EQ(figures.schedule.front(), expected.firstRow);
  EXPECT_EQ(figures.schedule.back(), expected.lastRow);
}

INSTANTIATE_TEST_SUITE_P(Loan, LoanPlanTest, ::testing::ValuesIn(kPlanCases), caseName);

// Both netAmount and payments are in fen, with one payment per period.
struct SolverCase {
  const char* name;
  std::int64_t netAmount;  // fen
  std::vector<std::int64_t> payments;
  const char* annualRate;  // empty: no rate
};

// Gives periods equal payments from loan × r × (1+r)^n / ((1+r)^n − 1), rounded to the nearest
// fen.
std::vector<std::int64_t> equalPayments(std::int64_t loan, double monthlyRate, int periods) {
  const double growth = std::pow(1.0 + monthlyRate, periods);
  return std::vector<std::int64_t>(
      static_cast<std::size_t>(periods),
      std::llround(static_cast<double>(loan) * monthlyRate * growth / (growth - 1)));
}

// The printed rate is the monthly rate × 12. 10000 repaid as 10100 after one period is 1% a month,
// 12.00%. 100 doubled after 12 periods is 2^(1/12) − 1 ≈ 5.946% a month, 71.36%. One fen becoming
// 1000 in a period is 999 a month, 1198800.00%. The solver refuses a zero or negative net amount,
// no payments, payments summing below the amount, and the last case.
const SolverCase kSolverCases[] = {
    {"TwelvePaymentsAfterAFee", 9900000, std::vector<std::int64_t>(12, 883330), "12.80%"},
    {"NoInterestAndNoFee", 100000, {25000, 25000, 25000, 25000}, "0.00%"},
    {"OnePeriod", 10000, {10100}, "12.00%"},
    {"SixHundredPeriodsAtTheHighestRate", 10000000, equalPayments(10000000, 0.03, 600), "36.00%"},
    {"SixHundredPeriodsWithoutInterest", 60000, std::vector<std::int64_t>(600, 100), "0.00%"},
    {"NothingUntilTheLastPeriod", 100, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200}, "71.36%"},
    {"AFenLeftAfterTheFee", 1, {1000}, "1198800.00%"},
    {"AFeeEqualToTheLoan", 0, {25000, 25000}, ""},
    {"AFeeAboveTheLoan", -100, {25000, 25000}, ""},
    {"NoPayments", 100, {}, ""},
    {"PaymentsWorthLessThanTheLoan", 100000, {20000, 20000}, ""},
    {"BeyondTheHighestRate", 1, {1000000000000}, ""},
};

class RateSolverTest : public ::testing::TestWithParam<SolverCase> {};

TEST_P(RateSolverTest, SolvesOrRefuses) {
  const SolverCase& expected = GetParam();
  const std::optional<double> monthly = solveMonthlyRate(expected.netAmount, expected.payments);
  // A refusal is compared as an empty Text, matching an empty expectation.
  EXPECT_EQ(monthly ? annualPercentText(*monthly) : Text(), expected.annualRate);
}

INSTANTIATE_TEST_SUITE_P(Loan, RateSolverTest, ::testing::ValuesIn(kSolverCases), caseName);

// A final payment above the loan: the amounts and the first payment still show, and everything
// the monthly payment decides is emptied. A share or method no list offers empties every figure.
struct FinalPaymentCase {
  const char* name;
  LoanInputs inputs;
  bool finalPaymentValid;
  bool amountsShown;
};

// 60% down lends 80000 against a final 100000, and 90% down lends 20000 against 40000. 100% down
// lends nothing, so any share is above it. The values -1 and 101 for the share, and -1 and 3 for
// the method, keep finalPaymentValid true but empty every figure, the amounts included.
const FinalPaymentCase kFinalPaymentCases[] = {
    {"HalfOfThePriceOnSixtyPercentDown",
     {"20", 60, 36, "4.75", "0", "0", "0", kEqualPayments, 50},
     false,
     true},
    {"TenPercentOnNinetyPercentDown",
     {"20", 90, 12, "4.75", "0", "0", "0", kEqualPrincipal, 20},
     false,
     true},
    {"AnyShareOnAFullDownPayment", {"5", 100, 12, "3", "0", "0", "0", kFlat, 10}, false, true},
    {"NoShareChosen", {"20", 30, 36, "4.75", "0", "0", "0", kEqualPayments, -1}, true, false},
    {"ShareAboveThePrice", {"20", 30, 36, "4.75", "0", "0", "0", kEqualPayments, 101}, true, false},
    {"NoMethodChosen", {"20", 30, 36, "4.75", "0", "0", "0", -1, 0}, true, false},
    {"MethodUnknown", {"20", 30, 36, "4.75", "0", "0", "0", 3, 0}, true, false},
};

class FinalPaymentTest : public ::testing::TestWithParam<FinalPaymentCase> {};

TEST_P(FinalPaymentTest, EmptiesWhatDependsOnIt) {
  const FinalPaymentCase& expected = GetParam();
  const LoanFigures figures = computeLoan(expected.inputs);
  EXPECT_EQ(figures.finalPaymentValid, expected.finalPaymentValid);
  EXPECT_EQ(!figures.downPayment.empty(), expected.amountsShown);
  EXPECT_EQ(!figures.loanAmount.empty(), expected.amountsShown);
  EXPECT_EQ(!figures.firstPayment.empty(), expected.amountsShown);
  for (const Text& emptied : {figures.monthlyPayment, figures.totalInterest, figures.extraCost,
                              figures.landingTotal, figures.realAnnualRate, figures.monthlyDecrease}) {
    EXPECT_EQ(emptied, "");
  }
  EXPECT_TRUE(figures.schedule.empty());
}

INSTANTIATE_TEST_SUITE_P(Loan, FinalPaymentTest, ::testing::ValuesIn(kFinalPaymentCases), caseName);

TEST(LoanPlanTest, AnInvalidRateOrFeeEmptiesTheRealRateAsItEmptiesThePayment) {
  // A rate of 37 and a fee of −1 are both invalid, and each must empty the real rate and the
  // decrease as well as the payment.
  for (const LoanInputs& inputs : {plan(kFlat, "37"), plan(kEqualPrincipal, "4.75", "-1")}) {
    const LoanFigures figures = computeLoan(inputs);
    EXPECT_EQ(figures.monthlyPayment, "");
    EXPECT_EQ(figures.realAnnualRate, "");
    EXPECT_EQ(figures.monthlyDecrease, "");
  }
  // No loan, or a fee that takes all of it: a payment but no rate.
  EXPECT_EQ(computeLoan(plan(kEqualPayments, "4.75", "0", 0, "0")).realAnnualRate, "");
  EXPECT_EQ(computeLoan(plan(kEqualPayments, "4.75", "140000")).realAnnualRate, "");
  EXPECT_EQ(computeLoan(plan(kEqualPayments, "4.75", "140000")).monthlyPayment, "4180.23");
}

// Parses shown money and rounds it to whole fen, so sums compare exactly; "3626.06" gives 362606.
std::int64_t fen(const Text& money) { return std::llround(textToNumber(money) * 100); }

// Every method, final share, term, ratio and rate, from a loan of a fen or two up to where 13
// digits still show every fen of the interest: the principal
// adds up to exactly the loan, the interest column to the total, the last row ends at 0, and no
// cell or figure is negative, "inf" or "nan".
TEST(LoanPlanTest, EveryPlanPaysOffExactlyTheLoan) {
  // This makes 3 × 6 × 5 × 3 × 6 × 3 = 4860 combinations, all with a fee of 1000.
  for (int method : {kEqualPayments, kEqualPrincipal, kFlat}) {
    for (int finalPercent : {0, 10, 20, 30, 40, 50}) {
      for (int periods : {1, 12, 37, 60, 600}) {
        for (int downPercent : {0, 30, 60}) {
          // "0.000002" 万 is 0.02 yuan, a loan of two fen at 0% down.
          for (const char* price : {"0.000002", "0.000003", "5", "20", "100", "100000"}) {
            for (const char* rate : {"0", "4.75", "36"}) {
              const LoanFigures figures =
                  computeLoan({price, downPercent, periods, rate, "1000", "0", "0", method, finalPercent});
              const std::string where = std::to_string(method) + " " + std::to_string(finalPercent) + "% " +
                                        std::to_string(periods) + " " + std::to_string(downPercent) + "% " +
                                        price + " " + rate;
              // Shares above the loan; for a price of a few fen rounding decides.
              const bool aboveTheLoan = downPercent + finalPercent > 100;
              if (textToNumber(price) >= 1) {
                EXPECT_EQ(figures.finalPaymentValid, !aboveTheLoan) << where;
              }
              // An invalid plan must be one of the shares above 100% and must have no schedule;
              // the sums are skipped for it.
              if (!figures.finalPaymentValid) {
                EXPECT_TRUE(aboveTheLoan) << where;
                EXPECT_TRUE(figures.schedule.empty()) << where;
                continue;
              }
              ASSERT_EQ(figures.schedule.size(), static_cast<std::size_t>(periods)) << where;
              std::int64_t principal = 0;
              std::int64_t interest = 0;
              for (const ScheduleRow& row : figures.schedule) {
                for (const Text& cell : row) {
                  // find_first_of looks for any single "i", "n" or "-", so "inf", "nan" and
                  // negative signs are all caught in one search.
                  ASSERT_EQ(cell.find_first_of("in-"), Text::npos) << where << ": " << cell;
                }
                // Each row's payment must equal its principal plus its interest to the fen.
                EXPECT_EQ(fen(row[1]), fen(row[2]) + fen(row[3])) << where;
                principal += fen(row[2]);
                interest += fen(row[3]);
              }
              // The principal column must sum to the loan and the interest column to the total
              // interest.
              EXPECT_EQ(principal, fen(figures.loanAmount)) << where;
              EXPECT_EQ(interest, fen(figures.totalInterest)) << where;
              EXPECT_EQ(figures.schedule.back()[4], "0") << where;
              for (const Text& figure :
                   {figures.monthlyPayment, figures.realAnnualRate, figures.monthlyDecrease}) {
                EXPECT_EQ(figure.find_first_of("in-"), Text::npos) << where << ": " << figure;
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace quorrin::test
