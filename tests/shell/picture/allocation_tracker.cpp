/*
 * Replaces the global operator new and delete so tests can read back the largest single request
 * made since the last reset.
 */
#include "tests/shell/picture/allocation_tracker.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> largest{0};
}

namespace quorrin::testing {
void resetLargestAllocation() { largest = 0; }
std::size_t largestAllocation() { return largest; }
}  // namespace quorrin::testing

void* operator new(std::size_t size) {
  std::size_t seen = largest.load();
  // A failed exchange reloads seen, so the loop ends once largest is at least size.
  while (size > seen && !largest.compare_exchange_weak(seen, size)) {
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
