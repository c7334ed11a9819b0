// 现行规则 as pure functions: the worked runs, the relief periods and caps, the months of the
// first year's vessel tax, the inputs that do not read, and the rule table itself.
#include <gtest/gtest.h>

#include <string>

#include "calculator/current_rules.h"
#include "tests/calculator/current_examples.h"
#include "tests/support/case_name.h"

namespace quorrin {
namespace {

using test::CurrentExample;

class CurrentRun : public ::testing::TestWithParam<CurrentExample> {};

// Rebuilds each sum from the single rule functions, so a wrong total can be traced to the one
// figure that differs.
TEST_P(CurrentRun, FillsEveryFigureAsShown) {
  const CurrentExample& example = GetParam();
  // Prices are read in 万 and held in fen, so "22.98" becomes 22980000.
  const std::optional<Fen> price = readPriceFen(example.price);
  ASSERT_TRUE(price);
  const Fen tax = currentPurchaseTax(*price, example.newEnergy, example.purchase);
  const Fen vessel = currentVesselTax(example.displacement, example.newEnergy, example.purchase);
  const Fen compulsory = currentCompulsoryInsurance(example.seats);
  EXPECT_EQ(hundredthsText(tax), example.purchaseTax);
  EXPECT_EQ(hundredthsText(vessel), example.vehicleAndVesselTax);
  EXPECT_EQ(hundredthsText(compulsory), example.compulsoryInsurance);
  // currentPlateFee() is added here in the same way that the mandatorySum column adds 500 to the
  // other three figures.
  const Fen mandatory = tax + vessel + compulsory + currentPlateFee();
  EXPECT_EQ(hundredthsText(mandatory), example.mandatorySum);

  const Fen damage = currentDamagePremium(*price);
  EXPECT_EQ(hundredthsText(damage), example.vehicleDamage);
  // The liability cover is fixed at the smallest one, which the window also picks by default, so
  // its premium always holds a value here.
  const Fen commercial = damage + *currentLiabilityPremium(LiabilityCover::cover10W);
  EXPECT_EQ(hundredthsText(commercial), example.commercialSum);
  // currentLandingTotal already returns the text in 万, so no hundredthsText is needed.
  EXPECT_EQ(currentLandingTotal(*price, mandatory, commercial), example.landingTotal);
}

INSTANTIATE_TEST_SUITE_P(CurrentRules, CurrentRun, ::testing::ValuesIn(test::kCurrentExamples),
                         test::caseName);

// A new-energy car of 23.19万 (full tax 20522.12) and of 33.9万 / 33.91万, whose full tax lies
// at and just above the 30,000 cap.
struct ReliefCase {
  const char* name;
  const char* price;
  CalendarDate purchase;
  const char* purchaseTax;
};

class ReliefOnDate : public ::testing::TestWithParam<ReliefCase> {};

// Every price in these cases reads, so the optional is dereferenced without a check.
TEST_P(ReliefOnDate, TakesThePeriodOfThePurchaseDate) {
  const ReliefCase& relief = GetParam();
  EXPECT_EQ(hundredthsText(currentPurchaseTax(*readPriceFen(relief.price), true, relief.purchase)),
            relief.purchaseTax);
}

// Relief periods are 2024-01-01 to 2025-12-31 (exempt, relief at most 30000) and 2026-01-01 to
// 2027-12-31 (halved, relief at most 15000). At 33.9万 the full tax is exactly 30000; at 33.91万 it
// is 30008.85, so exemption leaves 8.85 and halving leaves 15008.85 (half is 15004.43, capped at
// 15000).
INSTANTIATE_TEST_SUITE_P(
    CurrentRules, ReliefOnDate,
    ::testing::Values(ReliefCase{"Before2024TakesThe2024Rule", "23.19", {2023, 12, 31}, "0"},
                      ReliefCase{"FirstDayExempt", "23.19", {2024, 1, 1}, "0"},
                      ReliefCase{"LastDayExempt", "23.19", {2025, 12, 31}, "0"},
                      ReliefCase{"FirstDayHalved", "23.19", {2026, 1, 1}, "10261.06"},
                      ReliefCase{"LastDayHalved", "23.19", {2027, 12, 31}, "10261.06"},
                      ReliefCase{"FirstDayWithoutRelief", "23.19", {2028, 1, 1}, "20522.12"},
                      ReliefCase{"ExemptTaxAtTheCap", "33.9", {2025, 1, 1}, "0"},
                      ReliefCase{"ExemptTaxAboveTheCap", "33.91", {2025, 1, 1}, "8.85"},
                      ReliefCase{"HalfTaxAtTheCap", "33.9", {2026, 1, 1}, "15000"},
                      ReliefCase{"HalfTaxAboveTheCap", "33.91", {2026, 1, 1}, "15008.85"},
                      ReliefCase{"NothingToRelieve", "0", {2026, 1, 1}, "0"}),
    test::caseName);

TEST(CurrentRules, APetrolCarPaysTheFullTaxOnAnyDate) {
  for (const CalendarDate date :
       {CalendarDate{2023, 1, 1}, CalendarDate{2025, 6, 1}, CalendarDate{2027, 6, 1}}) {
    // Without the new-energy flag, no date reaches a relief period: 231900 ÷ 1.13 × 0.1 = 20522.12
    // in every year.
    EXPECT_EQ(hundredthsText(currentPurchaseTax(*readPriceFen("23.19"), false, date)), "20522.12");
  }
}

struct VesselCase {
  const char* name;
  const char* displacement;
  // Month of purchase in 2026; the tax is the yearly bracket times the months left, the month of
  // purchase included.
  int month;
  const char* tax;
};

class VesselTaxOfTheFirstYear : public ::testing::TestWithParam<VesselCase> {};

// June leaves 7 months, so 2.0 litres pays 480 × 7/12 = 280; December leaves 1, so 1.5 litres pays
// 420/12 = 35. A new-energy car pays 0 for any displacement.
TEST_P(VesselTaxOfTheFirstYear, TakesTheBracketForTheMonthsLeft) {
  const VesselCase& vessel = GetParam();
  EXPECT_EQ(hundredthsText(currentVesselTax(vessel.displacement, false, {2026, vessel.month, 15})),
            vessel.tax);
  EXPECT_EQ(currentVesselTax(vessel.displacement, true, {2026, vessel.month, 15}), 0);
}

// Upper bounds are inclusive (1.0 pays 300, 1.1 pays 420; 4.0 pays 3480, 4.1 the top 5280). Empty,
// unreadable and negative text falls to the lowest bracket, a trailing "T" is ignored, and "1e300"
// lands in the top bracket: 5280 × 2/12 = 880 is the November figure for 4.1.
INSTANTIATE_TEST_SUITE_P(
    CurrentRules, VesselTaxOfTheFirstYear,
    ::testing::Values(VesselCase{"EmptyJanuary", "", 1, "300"}, VesselCase{"NotANumber", "abc", 1, "300"},
                      VesselCase{"Negative", "-2", 1, "300"}, VesselCase{"Litre10", "1.0", 1, "300"},
                      VesselCase{"Litre11", "1.1", 1, "420"}, VesselCase{"Litre16", "1.6", 1, "420"},
                      VesselCase{"Litre15TurboDecember", "1.5T", 12, "35"},
                      VesselCase{"Litre20June", "2.0", 6, "280"}, VesselCase{"Litre25", "2.5", 1, "900"},
                      VesselCase{"Litre30", "3.0", 1, "1920"}, VesselCase{"Litre40", "4.0", 1, "3480"},
                      VesselCase{"Litre41November", "4.1", 11, "880"},
                      VesselCase{"Huge", "1e300", 1, "5280"}),
    test::caseName);

// Six seats is the threshold: below it 950, from it 1100. Empty seats count as fewer than six, and
// trailing text after the digits ("7座") still reads.
TEST(CurrentRules, SixSeatsOrMorePayTheLargerCompulsoryInsurance) {
  EXPECT_EQ(hundredthsText(currentCompulsoryInsurance("")), "950");
  EXPECT_EQ(hundredthsText(currentCompulsoryInsurance("5")), "950");
  EXPECT_EQ(hundredthsText(currentCompulsoryInsurance("6")), "1100");
  EXPECT_EQ(hundredthsText(currentCompulsoryInsurance("7座")), "1100");
}

// Premiums are in fen: 1000, 1250 and 1400 yuan. Having no cover gives no premium at all, not
// zero.
TEST(CurrentRules, LiabilityPremiumsByCover) {
  EXPECT_EQ(currentLiabilityPremium(LiabilityCover::cover10W), 100000);
  EXPECT_EQ(currentLiabilityPremium(LiabilityCover::cover20W), 125000);
  EXPECT_EQ(currentLiabilityPremium(LiabilityCover::cover50W), 140000);
  EXPECT_EQ(currentLiabilityPremium(LiabilityCover::none), std::nullopt);
}

struct ReadCase {
  const char* name;
  const char* text;
  // nullopt marks text the reader refuses.
  std::optional<Fen> fen;
};

class PriceText : public ::testing::TestWithParam<ReadCase> {};

// Price text is 万 turned into fen (×1,000,000), rounded half up: 0.0000005万 is half a fen and
// becomes 1. Only surrounding spaces are trimmed, long runs of leading zeros still read, and
// 100000000万 is the largest accepted value. A sign, an exponent, a second point, an inner space or
// a lone point is refused.
TEST_P(PriceText, ReadsOnlyPlainDecimalsInRange) { EXPECT_EQ(readPriceFen(GetParam().text), GetParam().fen); }

INSTANTIATE_TEST_SUITE_P(
    CurrentRules, PriceText,
    ::testing::Values(ReadCase{"Plain", "22.98", 22980000}, ReadCase{"SpacesTrimmed", "  22.98 ", 22980000},
                      ReadCase{"Zero", "0", 0}, ReadCase{"LeadingPoint", ".5", 500000},
                      ReadCase{"TrailingPoint", "5.", 5000000}, ReadCase{"BelowHalfAFen", "0.0000004", 0},
                      ReadCase{"HalfAFenRoundsUp", "0.0000005", 1},
                      ReadCase{"LongestAllowed", "100000000", 100000000000000},
                      ReadCase{"LeadingZeros", "000000000000000000000012", 12000000},
                      ReadCase{"JustAboveTheLimit", "100000000.000001", std::nullopt},
                      ReadCase{"ElevenNines", "99999999999", std::nullopt},
                      ReadCase{"Letters", "abc", std::nullopt}, ReadCase{"Negative", "-5", std::nullopt},
                      ReadCase{"PlusSign", "+5", std::nullopt}, ReadCase{"Exponent", "1e3", std::nullopt},
                      ReadCase{"TwoPoints", "1.2.3", std::nullopt},
                      ReadCase{"DigitsThenLetters", "12abc", std::nullopt},
                      ReadCase{"InnerSpace", "1 2", std::nullopt}, ReadCase{"PointAlone", ".", std::nullopt},
                      ReadCase{"Empty", "", std::nullopt}, ReadCase{"SpacesOnly", "   ", std::nullopt}),
    test::caseName);

class AmountText : public ::testing::TestWithParam<ReadCase> {};

// Amounts are yuan turned into fen (×100), rounded half up (12.345 → 1235). The ceiling of
// 1000000000000 yuan is the same 100000000000000 fen as the largest price.
TEST_P(AmountText, ReadsOnlyPlainDecimalsInRange) {
  EXPECT_EQ(readAmountFen(GetParam().text), GetParam().fen);
}

INSTANTIATE_TEST_SUITE_P(
    CurrentRules, AmountText,
    ::testing::Values(ReadCase{"Whole", "500", 50000}, ReadCase{"RoundedToTheFen", "12.345", 1235},
                      ReadCase{"BelowHalfAFen", "12.344", 1234}, ReadCase{"Zero", "0", 0},
                      ReadCase{"LargestAllowed", "1000000000000", 100000000000000},
                      ReadCase{"Absurd", "1000000000000.01", std::nullopt},
                      ReadCase{"Negative", "-1", std::nullopt}, ReadCase{"Exponent", "1e2", std::nullopt},
                      ReadCase{"Empty", "", std::nullopt}),
    test::caseName);

// Negative amounts keep their sign, and the largest fen value still prints in full.
TEST(CurrentRules, FiguresShowWholeYuanBareAndCentsInFullNeverInExponentForm) {
  EXPECT_EQ(hundredthsText(0), "0");
  EXPECT_EQ(hundredthsText(5), "0.05");
  EXPECT_EQ(hundredthsText(14920), "149.20");
  EXPECT_EQ(hundredthsText(2033628), "20336.28");
  EXPECT_EQ(hundredthsText(-150), "-1.50");
  EXPECT_EQ(hundredthsText(100000000000000), "1000000000000");
  // The largest price with fees: 0.01万 steps, no exponent.
  EXPECT_EQ(currentLandingTotal(*readPriceFen("100000000"), 400000000, 0), "100000400");
  // Half of 0.01万 rounds up, just below it rounds down.
  EXPECT_EQ(currentLandingTotal(20000000, 5000, 0), "20.01");
  // 5000 fen is 50 yuan, exactly 0.005万, and 4999 fen falls just short of it. A whole result is
  // shown bare as "20", not "20.00".
  EXPECT_EQ(currentLandingTotal(20000000, 4999, 0), "20");
}

TEST(CurrentRules, TheTooltipNamesTheReliefOfTheDate) {
  // The petrol note gives only the formula. The new-energy notes are checked by substring, so
  // wording around the period may change.
  EXPECT_EQ(purchaseTaxNote(false, {2026, 6, 1}), "不含增值税价（价格÷1.13）的10%");
  EXPECT_NE(purchaseTaxNote(true, {2025, 6, 1}).find("2024-01-01至2025-12-31免征，每辆减免税额不超过30000元"),
            std::string::npos);
  EXPECT_NE(
      purchaseTaxNote(true, {2026, 6, 1}).find("2026-01-01至2027-12-31减半征收，每辆减免税额不超过15000元"),
      std::string::npos);
  EXPECT_NE(purchaseTaxNote(true, {2028, 1, 1}).find("2027-12-31之后未知有新的减免政策"), std::string::npos);
}

TEST(RuleTable, TheBuiltInTableReadsWithEveryFigure) {
  std::string error;
  // readRuleTable fills error only when it returns nothing, and the assertion prints it.
  const std::optional<RuleTable> table = readRuleTable(builtInRuleTableText(), error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->reliefs.size(), 2u);
  EXPECT_EQ(table->vesselBrackets.size(), 6u);
  // The plate fee in fen, 500 yuan.
  EXPECT_EQ(table->plateFee, 50000);
}

// One good table, then the same with one fault each: the reader names what is wrong.
struct TableFault {
  const char* name;
  // Text whose first occurrence in the built-in table is replaced.
  const char* replaced;
  const char* by;
  // Substring the error message must contain.
  const char* error;
};

class FaultyTable : public ::testing::TestWithParam<TableFault> {};

TEST_P(FaultyTable, IsRefusedWithItsFaultNamed) {
  std::string table(builtInRuleTableText());
  const TableFault& fault = GetParam();
  const std::size_t at = table.find(fault.replaced);
  // If the built-in text no longer contains the replaced text, the case fails here and cannot pass
  // without testing anything.
  ASSERT_NE(at, std::string::npos);
  table.replace(at, std::string(fault.replaced).size(), fault.by);
  std::string error;
  // The table must be refused as a whole; no part of it is returned.
  EXPECT_FALSE(readRuleTable(table, error));
  EXPECT_NE(error.find(fault.error), std::string::npos) << error;
}

// Table lines are "key | value" and a leading "#" drops one; "| 950 " hits the first 950, which
// the error names as compulsory.below_six_seats. OverlappingPeriods moves the second relief start
// inside the first period, and KeyTwice adds a second damage.base line ahead of plate_fee.
INSTANTIATE_TEST_SUITE_P(
    RuleTable, FaultyTable,
    ::testing::Values(
        TableFault{"MissingKey", "plate_fee |", "# plate_fee |", "plate_fee is missing"},
        TableFault{"ValueThatDoesNotRead", "damage.rate    | 0.011", "damage.rate | 1,1%",
                   "damage.rate: \"1,1%\" does not read"},
        TableFault{"NegativeMoney", "| 950 ", "| -950 ", "compulsory.below_six_seats"},
        TableFault{"BadDate", "nev_relief.2.to    | 2027-12-31", "nev_relief.2.to | 2027-13-31",
                   "nev_relief.2.to"},
        TableFault{"OverlappingPeriods", "nev_relief.2.from  | 2026-01-01", "nev_relief.2.from | 2025-06-01",
                   "periods overlap"},
        TableFault{"KeyTwice", "plate_fee |", "damage.base | 1 | x | y\nplate_fee |", "given twice"},
        TableFault{"LineWithoutColumns", "plate_fee |", "plate_fee 500\nx |", "not \"key | value"},
        TableFault{"BracketThatIsNoDisplacement", "vessel_tax.upto.1.0 ", "vessel_tax.upto.one ",
                   "vessel_tax.upto.one"}),
    test::caseName);

}  // namespace
}  // namespace quorrin
