// Choosing a model: its record from the service, the price, and the details worker.
#include <atomic>
#include <cstdint>

#include "calculator/handlers.h"
#include "catalogue/handlers.h"
#include "catalogue/model_record.h"
#include "catalogue/service_request.h"
#include "runtime/closing.h"
#include "runtime/shared_state.h"
#include "runtime/workers.h"
#include "text/codepage.h"
#include "text/numbers.h"
#include "web/url.h"
#include "window/main_window.h"
#include "window/window_thread.h"

namespace quorrin {

namespace {

// Numbers the accepted model choices. Choices nest inside one another's waits and their workers
// take workLock in no fixed order, so only the newest choice may write what it found.
std::atomic<std::uint64_t> latestModelChoice{0};

bool isLatest(std::uint64_t modelChoice) {
  return !windowClosing() && latestModelChoice.load() == modelChoice;
}

}  // namespace

void onModelSelected() {
  MainWindow& window = mainWindow();
  ComboBox& models = window.组合框_车型;
  const int index = models.currentSelection();
  if (index == 0) {
    window.编辑框_提示.appendText(cp936("车型选择错误，请重试！\r\n"));
    return;
  }
  const std::uint64_t modelChoice = ++latestModelChoice;
  const Text answer = requestCatalogue("/loan/index/getChexingDetailInfo",
                                       "chexingId=" + integerToText(models.itemValue(index)));
  if (!isLatest(modelChoice)) return;
  lastResponseText = answer;

  window.编辑框_价格.setContent(modelPrice(answer));
  window.编辑框_提示.appendText(cp936("正在读取车辆信息...\r\n"));
  for (int row = 0; row < kSpecificationRowCount; ++row) {
    window.超级列表框1.setCellText(row, 1, cp936("数据读取中..."));
    processPendingEvents();
    if (!isLatest(modelChoice)) return;
  }
  // Handlers nested in the event runs above may have stored other answers since.
  startWorker([record = answer, modelChoice] { loadModelDetails(record, modelChoice); });
}

void loadModelDetails(const Text& record, std::uint64_t modelChoice) {
  WorkLockGuard held(workLock);
  if (!held || !isLatest(modelChoice)) return;
  // An answer that is no record (the request failed, or the service answered something else)
  // leaves every row, both values and the picture empty, and says that reading failed.
  const bool found = holdsModelRecord(record);
  const ModelDetails details = found ? readModelDetails(record) : ModelDetails{};
  Text pictureAddress = details.pictureAddress;
  // A service reached over https never has its pictures fetched in the clear.
  const bool pictureInTheClear = found && isSecureUrl(serviceBaseUrl) && !isSecureUrl(pictureAddress);
  const ByteArray picture =
      found && !pictureInTheClear ? webClient.网页_访问(pictureAddress, 0) : ByteArray();
  if (!isLatest(modelChoice)) return;
  MainWindow& window = mainWindow();
  if (pictureInTheClear) window.编辑框_提示.appendText(cp936("图片地址不是 https://，未读取图片\r\n"));
  window.图片框1.setPicture(picture);
  for (int row = 0; row < kSpecificationRowCount; ++row) {
    if (row == 2) seatCountText = details.seatCount;
    if (row == 7) displacementText = details.displacement;
    window.超级列表框1.setCellText(row, 1, details.rows[row]);
  }
  // The user may change it afterwards: a plug-in hybrid has a displacement too.
  if (found) window.选择框_新能源.setChecked(isNewEnergyModel(details));
  // The price written by onModelSelected may already have run a fee worker with the previous
  // model's displacement and seats; this run follows the new values.
  const bool feesFollow = purchasePageCurrent() && !window.编辑框_价格.content().empty();
  held.leave();
  window.编辑框_提示.appendText(found ? cp936("车辆信息读取完毕\r\n")
                                      : cp936("车辆信息读取失败，请重试！\r\n"));
  if (feesFollow) startWorker(computeMandatoryFees);
}

}  // namespace quorrin
