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

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "raw_client.h"
#include "scratch_files.h"
#include "service/catalogue/catalogue_snapshot.h"
#include "service/catalogue/importer.h"
#include "slowness.h"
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

// Files that would block whoever opens or reads them, put in the catalogue's place: the service
// refuses each, goes on answering from the old catalogue, and still ends at once on a signal.
TEST_F(CatalogueReload, NamedPipeOrFolderInTheCataloguesPlaceIsRefusedAndSigtermStillEndsIt) {
  for (const char* kind : {"named pipe", "directory"}) {
    SCOPED_TRACE(kind);
    const fs::path standIn = dir / "stand-in";
    if (std::string(kind) == "named pipe") {
      ASSERT_EQ(::mkfifo(standIn.c_str(), 0600), 0);
    } else {
      fs::create_directory(standIn);
    }
    const int refusedBefore = logCount(std::string("is a ") + kind + ", not a regular file");
    fs::rename(live(), dir / "kept.sqlite");
    fs::rename(standIn, live());
    ASSERT_TRUE(waitForLog(std::string("is a ") + kind + ", not a regular file", refusedBefore + 1))
        << readFile(logFile);
    EXPECT_EQ(answering(), Version::old);
    kill(service->pid(), SIGHUP);
    ASSERT_TRUE(waitForLog(std::string("is a ") + kind + ", not a regular file", refusedBefore + 2));
    EXPECT_EQ(answering(), Version::old);
    fs::remove(live());
    fs::rename(dir / "kept.sqlite", live());
  }
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::rename(dir / "pipe", live());
  kill(service->pid(), SIGHUP);
  std::this_thread::sleep_for(100ms);
  kill(service->pid(), SIGTERM);
  int status = -1;
  EXPECT_TRUE(service->endsWithin(1s * test::kSlowness, &status));
  EXPECT_EQ(status, 0);
  // TearDown stops the ended service again, which finds it ended.
  service = std::make_unique<ServiceProcess>(
      std::vector<std::string>{"--port", "0", "--catalogue", (dir / "new.sqlite").string()}, logFile + ".2");
  EXPECT_GT(service->port(), 0);
}

TEST_F(CatalogueReload, CatalogueBeyondTheMemoryBoundIsRefusedAndTheOldOneKept) {
  EXPECT_EQ(service->stop(), 0);
  const std::string bound = std::to_string(fs::file_size(live()) + 64 * 1024);
  service = std::make_unique<ServiceProcess>(
      std::vector<std::string>{"--port", "0", "--catalogue", live().string(), "--max-catalogue", bound},
      logFile);
  port = service->port();
  ASSERT_GT(port, 0);
  // The new catalogue with a picture far beyond what the bound leaves room for.
  writeFile(dir / "a.jpg", "\xFF\xD8\xFF" + std::string(256 * 1024, 'p'));
  importCatalogue(dir / "new.json", dir, dir / "large.sqlite");
  fs::rename(dir / "large.sqlite", live());
  ASSERT_TRUE(waitForLog("more than the " + bound + " bytes the service may hold (--max-catalogue)", 1))
      << readFile(logFile);
  EXPECT_EQ(logCount("still serving the catalogue loaded before"), 1);
  EXPECT_EQ(answering(), Version::old);
}

// A catalogue of 100,000 models takes the service seconds to load: a signal in the middle of the
// loading, at start or on a reload, still ends it within a second.
TEST(LongLoad, SigtermEndsTheServiceWithinASecondWhileItLoads) {
  const fs::path dir = test::scratchDirectoryWithPictures("long-load");
  std::string source = "{\"brands\": [{\"id\": 1, \"name\": \"N\", \"series\": [";
  for (int series = 1; series <= 100; ++series) {
    source += (series > 1 ? ", {\"id\": " : "{\"id\": ") + std::to_string(series) +
              ", \"name\": \"S\", \"models\": [";
    for (int model = 1; model <= 1000; ++model)
      source +=
          (model > 1 ? ",\n{\"id\": " : "{\"id\": ") + std::to_string(series * 1000 + model) +
          ", \"name\": \"2024款 型号\", \"price\": 12.98, \"level\": \"紧凑型车\", \"body\": \"三厢车\", "
          "\"doors\": 4, \"seats\": 5, \"length\": 4700, \"width\": 1800, \"height\": 1450, \"weight\": "
          "1350, "
          "\"engine\": \"1.5T 150马力 L4\", \"transmission\": \"7挡双离合\", \"fuel\": \"5.9\", "
          "\"displacement\": \"1.5T\", \"aspiration\": \"涡轮增压\", \"drive\": \"前置前驱\", \"power\": "
          "150, "
          "\"picture\": \"a.jpg\"}";
    source += "]}";
  }
  writeFile(dir / "large.json", source + "]}]}");
  importCatalogue(dir / "large.json", dir, dir / "large.sqlite");
  importCatalogue(kFixtures / "small.json", dir, dir / "small.sqlite");

  struct Case {
    const char* name;
    const char* catalogue;  // served from the start
    bool reload;            // the large catalogue renamed over it, and SIGHUP
  };
  for (const Case& c : {Case{"at start", "large.sqlite", false}, Case{"on a reload", "small.sqlite", true}}) {
    SCOPED_TRACE(c.name);
    fs::copy_file(dir / c.catalogue, dir / "live.sqlite", fs::copy_options::overwrite_existing);
    ServiceProcess service({"--port", "0", "--catalogue", (dir / "live.sqlite").string()});
    if (c.reload) {
      ASSERT_GT(service.port(), 0);
      fs::copy_file(dir / "large.sqlite", dir / "next.sqlite", fs::copy_options::overwrite_existing);
      fs::rename(dir / "next.sqlite", dir / "live.sqlite");
      kill(service.pid(), SIGHUP);
    }
    std::this_thread::sleep_for(300ms);
    kill(service.pid(), SIGTERM);
    int status = -1;
    EXPECT_TRUE(service.endsWithin(1s * test::kSlowness, &status));
    EXPECT_EQ(status, 0);
  }
  fs::remove_all(dir);
}

// The service started as another user would run it, its standard output read for its port and
// its standard error kept in logFile; ended by SIGTERM in the destructor.
class ServiceAsUser {
 public:
  ServiceAsUser(uid_t user, gid_t group, const fs::path& catalogue, const std::string& logFile) {
    int output[2];
    if (::pipe(output) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      const int errors = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(output[1], STDOUT_FILENO);
      ::dup2(errors, STDERR_FILENO);
      if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0) ::_exit(126);
      ::execl(QUORRIN_CATALOGUE_EXE, QUORRIN_CATALOGUE_EXE, "--port", "0", "--catalogue", catalogue.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(output[1]);
    output_ = ::fdopen(output[0], "r");
  }
  ~ServiceAsUser() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (output_) std::fclose(output_);
  }
  int port() {
    char line[256] = {};
    if (!output_ || !std::fgets(line, sizeof line, output_)) return -1;
    const std::string text = line;
    return text.rfind("listening on http://", 0) == 0 ? std::stoi(text.substr(text.rfind(':') + 1)) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* output_ = nullptr;
};

// README's sequence: the packaged service runs as a user of its own and reads a catalogue that user
// owns, privately; an administrator imports a new catalogue over it as root; the service reloads it.
TEST_F(CatalogueReload, RootsImportOverTheServiceUsersCatalogueIsReloadedByTheService) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to import over another user's file";
  constexpr uid_t kUser = 65534;
  constexpr gid_t kGroup = 65534;
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  const fs::path owned = dir / "owned.sqlite";
  fs::copy_file(dir / "old.sqlite", owned);
  ASSERT_EQ(::chown(owned.c_str(), kUser, kGroup), 0);
  ASSERT_EQ(::chmod(owned.c_str(), 0600), 0);
  const std::string userLog = (dir / "user-service.log").string();
  ServiceAsUser userService(kUser, kGroup, owned, userLog);
  ASSERT_GT(userService.port(), 0) << readFile(userLog);

  const std::string command = std::string("'") + QUORRIN_CATALOGUE_EXE + "' import '" +
                              (dir / "new.json").string() + "' '" + owned.string() + "' --pictures '" +
                              dir.string() + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  struct stat status {};
  ASSERT_EQ(::stat(owned.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kUser);
  EXPECT_EQ(status.st_gid, kGroup);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  const auto reloaded = [&] { return readFile(userLog).find("reloaded ") != std::string::npos; };
  for (auto end = std::chrono::steady_clock::now() + 10s;
       !reloaded() && std::chrono::steady_clock::now() < end;)
    std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(reloaded()) << readFile(userLog);
  EXPECT_EQ(readFile(userLog).find("cannot reload"), std::string::npos) << readFile(userLog);
}

}  // namespace
}  // namespace quorrin::service
