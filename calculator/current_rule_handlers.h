#pragma once
// The handlers' steps under 现行规则, which the shared handlers hand over to while it is chosen.
// Private to the calculator.

namespace quorrin {

// In the fee worker, inside workLock: the price checked, then every fee and premium written.
void computeCurrentFees();
void sumCurrentMandatoryFees();
void sumCurrentCommercialInsurance();
void computeCurrentLandingTotal();
void writeCurrentLiabilityPremium();

}  // namespace quorrin
