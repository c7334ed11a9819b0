/*
 * Lists whole calculator runs: the price, displacement and seats given, and the text that every
 * fee box, both sums and the landing total then show, which the window tests compare box by box.
 * The landing total is in units of 10000, cut to two decimals: (200000 + 10417 + 3134.74) / 10000
 * = 21.355 shows 21.35. A price that does not parse counts as 0, leaving (1750 + 3134.4) / 10000 =
 * 0.48.
 */
#pragma once
// Whole runs of the calculator: the inputs and every box it fills, as the user sees them.

namespace quorrin::test {

struct WorkedExample {
  const char* name;
  const char* price;
  const char* displacement;
  const char* seats;
  const char* purchaseTax;
  const char* vehicleAndVesselTax;
  const char* compulsoryInsurance;
  const char* mandatorySum;
  const char* vehicleDamage;
  const char* theft;
  const char* excessWaiver;
  const char* noFault;
  const char* commercialSum;
  const char* landingTotal;
};

inline constexpr WorkedExample kWorkedExamples[] = {
    {"Price20Litre15FiveSeats", "20", "1.5", "5", "8547.00", "420", "950", "10417", "950.21", "950.09",
     "339.24", "149.2", "3134.74", "21.35"},
    {"Price20Litre20FiveSeats", "20", "2.0", "5", "17094.01", "480", "950", "19024.01", "950.21", "950.09",
     "339.24", "149.2", "3134.74", "22.21"},
    {"Price358Litre20SevenSeats", "35.8", "2.0", "7", "30598.29", "480", "1100", "32678.29", "1100.38",
     "1100.17", "369.27", "149.2", "3465.02", "39.41"},
    {"Price15988Litre15FiveSeats", "15.988", "1.5", "5", "6832.47", "420", "950", "8702.47", "950.17",
     "950.07", "339.23", "149.2", "3134.67", "17.16"},
    {"NonNumericPriceNoModel", "abc", "", "", "0", "300", "950", "1750", "950", "950", "339.2", "149.2",
     "3134.4", "0.48"},
};

}  // namespace quorrin::test
