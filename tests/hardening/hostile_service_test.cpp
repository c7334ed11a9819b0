// The cascade through the real window against a service that answers one request with
// something hostile: the window keeps running its events, says what the program says for a
// failed answer, goes on working once the service behaves, and closes at once.
#include <QProcess>
#include <QStringList>

#include <chrono>
#include <cstdio>

#include "tests/hardening/hostile_cascade.h"
#include "tests/hardening/hostile_service.h"
#include "tests/hardening/tick_gap_meter.h"
#include "tests/support/case_name.h"
#include "tests/support/program_window.h"
#include "web/web_timeouts.h"

namespace quorrin::hardening {
namespace {

using test::Items;

constexpr int kAudi = 3;            // "A 奥迪", ID 33
constexpr int kChosenModel = 1002;  // item 1 of the good model list
// Far above any gap a busy machine makes, far below the transfers' own time-outs. The sanitizers
// slow every step of a 64 MiB transfer many times over.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr double kFrozenMs = 8000;
#else
constexpr double kFrozenMs = 1000;
#endif

class HostileServiceTest : public test::ProgramWindow, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    useTestTimeouts();
    useSharedProgram(service_.origin());
  }
  void TearDown() override {
    ProgramWindow::TearDown();
    setWebTimeouts(WebTimeouts{});
  }

  static void chooseFirstEntry(int list) { choose(kCascadeLists[list], list == 0 ? kAudi : 1); }

  test::CraftedModel chosenModel() const { return goodModel(kChosenModel, service_.pictureUrl()); }

  ComboBox& filledList(Step step) {
    return step == Step::series ? window().组合框_车系 : window().组合框_车型;
  }

  void expectOutcome(const Case& c) {
    const bool series = c.step == Step::series;
    switch (c.outcome) {
      case Outcome::listFails:
        EXPECT_EQ(items(filledList(c.step)), (Items{{series ? "获取车系信息失败" : "获取车型信息失败", 0}}));
        EXPECT_EQ(filledList(c.step).currentSelection(), 0);
        EXPECT_FALSE(filledList(c.step).isDisabled());
        EXPECT_TRUE(hints().ends_with(series ? "获取车系失败，请重试！\r\n" : "获取车型失败，请重试！\r\n"))
            << hints();
        break;
      case Outcome::listFills: {
        const ComboBox& list = filledList(c.step);
        ASSERT_EQ(list.itemCount(), c.entries + 1);
        EXPECT_EQ(cp936ToUtf8(list.itemText(0)), series ? "请选择车系" : "请选择车型");
        int misplaced = 0;
        for (int item = 1; item <= c.entries; ++item)
          misplaced += list.itemValue(item) != 1001 + c.entries - item;
        EXPECT_EQ(misplaced, 0) << "entries out of the answer's reverse order";
        EXPECT_TRUE(hints().ends_with(series ? "请选择车系\r\n" : "请选择车型\r\n")) << hints();
        break;
      }
      case Outcome::detailsEmpty:
        EXPECT_EQ(window().编辑框_价格.content(), "");
        EXPECT_EQ(rows(), std::vector<std::string>(12));
        EXPECT_FALSE(window().图片框1.hasPicture());
        EXPECT_TRUE(hints().ends_with("车辆信息读取失败，请重试！\r\n")) << hints();
        break;
      case Outcome::noPicture:
        EXPECT_EQ(cp936ToUtf8(window().编辑框_价格.content()), chosenModel().price);
        EXPECT_EQ(rows(), test::detailRows(chosenModel()));
        EXPECT_FALSE(window().图片框1.hasPicture());
        EXPECT_TRUE(hints().ends_with("车辆信息读取完毕\r\n")) << hints();
        break;
    }
  }

  void expectEveryChoiceToWork() {
    choose(kCascadeLists[0], kAudi);
    EXPECT_EQ(items(window().组合框_车系), (Items{{"请选择车系", 0}, {"A4L", 692}}));
    choose(kCascadeLists[1], 1);
    EXPECT_EQ(items(window().组合框_车型), (Items{{"请选择车型", 0}, {"车型1", 1002}, {"车型0", 1001}}));
    choose(kCascadeLists[2], 1);
    finishWorkers();
    EXPECT_EQ(cp936ToUtf8(window().编辑框_价格.content()), chosenModel().price);
    EXPECT_EQ(rows(), test::detailRows(chosenModel()));
    EXPECT_TRUE(window().图片框1.hasPicture());
  }

  HostileService service_;
};

TEST_P(HostileServiceTest, TheWindowRunsOnSaysWhatFailedAndTheNextChoicesWork) {
  const Case& c = GetParam();
  const int hostileList = choiceListOf(c.step);
  for (int list = 0; list < hostileList; ++list) chooseFirstEntry(list);
  // The box empties itself when it overflows, taking the newest hint with it: start with room.
  window().编辑框_提示.setContent("");
  service_.arm(c);
  double longestGapMs = 0;
  {
    TickGapMeter meter;
    chooseFirstEntry(hostileList);
    finishWorkers();
    longestGapMs = meter.longestGapMs();
  }
  std::printf("[ benchmark ] %s: longest gap between 10 ms ticks while the answer was handled: %.1f ms\n",
              c.name, longestGapMs);
  RecordProperty("longest_tick_gap_ms", std::to_string(longestGapMs));
  EXPECT_LT(longestGapMs, kFrozenMs) << "the window stopped running its events";
  expectOutcome(c);

  service_.disarm();
  expectEveryChoiceToWork();
}

// Closing while the hostile answer is being handled (or right after it, for quick ones) ends the
// process within a second; each close in a process of its own, as closing cancels every later
// transfer of its process.
class HostileServiceClose : public ::testing::TestWithParam<Case> {};

TEST_P(HostileServiceClose, TheProcessEndsWithinOneSecondOfTheClose) {
  const Case& c = GetParam();
  QProcess child;
  child.start(QStringLiteral(QUORRIN_HOSTILE_CLOSE_CHILD), {QString::fromUtf8(c.name)});
  ASSERT_TRUE(child.waitForStarted(5000));
  const bool finished = child.waitForFinished(20000);
  const auto endedAt = std::chrono::steady_clock::now().time_since_epoch();
  if (!finished) child.kill();
  ASSERT_TRUE(finished) << c.name << " hangs";
  const QString output = QString::fromUtf8(child.readAllStandardOutput());
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString() << child.readAllStandardError().toStdString();
  const int at = output.indexOf(QStringLiteral("closing "));
  ASSERT_GE(at, 0) << output.toStdString();
  const long long closedAt = output.mid(at + 8).section(u'\n', 0, 0).toLongLong();
  const long long endedUs = std::chrono::duration_cast<std::chrono::microseconds>(endedAt).count();
  EXPECT_LT(endedUs - closedAt, 1'000'000) << c.name;
}

const auto kCases = ::testing::ValuesIn(hostileCases(), hostileCases() + hostileCaseCount());

INSTANTIATE_TEST_SUITE_P(Answers, HostileServiceTest, kCases, quorrin::test::caseName);
INSTANTIATE_TEST_SUITE_P(Answers, HostileServiceClose, kCases, quorrin::test::caseName);

}  // namespace
}  // namespace quorrin::hardening
