// Control calls from a worker run on the window thread, their events before they return; once
// the window is closing they do nothing.
#include <QThread>
#include <atomic>
#include <thread>

#include "runtime/closing.h"
#include "runtime/workers.h"
#include "window_fixture.h"

namespace quorrin::test {
namespace {

// Atomic because the handler writes these on the window thread while the worker thread reads the
// count.
std::atomic<bool> handlerOnWindowThread{false};
std::atomic<int> textChangedRuns{0};
void noteThread() {
  // The window thread is the application's main thread.
  handlerOnWindowThread = QThread::currentThread() == QCoreApplication::instance()->thread();
  ++textChangedRuns;
}

// Resets the namespace-level atomics, which otherwise carry over from the previous test.
class WorkerCallsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    handlerOnWindowThread = false;
    textChangedRuns = 0;
  }
  // Runs the body on a thread of its own while the window thread keeps processing events.
  template <typename Body>
  void runOnWorker(Body body) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
      body();
      done = true;
    });
    // qWaitFor keeps the window thread processing events while the worker runs, and the worker's
    // control calls need that thread to run them; the wait gives up after 5 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 5000));
    // Joined only after the wait, so the body's writes to the captured locals are complete before
    // the checks read them.
    worker.join();
  }
};

TEST_F(WorkerCallsTest, EventsOfAWorkersWriteRunOnTheWindowThreadBeforeTheWriteReturns) {
  attachHandler(window->编辑框_价格, Event::textChanged, noteThread);
  // -1 so that a body that never ran cannot pass.
  int runsSeenByWorker = -1;
  Text readBack;
  runOnWorker([&] {
    window->编辑框_价格.setContent("25.8");
    // Read right after setContent returns: a count of 1 shows that the handler had already run.
    runsSeenByWorker = textChangedRuns;
    readBack = window->编辑框_价格.content();
  });
  EXPECT_EQ(runsSeenByWorker, 1);
  EXPECT_TRUE(handlerOnWindowThread);
  EXPECT_EQ(readBack, "25.8");
}

TEST_F(WorkerCallsTest, OnceTheWindowIsClosingWorkerCallsDoNothingAndReadEmpty) {
  window->编辑框_价格.setContent("3");
  window->组合框_品牌.addItem("a", 5);
  window->组合框_品牌.setCurrentSelection(0);
  window->单选框_10.setChecked(true);
  // Attached after the content was set to 3, so that write is not counted.
  attachHandler(window->编辑框_价格, Event::textChanged, noteThread);
  windowWidget(*window)->close();
  // close() is what puts the window into its closing state.
  ASSERT_TRUE(windowClosing());

  Text content = "unread";
  int selection = 0;
  std::int32_t value = 0;
  // Each starting value differs from the one expected, so the checks see the worker's reads.
  bool checked = true;
  runOnWorker([&] {
    window->编辑框_价格.setContent("4");
    content = window->编辑框_价格.content();
    selection = window->组合框_品牌.currentSelection();
    value = window->组合框_品牌.itemValue(0);
    checked = window->单选框_10.isChecked();
  });
  EXPECT_EQ(content, "");
  EXPECT_EQ(selection, -1);
  EXPECT_EQ(value, -1);
  EXPECT_FALSE(checked);
  EXPECT_EQ(textChangedRuns, 0);
  // The worker's write of 4 did not happen; only worker calls are cut off.
  EXPECT_EQ(window->编辑框_价格.content(), "3") << "the window thread still sees its controls";
}

TEST_F(WorkerCallsTest, WorkLockIsRecursiveKeepsWorkersApartAndRefusesOnceClosing) {
  // The lock must be created before any enter.
  workLock.create();
  std::atomic<bool> holding{false};
  std::atomic<bool> release{false};
  std::atomic<int> secondEntered{-1};
  std::thread first([&] {
    ASSERT_TRUE(workLock.enter());
    ASSERT_TRUE(workLock.enter());
    // Two enters and one leave: the first thread still holds the lock once.
    workLock.leave();
    holding = true;
    while (!release) std::this_thread::yield();
    workLock.leave();
  });
  while (!holding) std::this_thread::yield();
  std::thread second([&] {
    secondEntered = workLock.enter() ? 1 : 0;
    if (secondEntered == 1) workLock.leave();
  });
  QTest::qWait(50);
  // After 50 ms, -1 shows that enter is still blocked.
  EXPECT_EQ(secondEntered, -1) << "waits while the first holds the lock";
  release = true;
  first.join();
  second.join();
  EXPECT_EQ(secondEntered, 1);

  ASSERT_TRUE(workLock.enter());
  std::thread waiting([&] { secondEntered = workLock.enter() ? 1 : 0; });
  QTest::qWait(30);
  windowWidget(*window)->close();
  waiting.join();
  // Closing the window makes the blocked enter return false.
  EXPECT_EQ(secondEntered, 0) << "a waiting worker is turned away when the window closes";
  workLock.leave();
  // Destroy succeeds once; a second destroy and any later enter fail.
  EXPECT_TRUE(workLock.destroy());
  EXPECT_FALSE(workLock.destroy());
  EXPECT_FALSE(workLock.enter());
}

// A guard leaves once however its scope ends, even after an early leave(), so that a worker
// entering again from inside its own run keeps the lock until its outer leave.
TEST_F(WorkerCallsTest, WorkLockGuardLeavesExactlyOnceAndNothingWhenRefused) {
  workLock.create();
  std::atomic<bool> nestedDone{false};
  std::atomic<bool> release{false};
  std::atomic<int> otherEntered{-1};
  std::thread holder([&] {
    ASSERT_TRUE(workLock.enter());
    {
      WorkLockGuard leftEarly(workLock);
      EXPECT_TRUE(leftEarly);
      // The early leave releases once, and the guard's destructor adds no second leave.
      leftEarly.leave();
    }
    {
      const WorkLockGuard leftAtEnd(workLock);
      EXPECT_TRUE(leftAtEnd);
    }
    // Both guards are gone, yet the holder's first enter still holds the lock.
    nestedDone = true;
    while (!release) std::this_thread::yield();
    workLock.leave();
  });
  while (!nestedDone) std::this_thread::yield();
  std::thread other([&] {
    const WorkLockGuard held(workLock);
    otherEntered = held ? 1 : 0;
  });
  QTest::qWait(50);
  EXPECT_EQ(otherEntered, -1) << "the holder's own enter still holds the lock";
  release = true;
  holder.join();
  // The holder's final leave frees the lock, and the other thread's guard then enters.
  EXPECT_TRUE(QTest::qWaitFor([&] { return otherEntered != -1; }, 5000))
      << "the nested guards left the lock free once the holder left";
  ASSERT_TRUE(workLock.destroy());  // also wakes the other worker should it still wait
  other.join();
  EXPECT_EQ(otherEntered, 1);

  // A guard on a destroyed lock converts to false and leaves nothing when it ends.
  const WorkLockGuard refused(workLock);
  EXPECT_FALSE(refused) << "a destroyed lock turns the guard away";
}

}  // namespace
}  // namespace quorrin::test
