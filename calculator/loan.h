#pragma once
// The loan purchase: down payment, loan, the monthly payments of three repayment methods with an
// optional final payment, the repayment schedule, the real annual rate and the loan landing
// total. All money is counted in whole fen (1/100 yuan) as 64-bit integers and rounded to the
// nearest fen, halves away from zero.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "text/text.h"

namespace quorrin {

// How the loan is repaid, as the values of 组合框_还款方式 give it.
enum class RepaymentMethod {
  equalPayments = 0,      // 等额本息: one payment every month
  equalPrincipal = 1,     // 等额本金: equal principal, interest on what is left
  equalPrincipalFlat = 2  // 等本等息: equal principal plus an equal share of a flat charge
};

// What the loan page reads, as its boxes and choices hold it.
struct LoanInputs {
  Text price;              // 万元, read as textToNumber reads it
  int downPaymentPercent;  // 0 to 100
  int periods;             // months, 1 to kMaxLoanPeriods
  Text annualRate;         // percent: spaces trimmed, a plain decimal number from 0 to 36
  Text serviceFee;         // yuan: empty counts as 0, else a plain decimal from 0 to 10^12
  Text mandatorySum;       // yuan, read as textToNumber reads it
  Text commercialSum;      // yuan, likewise
  int repaymentMethod = static_cast<int>(RepaymentMethod::equalPayments);  // 0 to 2
  int finalPaymentPercent = 0;  // of the price, repaid with the last period: 0 to 100
};

inline constexpr int kMaxLoanPeriods = 600;
inline constexpr int kMaxFinalPaymentPercent = 100;

// One row of the schedule: period, payment, principal, interest, principal left.
using ScheduleRow = std::array<Text, 5>;

// Every figure as its box shows it; an empty text empties the box. A price that is negative or
// above 100,000,000 万元 (infinity among them), or a choice out of range, empties every figure.
// An invalid rate, fee or final payment (one above the loan) empties the monthly payment, the
// interest, the extra cost, the total, the real annual rate and the schedule; an invalid fee also
// the first payment, which it is part of. A fee sum beyond ±10^12 yuan is absurd: the first
// payment and the total it is part of stay empty.
struct LoanFigures {
  bool rateValid = false;
  bool feeValid = false;
  bool finalPaymentValid = false;
  Text downPayment;
  Text loanAmount;
  Text monthlyPayment;  // equal payments: that of every period but the last; else the first one
  Text totalInterest;
  Text firstPayment;
  Text extraCost;
  Text landingTotal;  // 万元, cut to two decimals
  Text finalPayment;  // yuan; the part of the loan repaid with the last period
  // The real annual rate, "x.xx%": empty when the loan is 0, when the fee takes all of it, and
  // wherever the monthly payment is empty.
  Text realAnnualRate;
  // Under equal principal, by how much each payment is smaller than the one before (the
  // principal share times the monthly rate), in yuan with two decimals; empty under the other
  // methods, for a single period and for no loan.
  Text monthlyDecrease;
  std::vector<ScheduleRow> schedule;
};

LoanFigures computeLoan(const LoanInputs& inputs);

// The monthly rate i at which the payments, the k-th discounted by (1 + i)^k, are worth the net
// amount (the loan less the fee), all in fen. Bracketed and bisected, so that it always ends:
// none when the net amount is not positive, when the payments add up to less than it (the rate
// would be negative), or when no rate up to 10^10 a month makes them worth as little as it.
std::optional<double> solveMonthlyRate(std::int64_t netAmount, std::span<const std::int64_t> payments);

// 12·i in percent with two decimals, halves away from zero: 0.0039583 gives "4.75%".
Text annualPercentText(double monthlyRate);

// The rate the page suggests for a term: "4.35" for up to a year, "4.75" beyond.
Text defaultAnnualRate(int periods);

}  // namespace quorrin
