#pragma once
// Reports the wall clock at a window's first paint and the peak memory so far, then runs done;
// and the wall clock at the steps before it, so that start-up can be taken apart.
#include <sys/resource.h>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <functional>

// Prints "<step>_ns <wall clock in nanoseconds>".
inline void reportWallClock(const char* step) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::printf("%s_ns %lld\n", step, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

class FirstPaintProbe : public QObject {
 public:
  FirstPaintProbe(QWidget& window, std::function<void()> done) : done_(std::move(done)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !reported_) {
      reported_ = true;
      // After the paint itself has run.
      QTimer::singleShot(0, [this] { report(); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void report() {
    reportWallClock("first_paint");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_kb %ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    done_();
  }

  std::function<void()> done_;
  bool reported_ = false;
};
