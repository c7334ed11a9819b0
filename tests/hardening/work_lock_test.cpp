// workLock keeps the workers apart: fee runs started by price edits, details workers started by
// model choices and probe workers all take it, and no worker goes past its first step while
// another is inside.
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <set>

#include "tests/hardening/lock_test_window.h"

namespace quorrin::hardening {
namespace {

constexpr int kActions = 240;

// What only the workers write: the ten fees and premiums, and the rows' values.
bool writtenByAWorker(const QString& control, const QString& text) {
  static const std::set<QString> feeBoxes = {
      QStringLiteral("编辑框_购置税"), QStringLiteral("编辑框_上牌费"), QStringLiteral("编辑框_车船税"),
      QStringLiteral("编辑框_交强险"), QStringLiteral("编辑框_三责险"), QStringLiteral("编辑框_车损险"),
      QStringLiteral("编辑框_盗抢险"), QStringLiteral("编辑框_免赔险"), QStringLiteral("编辑框_无过险"),
      QStringLiteral("编辑框_其他险")};
  if (feeBoxes.contains(control)) return true;
  // onModelSelected marks the rows as loading on the window thread, outside the lock.
  return control == QStringLiteral("超级列表框1") && text != QStringLiteral("数据读取中...");
}

using WorkLockRules = LockTestWindow;

TEST_F(WorkLockRules, NoWorkerGoesPastItsFirstStepWhileAnotherHoldsTheLock) {
  choose("组合框_车型", 1);
  finishWorkers();

  int workerWrites = 0;
  int writesBesideAProbe = 0;
  const WindowChanges changes([&](const QString& control, const QString& text) {
    if (!writtenByAWorker(control, text)) return;
    ++workerWrites;
    if (probes_.inside() != 0) ++writesBesideAProbe;
  });

  QComboBox* modelList = widget<QComboBox>("组合框_车型");
  QLineEdit* price = widget<QLineEdit>("编辑框_价格");
  int actions = 0;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (actions == kActions) return;
    switch (actions % 3) {
      case 0:
        QTest::keyClick(modelList, modelList->currentIndex() == 1 ? Qt::Key_Down : Qt::Key_Up);
        break;
      case 1:
        QTest::keyClick(price, Qt::Key_End);
        QTest::keyClick(price, actions % 2 == 0 ? Qt::Key_5 : Qt::Key_Backspace);
        break;
      default:
        probes_.start(std::chrono::milliseconds(2));
        break;
    }
    ++actions;
  });
  user.start(4);
  for (int waited = 0; actions < kActions && waited < 3000; ++waited) QTest::qWait(20);
  user.stop();
  ASSERT_TRUE(waitForWorkers(30000));

  EXPECT_EQ(probes_.crowded(), 0) << "probes found another probe inside with them";
  EXPECT_EQ(writesBesideAProbe, 0) << "a worker wrote to the window while a probe held the lock";
  EXPECT_EQ(probes_.runs(), kActions / 3);
  EXPECT_GT(workerWrites, 30) << "the workers wrote too little for the check to mean much";
  RecordProperty("worker_writes", workerWrites);
}

}  // namespace
}  // namespace quorrin::hardening
