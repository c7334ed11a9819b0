#pragma once
// The commercial insurance premiums, in yuan. The damage and theft premiums add the compulsory
// insurance (yuan) to a small term of the price (10,000 yuan) exactly as the formulas stand.
#include "text/text.h"

namespace quorrin {

// The sum insured of the liability cover, named by the captions of its buttons.
enum class LiabilityCover { none, cover10W, cover20W, cover50W };

// "746" for 10W, "924" for 20W, "1252" for 50W; empty for none.
const Text& liabilityPremium(LiabilityCover cover);

// "0": no other cover by default.
const Text& defaultOtherPremium();

// The first checked of 10W, 20W, 50W, in that order of priority.
LiabilityCover checkedCover(bool checked10, bool checked20, bool checked50);

// compulsory + (price * 1.088) / 100, each step rounded to a double; not cut.
double vehicleDamagePremium(double compulsoryInsurance, double price);
// compulsory + (price * 0.49) / 100; not cut.
double theftPremium(double compulsoryInsurance, double price);
// (damage + liability) * 0.2; not cut.
double excessWaiverPremium(double vehicleDamage, double liability);
// liability * 0.2; not cut.
double noFaultPremium(double liability);

// The six premiums added in this order, the liability premium last; not cut.
double commercialSum(double vehicleDamage, double theft, double excessWaiver, double noFault, double other,
                     double liability);

}  // namespace quorrin
