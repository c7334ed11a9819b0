// One dispatcher for every event: handlers, redirections and their chains.
#include <QLineEdit>

#include "window_fixture.h"

namespace quorrin::test {
namespace {

using DispatcherTest = WindowTest;

// With 上牌费 redirected to 购置税, each of the two typed keys runs 购置税's counter in slot 0, so it
// reaches 2. 上牌费's own counter in slot 1 stays at 0.
TEST_F(DispatcherTest, ARedirectedControlRunsItsTargetsHandlerInsteadOfItsOwn) {
  attachHandler(window->编辑框_购置税, Event::textChanged, countRun<0>);
  attachHandler(window->编辑框_上牌费, Event::textChanged, countRun<1>);
  ASSERT_TRUE(redirectEvents(window->编辑框_上牌费, window->编辑框_购置税));
  QTest::keyClicks(qt<QLineEdit>(window->编辑框_上牌费), "12");
  EXPECT_EQ(handlerRuns[0], 2);
  EXPECT_EQ(handlerRuns[1], 0);
}

// The redirection is followed across two links, 车船税 → 上牌费 → 购置税. While the end of the chain has no
// handler, the first write moves no counter in the array.
TEST_F(DispatcherTest, ChainsAreFollowedAndAMissingHandlerRunsNothing) {
  ASSERT_TRUE(redirectEvents(window->编辑框_车船税, window->编辑框_上牌费));
  ASSERT_TRUE(redirectEvents(window->编辑框_上牌费, window->编辑框_购置税));
  window->编辑框_车船税.setContent("1");
  EXPECT_EQ(handlerRuns, (std::array<int, 8>{}));
  attachHandler(window->编辑框_购置税, Event::textChanged, countRun<0>);
  window->编辑框_车船税.setContent("2");
  EXPECT_EQ(handlerRuns[0], 1);
  // Attaching nullptr removes the handler, so the third write leaves the count at 1.
  attachHandler(window->编辑框_购置税, Event::textChanged, nullptr);
  window->编辑框_车船税.setContent("3");
  EXPECT_EQ(handlerRuns[0], 1);
}

TEST_F(DispatcherTest, OnlyControlsOfTheSameKindAreRedirectedAndNeverInACircle) {
  attachHandler(window->编辑框_购置税, Event::textChanged, countRun<0>);
  // An edit box cannot point at a label, nor a radio button at an edit box. The refused calls
  // leave 购置税's own handler in place, so its write counts 1.
  EXPECT_FALSE(redirectEvents(window->编辑框_购置税, window->标签2));
  EXPECT_FALSE(redirectEvents(window->单选框_10, window->编辑框_购置税));
  window->编辑框_购置税.setContent("1");
  EXPECT_EQ(handlerRuns[0], 1);

  ASSERT_TRUE(redirectEvents(window->编辑框_上牌费, window->编辑框_购置税));
  // 上牌费 already points at 购置税, so pointing 购置税 back at 上牌费, or at itself, would close a circle and
  // is refused. 上牌费's write then lands on 购置税, which gives 2.
  EXPECT_FALSE(redirectEvents(window->编辑框_购置税, window->编辑框_上牌费));
  EXPECT_FALSE(redirectEvents(window->编辑框_购置税, window->编辑框_购置税));
  window->编辑框_上牌费.setContent("1");
  EXPECT_EQ(handlerRuns[0], 2);
}

}  // namespace
}  // namespace quorrin::test
