#pragma once
// The purchase cost calculator's handlers and its worker. All run on the window thread except
// computeMandatoryFees, which is a worker routine (and computeCommercialInsurance, which it calls).

namespace quorrin {

// Worker: holds workLock for its whole run, writes the four mandatory fees, then the premiums.
void computeMandatoryFees();
// Text-changed of 编辑框_购置税 (and, redirected, 上牌费, 车船税, 交强险).
void sumMandatoryFees();
// Called by computeMandatoryFees on its worker thread, inside workLock.
void computeCommercialInsurance();
// Clicked of 单选框_10 (and, redirected, 单选框_20, 单选框_50).
void onThirdPartyCoverClicked();
// Text-changed of 编辑框_三责险 (and, redirected, the other five premium boxes).
void sumCommercialInsurance();
// Text-changed of 编辑框_必要 (and, redirected, 编辑框_商险).
void computeLandingTotal();

}  // namespace quorrin
