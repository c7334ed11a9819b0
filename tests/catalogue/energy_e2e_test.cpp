// The sample catalogue through the real window: choosing a model ticks 选择框_新能源 exactly for
// new-energy cars (by the energy type the service sends), and under 现行规则 the fees follow.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "calculator/handlers.h"
#include "tests/support/program_window.h"
#include "tests/support/service_process.h"
#include "window/settings.h"

namespace quorrin::test {
namespace {

class SampleCatalogueEnergy : public ProgramWindow {
 protected:
  // Closing a program ends the web transfers of the process for good: both tests share one.
  void SetUp() override { useSharedProgram(service_.origin()); }
  void TearDown() override {
    if (window().组合框_计费规则.currentSelection() != kV13Rules) choose("组合框_计费规则", kV13Rules);
    ProgramWindow::TearDown();
    storeRuleSet(kV13Rules);
  }

  // Chooses the item whose text ends with the given one, as a user finds it in the list.
  static void chooseEndingWith(const char* combo, const std::string& text) {
    QComboBox* box = widget<QComboBox>(combo);
    for (int i = 0; i < box->count(); ++i) {
      if (box->itemText(i).toStdString().ends_with(text)) {
        choose(combo, i);
        finishWorkers();
        return;
      }
    }
    ADD_FAILURE() << combo << " holds no " << text;
  }

  void chooseModel(const std::string& brand, const std::string& series, const std::string& model) {
    chooseEndingWith("组合框_品牌", brand);
    chooseEndingWith("组合框_车系", series);
    chooseEndingWith("组合框_车型", model);
    finishWorkers();
  }

  ServiceProcess service_{{"--port", "0", "--catalogue", QUORRIN_SAMPLE_CATALOGUE}};
};

TEST_F(SampleCatalogueEnergy, NewEnergyModelsTickTheBoxAndPetrolOnesClearIt) {
  chooseModel("比亚迪", "汉", "2024款 EV 荣耀版 610KM 四驱天神之眼");
  EXPECT_TRUE(window().选择框_新能源.isChecked());
  chooseModel("比亚迪", "比亚迪F0", "2015款 1.0L 铉酷型 尚酷版");
  EXPECT_FALSE(window().选择框_新能源.isChecked());
  // A plug-in hybrid has a displacement: only its energy type says what it is.
  chooseModel("比亚迪", "唐", "2024款 DM-i 荣耀版 112KM 尊享型");
  EXPECT_TRUE(window().选择框_新能源.isChecked());
  chooseModel("本田", "雅阁", "2023款 e:PHEV 2.0L 旗舰版");
  EXPECT_TRUE(window().选择框_新能源.isChecked());
}

TEST_F(SampleCatalogueEnergy, AnElectricCarPaysNoVesselTaxUnderTheCurrentRules) {
  showPage(1);
  choose("组合框_计费规则", kCurrentRules);
  finishWorkers();
  window().日期框_购车日期.setDate({2026, 12, 13});
  chooseModel("比亚迪", "汉", "2024款 EV 荣耀版 610KM 四驱天神之眼");
  EXPECT_TRUE(window().选择框_新能源.isChecked());
  EXPECT_EQ(shown("编辑框_车船税"), "0");
  // The user unticks it: the car is taxed as one with the smallest engine, for December.
  QCheckBox* newEnergy = widget<QCheckBox>("选择框_新能源");
  QTest::mouseClick(newEnergy, Qt::LeftButton, {}, QPoint(8, newEnergy->height() / 2));
  finishWorkers();
  EXPECT_EQ(shown("编辑框_车船税"), "25");
}

}  // namespace
}  // namespace quorrin::test
