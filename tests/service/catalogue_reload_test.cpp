// Replacing the catalogue file under the running service: every answer comes whole from the old
// or the new catalogue, never a mix, and once a client has seen the new one it never sees the old
// again; a file that cannot be loaded leaves the old catalogue in place, and SIGHUP tries again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "raw_client.h"
#include "scratch_files.h"
#include "service/catalogue_snapshot.h"
#include "service/importer.h"
#include "tests/support/service_process.h"

namespace quorrin::service {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::HttpAnswer;
using test::RawClient;
using test::ServiceProcess;

using test::kFixtures;
using test::readFile;
using test::writeFile;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

const std::string kSeriesRequest =
    "POST /loan/index/getChexiInfos HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 11\r\n\r\npinpaiId=33";
const std::string kDetailRequest =
    "POST /loan/index/getChexingDetailInfo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: "
    "14\r\n\r\nchexingId=1001";

enum class Version { old, fresh, neither };

// The answers of one catalogue to the two requests the clients send.
struct ExpectedAnswers {
  explicit ExpectedAnswers(const fs::path& catalogue) {
    const auto snapshot = CatalogueSnapshot::load(catalogue.string());
    series = std::string(snapshot->seriesAnswer(33));
    const DetailAnswerParts* parts = snapshot->detailAnswer(1001);
    detail = parts->beforeOrigin + "http://127.0.0.1" + parts->afterOrigin;
  }
  bool holds(const std::string& body) const { return body == series || body == detail; }
  std::string series;
  std::string detail;
};

// Two catalogues of the small fixture that differ in a series name and a price, the service on a
// third file that starts as a copy of the first.
class CatalogueReload : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::scratchDirectoryWithPictures("reload");
    const std::string source = readFile(kFixtures / "small.json");
    writeFile(dir / "new.json", replaced(replaced(source, "奥迪A4L", "奥迪A4L 新"), "32.18", "33.18"));
    importCatalogue(kFixtures / "small.json", dir, dir / "old.sqlite");
    importCatalogue(dir / "new.json", dir, dir / "new.sqlite");
    oldAnswers.emplace(dir / "old.sqlite");
    newAnswers.emplace(dir / "new.sqlite");
    fs::copy_file(dir / "old.sqlite", live());
    logFile = (dir / "service.log").string();
    service = std::make_unique<ServiceProcess>(
        std::vector<std::string>{"--port", "0", "--catalogue", live().string()}, logFile);
    port = service->port();
    ASSERT_GT(port, 0);
  }
  void TearDown() override {
    EXPECT_EQ(service->stop(), 0);
    fs::remove_all(dir);
  }

  fs::path live() const { return dir / "live.sqlite"; }

  int logCount(const std::string& text) const {
    const std::string log = readFile(logFile);
    int count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
  }

  bool waitForLog(const std::string& text, int count) const {
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
      if (logCount(text) >= count) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  // The catalogue a fresh client is answered from.
  Version answering() const {
    RawClient client(port);
    client.send(kSeriesRequest);
    const std::optional<HttpAnswer> answer = client.readAnswer();
    if (!answer) return Version::neither;
    if (oldAnswers->holds(answer->body)) return Version::old;
    if (newAnswers->holds(answer->body)) return Version::fresh;
    return Version::neither;
  }

  fs::path dir;
  std::optional<ExpectedAnswers> oldAnswers, newAnswers;
  std::string logFile;
  std::unique_ptr<ServiceProcess> service;
  int port = -1;
};

// Four keep-alive clients asking for the series and the detail record, in turn, until stopped.
class Hammering {
 public:
  Hammering(int port, const ExpectedAnswers& from, const ExpectedAnswers& to) {
    for (int c = 0; c < 4; ++c) {
      clients_.emplace_back([this, port, &from, &to] {
        RawClient client(port);
        bool sawNew = false;
        for (int i = 0; !stop_; ++i) {
          if (!client.send(i % 2 ? kDetailRequest : kSeriesRequest)) return ++failures_, void();
          const std::optional<HttpAnswer> answer = client.readAnswer();
          if (!answer) return ++failures_, void();
          if (to.holds(answer->body)) {
            sawNew = true;
          } else if (!from.holds(answer->body) || sawNew) {
            ++failures_;  // a mix, or the old catalogue after the new one
          }
          if (sawNew && i % 2) ++newAnswers_;
        }
      });
    }
  }
  ~Hammering() { finish(); }

  void finish() {
    stop_ = true;
    for (std::thread& client : clients_) {
      if (client.joinable()) client.join();
    }
  }
  // Waits until each client has had answers from the new catalogue.
  bool allSwitched() const {
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
      if (newAnswers_ >= 4 * 20) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }
  int failures() const { return failures_; }

 private:
  std::atomic<bool> stop_ = false;
  std::atomic<int> failures_ = 0;
  std::atomic<int> newAnswers_ = 0;
  std::vector<std::thread> clients_;
};

TEST_F(CatalogueReload, ReimportWhileClientsHammerGivesOldOrNewAnswersNeverBoth) {
  ASSERT_NE(oldAnswers->series, newAnswers->series);
  {
    Hammering clients(port, *oldAnswers, *newAnswers);
    std::this_thread::sleep_for(300ms);
    // The import as users run it: a temporary file renamed over the catalogue.
    const std::string command = std::string("'") + QUORRIN_CATALOGUE_EXE + "' import '" +
                                (dir / "new.json").string() + "' '" + live().string() + "' --pictures '" +
                                dir.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(clients.allSwitched());
    clients.finish();
    EXPECT_EQ(clients.failures(), 0);
  }
  {
    // Written in place: the same file, new contents.
    Hammering clients(port, *newAnswers, *oldAnswers);
    std::this_thread::sleep_for(300ms);
    writeFile(live(), readFile(dir / "old.sqlite"));
    EXPECT_TRUE(clients.allSwitched());
    clients.finish();
    EXPECT_EQ(clients.failures(), 0);
  }
  EXPECT_GE(logCount("reloaded "), 2);
}

TEST_F(CatalogueReload, FileThatCannotBeLoadedKeepsTheOldCatalogueAndSighupTriesAgain) {
  writeFile(live(), "not a catalogue");
  ASSERT_TRUE(waitForLog("cannot reload ", 1));
  EXPECT_EQ(answering(), Version::old);
  // Unchanged, the file is not tried again by itself, but on SIGHUP.
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(logCount("cannot reload "), 1);
  kill(service->pid(), SIGHUP);
  ASSERT_TRUE(waitForLog("cannot reload ", 2));
  EXPECT_EQ(answering(), Version::old);

  fs::rename(dir / "new.sqlite", live());
  ASSERT_TRUE(waitForLog("reloaded ", 1));
  EXPECT_EQ(answering(), Version::fresh);
}

}  // namespace
}  // namespace quorrin::service
