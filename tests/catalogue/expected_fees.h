/*
 * Builds the thirteen name and text pairs that page 1's fee boxes should show by running the
 * calculator's own functions in the same chain. The price and the displacement class give the
 * purchase and vessel taxes, and the seat count gives the compulsory insurance. These feed the
 * premiums, the two sums and the landing total, and a test compares the window's boxes with the
 * pairs in order.
 */
#pragma once
// The thirteen boxes of page 1 as the calculator fills them for a price, a displacement and a
// seat count (the liability cover at its default, 10W).
#include <string>
#include <utility>
#include <vector>

#include "calculator/cut.h"
#include "calculator/fees.h"
#include "calculator/landing_total.h"
#include "calculator/premiums.h"
#include "text/numbers.h"

namespace quorrin::test {

using Boxes = std::vector<std::pair<const char*, Text>>;

inline Boxes expectedFeeBoxes(const Text& price, const Text& displacement, const Text& seats) {
  const double p = textToNumber(price);
  const int cls = displacementClass(displacement);
  // The tax is cut to two decimals and read back as a number for the sum, so the mandatory total
  // is built from the value the box shows rather than the uncut one.
  const Text tax = cutToTwoDecimals(purchaseTax(p, cls));
  const Text& vesselTax = vehicleAndVesselTax(cls);
  const Text& compulsory = compulsoryInsurance(seats);
  const Text mandatory = numberToText(mandatorySum(textToNumber(tax), textToNumber(plateFee()),
                                                   textToNumber(vesselTax), textToNumber(compulsory)));
  const Text& liability = liabilityPremium(LiabilityCover::cover10W);
  // The compulsory insurance text, read as a number, is the base passed with the price to both the
  // damage and the theft premiums, each then cut to two decimals.
  const double j = textToNumber(compulsory);
  const Text damage = cutToTwoDecimals(vehicleDamagePremium(j, p));
  const Text theft = cutToTwoDecimals(theftPremium(j, p));
  const Text excess = cutToTwoDecimals(excessWaiverPremium(textToNumber(damage), textToNumber(liability)));
  const Text noFault = cutToTwoDecimals(noFaultPremium(textToNumber(liability)));
  const Text& other = defaultOtherPremium();
  const Text commercial =
      numberToText(commercialSum(textToNumber(damage), textToNumber(theft), textToNumber(excess),
                                 textToNumber(noFault), textToNumber(other), textToNumber(liability)));
  return {{"编辑框_购置税", tax},
          {"编辑框_上牌费", plateFee()},
          {"编辑框_车船税", vesselTax},
          {"编辑框_交强险", compulsory},
          {"编辑框_必要", mandatory},
          {"编辑框_三责险", liability},
          {"编辑框_车损险", damage},
          {"编辑框_盗抢险", theft},
          {"编辑框_免赔险", excess},
          {"编辑框_无过险", noFault},
          {"编辑框_其他险", other},
          {"编辑框_商险", commercial},
          {"编辑框_落地价", landingTotal(p, textToNumber(mandatory), textToNumber(commercial))}};
}

}  // namespace quorrin::test
