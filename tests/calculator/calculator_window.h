#pragma once
// A program of the test's own, and the whole runs of the worked examples through it.
#include <string>
#include <utility>
#include <vector>

#include "tests/calculator/worked_examples.h"
#include "tests/support/program_window.h"

namespace quorrin::test {

class CalculatorWindow : public ProgramWindow {
 protected:
  void SetUp() override { useOwnProgram(); }

  // What the details worker leaves behind for a chosen model.
  static void chooseModel(const char* displacement, const char* seats) {
    displacementText = displacement;
    seatCountText = seats;
  }

  // The four fees, the six premiums, both sums and the landing total, as the example shows them.
  static std::vector<std::pair<const char*, std::string>> boxesOf(const WorkedExample& example) {
    return {{"编辑框_购置税", example.purchaseTax},
            {"编辑框_上牌费", "500"},
            {"编辑框_车船税", example.vehicleAndVesselTax},
            {"编辑框_交强险", example.compulsoryInsurance},
            {"编辑框_必要", example.mandatorySum},
            {"编辑框_三责险", "746"},
            {"编辑框_车损险", example.vehicleDamage},
            {"编辑框_盗抢险", example.theft},
            {"编辑框_免赔险", example.excessWaiver},
            {"编辑框_无过险", example.noFault},
            {"编辑框_其他险", "0"},
            {"编辑框_商险", example.commercialSum},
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
};

}  // namespace quorrin::test
