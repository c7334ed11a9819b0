#include "service/catalogue/partial_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace quorrin::service {

namespace {

// The partial file the signal handler removes; set only while signals are blocked.
char signalledPath[4096];
volatile sig_atomic_t signalledPathSet = 0;
bool removeOnSignals = false;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removePartialAndEnd(int signal) {
  if (signalledPathSet) ::unlink(signalledPath);
  // The handler was reset to the default on entry and the signal is not blocked: this ends the
  // process as the signal would have.
  ::raise(signal);
}

// Blocks the ending signals for its lifetime, so that a file and the handler's record of it
// change together.
class EndingSignalsBlocked {
 public:
  EndingSignalsBlocked() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kEndingSignals) sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, &previous_);
  }
  ~EndingSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
  EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

void recordForSignals(const std::string& path) {
  if (!removeOnSignals || path.size() >= sizeof signalledPath) return;
  std::memcpy(signalledPath, path.c_str(), path.size() + 1);
  signalledPathSet = 1;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string namePrefix(const std::filesystem::path& output) {
  return "." + output.filename().string() + ".partial-";
}

// Removes the partial files of earlier runs into output that no run holds locked any more.
void removeCrashedRunsFiles(const std::filesystem::path& output) {
  const std::filesystem::path folder = output.parent_path().empty() ? "." : output.parent_path();
  const std::string prefix = namePrefix(output);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const int descriptor = ::open(entry.path().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) continue;
    struct stat opened {
    }, named{};
    if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::lstat(entry.path().c_str(), &named) == 0 &&
        sameFile(opened, named))
      ::unlink(entry.path().c_str());
    ::close(descriptor);
  }
}

// The umask, read without changing it (umask() itself sets it, for every thread).
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  return 022;
}

}  // namespace

PartialFile::PartialFile(const std::filesystem::path& output) {
  removeCrashedRunsFiles(output);
  // A run that removes crashed runs' files may take this one between its making and its locking;
  // then it is made again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const EndingSignalsBlocked blocked;
    std::string name = (output.parent_path() / (namePrefix(output) + "XXXXXX")).string();
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) throw std::runtime_error(name + ": " + std::strerror(errno));
    struct stat opened {
    }, named{};
    if (::flock(descriptor, LOCK_EX) == 0 && ::fstat(descriptor, &opened) == 0 &&
        ::lstat(name.c_str(), &named) == 0 && sameFile(opened, named)) {
      descriptor_ = descriptor;
      path_ = name;
      recordForSignals(name);
      return;
    }
    ::close(descriptor);
  }
  throw std::runtime_error(output.string() + ": cannot make a file of this run's own beside it");
}

PartialFile::~PartialFile() {
  if (descriptor_ < 0) return;
  const EndingSignalsBlocked blocked;
  if (!path_.empty()) ::unlink(path_.c_str());
  signalledPathSet = 0;
  ::close(descriptor_);
}

void PartialFile::renameOver(const std::filesystem::path& output,
                             const std::optional<struct stat>& replaced) {
  if (replaced) {
    // The owner first: changing it may clear set-ID bits the mode then restores. Without the
    // right to give the file away, the group alone may still be kept; without that either, the
    // file stays this user's, as every file it writes.
    const bool ownerKept = ::fchown(descriptor_, replaced->st_uid, replaced->st_gid) == 0;
    const bool groupKept = ownerKept || ::fchown(descriptor_, static_cast<uid_t>(-1), replaced->st_gid) == 0;
    const mode_t kept = 0777 | S_ISVTX | (ownerKept ? S_ISUID : 0) | (groupKept ? S_ISGID : 0);
    ::fchmod(descriptor_, replaced->st_mode & kept);
  } else {
    ::fchmod(descriptor_, 0666 & ~currentUmask());
  }
  const EndingSignalsBlocked blocked;
  if (::rename(path_.c_str(), output.c_str()) != 0)
    throw std::runtime_error(output.string() + ": " + std::strerror(errno));
  path_.clear();
  signalledPathSet = 0;
}

void removePartialFileOnSignals() {
  removeOnSignals = true;
  struct sigaction action {};
  action.sa_handler = removePartialAndEnd;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (const int signal : kEndingSignals) {
    // A signal ignored from the start (SIGINT of a job started in the background, SIGHUP under
    // nohup) stays ignored: it ends nothing, so it leaves nothing behind.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace quorrin::service
