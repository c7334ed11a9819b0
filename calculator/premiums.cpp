/*
 * Computes the commercial insurance premiums in yuan. Callers pick a cover with checkedCover and
 * read its fixed premium text, then derive the damage, theft, excess-waiver and no-fault premiums
 * and add all six with commercialSum.
 */
#include "calculator/premiums.h"

namespace quorrin {

// The returned references point to function statics, so they outlive the call; none and any
// unnamed value get the empty text.
const Text& liabilityPremium(LiabilityCover cover) {
  static const Text none;
  static const Text premium10W = "746";
  static const Text premium20W = "924";
  static const Text premium50W = "1252";
  switch (cover) {
    case LiabilityCover::cover10W:
      return premium10W;
    case LiabilityCover::cover20W:
      return premium20W;
    case LiabilityCover::cover50W:
      return premium50W;
    case LiabilityCover::none:
      break;
  }
  return none;
}

const Text& defaultOtherPremium() {
  static const Text premium = "0";
  return premium;
}

LiabilityCover checkedCover(bool checked10, bool checked20, bool checked50) {
  if (checked10) return LiabilityCover::cover10W;
  if (checked20) return LiabilityCover::cover20W;
  if (checked50) return LiabilityCover::cover50W;
  return LiabilityCover::none;
}

// The price term: the product and the quotient are each rounded to a double before J is added.
static double priceTerm(double price, double rate) {
  const double product = price * rate;
  const double term = product / 100.0;
  return term;
}

// With a compulsory insurance of 950 and a price of 20 (10,000 yuan), the term is 20 * 1.088 =
// 21.76, then 21.76 / 100 = 0.2176, giving 950.2176.
double vehicleDamagePremium(double compulsoryInsurance, double price) {
  return compulsoryInsurance + priceTerm(price, 1.088);
}

double theftPremium(double compulsoryInsurance, double price) {
  return compulsoryInsurance + priceTerm(price, 0.49);
}

double excessWaiverPremium(double vehicleDamage, double liability) {
  const double sum = vehicleDamage + liability;
  return sum * 0.2;
}

double noFaultPremium(double liability) { return liability * 0.2; }

double commercialSum(double vehicleDamage, double theft, double excessWaiver, double noFault, double other,
                     double liability) {
  return vehicleDamage + theft + excessWaiver + noFault + other + liability;
}

}  // namespace quorrin
