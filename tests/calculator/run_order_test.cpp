// The fee runs on the real window: the cascade of one run, and runs that follow each other
// whole, each reading the price and the model's values only when it reaches them.
#include <functional>
#include <vector>

#include "calculator/handlers.h"
#include "runtime/workers.h"
#include "tests/calculator/calculator_window.h"

namespace quorrin::test {
namespace {

struct LandingWrite {
  std::string price;
  std::string purchaseTax;
  std::string landingTotal;
};

// Handlers are plain routines, so what they record lives here.
std::vector<LandingWrite> landingWrites;
std::function<void()> afterLandingWrite;
int mandatorySumRuns = 0;
int commercialSumRuns = 0;

void recordLandingWrite() {
  landingWrites.push_back({shown("编辑框_价格"), shown("编辑框_购置税"), shown("编辑框_落地价")});
  if (afterLandingWrite) afterLandingWrite();
}
void countedSumMandatoryFees() {
  ++mandatorySumRuns;
  sumMandatoryFees();
}
void countedSumCommercialInsurance() {
  ++commercialSumRuns;
  sumCommercialInsurance();
}

class FeeRuns : public CalculatorWindow {
 protected:
  void SetUp() override {
    CalculatorWindow::SetUp();
    landingWrites.clear();
    afterLandingWrite = nullptr;
    mandatorySumRuns = commercialSumRuns = 0;
    // 编辑框_落地价 has no handler of its own; the fee boxes keep theirs behind a counter.
    attachHandler(window().编辑框_落地价, Event::textChanged, recordLandingWrite);
    attachHandler(window().编辑框_购置税, Event::textChanged, countedSumMandatoryFees);
    attachHandler(window().编辑框_三责险, Event::textChanged, countedSumCommercialInsurance);
  }
  void TearDown() override {
    CalculatorWindow::TearDown();
    afterLandingWrite = nullptr;
  }
};

TEST_F(FeeRuns, OneRunRecomputesTheSumsAfterEveryWrite) {
  chooseModel("1.5", "5");
  typeInto("编辑框_价格", "20");  // page 0: no run yet
  finishWorkers();
  EXPECT_TRUE(landingWrites.empty());

  showPage(1);
  finishWorkers();
  EXPECT_EQ(mandatorySumRuns, 4);
  EXPECT_EQ(commercialSumRuns, 6);
  ASSERT_EQ(landingWrites.size(), 10u);
  // The first total sees the new purchase tax and nothing else: 20 + 0.8547 cut.
  EXPECT_EQ(landingWrites.front().landingTotal, "20.85");
  EXPECT_EQ(landingWrites.back().landingTotal, "21.35");
  expectBoxes(kWorkedExamples[0]);
}

TEST_F(FeeRuns, EveryKeystrokeRunsAndTheFullPriceStays) {
  const WorkedExample& example = kWorkedExamples[2];
  chooseModel(example.displacement, example.seats);
  showPage(1);
  typeInto("编辑框_价格", "35.80");
  finishWorkers();
  EXPECT_EQ(landingWrites.size(), 50u);
  expectBoxes(example);
}

TEST_F(FeeRuns, BackToBackRunsDoNotInterleave) {
  chooseModel("1.5", "5");
  typeInto("编辑框_价格", "20");
  // When the first run has written its last total, the model and the price change; the second
  // run, still waiting for the lock, must see only the new ones.
  afterLandingWrite = [this] {
    if (landingWrites.size() != 10) return;
    chooseModel("2.0", "7");
    window().编辑框_价格.setContent("35.8");
  };
  startWorker(computeMandatoryFees);
  startWorker(computeMandatoryFees);
  finishWorkers();

  ASSERT_EQ(landingWrites.size(), 20u);
  for (std::size_t i = 0; i < landingWrites.size(); ++i) {
    const bool firstRun = i < 10;
    EXPECT_EQ(landingWrites[i].price, firstRun ? "20" : "35.8") << "write " << i;
    EXPECT_EQ(landingWrites[i].purchaseTax, firstRun ? "8547.00" : "30598.29") << "write " << i;
  }
  expectBoxes(kWorkedExamples[2]);
}

}  // namespace
}  // namespace quorrin::test
