/*
 * Turns the built-in rule table text into a RuleTable and does the 现行规则 arithmetic in whole fen.
 * valuesByKey splits the text into a key-to-value map, TableReader pulls each key through a parser
 * and keeps the first failure, and readRuleTable assembles and checks the result. currentRuleTable
 * reads it once on first use, and every fee, tax and premium function reads that cached table. The
 * text readers turn decimals into fixed-point integers, and products go through __int128 with a
 * single rounding at the end.
 */
#include "calculator/current_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "calculator/current_rules_table.h"
#include "text/numbers.h"

namespace quorrin {

namespace {

// One 万元 is 10,000 yuan or 1,000,000 fen, so six decimals of 万元 are whole fen: "12.345678" gives
// 12345678.
constexpr int kPriceScaleDigits = 6;   // 万元 to fen
constexpr int kAmountScaleDigits = 2;  // yuan to fen
// These bounds on the whole part keep the scaled result at most 10^14 fen, well within int64.
constexpr std::int64_t kMaxPriceWan = 100000000;
constexpr std::int64_t kMaxAmountYuan = 1000000000000;
constexpr int kMonthsInYear = 12;
// A hundredth of 万元 is 100 yuan, or 10,000 fen.
constexpr std::int64_t kFenPerHundredthWan = 10000;

// Callers pass 2, 6, or at most 9 digits (readFraction), so the result stays within int64.
std::int64_t powerOfTen(int digits) {
  std::int64_t power = 1;
  for (int i = 0; i < digits; ++i) power *= 10;
  return power;
}

// Nearest integer to numerator / denominator (denominator > 0), halves away from zero.
std::int64_t divideRounded(__int128 numerator, __int128 denominator) {
  const __int128 magnitude = numerator < 0 ? -numerator : numerator;
  // (2|n| + d) / (2d) is floor(|n|/d + 1/2): n = -7, d = 2 gives 16 / 4 = 4, so -3.5 becomes -4.
  const __int128 quotient = (2 * magnitude + denominator) / (2 * denominator);
  return static_cast<std::int64_t>(numerator < 0 ? -quotient : quotient);
}

// Only spaces and tabs are trimmed; an all-blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Accepts "5." and ".5"; rejects signs, a second point, "." alone (no digit) and empty text.
bool plainDecimal(std::string_view text) {
  bool digits = false;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// A plain decimal in units of 10^-scaleDigits, the digits beyond rounded half up; nullopt when
// it is not one or lies above maxWhole.
std::optional<std::int64_t> scaledDecimal(std::string_view text, int scaleDigits, std::int64_t maxWhole) {
  text = trimmed(text);
  if (!plainDecimal(text)) return std::nullopt;
  const auto point = text.find('.');
  std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  // Rejecting more than 15 whole digits before accumulating keeps wholeValue from overflowing
  // int64.
  if (whole.size() > 15) return std::nullopt;
  std::int64_t wholeValue = 0;
  for (const char c : whole) wholeValue = wholeValue * 10 + (c - '0');
  const bool fractionNonZero = fraction.find_first_not_of('0') != std::string_view::npos;
  // The maximum itself passes only with an all-zero fraction: "100000000.0" reads as a price,
  // "100000000.01" does not.
  if (wholeValue > maxWhole || (wholeValue == maxWhole && fractionNonZero)) return std::nullopt;
  std::int64_t fractionValue = 0;
  // Missing fraction digits count as 0: "1.5" at scale 2 gives 150.
  for (int i = 0; i < scaleDigits; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    fractionValue = fractionValue * 10 + (at < fraction.size() ? fraction[at] - '0' : 0);
  }
  const std::size_t next = static_cast<std::size_t>(scaleDigits);
  // Only the first digit beyond the scale decides: "0.125" at scale 2 gives 13, "0.1249" gives 12,
  // and "0.995" carries into the whole as 100.
  const bool roundUp = next < fraction.size() && fraction[next] >= '5';
  return wholeValue * powerOfTen(scaleDigits) + fractionValue + (roundUp ? 1 : 0);
}

std::optional<Fraction> readFraction(std::string_view text) {
  text = trimmed(text);
  const auto point = text.find('.');
  // The scale equals the number of fraction digits, so no rounding happens: "0.10" gives {10,
  // 100}, and text without a point gives denominator 1. Limiting it to 9 digits keeps powerOfTen
  // within int64.
  const int digits = point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
  if (digits > 9) return std::nullopt;
  const std::optional<std::int64_t> numerator = scaledDecimal(text, digits, kMaxAmountYuan);
  if (!numerator) return std::nullopt;
  return Fraction{*numerator, powerOfTen(digits)};
}

std::optional<Fen> readYuan(std::string_view text) {
  return scaledDecimal(text, kAmountScaleDigits, kMaxAmountYuan);
}

std::optional<CalendarDate> readDate(std::string_view text) {
  text = trimmed(text);
  // Only the exact YYYY-MM-DD shape is taken.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto number = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      // A non-digit yields -1, which the year and month range checks then reject.
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const CalendarDate date{number(0, 4), number(5, 2), number(8, 2)};
  if (date.year < 0 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
    return std::nullopt;
  return date;
}

std::string dateText(CalendarDate date) {
  char text[16];
  // Dates from readDate print as 10 characters, within the 16-byte buffer.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// The value column of every line, by key.
std::optional<std::map<std::string, std::string, std::less<>>> valuesByKey(std::string_view table,
                                                                           std::string& error) {
  std::map<std::string, std::string, std::less<>> values;
  int lineNumber = 0;
  while (!table.empty()) {
    const auto end = table.find('\n');
    const std::string_view line = trimmed(table.substr(0, end));
    table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
    ++lineNumber;
    // Blank and '#' lines are skipped but still counted, so error line numbers match the text.
    if (line.empty() || line.front() == '#') continue;
    const auto bar = line.find('|');
    // A line needs at least two bars; the value is the text between them, and the columns after
    // the second bar are not read.
    const auto secondBar = bar == std::string_view::npos ? bar : line.find('|', bar + 1);
    if (secondBar == std::string_view::npos) {
      error = "line " + std::to_string(lineNumber) + ": not \"key | value | since | source\"";
      return std::nullopt;
    }
    const std::string key(trimmed(line.substr(0, bar)));
    // A key given twice fails instead of overwriting the first value.
    if (!values.emplace(key, std::string(trimmed(line.substr(bar + 1, secondBar - bar - 1)))).second) {
      error = "line " + std::to_string(lineNumber) + ": " + key + " given twice";
      return std::nullopt;
    }
  }
  return values;
}

// Reads keep going after a failure so readRuleTable can fill every field with defaults, and
// failed() is checked once at the end.
class TableReader {
 public:
  TableReader(const std::map<std::string, std::string, std::less<>>& values, std::string& error)
      : values_(values), error_(error) {}

  bool has(const std::string& key) const { return values_.contains(key); }

  template <typename Read>
  auto read(const std::string& key, Read read) -> decltype(read(std::string_view())) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
      fail(key + " is missing");
      return std::nullopt;
    }
    auto value = read(found->second);
    if (!value) fail(key + ": \"" + found->second + "\" does not read");
    return value;
  }

  bool failed() const { return failed_; }

 private:
  void fail(const std::string& message) {
    // Only the first message is kept, so error names the first missing or unreadable key.
    if (!failed_) error_ = message;
    failed_ = true;
  }
  const std::map<std::string, std::string, std::less<>>& values_;
  std::string& error_;
  bool failed_ = false;
};

const std::string kVesselPrefix = "vessel_tax.upto.";

}  // namespace

std::optional<RuleTable> readRuleTable(std::string_view text, std::string& error) {
  const auto values = valuesByKey(text, error);
  if (!values) return std::nullopt;
  TableReader reader(*values, error);
  RuleTable table;
  table.purchaseTaxRate = reader.read("purchase_tax.rate", readFraction).value_or(Fraction{});
  table.vatDivisor = reader.read("purchase_tax.vat_divisor", readFraction).value_or(Fraction{});
  // Periods are numbered from 1; the list ends at the first number with no ".from" key, so a later
  // period after a gap is never read.
  for (int period = 1; reader.has("nev_relief." + std::to_string(period) + ".from"); ++period) {
    const std::string prefix = "nev_relief." + std::to_string(period) + ".";
    RuleTable::Relief relief;
    relief.from = reader.read(prefix + "from", readDate).value_or(CalendarDate{});
    relief.to = reader.read(prefix + "to", readDate).value_or(CalendarDate{});
    relief.share = reader.read(prefix + "share", readFraction).value_or(Fraction{});
    relief.cap = reader.read(prefix + "cap", readYuan).value_or(0);
    // Each period must end no earlier than it starts and start strictly after the previous one
    // ends.
    const bool ordered =
        relief.from <= relief.to && (table.reliefs.empty() || table.reliefs.back().to < relief.from);
    // Ordering is judged only while every read has succeeded, because a failed read leaves default
    // dates.
    if (!reader.failed() && !ordered) {
      error = prefix + "from: periods overlap or run backwards";
      return std::nullopt;
    }
    table.reliefs.push_back(relief);
  }
  // The map iterates in string order ("10" before "2"), so the brackets are sorted by litres
  // below.
  for (const auto& [key, value] : *values) {
    if (!key.starts_with(kVesselPrefix)) continue;
    const std::string_view litres = std::string_view(key).substr(kVesselPrefix.size());
    const std::optional<Fen> annual = reader.read(key, readYuan);
    if (!plainDecimal(litres) || !annual) {
      // When the value failed to read, the reader has already written the error.
      if (!reader.failed()) error = key + ": not a displacement in litres";
      return std::nullopt;
    }
    table.vesselBrackets.push_back({textToNumber(Text(litres)), *annual});
  }
  std::ranges::sort(table.vesselBrackets, {}, &RuleTable::VesselBracket::uptoLitres);
  table.vesselAbove = reader.read("vessel_tax.above", readYuan).value_or(0);
  table.compulsoryBelowSixSeats = reader.read("compulsory.below_six_seats", readYuan).value_or(0);
  table.compulsorySixSeatsOrMore = reader.read("compulsory.six_seats_or_more", readYuan).value_or(0);
  table.plateFee = reader.read("plate_fee", readYuan).value_or(0);
  const char* covers[] = {"liability.100W", "liability.200W", "liability.300W"};
  for (std::size_t i = 0; i < table.liability.size(); ++i)
    table.liability[i] = reader.read(covers[i], readYuan).value_or(0);
  table.damageBase = reader.read("damage.base", readYuan).value_or(0);
  table.damageRate = reader.read("damage.rate", readFraction).value_or(Fraction{});
  if (reader.failed()) return std::nullopt;
  // The VAT divisor's numerator divides in currentPurchaseTax, so 0 is refused. Other denominators
  // are powers of ten and never 0.
  if (table.vatDivisor.numerator == 0) {
    error = "purchase_tax.vat_divisor: must not be 0";
    return std::nullopt;
  }
  return table;
}

std::string_view builtInRuleTableText() { return kCurrentRulesTable; }

const RuleTable& currentRuleTable() {
  // A function-local static is initialised once, even with concurrent first calls; a table that
  // does not read ends the program.
  static const RuleTable table = [] {
    std::string error;
    // The unit test reads the built-in table: a table that does not read never ships.
    std::optional<RuleTable> read = readRuleTable(builtInRuleTableText(), error);
    if (!read) std::abort();
    return *read;
  }();
  return table;
}

bool isPlainDecimal(const Text& text) { return plainDecimal(trimmed(text)); }

std::optional<Fen> readPriceFen(const Text& price) {
  return scaledDecimal(price, kPriceScaleDigits, kMaxPriceWan);
}

std::optional<Fen> readAmountFen(const Text& amount) { return readYuan(amount); }

// A date before the first period takes the first period; a date in a gap between periods or after
// the last gets nullptr.
const RuleTable::Relief* reliefOn(CalendarDate purchase) {
  const std::vector<RuleTable::Relief>& reliefs = currentRuleTable().reliefs;
  if (reliefs.empty()) return nullptr;
  if (purchase < reliefs.front().from) return &reliefs.front();
  for (const RuleTable::Relief& relief : reliefs) {
    if (relief.from <= purchase && purchase <= relief.to) return &relief;
  }
  return nullptr;
}

Fen currentPurchaseTax(Fen price, bool newEnergy, CalendarDate purchase) {
  const RuleTable& table = currentRuleTable();
  // Rate and divisor fold into one fraction so that rounding happens once. With a price of
  // 20,000,000 fen, a rate of {1, 10} and a divisor of {113, 100}, the tax is 2,000,000,000 / 1130
  // = 1,769,911.5, which rounds to 1,769,912 fen.
  const __int128 numerator =
      static_cast<__int128>(price) * table.purchaseTaxRate.numerator * table.vatDivisor.denominator;
  const __int128 denominator =
      static_cast<__int128>(table.purchaseTaxRate.denominator) * table.vatDivisor.numerator;
  const Fen tax = divideRounded(numerator, denominator);
  const RuleTable::Relief* relief = newEnergy ? reliefOn(purchase) : nullptr;
  if (relief == nullptr) return tax;
  const Fen relieved =
      divideRounded(static_cast<__int128>(tax) * relief->share.numerator, relief->share.denominator);
  // The relief is the share of the tax, capped at relief->cap.
  return tax - std::min(relieved, relief->cap);
}

Fen currentVesselTax(const Text& displacement, bool newEnergy, CalendarDate purchase) {
  if (newEnergy) return 0;
  const RuleTable& table = currentRuleTable();
  const double litres = textToNumber(displacement);
  Fen annual = table.vesselAbove;
  // Brackets are sorted ascending, so the first one that reaches the displacement wins; past every
  // bracket, vesselAbove applies.
  for (const RuleTable::VesselBracket& bracket : table.vesselBrackets) {
    if (litres <= bracket.uptoLitres) {
      annual = bracket.annual;
      break;
    }
  }
  // This counts the months from the purchase month through December: January gives 12, December
  // gives 1. An annual 36,000 fen for an October purchase gives 36,000 × 3 / 12 = 9,000 fen.
  const int months = kMonthsInYear + 1 - std::clamp(purchase.month, 1, kMonthsInYear);
  return divideRounded(static_cast<__int128>(annual) * months, kMonthsInYear);
}

Fen currentCompulsoryInsurance(const Text& seatCount) {
  const RuleTable& table = currentRuleTable();
  return textToInteger(seatCount) >= 6 ? table.compulsorySixSeatsOrMore : table.compulsoryBelowSixSeats;
}

Fen currentPlateFee() { return currentRuleTable().plateFee; }

std::optional<Fen> currentLiabilityPremium(LiabilityCover cover) {
  const std::array<Fen, 3>& premiums = currentRuleTable().liability;
  // The three cover buttons map in order to indices 0, 1 and 2; none gives nullopt.
  switch (cover) {
    case LiabilityCover::cover10W:
      return premiums[0];
    case LiabilityCover::cover20W:
      return premiums[1];
    case LiabilityCover::cover50W:
      return premiums[2];
    case LiabilityCover::none:
      break;
  }
  return std::nullopt;
}

Fen currentDamagePremium(Fen price) {
  const RuleTable& table = currentRuleTable();
  // The damage premium is the fixed base plus price × rate, rounded once.
  return table.damageBase + divideRounded(static_cast<__int128>(price) * table.damageRate.numerator,
                                          table.damageRate.denominator);
}

Text hundredthsText(std::int64_t hundredths) {
  const std::int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
  Text text = (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100);
  const std::int64_t cents = magnitude % 100;
  // 14920 gives "149.20", 105 gives "1.05", and 4000 gives "40".
  if (cents != 0) text += (cents < 10 ? ".0" : ".") + std::to_string(cents);
  return text;
}

Text currentLandingTotal(Fen price, Fen mandatorySum, Fen commercialSum) {
  const __int128 total = static_cast<__int128>(price) + mandatorySum + commercialSum;
  // Fen divided by 10,000 gives hundredths of 万元: 21,234,567 fen rounds to 2123, shown as "21.23".
  return hundredthsText(divideRounded(total, kFenPerHundredthWan));
}

std::string purchaseTaxNote(bool newEnergy, CalendarDate purchase) {
  const RuleTable& table = currentRuleTable();
  std::string note =
      "不含增值税价（价格÷" +
      hundredthsText(table.vatDivisor.numerator * 100 / table.vatDivisor.denominator) + "）的" +
      std::to_string(table.purchaseTaxRate.numerator * 100 / table.purchaseTaxRate.denominator) + "%";
  if (!newEnergy) return note;
  const RuleTable::Relief* relief = reliefOn(purchase);
  if (relief == nullptr) {
    // Whatever the date (a gap or past the end), the note names the end of the last period; with
    // no periods it names a default date.
    const CalendarDate lastDay = table.reliefs.empty() ? CalendarDate{} : table.reliefs.back().to;
    return note + "；新能源汽车：" + dateText(lastDay) + "之后未知有新的减免政策，按全额计";
  }
  const Fraction& share = relief->share;
  // The share is compared exactly: {10, 10} counts as full exemption and {5, 10} as halving.
  const char* kind = share.numerator == share.denominator       ? "免征"
                     : 2 * share.numerator == share.denominator ? "减半征收"
                                                                : "减征";
  return note + "；新能源汽车：" + dateText(relief->from) + "至" + dateText(relief->to) + kind +
         "，每辆减免税额不超过" + hundredthsText(relief->cap) + "元";
}

}  // namespace quorrin
