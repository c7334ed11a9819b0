// The series and model lists of the cascade: one procedure, driven by a table of what differs.
#include <array>
#include <chrono>
#include <cstdint>

#include "catalogue/handlers.h"
#include "catalogue/list_response.h"
#include "catalogue/service_request.h"
#include "runtime/closing.h"
#include "runtime/shared_state.h"
#include "text/codepage.h"
#include "text/numbers.h"
#include "window/main_window.h"
#include "window/window_thread.h"

namespace quorrin {

namespace {

// The lists the service fills, in cascade order; the brand list before them is built in.
constexpr std::array<ComboBox MainWindow::*, 2> kCascadeLists = {&MainWindow::组合框_车系,
                                                                 &MainWindow::组合框_车型};

struct ListCascadeStep {
  ComboBox MainWindow::*source;
  std::size_t target;  // index in kCascadeLists
  const char* path;
  const char* bodyPrefix;
  const char* prompt;
  const char* hint;
  const char* failureHint;
  const char* failureItem;
};

constexpr ListCascadeStep kSeriesStep = {&MainWindow::组合框_品牌,
                                         0,
                                         "/loan/index/getChexiInfos",
                                         "pinpaiId=",
                                         "请选择车系",
                                         "请选择车系\r\n",
                                         "获取车系失败，请重试！\r\n",
                                         "获取车系信息失败"};
constexpr ListCascadeStep kModelStep = {&MainWindow::组合框_车系,
                                        1,
                                        "/loan/index/getChexingInfos",
                                        "chexiId=",
                                        "请选择车型",
                                        "请选择车型\r\n",
                                        "获取车型失败，请重试！\r\n",
                                        "获取车型信息失败"};

// Counts the emptyings of each list. Selections run nested inside a handler that waits for the
// service or lets events run while it fills; a fill whose list has been emptied since it began
// belongs to an older choice and stops.
std::array<std::uint64_t, kCascadeLists.size()> listGenerations{};

// Pending events run between items while the list fills, so the window keeps painting and the
// user can choose; a few milliseconds apart is as responsive as after every item, and running
// them after every item would cost more than the filling itself in a long list.
constexpr auto kEventInterval = std::chrono::milliseconds(4);

void fillNextList(const ListCascadeStep& step) {
  MainWindow& window = mainWindow();
  // Lists further down the cascade wait, empty and disabled, for a choice in this one.
  for (std::size_t later = kCascadeLists.size() - 1; later > step.target; --later) {
    ComboBox& list = window.*kCascadeLists[later];
    ++listGenerations[later];
    list.setDisabled(true);
    list.clear();
  }
  ComboBox& target = window.*kCascadeLists[step.target];
  const std::uint64_t generation = ++listGenerations[step.target];
  target.setDisabled(false);
  target.clear();
  const auto superseded = [&] { return windowClosing() || listGenerations[step.target] != generation; };

  const ComboBox& source = window.*step.source;
  const Text body = step.bodyPrefix + integerToText(source.itemValue(source.currentSelection()));
  const Text answer = requestCatalogue(step.path, body);
  if (superseded()) return;
  lastResponseText = answer;
  ListResponse list = parseListResponse(lastResponseText);
  listItems = list.elements;

  if (list.entries.empty()) {
    window.编辑框_提示.appendText(cp936(step.failureHint));
    target.addItem(cp936(step.failureItem), 0);
    target.setCurrentSelection(0);
    return;
  }
  target.addItem(cp936(step.prompt), 0);
  auto eventsRan = std::chrono::steady_clock::now();
  for (const ListEntry& entry : list.entries) {
    target.addItem(entry.name, entry.id);
    if (std::chrono::steady_clock::now() - eventsRan < kEventInterval) continue;
    processPendingEvents();
    if (superseded()) return;
    eventsRan = std::chrono::steady_clock::now();
  }
  processPendingEvents();
  if (superseded()) return;
  // A choice the user made while the list was filling stays; otherwise the prompt shows.
  if (target.currentSelection() <= 0) target.setCurrentSelection(0);
  window.编辑框_提示.appendText(cp936(step.hint));
}

}  // namespace

void onBrandSelected() { fillNextList(kSeriesStep); }

void onSeriesSelected() { fillNextList(kModelStep); }

}  // namespace quorrin
