// 现行规则 on arbitrary input: the rule table reader, and the price and amount readers with every
// figure computed from what they accept. The first byte chooses the date and new energy.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calculator/current_rules.h"

using namespace quorrin;

namespace {

// Every figure is shown as digits with at most two decimals: never an exponent, never a sign.
void checkShown(const Text& text) {
  if (text.empty() || text.find_first_not_of("0123456789.") != Text::npos) __builtin_trap();
  const auto point = text.find('.');
  if (point != Text::npos && text.size() - point != 3) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string error;
  if (!readRuleTable(input, error) && error.empty()) __builtin_trap();

  const Text text(input);
  const bool newEnergy = (data[0] & 1) != 0;
  const CalendarDate purchase{2020 + data[0] % 12, 1 + (data[0] >> 4) % 12, 1};
  if (const std::optional<Fen> price = readPriceFen(text)) {
    const Fen tax = currentPurchaseTax(*price, newEnergy, purchase);
    const Fen vessel = currentVesselTax(text, newEnergy, purchase);
    const Fen damage = currentDamagePremium(*price);
    if (tax < 0 || vessel < 0 || damage < 0) __builtin_trap();
    const Fen mandatory = tax + vessel + currentCompulsoryInsurance(text) + currentPlateFee();
    checkShown(hundredthsText(mandatory));
    checkShown(currentLandingTotal(*price, mandatory, damage));
  }
  if (const std::optional<Fen> amount = readAmountFen(text)) {
    if (*amount < 0) __builtin_trap();
    checkShown(hundredthsText(*amount));
  }
  return 0;
}
