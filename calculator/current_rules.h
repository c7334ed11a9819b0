#pragma once
// 现行规则: the taxes, fees and premiums a buyer pays today, in whole fen (1/100 yuan) rounded
// half away from zero. The figures come from the rule table built into the program
// (calculator/current_rules.txt, each figure with its source); the arithmetic lives here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/premiums.h"
#include "text/calendar_date.h"
#include "text/text.h"

namespace quorrin {

using Fen = std::int64_t;

// An exact decimal as numerator / denominator (a power of ten).
struct Fraction {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
};

struct RuleTable {
  struct Relief {
    CalendarDate from;
    CalendarDate to;
    Fraction share;  // of the purchase tax relieved: 1 exempt, 0.5 halved
    Fen cap = 0;     // the most relieved per car
  };
  struct VesselBracket {
    double uptoLitres;  // this bracket and the ones below it take displacements up to here
    Fen annual;
  };
  Fraction purchaseTaxRate;
  Fraction vatDivisor;
  std::vector<Relief> reliefs;                // in date order
  std::vector<VesselBracket> vesselBrackets;  // by displacement, smallest first
  Fen vesselAbove = 0;
  Fen compulsoryBelowSixSeats = 0;
  Fen compulsorySixSeatsOrMore = 0;
  Fen plateFee = 0;
  std::array<Fen, 3> liability{};  // 100W, 200W, 300W
  Fen damageBase = 0;
  Fraction damageRate;
};

// Lines "key | value | since | source"; '#' starts a comment line. A missing key, a value that
// does not read, or relief periods out of order give nullopt and `error` names the line or key.
std::optional<RuleTable> readRuleTable(std::string_view table, std::string& error);
// The table built into the program, read once. Its unit test proves that it reads.
std::string_view builtInRuleTableText();
const RuleTable& currentRuleTable();

// Spaces trimmed, digits with at most one point (at least one digit), nothing else.
bool isPlainDecimal(const Text& text);
// A price in 万元 as a plain decimal from 0 to 100,000,000, in fen; nullopt otherwise.
std::optional<Fen> readPriceFen(const Text& price);
// An amount in yuan as a plain decimal from 0 to 10^12, in fen; nullopt otherwise (empty too).
std::optional<Fen> readAmountFen(const Text& amount);

// Price / VAT divisor × rate, less a new-energy car's relief of its purchase date.
Fen currentPurchaseTax(Fen price, bool newEnergy, CalendarDate purchase);
// The relief period of a new-energy car's purchase date (the first for a date before it), or
// nullptr after the last.
const RuleTable::Relief* reliefOn(CalendarDate purchase);
// The annual amount of the displacement's bracket (an empty, zero or non-numeric displacement
// takes the first) times the months from the purchase month to December, / 12; 0 for new energy.
Fen currentVesselTax(const Text& displacement, bool newEnergy, CalendarDate purchase);
// By the seat count as textToInteger reads it: six or more is the larger premium.
Fen currentCompulsoryInsurance(const Text& seatCount);
Fen currentPlateFee();
// The liability premium of the cover button (10W, 20W, 50W stand for 100W, 200W, 300W here).
std::optional<Fen> currentLiabilityPremium(LiabilityCover cover);
Fen currentDamagePremium(Fen price);

// Whole yuan without decimals, else both decimals: "40", "20336.28", "149.20". Also for the
// landing total, counted in hundredths of 万元.
Text hundredthsText(std::int64_t hundredths);
// The price and every fee, in 万元 rounded to 0.01.
Text currentLandingTotal(Fen price, Fen mandatorySum, Fen commercialSum);

// What the purchase tax box's tooltip says of the tax on that date (UTF-8).
std::string purchaseTaxNote(bool newEnergy, CalendarDate purchase);

}  // namespace quorrin
