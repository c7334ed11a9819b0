#pragma once
// The landing total: the price plus every fee, in units of 10,000 yuan.
#include "text/text.h"

namespace quorrin {

// The fees (mandatory + commercial, yuan) / 10000 are cut to two decimals, read back, added to
// the price and the total cut again: fractions of 100 yuan never reach it and nothing rounds
// up. 20 with 10417 and 3134.74 gives "21.35"; a total that ends in 0 loses it ("21.4").
Text landingTotal(double price, double mandatorySum, double commercialSum);

}  // namespace quorrin
