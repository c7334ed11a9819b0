/*
 * Sums the two fee totals in yuan, converts them to 万元 and passes them through cut text before the
 * price is added.
 */
#include "calculator/landing_total.h"

#include "calculator/cut.h"
#include "text/numbers.h"

namespace quorrin {

Text landingTotal(double price, double mandatorySum, double commercialSum) {
  const double feesInYuan = mandatorySum + commercialSum;
  const double fees = feesInYuan / 10000.0;
  const double total = price + textToNumber(cutToTwoDecimals(fees));
  return cutToTwoDecimals(total);
}

}  // namespace quorrin
