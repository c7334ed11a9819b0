/*
 * Turns a purchase's displacement, price and seat count into its mandatory fees. The class from
 * displacementClass is the one input shared by two fees: it picks the purchase tax factor and the
 * vehicle and vessel tax. The fixed fees come back as references to static texts, which stay valid
 * after every call.
 */
#include "calculator/fees.h"

#include <array>

#include "text/numbers.h"

namespace quorrin {

int displacementClass(const Text& displacement) {
  const double tenths = static_cast<double>(textToSingle(displacement)) * 10.0;
  const std::int64_t n = truncateToInteger(tenths);
  // Each bound is inclusive: 1.6 litres gives n = 16 and stays in class 2.
  if (n <= 10) return 1;
  if (n <= 16) return 2;
  if (n <= 20) return 3;
  if (n <= 25) return 4;
  if (n <= 30) return 5;
  if (n <= 40) return 6;
  return 7;
}

double purchaseTax(double price, int displacementClass) {
  const double factor = displacementClass > 2 ? 1000.0 : 500.0;
  const double withoutVat = price / 1.17;
  return withoutVat * factor;
}

const Text& plateFee() {
  static const Text fee = "500";
  return fee;
}

const Text& vehicleAndVesselTax(int displacementClass) {
  static const std::array<Text, 7> taxes = {"300", "420", "480", "900", "1920", "3480", "5280"};
  // Classes outside 1 to 7 are clamped, so 0 gives "300" and 9 gives "5280".
  const int index = displacementClass < 1 ? 0 : displacementClass > 7 ? 6 : displacementClass - 1;
  return taxes[index];
}

const Text& compulsoryInsurance(const Text& seatCount) {
  static const Text largeVehicle = "1100";
  static const Text smallVehicle = "950";
  return textToInteger(seatCount) > 5 ? largeVehicle : smallVehicle;
}

double mandatorySum(double purchaseTax, double plateFee, double vehicleAndVesselTax,
                    double compulsoryInsurance) {
  return purchaseTax + plateFee + vehicleAndVesselTax + compulsoryInsurance;
}

}  // namespace quorrin
