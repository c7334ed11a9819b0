#pragma once
// The mandatory fees of a purchase: purchase tax, plate fee, vehicle and vessel tax and
// compulsory traffic insurance, in yuan, from the price in units of 10,000 yuan.
#include "text/text.h"

namespace quorrin {

// 1 to 7, from the displacement in litres read in single precision: n = trunc(v * 10) with the
// product formed in double, so "2.1" (2.0999999...) gives n = 20 and class 3. Empty, non-numeric
// and negative texts give class 1.
int displacementClass(const Text& displacement);

// (price / 1.17) * factor, the factor 500 up to class 2 and 1000 above; not yet cut.
double purchaseTax(double price, int displacementClass);

// "500".
const Text& plateFee();

// "300", "420", "480", "900", "1920", "3480", "5280" for classes 1 to 7.
const Text& vehicleAndVesselTax(int displacementClass);

// "1100" for more than five seats, "950" otherwise (an empty or non-numeric text is 0 seats).
const Text& compulsoryInsurance(const Text& seatCount);

// The four fees added in this order; not cut.
double mandatorySum(double purchaseTax, double plateFee, double vehicleAndVesselTax,
                    double compulsoryInsurance);

}  // namespace quorrin
