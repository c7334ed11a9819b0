/*
 * Whole runs under 现行规则, shared by the pure-function tests and the window tests: each row holds
 * what a buyer enters and the text each figure box should show. Figures are compared as text, so
 * whole yuan are written bare and other amounts with two decimals.
 */
#pragma once
// Whole runs under 现行规则: the inputs and the figures a buyer of that day pays, as the boxes
// show them (100W liability cover, 上牌费 500).
#include "text/calendar_date.h"

namespace quorrin::test {

struct CurrentExample {
  const char* name;
  const char* price;  // 万元
  const char* displacement;
  const char* seats;
  bool newEnergy;
  CalendarDate purchase;
  // Yuan: the price without VAT (÷1.13) times 10%, less any relief of the date; 229800 ÷ 1.13 ×
  // 0.1 gives 20336.28 in the first row.
  const char* purchaseTax;
  const char* vehicleAndVesselTax;
  const char* compulsoryInsurance;
  // Purchase tax + vessel tax + compulsory insurance + the 500 plate fee: 20336.28 + 40 + 950 +
  // 500 = 21826.28.
  const char* mandatorySum;
  const char* vehicleDamage;
  // The damage premium plus the 1000 liability premium of the 100W cover.
  const char* commercialSum;
  // Price plus both sums, rounded to 0.01万: 229800 + 21826.28 + 4127.80 = 255754.08 yuan shows as
  // 25.58.
  const char* landingTotal;  // 万元
};

// clang-format off
inline constexpr CurrentExample kCurrentExamples[] = {
    {"Petrol2298Litre20December", "22.98", "2.0", "5", false, {2026, 12, 13}, "20336.28", "40", "950", "21826.28", "3127.80", "4127.80", "25.58"},
    {"Petrol1859Litre15December", "18.59", "1.5", "5", false, {2026, 12, 13}, "16451.33", "35", "950", "17936.33", "2644.90", "3644.90", "20.75"},
    {"Petrol20Litre15March", "20", "1.5", "5", false, {2026, 3, 15}, "17699.12", "350", "950", "19499.12", "2800", "3800", "22.33"},
    {"Petrol20Litre21July", "20", "2.1", "5", false, {2026, 7, 1}, "17699.12", "450", "950", "19599.12", "2800", "3800", "22.34"},
    {"Petrol358SevenSeatsJanuary", "35.8", "2.0", "7", false, {2026, 1, 1}, "31681.42", "480", "1100", "33761.42", "4538", "5538", "39.73"},
    {"Electric2319Halved", "23.19", "0", "5", true, {2026, 12, 13}, "10261.06", "0", "950", "11711.06", "3150.90", "4150.90", "24.78"},
    {"Electric40HalvedCapped", "40", "0", "5", true, {2026, 12, 13}, "20398.23", "0", "950", "21848.23", "5000", "6000", "42.78"},
    {"Electric2319Exempt", "23.19", "0", "5", true, {2025, 6, 1}, "0", "0", "950", "1450", "3150.90", "4150.90", "23.75"},
    {"Electric40ExemptCapped", "40", "0", "5", true, {2025, 6, 1}, "5398.23", "0", "950", "6848.23", "5000", "6000", "41.28"},
    {"Electric2319NoReliefKnown", "23.19", "0", "5", true, {2028, 1, 10}, "20522.12", "0", "950", "21972.12", "3150.90", "4150.90", "25.80"},
};
// clang-format on

}  // namespace quorrin::test
