#pragma once
// The largest single allocation through operator new since the last reset, to show that a
// hostile header is refused before its pixels are allocated.
#include <cstddef>

namespace quorrin::test {

void resetLargestAllocation();
std::size_t largestAllocation();

}  // namespace quorrin::test
