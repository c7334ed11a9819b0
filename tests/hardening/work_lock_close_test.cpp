// Closing the window while workers wait for workLock: every waiting worker returns, none of them
// touching the window. A process of its own, as closing cancels every later transfer.
#include <QApplication>

#include "tests/hardening/lock_test_window.h"

namespace quorrin::hardening {
namespace {

constexpr int kKeysTyped = 4;  // a fee run each, on page 1
// A details worker each, and a fee run each for the price the choice writes.
constexpr int kModelChoices = 2;
constexpr int kWaitingProbes = 4;

using WorkLockClose = LockTestWindow;

TEST_F(WorkLockClose, WorkersWaitingForTheLockReturnWithoutTouchingTheWindow) {
  probes_.startHolder();
  for (int waited = 0; !probes_.holding() && waited < 5000; ++waited) QTest::qWait(1);
  ASSERT_TRUE(probes_.holding());
  typeInto("编辑框_价格", "1234");
  choose("组合框_车型", 1);
  choose("组合框_车型", 2);
  for (int i = 0; i < kWaitingProbes; ++i) probes_.start(std::chrono::milliseconds(1));
  const int waiting = kKeysTyped + 2 * kModelChoices + kWaitingProbes;
  for (int waited = 0; runningWorkerCount() < 1 + waiting && waited < 5000; ++waited) QTest::qWait(1);
  ASSERT_EQ(runningWorkerCount(), 1 + waiting) << "every worker but the holder waits for the lock";

  QStringList touched;
  const WindowChanges changes([&](const QString& control, const QString&) { touched << control; });
  test::SharedProgram::get().close();
  for (int waited = 0; runningWorkerCount() > 1 && waited < 2000; ++waited) QTest::qWait(1);
  EXPECT_EQ(runningWorkerCount(), 1) << "only the holder may be left";
  probes_.release();
  ASSERT_TRUE(waitForWorkers(5000));
  EXPECT_EQ(probes_.refused(), kWaitingProbes);
  EXPECT_EQ(probes_.runs(), 0);
  EXPECT_TRUE(touched.isEmpty()) << touched.join(u' ').toStdString();
}

}  // namespace
}  // namespace quorrin::hardening
