// quorrin-catalogue as scripts start it: on a port it chooses, told on its first line of output,
// stopping cleanly on SIGTERM; and refusing a catalogue it cannot use.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The service started with arguments, its standard output read through a pipe.
class ServiceProcess {
 public:
  explicit ServiceProcess(std::vector<std::string> arguments) {
    int output[2];
    if (pipe(output) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    arguments.insert(arguments.begin(), QUORRIN_CATALOGUE_EXE);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    output_ = fdopen(output[0], "r");
  }
  ~ServiceProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_) std::fclose(output_);
  }

  std::string firstLine() {
    char line[256] = {};
    return output_ && std::fgets(line, sizeof line, output_) ? line : "";
  }

  // The exit status after SIGTERM (or after the process ended by itself), -1 when it was killed.
  int stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    return wait();
  }
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* output_ = nullptr;
  bool exited_ = false;
};

TEST(CommandLine, PortZeroPicksAFreePortAndSaysWhichOnItsFirstLine) {
  ServiceProcess service({"--host", "127.0.0.1", "--port", "0", "--catalogue", QUORRIN_SAMPLE_CATALOGUE});
  const std::string line = service.firstLine();
  std::smatch match;
  ASSERT_TRUE(std::regex_match(line, match, std::regex(R"(listening on http://127\.0\.0\.1:(\d+)\n)"))) << line;
  httplib::Client client("127.0.0.1", std::stoi(match[1]));
  auto result = client.Post("/loan/index/getChexiInfos", "pinpaiId=33", "application/x-www-form-urlencoded");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->body.rfind("{\"result\":[[", 0), 0u);
  EXPECT_EQ(service.stop(), 0);
}

TEST(CommandLine, DefaultCatalogueIsTheSampleBesideTheExecutable) {
  ServiceProcess service({"--port", "0"});
  EXPECT_EQ(service.firstLine().rfind("listening on http://127.0.0.1:", 0), 0u);
  EXPECT_EQ(service.stop(), 0);
}

TEST(CommandLine, UnusableCataloguesAndArgumentsEndWithAnError) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
  };
  const Case cases[] = {
      {"missing_file", {"--port", "0", "--catalogue", "/nonexistent/catalogue.sqlite"}, 1},
      {"not_a_catalogue", {"--port", "0", "--catalogue", QUORRIN_CATALOGUE_EXE}, 1},
      {"port_out_of_range", {"--port", "70000"}, 2},
      {"unknown_option", {"--verbose"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServiceProcess service(c.arguments);
    EXPECT_EQ(service.firstLine(), "");
    EXPECT_EQ(service.wait(), c.status);
  }
}

}  // namespace
