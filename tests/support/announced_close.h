#pragma once
// Closes the program as the user would, after printing "closing MICROSECONDS" (the steady clock)
// and flushing it, so that the test running this process can time how long the end takes.
#include <chrono>
#include <cstdio>

#include "app/program.h"

namespace quorrin::test {

inline void closeAnnounced(RunningProgram& program) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("closing %lld\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
  std::fflush(stdout);
  program.close();
}

}  // namespace quorrin::test
