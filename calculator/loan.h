#pragma once
// The loan purchase: down payment, loan, equal monthly payments, the repayment schedule and the
// loan landing total. All money is counted in whole fen (1/100 yuan) as 64-bit integers and
// rounded to the nearest fen, halves away from zero.
#include <array>
#include <cstdint>
#include <vector>

#include "text/text.h"

namespace quorrin {

// What the loan page reads, as its boxes and choices hold it.
struct LoanInputs {
  Text price;              // 万元, read as textToNumber reads it
  int downPaymentPercent;  // 0 to 100
  int periods;             // months, 1 to kMaxLoanPeriods
  Text annualRate;         // percent: spaces trimmed, a plain decimal number from 0 to 36
  Text serviceFee;         // yuan: empty counts as 0, else a plain decimal from 0 to 10^12
  Text mandatorySum;       // yuan, read as textToNumber reads it
  Text commercialSum;      // yuan, likewise
};

inline constexpr int kMaxLoanPeriods = 600;

// One row of the schedule: period, payment, principal, interest, principal left.
using ScheduleRow = std::array<Text, 5>;

// Every figure as its box shows it; an empty text empties the box. A price that is negative or
// above 100,000,000 万元 (infinity among them), or a choice out of range, empties every figure.
// An invalid rate or fee empties the monthly payment, the interest, the extra cost, the total
// and the schedule; an invalid fee also the first payment, which it is part of. A fee sum beyond
// ±10^12 yuan is absurd: the first payment and the total it is part of stay empty.
struct LoanFigures {
  bool rateValid = false;
  bool feeValid = false;
  Text downPayment;
  Text loanAmount;
  Text monthlyPayment;
  Text totalInterest;
  Text firstPayment;
  Text extraCost;
  Text landingTotal;  // 万元, cut to two decimals
  std::vector<ScheduleRow> schedule;
};

LoanFigures computeLoan(const LoanInputs& inputs);

// The rate the page suggests for a term: "4.35" for up to a year, "4.75" beyond.
Text defaultAnnualRate(int periods);

}  // namespace quorrin
