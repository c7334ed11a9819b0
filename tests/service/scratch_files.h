#pragma once
// Files for tests that import catalogues: a scratch directory per test holding the pictures the
// fixtures name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quorrin::test {

inline const std::filesystem::path kFixtures = QUORRIN_SERVICE_FIXTURES;

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An empty directory named after the running test, with a.jpg, b.png and c.gif in it.
inline std::filesystem::path scratchDirectoryWithPictures(const std::string& kind) {
  // A parameterised test's name holds a "/", which would make the directory a subdirectory of one
  // that removing it leaves behind.
  std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(test.begin(), test.end(), '/', '-');
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("quorrin-" + kind + "-" + std::to_string(::getpid()) + "-" + test);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  writeFile(dir / "a.jpg", std::string("\xFF\xD8\xFF\xE0 jpeg bytes", 15));
  writeFile(dir / "b.png", std::string("\x89PNG\r\n\x1A\n png bytes", 18));
  writeFile(dir / "c.gif", "GIF89a gif bytes");
  return dir;
}

}  // namespace quorrin::test
