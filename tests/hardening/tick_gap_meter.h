#pragma once
// Measures how long the window thread goes without running its events: a 10 ms timer ticks
// while the meter lives, and the longest time between two ticks is kept.
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace quorrin::hardening {

class TickGapMeter {
 public:
  TickGapMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    clock_.start();
    timer_.start(10);
  }

  // The longest gap so far, the one still open included.
  double longestGapMs() const {
    return static_cast<double>(std::max(longest_, clock_.nsecsElapsed() - lastTick_)) / 1e6;
  }

 private:
  void tick() {
    const qint64 now = clock_.nsecsElapsed();
    longest_ = std::max(longest_, now - lastTick_);
    lastTick_ = now;
  }

  QTimer timer_;
  QElapsedTimer clock_;
  qint64 lastTick_ = 0;
  qint64 longest_ = 0;
};

}  // namespace quorrin::hardening
