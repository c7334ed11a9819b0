// quorrin-catalogue: the local car-data service, and the import of a catalogue from JSON.
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "service/host_address.h"
#include "service/importer.h"
#include "service/log_line.h"
#include "service/server.h"
#include "service/snapshot_keeper.h"
#include "service/tls_context.h"

namespace {

constexpr const char* kUsage =
    "usage: quorrin-catalogue [--host ADDRESS] [--port PORT] [--catalogue FILE] [--public-url "
    "http://HOST[:PORT]]\n"
    "                         [--tls-cert FILE --tls-key FILE]\n"
    "       quorrin-catalogue import CATALOGUE.json [OUT.sqlite] [--pictures DIR]\n"
    "       quorrin-catalogue --help\n";
constexpr const char* kSampleName = "sample-catalogue.sqlite";

// The build tree keeps the sample beside the executable; an installed executable finds it in
// the data directory, looked up relative to itself first so that a moved prefix still works.
std::string defaultCatalogue() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path dir = executable.parent_path();
    for (const auto& candidate : {dir / kSampleName, dir / ".." / "share" / "quorrin" / kSampleName}) {
      if (std::filesystem::exists(candidate, error)) return candidate.string();
    }
  }
  return std::string(QUORRIN_DATA_DIR) + "/" + kSampleName;
}

bool readPort(const char* text, int& port) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

// The catalogue file defaults to the source's name with ".sqlite" for its extension.
int runImport(int argc, char** argv) {
  std::vector<std::filesystem::path> files;
  std::filesystem::path pictures;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pictures") == 0 && i + 1 < argc) {
      pictures = argv[++i];
    } else if (std::strncmp(argv[i], "--", 2) == 0 || files.size() == 2) {
      files.clear();
      break;
    } else {
      files.emplace_back(argv[i]);
    }
  }
  if (files.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::filesystem::path& source = files[0];
  const std::filesystem::path output =
      files.size() == 2 ? files[1] : std::filesystem::path(source).replace_extension(".sqlite");
  if (pictures.empty()) pictures = source.parent_path();
  try {
    const quorrin::service::ImportSummary summary =
        quorrin::service::importCatalogue(source, pictures, output);
    for (const std::int64_t brand : summary.brandsNotInProgram) {
      std::fprintf(
          stderr,
          "quorrin-catalogue import: brand %lld is not in the program's brand list: its models cannot "
          "be chosen\n",
          static_cast<long long>(brand));
    }
    std::printf("imported %zu brands, %zu series, %zu models into %s\n", summary.brands, summary.series,
                summary.models, output.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorrin-catalogue import: %s\n",
                 quorrin::service::escapeControls(e.what()).c_str());
    return 1;
  }
}

// Every connection takes a file descriptor, and the service keeps up to 1,024 of them open.
void allowEveryFileDescriptor() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

int runService(int argc, char** argv) {
  std::string host = "127.0.0.1";
  int port = 8808;
  std::string catalogue;
  const char* publicUrl = nullptr;
  std::string certificateFile;
  std::string keyFile;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--host") == 0 && hasValue) {
      host = argv[++i];
    } else if (std::strcmp(argv[i], "--public-url") == 0 && hasValue) {
      publicUrl = argv[++i];
    } else if (std::strcmp(argv[i], "--tls-cert") == 0 && hasValue) {
      certificateFile = argv[++i];
    } else if (std::strcmp(argv[i], "--tls-key") == 0 && hasValue) {
      keyFile = argv[++i];
    } else if (std::strcmp(argv[i], "--port") == 0 && hasValue && readPort(argv[i + 1], port)) {
      ++i;
    } else if (std::strcmp(argv[i], "--catalogue") == 0 && hasValue) {
      catalogue = argv[++i];
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (certificateFile.empty() != keyFile.empty()) {
    std::fputs("quorrin-catalogue: --tls-cert and --tls-key go together\n", stderr);
    return 2;
  }
  const bool tls = !certificateFile.empty();
  quorrin::service::ServerOptions options;
  if (publicUrl) {
    const std::optional<std::string> origin = quorrin::service::publicOrigin(publicUrl, tls);
    if (!origin) {
      std::fputs(
          "quorrin-catalogue: --public-url takes http://HOST or http://HOST:PORT (also https:// with "
          "--tls-cert)\n",
          stderr);
      return 2;
    }
    options.publicOrigin = *origin;
  }
  if (tls) {
    try {
      options.tls = quorrin::service::serverTlsContext(certificateFile, keyFile);
    } catch (const quorrin::service::TlsFileError& e) {
      std::fprintf(stderr, "quorrin-catalogue: %s\n", quorrin::service::escapeControls(e.what()).c_str());
      return 1;
    }
  }
  if (catalogue.empty()) catalogue = defaultCatalogue();

  // Signals are taken by one thread that stops the server or asks for a reload, so that no
  // signal handler runs inside the server's own code. Blocked before any thread starts, so that
  // every thread inherits the mask.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  allowEveryFileDescriptor();

  try {
    quorrin::service::SnapshotKeeper snapshots(catalogue);
    quorrin::service::CatalogueServer server(snapshots, std::move(options));
    const int bound = server.bind(host, port);
    if (bound < 0) {
      std::fprintf(stderr, "quorrin-catalogue: cannot listen on %s port %d\n", host.c_str(), port);
      return 1;
    }
    const bool ipv6 = host.find(':') != std::string::npos;
    std::printf("listening on %s%s:%d\n", std::string(quorrin::service::originScheme(tls)).c_str(),
                (ipv6 ? "[" + host + "]" : host).c_str(), bound);
    std::fflush(stdout);
    quorrin::service::writeLogLine("serving " + quorrin::service::escapeControls(catalogue));
    snapshots.watch();

    std::thread stopper([&] {
      int signal = 0;
      while (sigwait(&signals, &signal) == 0 && signal == SIGHUP) snapshots.reloadSoon();
      server.stop();
    });
    const bool served = server.serve();
    if (stopper.joinable()) {
      // serve() also ends without a signal when listening fails; wake the stopper then.
      pthread_kill(stopper.native_handle(), SIGTERM);
      stopper.join();
    }
    return served ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorrin-catalogue: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "import") == 0) return runImport(argc, argv);
  return runService(argc, argv);
}
