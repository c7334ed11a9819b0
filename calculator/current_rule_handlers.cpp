// The rule-set choice, and the fees, premiums, sums and total of 现行规则: whole fen, inputs that
// do not read tinted and their figures left empty.
#include "calculator/current_rule_handlers.h"

#include <optional>
#include <span>

#include "calculator/boxes.h"
#include "calculator/current_rules.h"
#include "calculator/handlers.h"
#include "runtime/shared_state.h"
#include "runtime/workers.h"
#include "text/codepage.h"
#include "window/main_window.h"
#include "window/settings.h"

namespace quorrin {

namespace {

constexpr std::uint32_t kPriceColour = 0 + 256 * 224 + 65536 * 128;

struct CoverButton {
  RadioButton MainWindow::*button;
  const char* v13Caption;
  const char* currentCaption;
  int left;
  int currentLeft;
};
constexpr int kCoverTop = 16;
constexpr int kCoverHeight = 14;
constexpr int kV13CoverWidth = 40;
constexpr int kCurrentCoverWidth = 48;
constexpr CoverButton kCoverButtons[] = {{&MainWindow::单选框_10, "10W", "100W", 8, 4},
                                         {&MainWindow::单选框_20, "20W", "200W", 60, 56},
                                         {&MainWindow::单选框_50, "50W", "300W", 112, 108}};

// The premiums the 2020 reform folded into 车辆损失险 or dropped, with why they read 0.
struct DroppedCover {
  EditBox MainWindow::*box;
  Label MainWindow::*caption;
  const char* why;
};
constexpr DroppedCover kDroppedCovers[] = {
    {&MainWindow::编辑框_盗抢险, &MainWindow::标签8, "已并入车损险（2020年车险综合改革）"},
    {&MainWindow::编辑框_免赔险, &MainWindow::标签9, "已并入车损险（2020年车险综合改革）"},
    {&MainWindow::编辑框_无过险, &MainWindow::标签10, "已取消"},
};

using BoxOf = EditBox MainWindow::*;
// The four fees, then the six premiums in the order the commercial sum adds them.
constexpr BoxOf kFeeAndPremiumBoxes[] = {&MainWindow::编辑框_购置税, &MainWindow::编辑框_上牌费,
                                         &MainWindow::编辑框_车船税, &MainWindow::编辑框_交强险,
                                         &MainWindow::编辑框_车损险, &MainWindow::编辑框_盗抢险,
                                         &MainWindow::编辑框_免赔险, &MainWindow::编辑框_无过险,
                                         &MainWindow::编辑框_其他险, &MainWindow::编辑框_三责险};
constexpr std::span<const BoxOf> kFeeBoxes(kFeeAndPremiumBoxes, 4);
constexpr std::span<const BoxOf> kPremiumBoxes(kFeeAndPremiumBoxes + 4, 6);

void hideCurrentRuleControls(bool hidden) {
  MainWindow& window = mainWindow();
  // The controls only 现行规则 uses.
  for (Control* control :
       {static_cast<Control*>(&window.标签_购车日期), static_cast<Control*>(&window.日期框_购车日期),
        static_cast<Control*>(&window.选择框_新能源), static_cast<Control*>(&window.标签_保险估算)}) {
    control->setHidden(hidden);
  }
}

// Captions, places and tooltips of the rule set; every box back to its own colour.
void presentRuleSet(bool current) {
  MainWindow& window = mainWindow();
  hideCurrentRuleControls(!current);
  for (const CoverButton& cover : kCoverButtons) {
    RadioButton& button = window.*cover.button;
    button.setCaption(current ? cp936(cover.currentCaption) : Text(cover.v13Caption));
    button.move(current ? cover.currentLeft : cover.left, kCoverTop,
                current ? kCurrentCoverWidth : kV13CoverWidth, kCoverHeight);
  }
  for (const DroppedCover& dropped : kDroppedCovers) {
    const Text why = current ? cp936(dropped.why) : Text();
    (window.*dropped.box).setToolTip(why);
    (window.*dropped.caption).setToolTip(why);
  }
  window.编辑框_车损险.setToolTip(
      current ? cp936("含盗抢、玻璃、自燃、涉水，无需不计免赔（2020年车险综合改革）；保费为估算") : Text());
  if (!current) {
    window.编辑框_购置税.setToolTip(Text());
    window.编辑框_车船税.setToolTip(Text());
  }
  window.编辑框_价格.setBackgroundColour(kPriceColour);
  for (const BoxOf box : kFeeAndPremiumBoxes) markValidity(window.*box, true);
  markValidity(window.编辑框_必要, true);
  markValidity(window.编辑框_商险, true);
}

// An amount a box holds: empty (no figure, not refused), refused (tinted), or in fen.
std::optional<Fen> readAmount(EditBox& box) {
  const Text text = box.content();
  if (trimSpaces(text).empty()) {
    markValidity(box, true);
    return std::nullopt;
  }
  const std::optional<Fen> amount = readAmountFen(text);
  markValidity(box, amount.has_value());
  return amount;
}

// The sum of the boxes, empty when one of them holds no figure.
void writeSum(std::span<const BoxOf> boxes, EditBox& sum) {
  MainWindow& window = mainWindow();
  Fen total = 0;
  bool complete = true;
  for (const BoxOf box : boxes) {
    const std::optional<Fen> amount = readAmount(window.*box);
    complete = complete && amount.has_value();
    if (amount) total += *amount;
  }
  sum.setContent(complete ? hundredthsText(total) : Text());
}

std::optional<Fen> usablePrice() {
  const std::optional<Fen> price = readPriceFen(mainWindow().编辑框_价格.content());
  return price && *price > 0 ? price : std::nullopt;
}

void writeFen(EditBox& box, Fen fen) { box.setContent(hundredthsText(fen)); }

}  // namespace

bool currentRulesChosen() { return selectedValue(mainWindow().组合框_计费规则) == kCurrentRules; }

bool currentPurchaseComplete() {
  MainWindow& window = mainWindow();
  return usablePrice() && readAmountFen(window.编辑框_必要.content()) &&
         readAmountFen(window.编辑框_商险.content());
}

void fillRuleSetChoices() {
  MainWindow& window = mainWindow();
  ComboBox& rules = window.组合框_计费规则;
  rules.addItem(cp936("V1.3 规则"), kV13Rules);
  rules.addItem(cp936("现行规则"), kCurrentRules);
  const int stored = storedRuleSet();
  rules.setCurrentSelection(stored);
  // Under V1.3 every other control stays as the window definition built it.
  if (stored == kCurrentRules) {
    presentRuleSet(true);
  } else {
    hideCurrentRuleControls(true);
  }
}

void onRuleSetSelected() {
  const bool current = currentRulesChosen();
  storeRuleSet(current ? kCurrentRules : kV13Rules);
  presentRuleSet(current);
  onCurrentRuleInputChanged();
}

// Under 现行规则 an empty price runs the fees too: the run empties what an earlier price left.
void onCurrentRuleInputChanged() {
  MainWindow& window = mainWindow();
  if (!window.编辑框_价格.content().empty() || currentRulesChosen()) startWorker(computeMandatoryFees);
}

void computeCurrentFees() {
  MainWindow& window = mainWindow();
  const Text priceText = window.编辑框_价格.content();
  const std::optional<Fen> price = readPriceFen(priceText);
  window.编辑框_价格.setBackgroundColour(price || trimSpaces(priceText).empty() ? kPriceColour
                                                                                : kInvalidInputColour);
  if (!price || *price == 0) {
    // No figure of an earlier price stays: every box empties, and the sums and totals with them.
    for (const BoxOf box : kFeeAndPremiumBoxes) (window.*box).setContent(Text());
    return;
  }
  const bool newEnergy = window.选择框_新能源.isChecked();
  const CalendarDate purchase = window.日期框_购车日期.date();
  window.编辑框_购置税.setToolTip(utf8ToCp936(purchaseTaxNote(newEnergy, purchase)));
  window.编辑框_车船税.setToolTip(newEnergy ? cp936("新能源汽车免征车船税")
                                            : cp936("首年按购车当月至12月的月数计"));
  writeFen(window.编辑框_购置税, currentPurchaseTax(*price, newEnergy, purchase));
  writeFen(window.编辑框_上牌费, currentPlateFee());
  writeFen(window.编辑框_车船税, currentVesselTax(displacementText, newEnergy, purchase));
  writeFen(window.编辑框_交强险, currentCompulsoryInsurance(seatCountText));

  for (RadioButton* button : {&window.单选框_10, &window.单选框_20, &window.单选框_50})
    button->setDisabled(false);
  window.单选框_10.setChecked(true);
  writeCurrentLiabilityPremium();
  writeFen(window.编辑框_车损险, currentDamagePremium(*price));
  for (const DroppedCover& dropped : kDroppedCovers) writeFen(window.*dropped.box, 0);
  writeFen(window.编辑框_其他险, 0);
}

void writeCurrentLiabilityPremium() {
  MainWindow& window = mainWindow();
  const std::optional<Fen> premium = currentLiabilityPremium(
      checkedCover(window.单选框_10.isChecked(), window.单选框_20.isChecked(), window.单选框_50.isChecked()));
  if (premium) writeFen(window.编辑框_三责险, *premium);
}

void sumCurrentMandatoryFees() { writeSum(kFeeBoxes, mainWindow().编辑框_必要); }

void sumCurrentCommercialInsurance() { writeSum(kPremiumBoxes, mainWindow().编辑框_商险); }

void computeCurrentLandingTotal() {
  MainWindow& window = mainWindow();
  const std::optional<Fen> mandatory = readAmount(window.编辑框_必要);
  const std::optional<Fen> commercial = readAmount(window.编辑框_商险);
  const std::optional<Fen> price = usablePrice();
  window.编辑框_落地价.setContent(
      price && mandatory && commercial ? currentLandingTotal(*price, *mandatory, *commercial) : Text());
}

}  // namespace quorrin
