#include "calculator/boxes.h"
#include "calculator/current_rule_handlers.h"
#include "calculator/handlers.h"
#include "calculator/premiums.h"
#include "window/main_window.h"

namespace quorrin {

// Runs inside the fee worker's lock. Each premium write fires sumCommercialInsurance before the
// next step, and every step reads the boxes as they stand then.
void computeCommercialInsurance() {
  MainWindow& window = mainWindow();
  for (RadioButton* button : {&window.单选框_10, &window.单选框_20, &window.单选框_50})
    button->setDisabled(false);
  window.单选框_10.setChecked(true);
  window.编辑框_三责险.setContent(liabilityPremium(LiabilityCover::cover10W));

  const double damageCompulsory = readNumber(window.编辑框_交强险);
  const double damagePrice = readNumber(window.编辑框_价格);
  writeCut(window.编辑框_车损险, vehicleDamagePremium(damageCompulsory, damagePrice));

  const double theftCompulsory = readNumber(window.编辑框_交强险);
  const double theftPrice = readNumber(window.编辑框_价格);
  writeCut(window.编辑框_盗抢险, theftPremium(theftCompulsory, theftPrice));

  const double vehicleDamage = readNumber(window.编辑框_车损险);
  const double liability = readNumber(window.编辑框_三责险);
  writeCut(window.编辑框_免赔险, excessWaiverPremium(vehicleDamage, liability));

  writeCut(window.编辑框_无过险, noFaultPremium(readNumber(window.编辑框_三责险)));
  window.编辑框_其他险.setContent(defaultOtherPremium());
}

// Rewrites only the liability premium; the premiums derived from it stay as they are.
void onThirdPartyCoverClicked() {
  if (currentRulesChosen()) {
    writeCurrentLiabilityPremium();
    return;
  }
  MainWindow& window = mainWindow();
  const LiabilityCover cover =
      checkedCover(window.单选框_10.isChecked(), window.单选框_20.isChecked(), window.单选框_50.isChecked());
  if (cover != LiabilityCover::none) window.编辑框_三责险.setContent(liabilityPremium(cover));
}

void sumCommercialInsurance() {
  if (currentRulesChosen()) {
    sumCurrentCommercialInsurance();
    return;
  }
  MainWindow& window = mainWindow();
  const double sum = commercialSum(readNumber(window.编辑框_车损险), readNumber(window.编辑框_盗抢险),
                                   readNumber(window.编辑框_免赔险), readNumber(window.编辑框_无过险),
                                   readNumber(window.编辑框_其他险), readNumber(window.编辑框_三责险));
  writeNumber(window.编辑框_商险, sum);
}

}  // namespace quorrin
