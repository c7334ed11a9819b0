#pragma once
// How many times longer a time bound of a test is allowed to be in a sanitized build.

namespace quorrin::test {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr int kSlowness = 3;  // sanitized builds run several times slower
#else
inline constexpr int kSlowness = 1;
#endif

}  // namespace quorrin::test
