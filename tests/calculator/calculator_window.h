#pragma once
// The real program's window, driven as a user drives it: page tabs clicked, keys typed into the
// edit boxes found by their object names, the boxes read as they are shown.
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "window/shared_state.h"
#include "tests/calculator/worked_examples.h"
#include "tests/support/user_input.h"

namespace quorrin::test {

using test::widgetNamed;

// The text an edit box shows.
inline std::string shown(const char* box) { return widgetNamed<QLineEdit>(box)->text().toStdString(); }

class CalculatorWindow : public ::testing::Test {
 protected:
  void SetUp() override { program_ = std::make_unique<RunningProgram>(); }
  void TearDown() override {
    EXPECT_TRUE(waitForWorkers(10000));
    program_.reset();
  }

  MainWindow& window() { return program_->window(); }

  // What the details worker leaves behind for a chosen model.
  static void chooseModel(const char* displacement, const char* seats) {
    displacementText = displacement;
    seatCountText = seats;
  }

  static void showPage(int page) { test::clickPageTab(page); }
  static void typeInto(const char* box, const char* keys) { test::typeOver(box, keys); }
  static void click(const char* button) { QTest::mouseClick(widgetNamed<QRadioButton>(button), Qt::LeftButton); }

  static void finishWorkers() { ASSERT_TRUE(waitForWorkers(10000)); }

  // The four fees, the six premiums, both sums and the landing total, as the example shows them.
  static std::vector<std::pair<const char*, std::string>> boxesOf(const WorkedExample& example) {
    return {{"编辑框_购置税", example.purchaseTax},  {"编辑框_上牌费", "500"},
            {"编辑框_车船税", example.vehicleAndVesselTax}, {"编辑框_交强险", example.compulsoryInsurance},
            {"编辑框_必要", example.mandatorySum},   {"编辑框_三责险", "746"},
            {"编辑框_车损险", example.vehicleDamage},  {"编辑框_盗抢险", example.theft},
            {"编辑框_免赔险", example.excessWaiver},   {"编辑框_无过险", example.noFault},
            {"编辑框_其他险", "0"},                    {"编辑框_商险", example.commercialSum},
            {"编辑框_落地价", example.landingTotal}};
  }

  static void expectBoxes(const WorkedExample& example) {
    for (const auto& [box, text] : boxesOf(example)) EXPECT_EQ(shown(box), text) << box;
  }

  // A user's whole run: the model chosen, the purchase page shown, the price typed.
  void runAsUser(const WorkedExample& example) {
    chooseModel(example.displacement, example.seats);
    showPage(1);
    typeInto("编辑框_价格", example.price);
    finishWorkers();
  }

 private:
  std::unique_ptr<RunningProgram> program_;
};

}  // namespace quorrin::test
