#include "calculator/loan.h"

#include <cmath>
#include <optional>

#include "text/numbers.h"

namespace quorrin {

namespace {

using Fen = std::int64_t;

constexpr double kMaxPriceWan = 100000000.0;
constexpr double kMaxRatePercent = 36.0;
// Beyond this a yuan amount is absurd here; below it every sum of fen stays far inside 64 bits.
constexpr double kMaxAmountYuan = 1e12;
constexpr Fen kFenPerWan = 1000000;

// Nearest fen, halves away from zero; the caller has bounded the value.
Fen roundToFen(double fen) { return std::llround(fen); }

Text moneyText(Fen fen) { return numberToText(static_cast<double>(fen) / 100.0); }

// Quotient rounded towards minus infinity.
Fen floorDivide(Fen dividend, Fen divisor) {
  const Fen quotient = dividend / divisor;
  return (dividend % divisor != 0 && (dividend < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Digits with at most one point, an optional leading minus; spaces around are trimmed.
std::optional<double> plainDecimal(const Text& text) {
  const Text trimmed = trimSpaces(text);
  std::size_t i = trimmed.starts_with('-') ? 1 : 0;
  bool digits = false;
  bool point = false;
  for (; i < trimmed.size(); ++i) {
    const char c = trimmed[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return textToNumber(trimmed);
}

std::optional<double> annualRate(const Text& text) {
  const std::optional<double> rate = plainDecimal(text);
  if (!rate || *rate < 0 || *rate > kMaxRatePercent) return std::nullopt;
  return rate;
}

std::optional<Fen> serviceFee(const Text& text) {
  if (trimSpaces(text).empty()) return 0;
  const std::optional<double> fee = plainDecimal(text);
  if (!fee || *fee < 0 || *fee > kMaxAmountYuan) return std::nullopt;
  return roundToFen(*fee * 100.0);
}

std::optional<Fen> feeSum(const Text& text) {
  const double yuan = textToNumber(text);
  if (!(std::fabs(yuan) <= kMaxAmountYuan)) return std::nullopt;
  return roundToFen(yuan * 100.0);
}

// Equal payments: L·r·g / (g − 1) with g = (1 + r)^n, or L / n without interest.
Fen monthlyPayment(Fen loan, double monthlyRate, int periods) {
  if (monthlyRate == 0) return roundToFen(static_cast<double>(loan) / periods);
  const double growth = std::pow(1.0 + monthlyRate, periods);
  return roundToFen(static_cast<double>(loan) * monthlyRate * growth / (growth - 1.0));
}

struct Repayment {
  Fen interest = 0;
  std::vector<ScheduleRow> rows;
};

// Each period pays its interest on what is left and the rest of the payment off the loan; the
// last period pays off whatever is left, and no period pays off more than is left.
Repayment repay(Fen loan, double monthlyRate, int periods, Fen payment) {
  Repayment repayment;
  if (loan == 0) return repayment;
  repayment.rows.reserve(static_cast<std::size_t>(periods));
  Fen left = loan;
  for (int period = 1; period <= periods; ++period) {
    const Fen interest = roundToFen(static_cast<double>(left) * monthlyRate);
    const Fen principal = period < periods ? std::min(payment - interest, left) : left;
    left -= principal;
    repayment.interest += interest;
    repayment.rows.push_back({integerToText(period), moneyText(principal + interest), moneyText(principal),
                              moneyText(interest), moneyText(left)});
  }
  return repayment;
}

}  // namespace

LoanFigures computeLoan(const LoanInputs& inputs) {
  LoanFigures figures;
  const std::optional<double> rate = annualRate(inputs.annualRate);
  const std::optional<Fen> fee = serviceFee(inputs.serviceFee);
  figures.rateValid = rate.has_value();
  figures.feeValid = fee.has_value();

  const double priceWan = textToNumber(inputs.price);
  const bool choicesValid = inputs.downPaymentPercent >= 0 && inputs.downPaymentPercent <= 100 &&
                            inputs.periods >= 1 && inputs.periods <= kMaxLoanPeriods;
  if (!(priceWan >= 0 && priceWan <= kMaxPriceWan) || !choicesValid) return figures;

  const Fen price = roundToFen(priceWan * static_cast<double>(kFenPerWan));
  const Fen downPayment = (price * inputs.downPaymentPercent + 50) / 100;
  const Fen loan = price - downPayment;
  figures.downPayment = moneyText(downPayment);
  figures.loanAmount = moneyText(loan);

  const std::optional<Fen> mandatory = feeSum(inputs.mandatorySum);
  const std::optional<Fen> commercial = feeSum(inputs.commercialSum);
  const bool firstPaymentKnown = fee && mandatory && commercial;
  const Fen firstPayment = firstPaymentKnown ? downPayment + *mandatory + *commercial + *fee : 0;
  if (firstPaymentKnown) figures.firstPayment = moneyText(firstPayment);
  if (!rate || !fee) return figures;

  const double monthlyRate = *rate / 1200.0;
  const Fen payment = monthlyPayment(loan, monthlyRate, inputs.periods);
  Repayment repayment = repay(loan, monthlyRate, inputs.periods, payment);
  figures.monthlyPayment = moneyText(payment);
  figures.totalInterest = moneyText(repayment.interest);
  figures.schedule = std::move(repayment.rows);
  figures.extraCost = moneyText(repayment.interest + *fee);
  if (firstPaymentKnown) {
    const Fen total = firstPayment + loan + repayment.interest;
    figures.landingTotal = numberToText(static_cast<double>(floorDivide(total, 10000)) / 100.0);
  }
  return figures;
}

Text defaultAnnualRate(int periods) { return periods <= 12 ? "4.35" : "4.75"; }

}  // namespace quorrin
