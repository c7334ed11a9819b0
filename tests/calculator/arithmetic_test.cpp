// The fee, premium and landing-total arithmetic on whole worked runs, step by step as the
// handlers chain them, each value read back from the text a box would show.
#include <gtest/gtest.h>

#include "calculator/cut.h"
#include "calculator/fees.h"
#include "calculator/landing_total.h"
#include "calculator/premiums.h"
#include "tests/calculator/worked_examples.h"
#include "tests/support/case_name.h"
#include "text/codepage.h"
#include "text/numbers.h"

namespace quorrin {
namespace {

using test::WorkedExample;

class WorkedRun : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedRun, FillsEveryBoxAsShown) {
  const WorkedExample& example = GetParam();
  const double price = textToNumber(example.price);
  const int feeClass = displacementClass(example.displacement);

  const Text tax = cutToTwoDecimals(purchaseTax(price, feeClass));
  EXPECT_EQ(tax, example.purchaseTax);
  EXPECT_EQ(vehicleAndVesselTax(feeClass), example.vehicleAndVesselTax);
  const Text& compulsory = compulsoryInsurance(example.seats);
  EXPECT_EQ(compulsory, example.compulsoryInsurance);
  const Text mandatory =
      numberToText(mandatorySum(textToNumber(tax), textToNumber(plateFee()),
                                textToNumber(vehicleAndVesselTax(feeClass)), textToNumber(compulsory)));
  EXPECT_EQ(mandatory, example.mandatorySum);

  const double j = textToNumber(compulsory);
  const Text& liability = liabilityPremium(LiabilityCover::cover10W);
  const Text damage = cutToTwoDecimals(vehicleDamagePremium(j, price));
  EXPECT_EQ(damage, example.vehicleDamage);
  const Text theft = cutToTwoDecimals(theftPremium(j, price));
  EXPECT_EQ(theft, example.theft);
  const Text waiver = cutToTwoDecimals(excessWaiverPremium(textToNumber(damage), textToNumber(liability)));
  EXPECT_EQ(waiver, example.excessWaiver);
  const Text noFault = cutToTwoDecimals(noFaultPremium(textToNumber(liability)));
  EXPECT_EQ(noFault, example.noFault);
  const Text commercial = numberToText(
      commercialSum(textToNumber(damage), textToNumber(theft), textToNumber(waiver), textToNumber(noFault),
                    textToNumber(defaultOtherPremium()), textToNumber(liability)));
  EXPECT_EQ(commercial, example.commercialSum);

  EXPECT_EQ(landingTotal(price, textToNumber(mandatory), textToNumber(commercial)), example.landingTotal);
}

INSTANTIATE_TEST_SUITE_P(Calculator, WorkedRun, ::testing::ValuesIn(test::kWorkedExamples),
                         quorrin::test::caseName);

struct ClassCase {
  const char* name;
  const char* displacement;
  int expectedClass;
  const char* vehicleAndVesselTax;
  double purchaseTaxOf117;  // the tax on a price of 1.17, which shows the factor
};

class DisplacementClass : public ::testing::TestWithParam<ClassCase> {};

TEST_P(DisplacementClass, SelectsTaxAndFactor) {
  const ClassCase& c = GetParam();
  const int feeClass = displacementClass(c.displacement);
  EXPECT_EQ(feeClass, c.expectedClass);
  EXPECT_EQ(vehicleAndVesselTax(feeClass), c.vehicleAndVesselTax);
  EXPECT_DOUBLE_EQ(purchaseTax(1.17, feeClass), c.purchaseTaxOf117);
}

// One-decimal displacements held in single precision: 1.1 lies just above, 2.1, 2.6, 3.1 and 4.1
// just below their face value, so the last four fall one class lower.
INSTANTIATE_TEST_SUITE_P(
    Calculator, DisplacementClass,
    ::testing::Values(ClassCase{"L10", "1.0", 1, "300", 500}, ClassCase{"L11", "1.1", 2, "420", 500},
                      ClassCase{"L16", "1.6", 2, "420", 500}, ClassCase{"L17", "1.7", 3, "480", 1000},
                      ClassCase{"L20", "2.0", 3, "480", 1000}, ClassCase{"L21", "2.1", 3, "480", 1000},
                      ClassCase{"L25", "2.5", 4, "900", 1000}, ClassCase{"L26", "2.6", 4, "900", 1000},
                      ClassCase{"L30", "3.0", 5, "1920", 1000}, ClassCase{"L31", "3.1", 5, "1920", 1000},
                      ClassCase{"L40", "4.0", 6, "3480", 1000}, ClassCase{"L41", "4.1", 6, "3480", 1000},
                      ClassCase{"L42", "4.2", 7, "5280", 1000},
                      ClassCase{"L15WithUnit", "1.5T", 2, "420", 500}, ClassCase{"Empty", "", 1, "300", 500},
                      ClassCase{"Negative", "-2.0", 1, "300", 500}),
    quorrin::test::caseName);

TEST(CompulsoryInsurance, MoreThanFiveSeatsPayMore) {
  EXPECT_EQ(compulsoryInsurance("5"), "950");
  EXPECT_EQ(compulsoryInsurance("6"), "1100");
  EXPECT_EQ(compulsoryInsurance(cp936("7座")), "1100");
  EXPECT_EQ(compulsoryInsurance(""), "950");
}

TEST(LiabilityCover, FirstCheckedButtonWins) {
  EXPECT_EQ(liabilityPremium(checkedCover(true, true, true)), "746");
  EXPECT_EQ(liabilityPremium(checkedCover(false, true, true)), "924");
  EXPECT_EQ(liabilityPremium(checkedCover(false, false, true)), "1252");
  EXPECT_EQ(checkedCover(false, false, false), LiabilityCover::none);
}

TEST(LandingTotal, CutsTheFeesBeforeAndTheTotalAfterAdding) {
  // 20W and 50W after the first worked run: the 50W total loses its trailing zero.
  EXPECT_EQ(landingTotal(20, 10417, 3312.74), "21.37");
  EXPECT_EQ(landingTotal(20, 10417, 3640.74), "21.4");
  // Typing 1000 as the plate fee: 10417 + 500 in the mandatory sum.
  EXPECT_EQ(landingTotal(20, 10917, 3134.74), "21.4");
  // No fees at all: the price itself.
  EXPECT_EQ(landingTotal(15.988, 0, 0), "15.98");
  // 99.99 yuan of fees never reach the total.
  EXPECT_EQ(landingTotal(20, 99.99, 0), "20");
}

TEST(Cut, KeepsTheMagnitudeOfAnAbsurdPrice) {
  // 10^12 万元 with a 2.0 litre engine: the exponent stays on screen.
  EXPECT_EQ(cutToTwoDecimals(purchaseTax(1e12, 3)), "8.54e+014");
  EXPECT_EQ(cutToTwoDecimals(purchaseTax(20, 2)), "8547.00");
}

}  // namespace
}  // namespace quorrin
