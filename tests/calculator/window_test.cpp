// The calculator on the real window: whole runs typed by the user, and the edits and clicks
// that only recompute the sums and the total.
#include "tests/calculator/calculator_window.h"
#include "tests/support/case_name.h"

namespace quorrin::test {
namespace {

class WorkedRunOnWindow : public CalculatorWindow, public ::testing::WithParamInterface<WorkedExample> {};

TEST_P(WorkedRunOnWindow, TypedPriceFillsEveryBox) {
  runAsUser(GetParam());
  expectBoxes(GetParam());
  EXPECT_TRUE(window().单选框_10.isChecked());
  EXPECT_FALSE(window().单选框_20.isDisabled());
}

INSTANTIATE_TEST_SUITE_P(Calculator, WorkedRunOnWindow, ::testing::ValuesIn(kWorkedExamples),
                         quorrin::test::caseName);

// After the first worked run: price 20, 1.5 litres, five seats.
class AfterFirstRun : public CalculatorWindow {
 protected:
  void SetUp() override {
    CalculatorWindow::SetUp();
    runAsUser(kWorkedExamples[0]);
  }
};

TEST_F(AfterFirstRun, CoverButtonsRewriteOnlyTheLiabilityPremium) {
  click("单选框_20");
  EXPECT_EQ(shown("编辑框_三责险"), "924");
  EXPECT_EQ(shown("编辑框_免赔险"), "339.24");
  EXPECT_EQ(shown("编辑框_无过险"), "149.2");
  EXPECT_EQ(shown("编辑框_商险"), "3312.74");
  EXPECT_EQ(shown("编辑框_落地价"), "21.37");

  click("单选框_50");
  EXPECT_EQ(shown("编辑框_三责险"), "1252");
  EXPECT_EQ(shown("编辑框_商险"), "3640.74");
  EXPECT_EQ(shown("编辑框_落地价"), "21.4");  // 21.40 formatted again

  // Coming back to the page runs the fees again, which resets the cover to 10W.
  showPage(0);
  showPage(1);
  finishWorkers();
  EXPECT_TRUE(window().单选框_10.isChecked());
  EXPECT_FALSE(window().单选框_50.isChecked());
  expectBoxes(kWorkedExamples[0]);
}

// A value typed into one fee box: the two sums and the total follow, no other box changes.
struct HandEdit {
  const char* name;
  const char* box;
  const char* keys;
  const char* mandatorySum;
  const char* commercialSum;
  const char* landingTotal;
};

class HandEditAfterFirstRun : public AfterFirstRun, public ::testing::WithParamInterface<HandEdit> {};

TEST_P(HandEditAfterFirstRun, RecomputesOnlyTheSums) {
  const HandEdit& edit = GetParam();
  typeInto(edit.box, edit.keys);
  WorkedExample expected = kWorkedExamples[0];
  expected.mandatorySum = edit.mandatorySum;
  expected.commercialSum = edit.commercialSum;
  expected.landingTotal = edit.landingTotal;
  for (const auto& [box, text] : boxesOf(expected)) {
    EXPECT_EQ(shown(box), box == std::string(edit.box) ? edit.keys : text) << box;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calculator, HandEditAfterFirstRun,
    ::testing::Values(HandEdit{"PlateFee", "编辑框_上牌费", "1000", "10917", "3134.74", "21.4"},
                      HandEdit{"OtherPremium", "编辑框_其他险", "500", "10417", "3634.74", "21.4"},
                      HandEdit{"VehicleDamage", "编辑框_车损险", "1000", "10417", "3184.53", "21.36"}),
    quorrin::test::caseName);

}  // namespace
}  // namespace quorrin::test
