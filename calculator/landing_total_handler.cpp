#include "calculator/boxes.h"
#include "calculator/current_rule_handlers.h"
#include "calculator/handlers.h"
#include "calculator/landing_total.h"
#include "window/main_window.h"

namespace quorrin {

// 编辑框_落地价 has no handler of its own: the cascade ends here.
void computeLandingTotal() {
  if (currentRulesChosen()) {
    computeCurrentLandingTotal();
    return;
  }
  MainWindow& window = mainWindow();
  const double mandatory = readNumber(window.编辑框_必要);
  const double commercial = readNumber(window.编辑框_商险);
  const double price = readNumber(window.编辑框_价格);
  window.编辑框_落地价.setContent(landingTotal(price, mandatory, commercial));
}

}  // namespace quorrin
