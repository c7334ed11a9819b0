// quorrin-catalogue: the local car-data service, and the import of a catalogue from JSON.
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "service/catalogue/catalogue_snapshot.h"
#include "service/catalogue/importer.h"
#include "service/catalogue/partial_file.h"
#include "service/server/host_address.h"
#include "service/server/log_line.h"
#include "service/server/server.h"
#include "service/server/snapshot_keeper.h"
#include "service/server/tls_context.h"

namespace {

// Printed on stdout for --help and on stderr after any refused argument.
constexpr const char* kUsage =
    "usage: quorrin-catalogue [--host ADDRESS] [--port PORT] [--catalogue FILE] [--public-url "
    "http://HOST[:PORT]]\n"
    "                         [--tls-cert FILE --tls-key FILE] [--max-catalogue SIZE]\n"
    "       quorrin-catalogue import CATALOGUE.json [OUT.sqlite] [--pictures DIR] [--max-catalogue SIZE]\n"
    "       quorrin-catalogue --help\n";
constexpr const char* kSampleName = "sample-catalogue.sqlite";

// The build tree keeps the sample beside the executable; an installed executable finds it in
// the data directory, looked up relative to itself first so that a moved prefix still works.
std::string defaultCatalogue() {
  // One error code serves every call: a failed read_symlink skips to the data directory, and an
  // exists check that fails counts as not there.
  std::error_code error;
  // On Linux /proc/self/exe links to the running executable, so its directory is where the
  // executable really lies.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path dir = executable.parent_path();
    // Beside the executable first, then share/quorrin one level up: /opt/q/bin/quorrin-catalogue
    // looks at /opt/q/bin/sample-catalogue.sqlite, then
    // /opt/q/bin/../share/quorrin/sample-catalogue.sqlite.
    for (const auto& candidate : {dir / kSampleName, dir / ".." / "share" / "quorrin" / kSampleName}) {
      if (std::filesystem::exists(candidate, error)) return candidate.string();
    }
  }
  // Reached when neither candidate exists; this path is returned without being checked.
  return std::string(QUORRIN_DATA_DIR) + "/" + kSampleName;
}

// An argument refused: the message names the option or argument and says why.
struct BadArgument {
  explicit BadArgument(std::string why) : message(std::move(why)) {}
  std::string message;
};

// Reads the command line one option at a time.
class Arguments {
 public:
  // first is the index of the first argument to read: 1 for the service, 2 after "import".
  Arguments(int argc, char** argv, int first) : argc_(argc), argv_(argv), next_(first) {}

  // The next argument, or nullptr at the end.
  const char* next() { return next_ < argc_ ? argv_[next_++] : nullptr; }

  // The value after option: present and not empty.
  std::string valueOf(const std::string& option) {
    // An option that ends the command line is refused here instead of reading past argv.
    if (next_ >= argc_) throw BadArgument(option + " needs a value");
    std::string value = argv_[next_++];
    if (value.empty()) throw BadArgument(option + ": the value is empty");
    return value;
  }

  int port(const std::string& option) {
    const std::string text = valueOf(option);
    char* end = nullptr;
    errno = 0;
    // strtol accepts leading spaces and a sign, so the first character must itself be a digit: "
    // 5" and "-0" are refused, "0" passes, and *end refuses trailing text such as "80x".
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < 0 || value > 65535 ||
        !std::isdigit(static_cast<unsigned char>(text[0])))
      throw BadArgument(option + " " + text + ": port must be 0–65535");
    return static_cast<int>(value);
  }

  // A size in bytes, or with K, M or G after it for 2^10, 2^20 or 2^30 bytes.
  std::uintmax_t size(const std::string& option) {
    const std::string text = valueOf(option);
    std::size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    const std::string unit = text.substr(digits);
    // -1 marks a unit not known here, such as "5k" or "5MB", which makes value stay 0 below.
    const int shift = unit.empty() ? 0 : unit == "K" ? 10 : unit == "M" ? 20 : unit == "G" ? 30 : -1;
    std::uintmax_t value = 0;
    // At most 15 digits keeps stoull in range, and the check below limits number to 2^(50−shift),
    // so the shift never passes 2^50: 2^20 with G gives exactly 2^50, one more is refused.
    if (digits > 0 && digits <= 15 && shift >= 0) {
      const std::uintmax_t number = std::stoull(text.substr(0, digits));
      // Beyond 2^50 bytes, more than any machine holds, is refused rather than wrapped around.
      if (number <= (std::uintmax_t{1} << (50 - shift))) value = number << shift;
    }
    // Zero is the refusal mark: no digits, an unknown unit, a number too large, or a plain 0 all
    // end here.
    if (value == 0)
      throw BadArgument(option + " " + text +
                        ": size must be a whole number of bytes from 1 to 2^50, or with K, M or G after it");
    return value;
  }

  [[noreturn]] static void unknown(const std::string& argument) {
    if (argument.starts_with("-")) throw BadArgument("unknown option " + argument);
    throw BadArgument("unexpected argument " + argument);
  }

 private:
  int argc_;
  char** argv_;
  int next_;
};

int refuseArgument(const BadArgument& bad) {
  // The message quotes arguments from the command line, so it goes through escapeControls before
  // reaching the terminal.
  std::fprintf(stderr, "quorrin-catalogue: %s\n%s", quorrin::service::escapeControls(bad.message).c_str(),
               kUsage);
  // Status 2 marks a usage error; a run that fails after its arguments were accepted returns 1.
  return 2;
}

struct ImportArguments {
  std::filesystem::path source;
  std::filesystem::path output;
  std::filesystem::path pictures;
  std::uintmax_t maxCatalogueBytes = quorrin::service::kDefaultMaxCatalogueBytes;
};

// The catalogue file defaults to the source's name with ".sqlite" for its extension.
ImportArguments readImportArguments(int argc, char** argv) {
  ImportArguments import;
  std::vector<std::filesystem::path> files;
  // 2 skips the program name and "import".
  Arguments arguments(argc, argv, 2);
  while (const char* argument = arguments.next()) {
    if (std::strcmp(argument, "--pictures") == 0) {
      import.pictures = arguments.valueOf(argument);
    } else if (std::strcmp(argument, "--max-catalogue") == 0) {
      import.maxCatalogueBytes = arguments.size(argument);
    } else if (std::strncmp(argument, "-", 1) == 0 || files.size() == 2) {
      Arguments::unknown(argument);
    } else if (*argument == '\0') {
      throw BadArgument(files.empty() ? "the source file name is empty" : "the catalogue file name is empty");
    } else {
      files.emplace_back(argument);
    }
  }
  if (files.empty()) throw BadArgument("import needs a CATALOGUE.json to read");
  import.source = files[0];
  import.output =
      files.size() == 2 ? files[1] : std::filesystem::path(import.source).replace_extension(".sqlite");
  import.pictures = import.pictures.empty() ? import.source.parent_path() : import.pictures;
  return import;
}

int runImport(int argc, char** argv) {
  ImportArguments import;
  try {
    import = readImportArguments(argc, argv);
  } catch (const BadArgument& bad) {
    return refuseArgument(bad);
  }
  // Set up only once the arguments are accepted, just before the import that writes the output.
  quorrin::service::removePartialFileOnSignals();
  try {
    const quorrin::service::ImportSummary summary = quorrin::service::importCatalogue(
        import.source, import.pictures, import.output, import.maxCatalogueBytes);
    for (const std::int64_t brand : summary.brandsNotInProgram) {
      std::fprintf(
          stderr,
          "quorrin-catalogue import: brand %lld is not in the program's brand list: its models cannot "
          "be chosen\n",
          static_cast<long long>(brand));
    }
    // Warnings went to stderr above; only the summary goes to stdout.
    std::printf("imported %zu brands, %zu series, %zu models into %s\n", summary.brands, summary.series,
                summary.models, import.output.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorrin-catalogue import: %s\n",
                 quorrin::service::escapeControls(e.what()).c_str());
    return 1;
  }
}

// Every connection takes a file descriptor, and the service keeps up to 1,024 of them open.
void allowEveryFileDescriptor() {
  // Raises only the soft limit, up to the hard one; a failed query or a soft limit already at the
  // hard one leaves things as they are, and a failed setrlimit is ignored.
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

struct ServiceArguments {
  std::string host = "127.0.0.1";
  int port = 8808;
  std::string catalogue;
  std::uintmax_t maxCatalogueBytes = quorrin::service::kDefaultMaxCatalogueBytes;
  quorrin::service::ServerOptions options;
  std::string certificateFile;
  std::string keyFile;
  bool help = false;
};

ServiceArguments readServiceArguments(int argc, char** argv) {
  ServiceArguments service;
  std::string publicUrl;
  bool catalogueGiven = false;
  Arguments arguments(argc, argv, 1);
  while (const char* argument = arguments.next()) {
    const std::string option = argument;
    // --help returns at once, so options after it are not checked.
    if (option == "--help") {
      service.help = true;
      return service;
    }
    if (option == "--host") {
      service.host = arguments.valueOf(option);
    } else if (option == "--port") {
      service.port = arguments.port(option);
    } else if (option == "--catalogue") {
      // Read with next rather than valueOf so that an empty value gets its own message pointing at
      // the sample.
      const char* value = arguments.next();
      if (!value) throw BadArgument("--catalogue needs a value");
      if (*value == '\0')
        throw BadArgument("--catalogue: the file name is empty; leave the option out to serve the sample");
      service.catalogue = value;
      catalogueGiven = true;
    } else if (option == "--public-url") {
      publicUrl = arguments.valueOf(option);
    } else if (option == "--tls-cert") {
      service.certificateFile = arguments.valueOf(option);
    } else if (option == "--tls-key") {
      service.keyFile = arguments.valueOf(option);
    } else if (option == "--max-catalogue") {
      service.maxCatalogueBytes = arguments.size(option);
    } else {
      Arguments::unknown(option);
    }
  }
  // A certificate without a key, or a key without a certificate, is refused.
  if (service.certificateFile.empty() != service.keyFile.empty())
    throw BadArgument("--tls-cert and --tls-key go together");
  const bool tls = !service.certificateFile.empty();
  if (!publicUrl.empty()) {
    std::optional<std::string> origin = quorrin::service::publicOrigin(publicUrl, tls);
    // Picture addresses of a TLS service never lead the program off TLS.
    if (origin && tls && !origin->starts_with(quorrin::service::originScheme(tls))) origin.reset();
    if (!origin)
      throw BadArgument("--public-url " + publicUrl +
                        (tls ? ": the service speaks TLS, so it takes https://HOST or https://HOST:PORT"
                             : ": it takes http://HOST or http://HOST:PORT (https:// only with --tls-cert)"));
    service.options.publicOrigin = *origin;
  }
  // The sample is looked up only when no --catalogue was given, so a given file is never replaced
  // by it.
  if (!catalogueGiven) service.catalogue = defaultCatalogue();
  return service;
}

// Takes SIGINT, SIGTERM and SIGHUP on a thread of its own, so that no signal handler runs inside
// the service's own code: SIGHUP asks for a reload, the others for the end, at any moment from
// start-up on. Blocks them before any other thread starts, so that every thread inherits the mask.
class SignalThread {
 public:
  SignalThread() {
    sigemptyset(&signals_);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals_, signal);
    // pthread_sigmask sets only the calling thread's mask, which threads created later inherit; so
    // the SignalThread must exist before the server's threads, as in runService.
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
    thread_ = std::thread([this] { run(); });
  }
  ~SignalThread() {
    // The service also ends without a signal, when it cannot start; wake the thread then.
    if (!stop_.stop_requested()) pthread_kill(thread_.native_handle(), SIGTERM);
    thread_.join();
  }
  SignalThread(const SignalThread&) = delete;
  SignalThread& operator=(const SignalThread&) = delete;

  std::stop_token stopping() const { return stop_.get_token(); }

  // SIGHUP reloads these snapshots while the guard lives.
  class ReloadOnHangup {
   public:
    // snapshots_ changes under the mutex run takes, and the guard is declared after the keeper in
    // runService, so it ends first and no SIGHUP reaches a keeper being destroyed.
    ReloadOnHangup(SignalThread& thread, quorrin::service::SnapshotKeeper& snapshots) : thread_(thread) {
      std::lock_guard lock(thread_.mutex_);
      thread_.snapshots_ = &snapshots;
    }
    ~ReloadOnHangup() {
      std::lock_guard lock(thread_.mutex_);
      thread_.snapshots_ = nullptr;
    }
    ReloadOnHangup(const ReloadOnHangup&) = delete;
    ReloadOnHangup& operator=(const ReloadOnHangup&) = delete;

   private:
    SignalThread& thread_;
  };

 private:
  void run() {
    int signal = 0;
    // Loops only on SIGHUP; SIGINT, SIGTERM or a failed sigwait ends the loop and requests the
    // stop once.
    while (sigwait(&signals_, &signal) == 0 && signal == SIGHUP) {
      std::lock_guard lock(mutex_);
      // A SIGHUP before the guard exists, or after it ends, is dropped.
      if (snapshots_) snapshots_->reloadSoon();
    }
    stop_.request_stop();
  }

  sigset_t signals_{};
  std::stop_source stop_;
  std::mutex mutex_;
  quorrin::service::SnapshotKeeper* snapshots_ = nullptr;
  std::thread thread_;
};

int runService(int argc, char** argv) {
  ServiceArguments arguments;
  try {
    arguments = readServiceArguments(argc, argv);
  } catch (const BadArgument& bad) {
    return refuseArgument(bad);
  }
  if (arguments.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // A reference into arguments: the TLS context set below goes with these options into the server.
  quorrin::service::ServerOptions& options = arguments.options;
  const bool tls = !arguments.certificateFile.empty();
  if (tls) {
    try {
      options.tls = quorrin::service::serverTlsContext(arguments.certificateFile, arguments.keyFile);
    } catch (const quorrin::service::TlsFileError& e) {
      std::fprintf(stderr, "quorrin-catalogue: %s\n", quorrin::service::escapeControls(e.what()).c_str());
      return 1;
    }
    const std::string warning =
        quorrin::service::certificateValidityWarning(*options.tls, arguments.certificateFile);
    if (!warning.empty())
      std::fprintf(stderr, "quorrin-catalogue: warning: %s\n",
                   quorrin::service::escapeControls(warning).c_str());
  }

  // Built before anything else starts a thread, so every later thread has the three signals
  // blocked.
  SignalThread signals;
  // With SIGPIPE ignored, writing to a peer that closed returns an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);
  allowEveryFileDescriptor();

  const std::string& catalogue = arguments.catalogue;
  try {
    // The keeper gets the stop token, so a signal during its load ends it with LoadCancelled,
    // caught below.
    quorrin::service::SnapshotKeeper snapshots(catalogue, arguments.maxCatalogueBytes, signals.stopping());
    const SignalThread::ReloadOnHangup reloads(signals, snapshots);
    quorrin::service::CatalogueServer server(snapshots, std::move(options));
    const int bound = server.bind(arguments.host, arguments.port);
    if (bound < 0) {
      std::fprintf(stderr, "quorrin-catalogue: cannot listen on %s port %d\n",
                   quorrin::service::escapeControls(arguments.host).c_str(), arguments.port);
      return 1;
    }
    // A colon in the host marks an IPv6 literal, which is bracketed when printed: ::1 prints as
    // [::1].
    const bool ipv6 = arguments.host.find(':') != std::string::npos;
    std::printf("listening on %s%s:%d\n", std::string(quorrin::service::originScheme(tls)).c_str(),
                (ipv6 ? "[" + arguments.host + "]" : arguments.host).c_str(), bound);
    // Flushed at once, because stdout going to a pipe or file is fully buffered.
    std::fflush(stdout);
    quorrin::service::writeLogLine("serving " + quorrin::service::escapeControls(catalogue));
    snapshots.watch();
    // If a stop was already requested, std::stop_callback calls server.stop() at once, here,
    // before serve runs.
    const std::stop_callback stopServer(signals.stopping(), [&] { server.stop(); });
    return server.serve() ? 0 : 1;
  } catch (const quorrin::service::LoadCancelled&) {
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorrin-catalogue: %s\n", quorrin::service::escapeControls(e.what()).c_str());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // "import" selects the import only as the first argument; anywhere later it is an unexpected
  // argument.
  if (argc >= 2 && std::strcmp(argv[1], "import") == 0) return runImport(argc, argv);
  return runService(argc, argv);
}
