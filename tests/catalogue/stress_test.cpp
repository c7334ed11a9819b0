// Rapid model choices and price edits on the purchase page, nested inside one another's waits for
// a slow service: once all is quiet, the window shows one consistent state.
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "runtime/workers.h"
#include "tests/catalogue/crafted_records.h"
#include "tests/catalogue/expected_fees.h"
#include "tests/support/crafted_service.h"
#include "tests/support/program_window.h"

namespace quorrin::test {
namespace {

// The window fixture plus a crafted service whose answers and delay the test sets.
class CascadeStress : public ProgramWindow {
 protected:
  CraftedService service_;
};

TEST_F(CascadeStress, QuietStateBelongsToTheLastChoiceAndThePriceShown) {
  useSharedProgram(service_.origin());
  service_.picture("/pic/a.png", pngPicture());
  // Item 1 of the model list is 1002, item 2 is 1001.
  const CraftedModel models[] = {{"45", service_.origin() + "/pic/a.png", "3.5", 7, "中大型SUV"},
                                 {"15", service_.origin() + "/pic/a.png", "1.4", 5, "紧凑型车"}};
  service_.answer(CraftedService::kSeriesPath, [](const std::string&) { return R"([["692","A4L"]])"; });
  service_.answer(CraftedService::kModelsPath,
                  [](const std::string&) { return R"([["1001","A"],["1002","B"]])"; });
  service_.answer(CraftedService::kDetailPath, [&models](const std::string& body) {
    return detailRecord(models[body == "chexingId=1002" ? 0 : 1]);
  });
  // Goes down the cascade to model item 1 and lets that first detail read finish before any delay
  // is added.
  choose("组合框_品牌", 3);
  choose("组合框_车系", 1);
  showPage(1);
  choose("组合框_车型", 1);
  finishWorkers();
  // Each later answer waits 15 ms, so a choice made meanwhile starts inside an earlier request's
  // wait.
  service_.delay(std::chrono::milliseconds(15));

  QComboBox* modelList = widget<QComboBox>("组合框_车型");
  QLineEdit* price = widget<QLineEdit>("编辑框_价格");
  int actions = 0;
  int lastChosen = modelList->currentIndex();
  QTimer user;
  // Even actions flip the model list between items 1 and 2 and record the new index. Odd actions
  // type 5 when actions % 4 is 1 and backspace when it is 3, so each pair of price edits leaves
  // the price as it was.
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (actions == 200) return;
    if (actions % 2 == 0) {
      QTest::keyClick(modelList, modelList->currentIndex() == 1 ? Qt::Key_Down : Qt::Key_Up);
      lastChosen = modelList->currentIndex();
    } else {
      QTest::keyClick(price, Qt::Key_End);
      QTest::keyClick(price, actions % 4 == 1 ? Qt::Key_5 : Qt::Key_Backspace);
    }
    ++actions;
  });
  // A tick every 4 ms, well under the 15 ms delay, so the 200 actions overlap their requests.
  user.start(4);
  while (actions < 200) QTest::qWait(20);
  user.stop();
  ASSERT_TRUE(waitForWorkers(30000));
  // The pause lets late completions start further work, which the second wait then sees finish.
  QTest::qWait(300);
  ASSERT_TRUE(waitForWorkers(30000));
  EXPECT_EQ(runningWorkerCount(), 0);

  const CraftedModel& last = models[lastChosen - 1];
  EXPECT_EQ(rows(), detailRows(last));
  EXPECT_EQ(displacementText, last.displacement);
  EXPECT_EQ(seatCountText, std::to_string(last.seats));
  const Text shownPrice = window().编辑框_价格.content();
  for (const auto& [box, text] :
       expectedFeeBoxes(shownPrice, last.displacement, std::to_string(last.seats))) {
    EXPECT_EQ(utf8ToCp936(widget<QLineEdit>(box)->text().toStdString()), text)
        << box << " at price " << shownPrice;
  }
  // 100 of the actions change the model, and at least half of those must have reached the service.
  EXPECT_GE(service_.bodies(CraftedService::kDetailPath).size(), 50u);
}

}  // namespace
}  // namespace quorrin::test
