/*
 * Checks the window's edit boxes under writes by code and under keys sent as if typed. Each test
 * attaches a counter in slot 0 of handlerRuns and reads it after the action, to see when
 * textChanged fires. The tests also cover which typed characters a decimal box keeps, how
 * read-only boxes treat the user and code, and how the multi-line hint box keeps its text and
 * scroll. content() is compared against cp936 text wherever the text is Chinese.
 */
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "text/codepage.h"
#include "window_fixture.h"

namespace quorrin::test {
namespace {

using EditBoxTest = WindowTest;

TEST_F(EditBoxTest, EveryWriteAndAppendFiresOnceEvenWhenTheTextStaysTheSame) {
  attachHandler(window->编辑框_价格, Event::textChanged, countRun<0>);
  window->编辑框_价格.setContent("12");
  window->编辑框_价格.setContent("12");
  EXPECT_EQ(handlerRuns[0], 2);
  window->编辑框_价格.appendText("3");
  EXPECT_EQ(handlerRuns[0], 3);
  EXPECT_EQ(window->编辑框_价格.content(), "123");
  window->编辑框_价格.setContent("");
  window->编辑框_价格.setContent("");
  // Equal and empty texts still fire: two writes of "12", one append and two empty writes give 2 +
  // 1 + 2 = 5.
  EXPECT_EQ(handlerRuns[0], 5);
}

TEST_F(EditBoxTest, EachKeystrokeOfTheUserFiresOnce) {
  attachHandler(window->编辑框_价格, Event::textChanged, countRun<0>);
  QTest::keyClicks(qt<QLineEdit>(window->编辑框_价格), "12.98");
  // keyClicks sends one key per character, so "12.98" is five keystrokes and five runs.
  EXPECT_EQ(handlerRuns[0], 5);
  EXPECT_EQ(window->编辑框_价格.content(), "12.98");
  QTest::keyClick(qt<QLineEdit>(window->编辑框_价格), Qt::Key_Backspace);
  EXPECT_EQ(handlerRuns[0], 6);
  EXPECT_EQ(window->编辑框_价格.content(), "12.9");
}

TEST_F(EditBoxTest, DecimalInputTakesOnlyTypedDigitsPointAndMinus) {
  auto* cover = qt<QLineEdit>(window->编辑框_三责险);
  // Of "a1x.5b" only 1, the point and 5 are kept, so the letters are dropped as they are typed.
  QTest::keyClicks(cover, "a1x.5b");
  EXPECT_EQ(window->编辑框_三责险.content(), "1.5");
  QTest::keyClicks(cover, "-");
  // Backspace takes the typed minus off again, so the content is back at "1.5".
  QTest::keyClick(cover, Qt::Key_Backspace);
  EXPECT_EQ(window->编辑框_三责险.content(), "1.5");
  // A plain box takes what is typed.
  QTest::keyClicks(qt<QLineEdit>(window->编辑框_购置税), "a1");
  EXPECT_EQ(window->编辑框_购置税.content(), "a1");
}

TEST_F(EditBoxTest, DecimalInputLetsPastesAndWritesByCodeThrough) {
  auto* cover = qt<QLineEdit>(window->编辑框_三责险);
  QApplication::clipboard()->setText(QStringLiteral("abc"));
  // The filter acts on typed keys only, so pasted letters go in unchanged.
  QTest::keySequence(cover, QKeySequence::Paste);
  EXPECT_EQ(window->编辑框_三责险.content(), "abc");
  window->编辑框_三责险.setContent(cp936("一千"));
  EXPECT_EQ(window->编辑框_三责险.content(), cp936("一千"));
}

TEST_F(EditBoxTest, ReadOnlyBoxesRefuseTheUserButNotCode) {
  attachHandler(window->编辑框_落地价, Event::textChanged, countRun<0>);
  // The typed 9 neither changes the read-only box nor fires its handler. The write by code that
  // follows does both once.
  QTest::keyClicks(qt<QLineEdit>(window->编辑框_落地价), "9");
  EXPECT_EQ(window->编辑框_落地价.content(), "");
  EXPECT_EQ(handlerRuns[0], 0);
  window->编辑框_落地价.setContent("9.5");
  EXPECT_EQ(window->编辑框_落地价.content(), "9.5");
  EXPECT_EQ(handlerRuns[0], 1);
}

TEST_F(EditBoxTest, TheHintBoxKeepsLineEndsAndShowsTheLastLine) {
  attachHandler(window->编辑框_提示, Event::textChanged, countRun<0>);
  Text expected;
  for (int i = 0; i < 12; ++i) {
    const Text line = cp936("第") + std::to_string(i) + "\r\n";
    window->编辑框_提示.appendText(line);
    expected += line;
  }
  // One run per append: twelve lines give 12, and the \r\n line ends stay in content().
  EXPECT_EQ(handlerRuns[0], 12);
  EXPECT_EQ(window->编辑框_提示.content(), expected);
  // Lets the widget lay out the new text before the scroll range and position are read.
  QApplication::processEvents();
  auto* hints = qt<QPlainTextEdit>(window->编辑框_提示);
  EXPECT_GT(hints->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(hints->verticalScrollBar()->value(), hints->verticalScrollBar()->maximum());
  const QTextBlock last = hints->document()->lastBlock();
  // The trailing line end leaves no empty block after it: the last block is the twelfth line, 第11.
  EXPECT_EQ(last.text(), QStringLiteral("第11"));
}

}  // namespace
}  // namespace quorrin::test
