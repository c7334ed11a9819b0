#pragma once
// quorrin-catalogue started as scripts start it, in a process of its own: its standard output
// read through a pipe, its standard error kept in a file, ended by the test.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace quorrin::test {

class ServiceProcess {
 public:
  // errorFile: where standard error goes, or empty for nowhere.
  explicit ServiceProcess(std::vector<std::string> arguments, const std::string& errorFile = "") {
    int output[2];
    if (pipe(output) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO,
                                     errorFile.empty() ? "/dev/null" : errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  pid_t pid() const { return pid_; }

  std::string firstLine() {
    char line[256] = {};
    return output_ && std::fgets(line, sizeof line, output_) ? line : "";
  }

  // The port of the "listening on" line, or -1.
  int port() {
    std::smatch match;
    const std::string line = firstLine();
    if (!std::regex_match(line, match, std::regex(R"(listening on https?://[^ ]+:(\d+)\n)"))) return -1;
    return std::stoi(match[1]);
  }
  // The origin of the "listening on" line ("http://HOST:PORT", or "https://" over TLS), or "".
  std::string origin() {
    std::smatch match;
    const std::string line = firstLine();
    return std::regex_match(line, match, std::regex(R"(listening on (https?://[^ ]+)\n)")) ? match[1].str()
                                                                                           : "";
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
  // Whether it ended within limit; its exit status in *status.
  bool endsWithin(std::chrono::milliseconds limit, int* status) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int raw = 0;
    while (std::chrono::steady_clock::now() < end) {
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        exited_ = true;
        *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // Resident memory in KiB, from /proc.
  long residentKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* output_ = nullptr;
  bool exited_ = false;
};

}  // namespace quorrin::test
