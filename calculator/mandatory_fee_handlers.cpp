#include "calculator/boxes.h"
#include "calculator/current_rule_handlers.h"
#include "calculator/fees.h"
#include "calculator/handlers.h"
#include "runtime/shared_state.h"
#include "runtime/workers.h"
#include "window/main_window.h"

namespace quorrin {

bool purchasePageCurrent() {
  const int page = mainWindow().选择夹1.currentPage();
  return page == kFullPaymentPage || page == kLoanPage;
}

// Each write below fires sumMandatoryFees (and through it the landing total) on the window
// thread before the next step; the price and the globals are read only when their step comes.
void computeMandatoryFees() {
  const WorkLockGuard held(workLock);
  if (!held) return;
  if (currentRulesChosen()) {
    computeCurrentFees();
    return;
  }
  MainWindow& window = mainWindow();
  const int feeClass = displacementClass(displacementText);
  const double price = readNumber(window.编辑框_价格);
  writeCut(window.编辑框_购置税, purchaseTax(price, feeClass));
  window.编辑框_上牌费.setContent(plateFee());
  window.编辑框_车船税.setContent(vehicleAndVesselTax(feeClass));
  window.编辑框_交强险.setContent(compulsoryInsurance(seatCountText));
  computeCommercialInsurance();
}

void sumMandatoryFees() {
  if (currentRulesChosen()) {
    sumCurrentMandatoryFees();
    return;
  }
  MainWindow& window = mainWindow();
  const double sum = mandatorySum(readNumber(window.编辑框_购置税), readNumber(window.编辑框_上牌费),
                                  readNumber(window.编辑框_车船税), readNumber(window.编辑框_交强险));
  writeNumber(window.编辑框_必要, sum);
}

}  // namespace quorrin
