#include "app/shell_handlers.h"

#include <cstdlib>
#include <ctime>

#include "app/brand_table.h"
#include "app/wiring.h"
#include "calculator/handlers.h"
#include "picture/picture.h"
#include "runtime/shared_state.h"
#include "runtime/workers.h"
#include "text/codepage.h"
#include "text/numbers.h"
#include "window/main_window.h"
#include "window/window_thread.h"

namespace quorrin {

namespace {

constexpr int kHintBoxLimitBytes = 300;
constexpr int kColourTimerMs = 300;

constexpr const char* kSpecificationCaptions[] = {"车型级别", "车身结构", "门坐数量", "三围尺寸",
                                                  "发 动 机", "变 速 箱", "综合油耗", "设计排量",
                                                  "进气方式", "驱动方式", "最大马力", "整备质量"};

// Both purchase pages show the fees: on either, a price starts a fee run. The loan page follows
// at once as well, so that an emptied price never leaves the figures of the last one; under
// 现行规则 an emptied price runs the fees too, which empties them.
void followPriceOnPurchasePages() {
  MainWindow& window = mainWindow();
  if (window.选择夹1.currentPage() == kLoanPage) recomputeLoanPage();
  const bool priceGiven = !window.编辑框_价格.content().empty();
  if (purchasePageCurrent() && (priceGiven || currentRulesChosen())) startWorker(computeMandatoryFees);
}

int currentLocalSecond() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_sec;
}

}  // namespace

void onMainWindowCreated() {
  MainWindow& window = mainWindow();
  listItems = splitText(builtInBrandNames(), ",");
  brandIds = splitText(builtInBrandIds(), ",");
  for (std::size_t i = 0; i < listItems.size(); ++i) {
    const Text id = i < brandIds.size() ? brandIds[i] : Text();
    window.组合框_品牌.addItem(listItems[i], textToInteger(id));
    processPendingEvents();
  }
  window.组合框_品牌.setCurrentSelection(0);

  int row = 0;
  for (const char* caption : kSpecificationCaptions) {
    window.超级列表框1.insertRow(row++, cp936(caption));
    processPendingEvents();
  }

  fillLoanChoices();
  fillRuleSetChoices();

  workLock.create();
  redirectSharedHandlers(window);
  window.组合框_车系.setDisabled(true);
  window.组合框_车型.setDisabled(true);

  for (PictureBox* background :
       {&window.图片框_b1, &window.图片框_b2, &window.图片框_b3, &window.图片框_b5, &window.图片框_b4}) {
    background->setPicture(pageBackgroundPicture());
    background->move(2, 24, window.选择夹1.width() - 6, window.选择夹1.height() - 27);
  }

  std::srand(static_cast<unsigned>(currentLocalSecond()));
  window.编辑框_提示.appendText(cp936("初始化完成！\r\n"));
  window.编辑框_提示.appendText(cp936("请选择品牌\r\n"));
  loadKeptPlans();
}

// The window is already closing when this runs: every later control call from a worker does
// nothing and workLock turns workers away, so no thread needs to be ended.
void onMainWindowClosing() {
  cancelAllTransfers();
  workerThread = 0;
  workLock.destroy();
}

void onTabChanged() {
  followPriceOnPurchasePages();
  MainWindow& window = mainWindow();
  if (window.选择夹1.currentPage() == kComparisonPage) showComparison();
  window.时钟1.setPeriod(window.选择夹1.currentPage() == kFullPaymentPage ? kColourTimerMs : 0);
}

void onPriceChanged() { followPriceOnPurchasePages(); }

void onTimerTick() {
  const int red = std::rand() % 256;
  const int green = std::rand() % 256;
  const int blue = std::rand() % 256;
  mainWindow().标签_提示.setTextColour(static_cast<std::uint32_t>(red + 256 * green + 65536 * blue));
}

void onHintChanged() {
  EditBox& hints = mainWindow().编辑框_提示;
  if (textLength(hints.content()) > kHintBoxLimitBytes) hints.setContent(Text());
}

}  // namespace quorrin
