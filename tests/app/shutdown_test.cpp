// Closing the window ends the process promptly, whatever its workers are doing.
#include <QProcess>
#include <QStringList>
#include <chrono>

#include <gtest/gtest.h>

namespace {

struct ShutdownCase {
  const char* scenario;
  const char* mustSay;  // nullptr: nothing in particular
};

class ShutdownTest : public ::testing::TestWithParam<ShutdownCase> {};

TEST_P(ShutdownTest, TheProcessExitsWithinOneSecondOfTheClose) {
  const ShutdownCase& c = GetParam();
  QProcess child;
  child.start(QStringLiteral(QUORRIN_SHUTDOWN_CHILD), {QString::fromUtf8(c.scenario)});
  ASSERT_TRUE(child.waitForStarted(5000));
  const bool finished = child.waitForFinished(15000);
  const auto end = std::chrono::steady_clock::now().time_since_epoch();
  if (!finished) child.kill();
  ASSERT_TRUE(finished) << c.scenario << " hangs";
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0);

  const QString output = QString::fromUtf8(child.readAllStandardOutput());
  const int at = output.indexOf(QStringLiteral("closing "));
  ASSERT_GE(at, 0) << output.toStdString();
  const long long closedAt = output.mid(at + 8).section(u'\n', 0, 0).toLongLong();
  const long long endedAt = std::chrono::duration_cast<std::chrono::microseconds>(end).count();
  EXPECT_LT(endedAt - closedAt, 1'000'000) << c.scenario;
  if (c.mustSay != nullptr) {
    EXPECT_TRUE(output.contains(QString::fromUtf8(c.mustSay))) << output.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Workers, ShutdownTest,
                         ::testing::Values(ShutdownCase{"idle", nullptr},
                                           ShutdownCase{"blockedCall", "call returned"},
                                           ShutdownCase{"stuckAfterCall", "call returned"},
                                           ShutdownCase{"waitingOnLock", "enter refused"}),
                         [](const auto& info) { return std::string(info.param.scenario); });

}  // namespace
