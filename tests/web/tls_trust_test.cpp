// https requests against quorrin-catalogue serving TLS with a certificate of a CA the test makes:
// which stores the request trusts, and that a CA file that cannot be read or is no regular file
// never lets a request through unverified.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/case_name.h"
#include "tests/support/service_process.h"
#include "tests/support/test_certificates.h"
#include "web/tls_trust.h"
#include "web/web_client.h"
#include "web/web_timeouts.h"

namespace quorrin {
namespace {

using namespace std::chrono_literals;
using test::ServerCertificate;
using test::TestCertificates;

enum class Store { systemCertificates, testCa, otherCa, unreadable, namedPipe, none };

struct TrustCase {
  const char* name;
  Store extraFile;
  Store systemDirectory;
  bool fetched;
};

class TrustedCertificates : public ::testing::TestWithParam<TrustCase> {
 protected:
  static void SetUpTestSuite() {
    folder = std::filesystem::temp_directory_path() / ("quorrin-trust-" + std::to_string(::getpid()));
    certificates = std::make_unique<TestCertificates>(folder);
    ::mkfifo(path(Store::namedPipe, false).c_str(), 0600);
    const test::CertificateFiles files = certificates->server(ServerCertificate::good);
    service = std::make_unique<test::ServiceProcess>(
        std::vector<std::string>{"--port", "0", "--catalogue", QUORRIN_SAMPLE_CATALOGUE, "--tls-cert",
                                 files.certificate, "--tls-key", files.key});
    port = service->port();
  }
  static void TearDownTestSuite() {
    service.reset();
    certificates.reset();
    std::filesystem::remove_all(folder);
  }
  void TearDown() override {
    setTlsTrust({});
    setWebTimeouts({});
  }

  // The file of a store, or its directory.
  static std::string path(Store store, bool directory) {
    switch (store) {
      case Store::systemCertificates:
        return TlsTrust().systemCaDirectory;
      case Store::testCa:
        return directory ? certificates->caDirectory() : certificates->caFile();
      case Store::otherCa:
        return certificates->otherCaFile();
      case Store::unreadable:
        return (folder / "no-such-ca.pem").string();
      case Store::namedPipe:
        return (folder / "ca-pipe.pem").string();
      case Store::none:
        return "";
    }
    return "";
  }

  static inline std::filesystem::path folder;
  static inline std::unique_ptr<TestCertificates> certificates;
  static inline std::unique_ptr<test::ServiceProcess> service;
  static inline int port = -1;
};

TEST_P(TrustedCertificates, DecideWhetherThePictureIsFetched) {
  ASSERT_GT(port, 0);
  setWebTimeouts({2000ms, 2000ms});
  setTlsTrust({path(GetParam().extraFile, false), path(GetParam().systemDirectory, true)});
  Text url = "https://127.0.0.1:" + std::to_string(port) + "/pictures/33012.jpg";
  EXPECT_EQ(!WebClient().网页_访问(url).empty(), GetParam().fetched);
}

INSTANTIATE_TEST_SUITE_P(
    Web, TrustedCertificates,
    ::testing::Values(TrustCase{"extra_file_names_the_ca", Store::testCa, Store::systemCertificates, true},
                      TrustCase{"system_store_alone", Store::none, Store::systemCertificates, false},
                      // The extra file adds to the system's store rather than replacing it.
                      TrustCase{"system_directory_beside_an_extra_file", Store::otherCa, Store::testCa, true},
                      TrustCase{"neither_knows_the_ca", Store::otherCa, Store::systemCertificates, false},
                      // Never passed over, even when the system's store alone would let the request through.
                      TrustCase{"unreadable_extra_file", Store::unreadable, Store::testCa, false},
                      // Refused without waiting for a writer that never comes.
                      TrustCase{"named_pipe_as_extra_file", Store::namedPipe, Store::testCa, false}),
    quorrin::test::caseName);

}  // namespace
}  // namespace quorrin
