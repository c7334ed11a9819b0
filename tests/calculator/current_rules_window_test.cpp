// 现行规则 on the real window: whole runs, the switch both ways, the choice kept across a
// restart, the date box and the check box, refused prices and fees, and the loan page following.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include "calculator/handlers.h"
#include "tests/calculator/calculator_window.h"
#include "tests/calculator/current_examples.h"
#include "tests/support/case_name.h"
#include "window/settings.h"

namespace quorrin::test {
namespace {

// Background colours are compared to EditBox::backgroundColour(), with the first component in the
// lowest byte: 255/200/200 for kLightRed and 0/224/128 for kPriceGreen.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLightRed = 255 + 256 * 200 + 65536 * 200;
constexpr std::uint32_t kPriceGreen = 0 + 256 * 224 + 65536 * 128;

// Every figure box of the purchase page, checked for emptiness after a refused price.
constexpr const char* kPurchaseBoxes[] = {"编辑框_购置税", "编辑框_上牌费", "编辑框_车船税", "编辑框_交强险",
                                          "编辑框_必要",   "编辑框_三责险", "编辑框_车损险", "编辑框_盗抢险",
                                          "编辑框_免赔险", "编辑框_无过险", "编辑框_其他险", "编辑框_商险",
                                          "编辑框_落地价"};
// The loan page's figure boxes, which follow the purchase totals.
constexpr const char* kLoanFigureBoxes[] = {"编辑框_首付款",   "编辑框_贷款额",   "编辑框_月供",
                                            "编辑框_利息",     "编辑框_贷款必要", "编辑框_贷款商险",
                                            "编辑框_首期付款", "编辑框_多花费",   "编辑框_贷款落地价"};

// 20万, 1.5 litres, five seats, bought on 2026-03-15.
const CurrentExample& march20() { return kCurrentExamples[2]; }

class CurrentRulesWindow : public CalculatorWindow {
 protected:
  // Every test starts from the default rule set, whatever an earlier one kept.
  void SetUp() override {
    // The choice is stored before the window opens, because the window takes its rule set from the
    // stored choice. It is stored again afterwards so that a choice one test keeps cannot reach
    // the next.
    storeRuleSet(kV13Rules);
    CalculatorWindow::SetUp();
  }
  void TearDown() override {
    CalculatorWindow::TearDown();
    storeRuleSet(kV13Rules);
  }

  // Switching rules starts a new fee run; waiting for it lets the boxes be read straight after.
  static void chooseRules(int ruleSet) {
    choose("组合框_计费规则", ruleSet);
    finishWorkers();
  }

  // Date, new-energy flag and model are set before any run, so the first run under 现行规则 already
  // has every input it reads.
  void setPurchase(const CurrentExample& example) {
    window().日期框_购车日期.setDate(example.purchase);
    window().选择框_新能源.setChecked(example.newEnergy);
    chooseModel(example.displacement, example.seats);
  }

  // The price is typed last, after the switch, so the final run is the one a typed price starts.
  void runAsUser(const CurrentExample& example) {
    setPurchase(example);
    showPage(1);
    chooseRules(kCurrentRules);
    typeInto("编辑框_价格", example.price);
    finishWorkers();
  }

  // Plate fee 500 and liability 1000 come from the rules, not the example. Theft, deductible and
  // no-fault stay 0, as their tooltips say those covers are merged or cancelled.
  static std::vector<std::pair<const char*, std::string>> boxesOf(const CurrentExample& example) {
    return {{"编辑框_购置税", example.purchaseTax},
            {"编辑框_上牌费", "500"},
            {"编辑框_车船税", example.vehicleAndVesselTax},
            {"编辑框_交强险", example.compulsoryInsurance},
            {"编辑框_必要", example.mandatorySum},
            {"编辑框_三责险", "1000"},
            {"编辑框_车损险", example.vehicleDamage},
            {"编辑框_盗抢险", "0"},
            {"编辑框_免赔险", "0"},
            {"编辑框_无过险", "0"},
            {"编辑框_其他险", "0"},
            {"编辑框_商险", example.commercialSum},
            {"编辑框_落地价", example.landingTotal}};
  }

  static void expectBoxes(const CurrentExample& example) {
    for (const auto& [box, text] : boxesOf(example)) EXPECT_EQ(shown(box), text) << box;
  }

  // The repayment table must be emptied as well as the boxes.
  static void expectEveryFigureEmpty() {
    for (const char* box : kPurchaseBoxes) EXPECT_EQ(shown(box), "") << box;
    for (const char* box : kLoanFigureBoxes) EXPECT_EQ(shown(box), "") << box;
    EXPECT_EQ(widgetNamed<QTableWidget>("超级列表框_还款计划")->rowCount(), 0);
  }

  // Takes a member pointer so cases can name the box to check as data.
  std::uint32_t colourOf(EditBox MainWindow::*box) { return (window().*box).backgroundColour(); }

  static std::vector<std::string> coverCaptions() {
    std::vector<std::string> captions;
    for (const char* button : {"单选框_10", "单选框_20", "单选框_50"})
      captions.push_back(widgetNamed<QRadioButton>(button)->text().toStdString());
    return captions;
  }

  static bool visible(const char* control) { return widgetNamed<QWidget>(control)->isVisible(); }
};

class CurrentRunOnWindow : public CurrentRulesWindow, public ::testing::WithParamInterface<CurrentExample> {};

TEST_P(CurrentRunOnWindow, TypedPriceFillsEveryBox) {
  runAsUser(GetParam());
  expectBoxes(GetParam());
  // The smallest cover is chosen by default, which boxesOf relies on.
  EXPECT_TRUE(window().单选框_10.isChecked());
  EXPECT_EQ(colourOf(&MainWindow::编辑框_价格), kPriceGreen);
}

INSTANTIATE_TEST_SUITE_P(CurrentRules, CurrentRunOnWindow, ::testing::ValuesIn(kCurrentExamples), caseName);

// The date and new-energy flag are set while they are hidden under V1.3. The switch alone must
// then bring march20's figures from what is already on the page.
TEST_F(CurrentRulesWindow, TheSwitchChangesTheFiguresAtOnceAndV13ComesBackExactly) {
  EXPECT_EQ(widgetNamed<QComboBox>("组合框_计费规则")->currentText().toStdString(), "V1.3 规则");
  setPurchase(march20());
  CalculatorWindow::runAsUser(kWorkedExamples[0]);
  CalculatorWindow::expectBoxes(kWorkedExamples[0]);
  EXPECT_FALSE(visible("日期框_购车日期"));
  EXPECT_FALSE(visible("选择框_新能源"));
  EXPECT_FALSE(visible("标签_保险估算"));

  chooseRules(kCurrentRules);
  expectBoxes(march20());
  // The same three buttons get new captions under 现行规则.
  EXPECT_EQ(coverCaptions(), (std::vector<std::string>{"100W", "200W", "300W"}));
  EXPECT_TRUE(visible("日期框_购车日期"));
  EXPECT_TRUE(visible("选择框_新能源"));
  EXPECT_EQ(widgetNamed<QLabel>("标签_保险估算")->text().toStdString(), "保险为估算，以保险公司报价为准");
  EXPECT_EQ(widgetNamed<QWidget>("编辑框_盗抢险")->toolTip().toStdString(),
            "已并入车损险（2020年车险综合改革）");
  EXPECT_EQ(widgetNamed<QWidget>("编辑框_免赔险")->toolTip().toStdString(),
            "已并入车损险（2020年车险综合改革）");
  EXPECT_EQ(widgetNamed<QWidget>("编辑框_无过险")->toolTip().toStdString(), "已取消");

  chooseRules(kV13Rules);
  CalculatorWindow::expectBoxes(kWorkedExamples[0]);
  EXPECT_EQ(coverCaptions(), (std::vector<std::string>{"10W", "20W", "50W"}));
  // Switching back restores the V1.3 layout of the cover buttons exactly, not only their captions.
  EXPECT_EQ(widgetNamed<QWidget>("单选框_10")->geometry(), QRect(8, 16, 40, 14));
  for (const char* box : {"编辑框_盗抢险", "编辑框_车损险", "编辑框_购置税", "编辑框_车船税"})
    EXPECT_EQ(widgetNamed<QWidget>(box)->toolTip(), QString()) << box;
  EXPECT_FALSE(visible("日期框_购车日期"));
  EXPECT_FALSE(visible("标签_保险估算"));
  // Hidden controls stay hidden when their page is shown again.
  showPage(0);
  showPage(1);
  finishWorkers();
  EXPECT_FALSE(visible("选择框_新能源"));
  CalculatorWindow::expectBoxes(kWorkedExamples[0]);
}

// An emptied price under V1.3 leaves stale figures behind. The run that the switch starts must
// clear them on both pages, table included.
TEST_F(CurrentRulesWindow, SwitchedToWithAnEmptiedPriceItLeavesNoFigureOfTheLastOne) {
  CalculatorWindow::runAsUser(kWorkedExamples[0]);
  QTest::keyClick(widgetNamed<QLineEdit>("编辑框_价格"), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(widgetNamed<QLineEdit>("编辑框_价格"), Qt::Key_Delete);
  finishWorkers();
  // V1.3 starts no run for an empty price: its figures stay.
  EXPECT_EQ(shown("编辑框_必要"), "10417");
  chooseRules(kCurrentRules);
  expectEveryFigureEmpty();
}

TEST_F(CurrentRulesWindow, TheChoiceIsKeptAcrossARestart) {
  chooseRules(kCurrentRules);
  // The stored choice must be read again by the new program.
  useOwnProgram();  // closes the first program, as a restart
  EXPECT_EQ(widgetNamed<QComboBox>("组合框_计费规则")->currentText().toStdString(), "现行规则");
  runAsUser(march20());
  expectBoxes(march20());

  chooseRules(kV13Rules);
  useOwnProgram();
  EXPECT_EQ(widgetNamed<QComboBox>("组合框_计费规则")->currentText().toStdString(), "V1.3 规则");
  EXPECT_EQ(coverCaptions(), (std::vector<std::string>{"10W", "20W", "50W"}));
}

// Changing the date or the check box starts a fee run without retyping the price.
TEST_F(CurrentRulesWindow, TheDateBoxAndTheCheckBoxRerunTheFeesAtOnce) {
  const CurrentExample& halved = kCurrentExamples[5];  // 23.19万 electric, 2026-12-13
  runAsUser(halved);
  expectBoxes(halved);

  widgetNamed<QDateEdit>("日期框_购车日期")->setDate(QDate(2025, 6, 1));
  finishWorkers();
  // 2025-06-01 falls in the exempt period, so the figures are those of row 7, and the tooltip
  // names the relief.
  expectBoxes(kCurrentExamples[7]);
  EXPECT_NE(widgetNamed<QWidget>("编辑框_购置税")->toolTip().toStdString().find("免征"), std::string::npos);

  widgetNamed<QDateEdit>("日期框_购车日期")->setDate(QDate(2028, 1, 10));
  finishWorkers();
  // 2028-01-10 lies past every known relief, so the full tax of row 9 applies.
  expectBoxes(kCurrentExamples[9]);

  // Unticked: a car with a displacement of 0 pays the lowest vessel tax, prorated.
  QCheckBox* newEnergy = widgetNamed<QCheckBox>("选择框_新能源");
  // Clicked near the left edge at half height, on the check indicator, as a user would.
  QTest::mouseClick(newEnergy, Qt::LeftButton, {}, QPoint(8, newEnergy->height() / 2));
  finishWorkers();
  EXPECT_FALSE(window().选择框_新能源.isChecked());
  EXPECT_EQ(shown("编辑框_购置税"), "20522.12");
  // January leaves all twelve months, so the prorated lowest bracket is the full 300.
  EXPECT_EQ(shown("编辑框_车船税"), "300");
}

// The 200W cover gives 1250, so commercial is 2800 + 1250 = 4050 and the total 200000 + 19499.12 +
// 4050 = 223549.12 yuan, shown as 22.35万.
TEST_F(CurrentRulesWindow, ACoverClickRewritesTheLiabilityPremiumAndEverySumAfterIt) {
  runAsUser(march20());
  click("单选框_20");
  EXPECT_EQ(shown("编辑框_三责险"), "1250");
  EXPECT_EQ(shown("编辑框_商险"), "4050");
  EXPECT_EQ(shown("编辑框_落地价"), "22.35");
  click("单选框_50");
  EXPECT_EQ(shown("编辑框_三责险"), "1400");
  EXPECT_EQ(shown("编辑框_商险"), "4200");
}

struct RefusedPrice {
  const char* name;
  const char* keys;
  // Whether the price box turns light red. Zero and an emptied box clear the figures but are not
  // marked as faulty.
  bool tinted;
};

class PriceWithoutFigures : public CurrentRulesWindow, public ::testing::WithParamInterface<RefusedPrice> {};

// The loan page is filled first, so the later check proves that a refused price empties both
// pages.
TEST_P(PriceWithoutFigures, EmptiesEveryFigureOfBothPages) {
  runAsUser(march20());
  showPage(2);
  finishWorkers();
  ASSERT_EQ(shown("编辑框_贷款必要"), march20().mandatorySum);
  showPage(1);
  // With no keys to type, the box is emptied by select-all and delete.
  if (std::string(GetParam().keys).empty()) {
    QTest::keyClick(widgetNamed<QLineEdit>("编辑框_价格"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widgetNamed<QLineEdit>("编辑框_价格"), Qt::Key_Delete);
  } else {
    typeInto("编辑框_价格", GetParam().keys);
  }
  finishWorkers();
  expectEveryFigureEmpty();
  EXPECT_EQ(colourOf(&MainWindow::编辑框_价格), GetParam().tinted ? kLightRed : kPriceGreen);

  // A good price brings every figure back, untinted.
  typeInto("编辑框_价格", march20().price);
  finishWorkers();
  expectBoxes(march20());
  EXPECT_EQ(colourOf(&MainWindow::编辑框_价格), kPriceGreen);
  EXPECT_EQ(shown("编辑框_贷款必要"), march20().mandatorySum);
}

INSTANTIATE_TEST_SUITE_P(CurrentRules, PriceWithoutFigures,
                         ::testing::Values(RefusedPrice{"Letters", "abc", true},
                                           RefusedPrice{"Negative", "-5", true},
                                           RefusedPrice{"ElevenNines", "99999999999", true},
                                           RefusedPrice{"TwoPoints", "1.2.3", true},
                                           RefusedPrice{"Zero", "0", false},
                                           RefusedPrice{"Emptied", "", false}),
                         caseName);

struct RefusedFee {
  const char* name;
  const char* box;
  const char* keys;
  // Box expected to be tinted, named by member pointer for colourOf.
  EditBox MainWindow::*tinted;
  // The sum the refused box feeds, which must be emptied.
  const char* emptiedSum;
  // The other sum, which must keep the text in keptText.
  const char* keptSum;
  const char* keptText;
};

class FeeThatDoesNotRead : public CurrentRulesWindow, public ::testing::WithParamInterface<RefusedFee> {};

TEST_P(FeeThatDoesNotRead, IsTintedAndEmptiesWhatItFeeds) {
  const RefusedFee& fee = GetParam();
  runAsUser(march20());
  typeInto(fee.box, fee.keys);
  // The refused box itself is tinted, not the price box.
  EXPECT_EQ(colourOf(fee.tinted), kLightRed);
  EXPECT_EQ(shown(fee.emptiedSum), "");
  EXPECT_EQ(shown(fee.keptSum), fee.keptText);
  EXPECT_EQ(shown("编辑框_落地价"), "");
  // The loan page follows every total, shown or not.
  EXPECT_EQ(shown("编辑框_首期付款"), "");
  EXPECT_EQ(shown("编辑框_贷款落地价"), "");

  // The next fee run writes every box afresh, untinted.
  showPage(0);
  showPage(1);
  // Leaving and showing the page starts a fee run that rewrites the hand-typed box too. The box
  // goes white, not green, because only the price box turns green.
  finishWorkers();
  expectBoxes(march20());
  EXPECT_EQ(colourOf(fee.tinted), kWhite);
}

// Plate fee feeds the mandatory sum, other and damage premiums feed the commercial sum, and a
// refused mandatory sum feeds only the landing total.
INSTANTIATE_TEST_SUITE_P(
    CurrentRules, FeeThatDoesNotRead,
    ::testing::Values(RefusedFee{"PlateFeeLetters", "编辑框_上牌费", "abc", &MainWindow::编辑框_上牌费,
                                 "编辑框_必要", "编辑框_商险", "3800"},
                      RefusedFee{"OtherPremiumNegative", "编辑框_其他险", "-1", &MainWindow::编辑框_其他险,
                                 "编辑框_商险", "编辑框_必要", "19499.12"},
                      RefusedFee{"DamageTwoPoints", "编辑框_车损险", "1.2.3", &MainWindow::编辑框_车损险,
                                 "编辑框_商险", "编辑框_必要", "19499.12"},
                      RefusedFee{"MandatorySumLetters", "编辑框_必要", "x", &MainWindow::编辑框_必要,
                                 "编辑框_落地价", "编辑框_商险", "3800"}),
    caseName);

// 600.005 rounds half up to 600.01, so the mandatory sum is 17699.12 + 350 + 950 + 600.01 =
// 19599.13 and the landing total 223399.13 yuan, shown as 22.34万. The box keeps its white
// background.
TEST_F(CurrentRulesWindow, HandTypedFeesAreAddedToTheFen) {
  runAsUser(march20());
  typeInto("编辑框_上牌费", "600.005");
  EXPECT_EQ(shown("编辑框_必要"), "19599.13");
  EXPECT_EQ(shown("编辑框_落地价"), "22.34");
  EXPECT_EQ(colourOf(&MainWindow::编辑框_上牌费), kWhite);
}

TEST_F(CurrentRulesWindow, TheLoanPageFollowsTheRuleSet) {
  runAsUser(march20());
  showPage(2);
  finishWorkers();
  EXPECT_EQ(shown("编辑框_贷款必要"), "19499.12");
  EXPECT_EQ(shown("编辑框_贷款商险"), "3800");
  // 30 % of 200,000 down, plus both sums and no service fee.
  EXPECT_EQ(shown("编辑框_首期付款"), "83299.12");

  showPage(1);
  // The switch is made on the purchase page. The loan page then shows the V1.3 sums when it is
  // shown again.
  chooseRules(kV13Rules);
  showPage(2);
  finishWorkers();
  EXPECT_EQ(shown("编辑框_贷款必要"), "10417");
  EXPECT_EQ(shown("编辑框_贷款商险"), "3134.74");
}

}  // namespace
}  // namespace quorrin::test
