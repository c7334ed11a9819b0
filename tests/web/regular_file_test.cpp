// Files that settings name are read only when regular, without ever waiting on a pipe.
#include "web/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace quorrin {
namespace {

using Fault = RegularFile::Fault;

class RegularFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("quorrin-regular-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string write(const char* name, const std::string& content) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  std::filesystem::path folder_;
};

TEST_F(RegularFiles, AreReadWholeUpToTheirBound) {
  const RegularFile file = readRegularFile(write("ca.pem", "-----BEGIN"), 10);
  EXPECT_EQ(file.fault, Fault::none);
  EXPECT_EQ(file.content, "-----BEGIN");
  const RegularFile larger = readRegularFile(write("big.pem", "-----BEGIN!"), 10);
  EXPECT_EQ(larger.fault, Fault::tooLarge);
  EXPECT_EQ(larger.content, "");
  EXPECT_EQ(regularFileFault(larger, 10), "is larger than 10 bytes");
}

TEST_F(RegularFiles, AnythingElseIsRefusedAtOnceSayingWhy) {
  const std::string fifo = (folder_ / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const RegularFile pipe = readRegularFile(fifo, 1024);  // no writer: a blocking open would wait for ever
  EXPECT_EQ(pipe.fault, Fault::notRegular);
  EXPECT_EQ(regularFileFault(pipe, 1024), "is not a regular file");

  EXPECT_EQ(readRegularFile(folder_.string(), 1024).fault, Fault::notRegular);
  EXPECT_EQ(readRegularFile("/dev/zero", 1024).fault, Fault::notRegular);

  const RegularFile missing = readRegularFile((folder_ / "missing.pem").string(), 1024);
  EXPECT_EQ(missing.fault, Fault::cannotOpen);
  EXPECT_EQ(regularFileFault(missing, 1024), "cannot be opened (No such file or directory)");
}

}  // namespace
}  // namespace quorrin
