#include "calculator/loan.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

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

// Equal payments with a final payment B repaid on top of the last one:
// (L − B)·r·g / (g − 1) + B·r with g = (1 + r)^n, or (L − B) / n without interest.
Fen equalPayment(Fen loan, Fen finalPayment, double monthlyRate, int periods) {
  const double amortised = static_cast<double>(loan - finalPayment);
  if (monthlyRate == 0) return roundToFen(amortised / periods);
  const double growth = std::pow(1.0 + monthlyRate, periods);
  return roundToFen(amortised * monthlyRate * growth / (growth - 1.0) +
                    static_cast<double>(finalPayment) * monthlyRate);
}

struct Plan {
  RepaymentMethod method;
  Fen loan;
  Fen finalPayment;
  double ratePercent;
  int periods;
  double monthlyRate() const { return ratePercent / 1200.0; }
};

struct Period {
  Fen principal;
  Fen interest;  // under 等本等息 the period's share of the flat charge
};

// The principal of one period before the last: the method's share, never more than is left.
class PrincipalShare {
 public:
  PrincipalShare(const Plan& plan, Fen equalPaymentFen) : plan_(plan), payment_(equalPaymentFen) {
    if (plan.method != RepaymentMethod::equalPayments) {
      share_ = roundToFen(static_cast<double>(plan.loan - plan.finalPayment) / plan.periods);
    }
  }
  Fen operator()(Fen interest, Fen left) const {
    return std::min(plan_.method == RepaymentMethod::equalPayments ? payment_ - interest : share_, left);
  }
  Fen equalShare() const { return share_; }

 private:
  const Plan& plan_;
  Fen payment_;
  Fen share_ = 0;
};

// The flat charge of 等本等息, spread evenly: each period c = C / n rounded, the last what remains,
// and no period more than remains.
class FlatCharge {
 public:
  explicit FlatCharge(const Plan& plan)
      : total_(roundToFen(static_cast<double>(plan.loan) * plan.ratePercent * plan.periods / 1200.0)),
        share_(roundToFen(static_cast<double>(total_) / plan.periods)) {}
  Fen next(bool last) {
    const Fen charge = last ? total_ - charged_ : std::min(share_, total_ - charged_);
    charged_ += charge;
    return charge;
  }

 private:
  Fen total_;
  Fen share_;
  Fen charged_ = 0;
};

// Each period pays its interest (or charge) and a principal; the last period pays off whatever
// is left, the final payment with it.
std::vector<Period> repay(const Plan& plan, const PrincipalShare& principalShare) {
  std::vector<Period> periods;
  if (plan.loan == 0) return periods;
  periods.reserve(static_cast<std::size_t>(plan.periods));
  FlatCharge flatCharge(plan);
  Fen left = plan.loan;
  for (int period = 1; period <= plan.periods; ++period) {
    const bool last = period == plan.periods;
    const Fen interest = plan.method == RepaymentMethod::equalPrincipalFlat
                             ? flatCharge.next(last)
                             : roundToFen(static_cast<double>(left) * plan.monthlyRate());
    const Fen principal = last ? left : principalShare(interest, left);
    left -= principal;
    periods.push_back({principal, interest});
  }
  return periods;
}

// Hundredths as text with both decimals: 1539 gives "15.39".
Text twoDecimals(Fen hundredths) {
  const Fen whole = hundredths / 100;
  const Fen cents = hundredths % 100;
  return std::to_string(whole) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

bool methodKnown(int method) {
  return method >= 0 && method <= static_cast<int>(RepaymentMethod::equalPrincipalFlat);
}

}  // namespace

LoanFigures computeLoan(const LoanInputs& inputs) {
  LoanFigures figures;
  const std::optional<double> rate = annualRate(inputs.annualRate);
  const std::optional<Fen> fee = serviceFee(inputs.serviceFee);
  figures.rateValid = rate.has_value();
  figures.feeValid = fee.has_value();
  figures.finalPaymentValid = true;

  const double priceWan = textToNumber(inputs.price);
  const bool choicesValid =
      inputs.downPaymentPercent >= 0 && inputs.downPaymentPercent <= 100 && inputs.periods >= 1 &&
      inputs.periods <= kMaxLoanPeriods && inputs.finalPaymentPercent >= 0 &&
      inputs.finalPaymentPercent <= kMaxFinalPaymentPercent && methodKnown(inputs.repaymentMethod);
  if (!(priceWan >= 0 && priceWan <= kMaxPriceWan) || !choicesValid) return figures;

  const Fen price = roundToFen(priceWan * static_cast<double>(kFenPerWan));
  const Fen downPayment = (price * inputs.downPaymentPercent + 50) / 100;
  const Fen loan = price - downPayment;
  const Fen finalPayment = (price * inputs.finalPaymentPercent + 50) / 100;
  figures.finalPaymentValid = finalPayment <= loan;
  figures.downPayment = moneyText(downPayment);
  figures.loanAmount = moneyText(loan);
  figures.finalPayment = moneyText(finalPayment);

  const std::optional<Fen> mandatory = feeSum(inputs.mandatorySum);
  const std::optional<Fen> commercial = feeSum(inputs.commercialSum);
  const bool firstPaymentKnown = fee && mandatory && commercial;
  const Fen firstPayment = firstPaymentKnown ? downPayment + *mandatory + *commercial + *fee : 0;
  if (firstPaymentKnown) figures.firstPayment = moneyText(firstPayment);
  if (!rate || !fee || !figures.finalPaymentValid) return figures;

  const Plan plan{static_cast<RepaymentMethod>(inputs.repaymentMethod), loan, finalPayment, *rate,
                  inputs.periods};
  const Fen payment = equalPayment(loan, finalPayment, plan.monthlyRate(), plan.periods);
  const PrincipalShare principalShare(plan, payment);
  const std::vector<Period> periods = repay(plan, principalShare);

  Fen interest = 0;
  std::vector<Fen> payments;
  payments.reserve(periods.size());
  figures.schedule.reserve(periods.size());
  Fen left = loan;
  for (const Period& period : periods) {
    left -= period.principal;
    interest += period.interest;
    payments.push_back(period.principal + period.interest);
    figures.schedule.push_back({integerToText(static_cast<std::int32_t>(figures.schedule.size() + 1)),
                                moneyText(payments.back()), moneyText(period.principal),
                                moneyText(period.interest), moneyText(left)});
  }
  // Equal payments show the payment of every period but the last; the others their first one.
  const bool equalPayments = plan.method == RepaymentMethod::equalPayments;
  figures.monthlyPayment = moneyText(equalPayments ? payment : (payments.empty() ? 0 : payments.front()));
  figures.totalInterest = moneyText(interest);
  figures.extraCost = moneyText(interest + *fee);
  if (plan.method == RepaymentMethod::equalPrincipal && plan.periods > 1 && loan > 0) {
    figures.monthlyDecrease =
        twoDecimals(roundToFen(static_cast<double>(principalShare.equalShare()) * plan.monthlyRate()));
  }
  if (const std::optional<double> monthly = solveMonthlyRate(loan - *fee, payments)) {
    figures.realAnnualRate = annualPercentText(*monthly);
  }
  if (firstPaymentKnown) {
    const Fen total = firstPayment + loan + interest;
    figures.landingTotal = numberToText(static_cast<double>(floorDivide(total, 10000)) / 100.0);
  }
  return figures;
}

std::optional<double> solveMonthlyRate(std::int64_t netAmount, std::span<const std::int64_t> payments) {
  if (netAmount <= 0 || payments.empty()) return std::nullopt;
  Fen total = 0;
  for (const Fen payment : payments) total += payment;
  if (total < netAmount) return std::nullopt;
  if (total == netAmount) return 0.0;

  const double net = static_cast<double>(netAmount);
  // What the payments are worth today at a monthly rate: falls as the rate rises.
  const auto worth = [payments](double monthlyRate) {
    const double discount = 1.0 / (1.0 + monthlyRate);
    double factor = 1.0;
    double sum = 0.0;
    for (const Fen payment : payments) {
      factor *= discount;
      sum += static_cast<double>(payment) * factor;
    }
    return sum;
  };
  constexpr double kHighestMonthlyRate = 1e10;
  constexpr int kMostHalvings = 200;
  double low = 0.0;
  double high = 0.01;
  while (worth(high) > net) {
    if (high >= kHighestMonthlyRate) return std::nullopt;
    low = high;
    high *= 2.0;
  }
  for (int halving = 0; halving < kMostHalvings; ++halving) {
    const double middle = low + (high - low) / 2.0;
    if (middle <= low || middle >= high) break;
    (worth(middle) > net ? low : high) = middle;
  }
  return low + (high - low) / 2.0;
}

Text annualPercentText(double monthlyRate) { return twoDecimals(std::llround(monthlyRate * 120000.0)) + "%"; }

Text defaultAnnualRate(int periods) { return periods <= 12 ? "4.35" : "4.75"; }

}  // namespace quorrin
