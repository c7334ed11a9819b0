// The hint box limit, the colour timer and the fee workers the page and the price start.
#include <cstdlib>

#include "program_fixture.h"
#include "runtime/workers.h"
#include "text/codepage.h"

namespace quorrin::test {
namespace {

using HintBoxTest = ProgramTest;

TEST_F(HintBoxTest, KeepsThreeHundredBytesAndEmptiesAboveThem) {
  EditBox& hints = window().编辑框_提示;
  const int startLength = textLength(hints.content());
  hints.appendText(Text(300 - startLength, 'x'));
  EXPECT_EQ(textLength(hints.content()), 300);
  hints.appendText(cp936("车"));
  EXPECT_EQ(hints.content(), "") << "the append that overflows goes with the rest";
  hints.appendText("next\r\n");
  EXPECT_EQ(hints.content(), "next\r\n");
  hints.setContent(Text(300, 'y'));
  EXPECT_EQ(textLength(hints.content()), 300);
  hints.appendText("z");
  EXPECT_EQ(hints.content(), "") << "301 bytes";
}

using ColourTimerTest = ProgramTest;

TEST_F(ColourTimerTest, RunsOnPageOneOnlyAndPaintsTheGeneratorsColours) {
  Label& prompt = window().标签_提示;
  const QWidget* promptWidget = widgetOf(prompt);
  const std::uint32_t initial = 192 + 256 * 96;
  showPage(2);
  EXPECT_EQ(window().时钟1.period(), 0);
  showPage(1);
  EXPECT_EQ(window().时钟1.period(), 300);
  EXPECT_EQ(prompt.textColour(), initial) << "before the first tick";
  for (unsigned seed : {7u, 8u, 9u}) {
    std::srand(seed);
    const std::uint32_t before = prompt.textColour();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.textColour() != before; }, 3000));
    std::srand(seed);
    const int red = std::rand() % 256;
    const int green = std::rand() % 256;
    const int blue = std::rand() % 256;
    EXPECT_EQ(prompt.textColour(), static_cast<std::uint32_t>(red + 256 * green + 65536 * blue)) << seed;
    EXPECT_EQ(promptWidget->palette().color(QPalette::WindowText), QColor(red, green, blue)) << seed;
  }
  showPage(0);
  EXPECT_EQ(window().时钟1.period(), 0);
  const std::uint32_t kept = prompt.textColour();
  QTest::qWait(700);
  EXPECT_EQ(prompt.textColour(), kept);
}

class FeeWorkerTest : public ProgramTest {
 protected:
  std::uint64_t started() const { return startedWorkerCount(); }
};

TEST_F(FeeWorkerTest, PageOneWithAnEmptyPriceStartsNoWorker) {
  const std::uint64_t before = started();
  showPage(1);
  EXPECT_EQ(started(), before);
}

TEST_F(FeeWorkerTest, APriceOfSpacesIsNotEmpty) {
  window().编辑框_价格.setContent("  ");
  const std::uint64_t before = started();
  showPage(1);
  EXPECT_EQ(started(), before + 1);
}

TEST_F(FeeWorkerTest, PageOneWithAPriceStartsOneWorker) {
  window().编辑框_价格.setContent("12.98");
  const std::uint64_t before = started();
  showPage(1);
  EXPECT_EQ(started(), before + 1);
  ASSERT_TRUE(waitForWorkers(10000));
  EXPECT_NE(window().编辑框_购置税.content(), "");
  EXPECT_NE(window().编辑框_落地价.content(), "");
}

TEST_F(FeeWorkerTest, EveryKeystrokeOfThePriceOnPageOneStartsAWorkerAndNoneOnPageZero) {
  std::uint64_t before = started();
  typeInto("编辑框_价格", "12.98");
  EXPECT_EQ(started(), before);
  window().编辑框_价格.setContent("");
  showPage(1);
  before = started();
  typeInto("编辑框_价格", "12.98");
  EXPECT_EQ(started(), before + 5);
}

TEST_F(ColourTimerTest, NoTickNorChoiceRunsAHandlerOnceTheWindowIsClosing) {
  showPage(1);
  attachHandler(window().时钟1, Event::periodic, countRun<0>);
  attachHandler(window().组合框_品牌, Event::listItemSelected, countRun<1>);
  EXPECT_TRUE(QTest::qWaitFor([] { return handlerRuns[0] > 0; }, 3000));
  closeProgram();
  const int ticks = handlerRuns[0];
  fireEvent(window().组合框_品牌, Event::listItemSelected);
  QTest::qWait(700);
  EXPECT_EQ(handlerRuns[0], ticks);
  EXPECT_EQ(handlerRuns[1], 0);
}

TEST_F(FeeWorkerTest, ClosingDropsTheWorkerAndTheLock) {
  window().编辑框_价格.setContent("10");
  showPage(1);
  ASSERT_TRUE(waitForWorkers(10000));
  closeProgram();
  EXPECT_EQ(workerThread.load(), 0u);
  EXPECT_FALSE(workLock.enter());
  EXPECT_FALSE(workLock.destroy());
}

}  // namespace
}  // namespace quorrin::test
