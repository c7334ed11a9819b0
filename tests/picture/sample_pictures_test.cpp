// Genuine pictures: every picture the sample catalogue serves decodes, however well it
// compresses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "picture/picture.h"

namespace quorrin {
namespace {

// Reads each file in the sample-pictures folder under QUORRIN_BINARY_DIR and expects decodePicture
// to give a non-empty result for it.
TEST(SamplePictures, EveryOneDecodes) {
  const char* binaryDir = std::getenv("QUORRIN_BINARY_DIR");
  // With the variable unset, the path is relative to the working directory, so a run from
  // elsewhere finds no folder and skips instead of failing.
  const std::filesystem::path folder =
      std::filesystem::path(binaryDir ? binaryDir : "") / "service/sample-pictures";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no sample pictures in " << folder;
  int decoded = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Files ending in .stamp sit beside the pictures but are not pictures, so they are neither
    // decoded nor counted.
    if (entry.path().extension() == ".stamp") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const ByteArray bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(decodePicture(bytes).empty()) << entry.path();
    ++decoded;
  }
  // Without this, a folder holding only .stamp files would pass without decoding anything.
  EXPECT_GT(decoded, 0);
}

}  // namespace
}  // namespace quorrin
