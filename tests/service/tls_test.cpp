// quorrin-catalogue with --tls-cert and --tls-key, over real sockets on 127.0.0.1 with
// certificates made by the test: requests over TLS 1.2 and 1.3, picture addresses that begin with
// "https://", older protocols refused, handshakes that never end bounded like slow requests, and
// certificate files that cannot serve refused at start.
#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "raw_client.h"
#include "service/catalogue/catalogue_snapshot.h"
#include "slowness.h"
#include "tests/support/case_name.h"
#include "tests/support/service_process.h"
#include "tests/support/test_certificates.h"

namespace quorrin::service {
namespace {

using namespace std::chrono_literals;
using test::CertificateFiles;
using test::HttpAnswer;
using test::kSlowness;
using test::RawClient;
using test::ServerCertificate;
using test::ServiceProcess;
using test::TestCertificates;

// Builds a complete HTTP/1.1 form POST with Content-Length counted from the body, so several can
// be concatenated and sent as one pipeline; host may carry a port or even be an invalid value such
// as "a b".
std::string post(std::string_view path, const std::string& body, std::string_view host = "127.0.0.1") {
  return "POST " + std::string(path) + " HTTP/1.1\r\nHost: " + std::string(host) +
         "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// For brand 33 this sends the body "pinpaiId=33" to the series list.
std::string seriesRequest(int brandId) {
  return post("/loan/index/getChexiInfos", "pinpaiId=" + std::to_string(brandId));
}

// A file that cannot be opened reads as an empty string, because both iterators then compare equal
// at once.
std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using ClientContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

// A client that verifies the service against caFile and speaks versions minVersion to maxVersion
// (0: no bound).
ClientContext clientContext(const std::string& caFile, int minVersion = 0, int maxVersion = 0) {
  ClientContext context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
  SSL_CTX_load_verify_file(context.get(), caFile.c_str());
  SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
  // OpenSSL treats 0 as no bound, so the default arguments leave the version range open.
  SSL_CTX_set_min_proto_version(context.get(), minVersion);
  SSL_CTX_set_max_proto_version(context.get(), maxVersion);
  // Old protocols need ciphers and digests the default security level no longer offers.
  if (maxVersion != 0 && maxVersion < TLS1_2_VERSION) SSL_CTX_set_security_level(context.get(), 0);
  return context;
}

class TlsService : public ::testing::Test {
 protected:
  // The certificates and the sample snapshot are made once per suite; each derived parameterised
  // suite runs this again and replaces them.
  static void SetUpTestSuite() {
    folder = std::filesystem::temp_directory_path() / ("quorrin-tls-" + std::to_string(::getpid()));
    certificates = std::make_unique<TestCertificates>(folder);
    sample = CatalogueSnapshot::load(QUORRIN_SAMPLE_CATALOGUE);
    // The soft limit on open descriptors is raised to the hard limit because one test holds 1024
    // client sockets open in this process.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  // The snapshot and certificates are released before their folder is removed.
  static void TearDownTestSuite() {
    sample.reset();
    certificates.reset();
    std::filesystem::remove_all(folder);
  }

  // Every test begins with the good certificate and no extra options; a test that needs others
  // calls start again.
  void SetUp() override { start({}); }
  void TearDown() override {
    // Stops whichever service start launched last and expects it to report 0.
    EXPECT_EQ(service->stop(), 0);
    std::remove(logFile.c_str());
  }

  // Any running service is stopped first, so a test can restart with other options and TearDown
  // still only has the newest one to stop.
  void start(std::vector<std::string> extra, ServerCertificate certificate = ServerCertificate::good) {
    if (service) {
      EXPECT_EQ(service->stop(), 0);
    }
    const CertificateFiles files = certificates->server(certificate);
    std::vector<std::string> arguments{
        "--port",          "0",         "--catalogue", QUORRIN_SAMPLE_CATALOGUE, "--tls-cert",
        files.certificate, "--tls-key", files.key};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    // The suite-wide counter gives each start its own log, so a restart inside one test does not
    // overwrite the earlier log, and logFile always names the current one.
    logFile = (folder / ("service-" + std::to_string(++started) + ".log")).string();
    service = std::make_unique<ServiceProcess>(arguments, logFile);
    const std::string line = service->firstLine();
    ASSERT_EQ(line.rfind("listening on https://127.0.0.1:", 0), 0u) << line;
    port = std::stoi(line.substr(line.rfind(':') + 1));
  }

  // A client whose handshake with the service succeeded.
  std::unique_ptr<RawClient> tlsClient(int maxVersion = 0) {
    auto client = std::make_unique<RawClient>(port);
    const ClientContext context = clientContext(certificates->caFile(), 0, maxVersion);
    // A failed handshake is recorded as a test failure, but the client is still returned to the
    // caller.
    EXPECT_TRUE(client->startTls(context.get()));
    return client;
  }

  // Shared by every test of the suite; started is never reset, so log numbers keep rising across
  // suites.
  static inline std::filesystem::path folder;
  static inline std::unique_ptr<TestCertificates> certificates;
  static inline std::shared_ptr<const CatalogueSnapshot> sample;
  static inline int started = 0;
  // Per test: the current service process, its log and the port read from its first line.
  std::unique_ptr<ServiceProcess> service;
  std::string logFile;
  int port = -1;
};

// name becomes the parameterised case's name through caseName; protocol is what tlsVersion must
// report.
struct VersionCase {
  const char* name;
  const char* protocol;  // as OpenSSL names it
  int version;
};

class TlsVersions : public TlsService, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(TlsVersions, AnswerPipelinedRequestsInOrderOnOneConnection) {
  const std::unique_ptr<RawClient> client = tlsClient(GetParam().version);
  EXPECT_EQ(client->tlsVersion(), GetParam().protocol);
  std::string pipeline;
  // Brand 33 appears twice to show a repeated request is answered again and answers stay in the
  // order sent.
  const int brands[] = {33, 34, 35, 33};
  for (const int brand : brands) pipeline += seriesRequest(brand);
  // The whole pipeline goes out in one send before any answer is read.
  ASSERT_TRUE(client->send(pipeline));
  for (const int brand : brands) {
    const std::optional<HttpAnswer> answer = client->readAnswer();
    ASSERT_TRUE(answer) << brand;
    EXPECT_EQ(answer->status, 200);
    // Expected bodies come from the snapshot loaded directly from the sample file, not from the
    // service.
    EXPECT_EQ(answer->body, sample->seriesAnswer(brand)) << brand;
  }
  // A GET after the pipelined POSTs checks the same connection stays open and serves pictures too.
  ASSERT_TRUE(client->send("GET /pictures/33012.jpg HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
  const std::optional<HttpAnswer> picture = client->readAnswer();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  EXPECT_EQ(picture->body, sample->picture(33012)->bytes);
}

INSTANTIATE_TEST_SUITE_P(Service, TlsVersions,
                         ::testing::Values(VersionCase{"tls13", "TLSv1.3", TLS1_3_VERSION},
                                           VersionCase{"tls12", "TLSv1.2", TLS1_2_VERSION}),
                         quorrin::test::caseName);

TEST_F(TlsService, ProtocolsBeforeTls12AreRefused) {
  // Each old version is pinned as both minimum and maximum, so the client offers nothing newer.
  for (const int version : {TLS1_1_VERSION, TLS1_VERSION}) {
    SCOPED_TRACE(version);
    RawClient client(port);
    const ClientContext context = clientContext(certificates->caFile(), version, version);
    unsigned long error = 0;
    EXPECT_FALSE(client.startTls(context.get(), &error));
    // The service's own refusal: its protocol_version alert, not the client giving up.
    EXPECT_EQ(ERR_GET_REASON(error), SSL_R_TLSV1_ALERT_PROTOCOL_VERSION) << ERR_error_string(error, nullptr);
  }
  // After the refusals the service still completes a normal handshake at its highest version.
  EXPECT_EQ(tlsClient()->tlsVersion(), "TLSv1.3");
}

TEST_F(TlsService, PictureAddressesBeginWithHttps) {
  const std::unique_ptr<RawClient> client = tlsClient();
  const std::string host = "127.0.0.1:" + std::to_string(port);
  const std::string detail = post("/loan/index/getChexingDetailInfo", "chexingId=33012", host);
  // Two requests in one send: the first names the service's address and port as Host, the second
  // an invalid Host, so its picture origin must come from the listening address instead.
  ASSERT_TRUE(client->send(detail + post("/loan/index/getChexingDetailInfo", "chexingId=33012", "a b")));
  const std::string expected = "\"specpicture\":\"https://" + host + "/pictures/33012.jpg\",\"specminprice\"";
  // The labels follow the order the two requests were sent in; both answers must carry the same
  // https origin.
  for (const char* whichHost : {"its Host", "the listening address"}) {
    SCOPED_TRACE(whichHost);
    const std::optional<HttpAnswer> answer = client->readAnswer();
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->body.find(expected), std::string::npos) << answer->body;
  }

  // With a public URL configured, picture addresses use it instead of the Host, and its trailing
  // slash is not doubled before "pictures".
  start({"--public-url", "https://cars.example:8443/"});
  const std::unique_ptr<RawClient> other = tlsClient();
  ASSERT_TRUE(other->send(detail));
  const std::optional<HttpAnswer> answer = other->readAnswer();
  ASSERT_TRUE(answer);
  EXPECT_NE(answer->body.find("\"specpicture\":\"https://cars.example:8443/pictures/33012.jpg\""),
            std::string::npos)
      << answer->body;
}

TEST_F(TlsService, RefusalIsAnsweredThenTheConnectionClosed) {
  const std::unique_ptr<RawClient> client = tlsClient();
  // A 3000-character path is expected to draw a 414, after which the service closes rather than
  // waiting for more requests.
  ASSERT_TRUE(client->send("GET /" + std::string(3000, 'a') + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
  const std::optional<HttpAnswer> answer = client->readAnswer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 414);
  // Counts an orderly close or a reset, provided no further bytes arrive first.
  EXPECT_TRUE(client->endedByServer());
}

TEST_F(TlsService, PlainHttpOnTheTlsPortGetsNoAnswer) {
  RawClient client(port);
  ASSERT_TRUE(client.send(seriesRequest(33)));
  // Plain bytes on the TLS port never produce a header block, so readAnswer gives up when the
  // connection ends or the client's 5 s timeout passes.
  EXPECT_FALSE(client.readAnswer());
}

// Clients that hold a connection without finishing: no handshake at all, half a ClientHello, and a
// request that never ends after the handshake. Each is closed within the request time (10 s) while
// the service goes on answering others.
TEST_F(TlsService, UnfinishedHandshakesAndRequestsAreClosedLikeSlowRequests) {
  const auto begun = std::chrono::steady_clock::now();
  // These two clients wait up to 20 s, longer than the service's 10 s bound, so their reads can
  // only end through the service closing them.
  RawClient silent(port, 20);
  RawClient halfHello(port, 20);
  ASSERT_TRUE(halfHello.send(std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11)));
  const std::unique_ptr<RawClient> slowRequest = tlsClient();
  ASSERT_TRUE(slowRequest->send("POST /loan/index/getChexiInfos HT"));
  // The pause lets the three stalled connections settle before another client shows the service
  // still answers.
  std::this_thread::sleep_for(1s);
  const std::unique_ptr<RawClient> other = tlsClient();
  ASSERT_TRUE(other->send(seriesRequest(33)));
  const std::optional<HttpAnswer> answer = other->readAnswer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);

  // Waits on each stalled client in turn; they were all opened at the start, so their closes land
  // close together.
  for (RawClient* client : {&silent, &halfHello, slowRequest.get()}) EXPECT_TRUE(client->endedByServer());
  const auto took = std::chrono::steady_clock::now() - begun;
  // The lower bound allows for the stalled connections having been opened just after begun; the
  // upper bound is stretched by kSlowness in sanitized builds.
  EXPECT_GE(took, 9s);
  EXPECT_LT(took, 12s * kSlowness);
  // The line is written within 0.1 s of the close, which the client may see first.
  const auto logged = [&] { return readWholeFile(logFile).find(" - - 408 0 ") != std::string::npos; };
  // Polls up to 50 times 20 ms, one second in all, for the 408 line to reach the log.
  for (int waited = 0; waited < 50 && !logged(); ++waited) std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(logged()) << readWholeFile(logFile);
}

TEST_F(TlsService, HandshakingConnectionsMakeRoomForNewcomersAtTheLimit) {
  std::vector<std::unique_ptr<RawClient>> waiting;
  // 1024 plain connections that never start a handshake, each holding one descriptor in this
  // process.
  for (int i = 0; i < 1024; ++i) {
    waiting.push_back(std::make_unique<RawClient>(port));
    ASSERT_TRUE(waiting.back()->connected()) << i;
  }
  const std::unique_ptr<RawClient> newcomer = tlsClient();
  ASSERT_TRUE(newcomer->send(seriesRequest(33)));
  const std::optional<HttpAnswer> answer = newcomer->readAnswer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  // The oldest waiting connection is the one expected to be dropped to make room for the newcomer.
  EXPECT_TRUE(waiting.front()->endedByServer());
}

struct CipherCase {
  const char* name;
  ServerCertificate certificate;
  // agreed says whether the handshake must succeed with that one suite.
  const char* cipher;  // the one TLS 1.2 suite the client offers, as OpenSSL names it
  bool agreed;
};

class TlsCiphers : public TlsService, public ::testing::WithParamInterface<CipherCase> {};

// Over TLS 1.2 only suites with an ephemeral ECDH key exchange and an AEAD cipher, whatever the
// certificate's key; TLS 1.3 as before.
TEST_P(TlsCiphers, Tls12OffersForwardSecretAeadSuitesOnly) {
  // SetUp already started with the good certificate, so only other certificates need a restart.
  if (GetParam().certificate != ServerCertificate::good) start({}, GetParam().certificate);
  RawClient client(port);
  const ClientContext context = clientContext(certificates->caFile(), TLS1_2_VERSION, TLS1_2_VERSION);
  // SSL_CTX_set_cipher_list returns 1 only when at least one of the named suites is available, so
  // a misspelt name fails here rather than in the handshake.
  ASSERT_EQ(SSL_CTX_set_cipher_list(context.get(), GetParam().cipher), 1) << GetParam().cipher;
  EXPECT_EQ(client.startTls(context.get()), GetParam().agreed);
  if (GetParam().agreed) {
    EXPECT_EQ(client.cipher(), GetParam().cipher);
  }
  // A default client must still reach TLS 1.3 after any TLS 1.2 outcome.
  EXPECT_EQ(tlsClient()->tlsVersion(), "TLSv1.3");
}

// The ECDSA suites are agreed with the good certificate and the RSA ones with the rsa certificate,
// since an ECDHE-ECDSA suite needs an EC key and ECDHE-RSA an RSA key.
INSTANTIATE_TEST_SUITE_P(
    Service, TlsCiphers,
    ::testing::Values(
        CipherCase{"rsa_ecdhe_aes_gcm", ServerCertificate::rsa, "ECDHE-RSA-AES128-GCM-SHA256", true},
        CipherCase{"rsa_ecdhe_chacha20", ServerCertificate::rsa, "ECDHE-RSA-CHACHA20-POLY1305", true},
        CipherCase{"rsa_plain_key_exchange_cbc", ServerCertificate::rsa, "AES128-SHA", false},
        CipherCase{"rsa_plain_key_exchange_gcm", ServerCertificate::rsa, "AES256-GCM-SHA384", false},
        CipherCase{"rsa_ecdhe_cbc", ServerCertificate::rsa, "ECDHE-RSA-AES128-SHA", false},
        CipherCase{"rsa_ecdhe_cbc_sha256", ServerCertificate::rsa, "ECDHE-RSA-AES256-SHA384", false},
        CipherCase{"rsa_finite_field_dhe", ServerCertificate::rsa, "DHE-RSA-AES128-GCM-SHA256", false},
        CipherCase{"ec_ecdhe_aes_gcm", ServerCertificate::good, "ECDHE-ECDSA-AES256-GCM-SHA384", true},
        CipherCase{"ec_ecdhe_chacha20", ServerCertificate::good, "ECDHE-ECDSA-CHACHA20-POLY1305", true},
        CipherCase{"ec_ecdhe_cbc", ServerCertificate::good, "ECDHE-ECDSA-AES128-SHA", false}),
    quorrin::test::caseName);

struct ValidityCase {
  const char* name;
  ServerCertificate certificate;
  const char* warning;  // what the warning says after naming the file, or "" for none
};

class TlsValidity : public TlsService, public ::testing::WithParamInterface<ValidityCase> {};

// A certificate clients refuse still serves (its renewal may be on its way), and is named at start.
TEST_P(TlsValidity, CertificateOutOfItsDatesIsNamedInAWarningAtStart) {
  // start still asserts the listening line, so out-of-date certificates must let the service come
  // up.
  start({}, GetParam().certificate);
  const CertificateFiles files = certificates->server(GetParam().certificate);
  const std::string log = readWholeFile(logFile);
  const std::string warning = "quorrin-catalogue: warning: the certificate in " + files.certificate + " ";
  // An empty warning means the log must hold no "warning" at all, not just none for this file.
  if (*GetParam().warning) {
    EXPECT_NE(log.find(warning + GetParam().warning), std::string::npos) << log;
  } else {
    EXPECT_EQ(log.find("warning"), std::string::npos) << log;
  }
}

INSTANTIATE_TEST_SUITE_P(Service, TlsValidity,
                         ::testing::Values(ValidityCase{"expired", ServerCertificate::expired, "expired on "},
                                           ValidityCase{"not_yet_valid", ServerCertificate::notYetValid,
                                                        "is not valid before "},
                                           ValidityCase{"valid", ServerCertificate::rsa, ""}),
                         quorrin::test::caseName);

struct BadFilesCase {
  const char* name;
  // Arguments after the catalogue's; CERT, KEY, CA_KEY and NOT_PEM stand for files of the test.
  std::vector<std::string> arguments;
  int status;
  // The names in arguments are keys of the test's file map; any other argument is passed as
  // written.
  const char* named;  // the file the message must name, one of the stand-ins, or "" for none
};

// Not derived from TlsService, so no service is started before each case; every case runs its own
// process.
class TlsFiles : public ::testing::TestWithParam<BadFilesCase> {};

TEST_P(TlsFiles, ThatCannotServeEndTheServiceNamingTheFile) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("quorrin-tls-files-" + std::to_string(::getpid()) + GetParam().name);
  const TestCertificates certificates(folder);
  const CertificateFiles good = certificates.server(ServerCertificate::good);
  const std::string notPem = (folder / "not-pem.pem").string();
  std::ofstream(notPem) << "not a certificate\n";
  const std::string fifo = (folder / "fifo.pem").string();
  // A named pipe gives a path that exists but is not a regular file.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::map<std::string, std::string> files = {{"CERT", good.certificate},
                                                    {"FIFO", fifo},
                                                    {"FOLDER", folder.string()},
                                                    {"KEY", good.key},
                                                    {"OTHER_KEY", (folder / "missing-key.pem").string()},
                                                    {"NOT_PEM", notPem},
                                                    {"CA_PEM", certificates.caFile()}};
  std::vector<std::string> arguments{"--port", "0", "--catalogue", QUORRIN_SAMPLE_CATALOGUE};
  for (const std::string& argument : GetParam().arguments)
    arguments.push_back(files.count(argument) ? files.at(argument) : argument);
  const std::string errors = (folder / "errors").string();
  ServiceProcess service(arguments, errors);
  // An empty first line means the service never reported listening.
  EXPECT_EQ(service.firstLine(), "");
  EXPECT_EQ(service.wait(), GetParam().status);
  const std::string message = readWholeFile(errors);
  if (*GetParam().named) {
    // The message must contain the file's full path, not just its name.
    EXPECT_NE(message.find(files.at(GetParam().named)), std::string::npos) << message;
  }
  std::filesystem::remove_all(folder);
}

// Status 2 is expected for option combinations that do not fit together, 1 for files that are
// named but cannot serve.
INSTANTIATE_TEST_SUITE_P(
    Service, TlsFiles,
    ::testing::Values(
        BadFilesCase{"certificate_alone", {"--tls-cert", "CERT"}, 2, ""},
        BadFilesCase{"key_alone", {"--tls-key", "KEY"}, 2, ""},
        BadFilesCase{"unreadable_key", {"--tls-cert", "CERT", "--tls-key", "OTHER_KEY"}, 1, "OTHER_KEY"},
        BadFilesCase{"certificate_not_pem", {"--tls-cert", "NOT_PEM", "--tls-key", "KEY"}, 1, "NOT_PEM"},
        BadFilesCase{"key_not_pem", {"--tls-cert", "CERT", "--tls-key", "NOT_PEM"}, 1, "NOT_PEM"},
        // The CA's certificate with the server's key: a key that is not the certificate's.
        BadFilesCase{"key_of_another_certificate", {"--tls-cert", "CA_PEM", "--tls-key", "KEY"}, 1, "KEY"},
        BadFilesCase{"https_public_url_without_tls", {"--public-url", "https://cars.example"}, 2, ""},
        BadFilesCase{"http_public_url_with_tls",
                     {"--tls-cert", "CERT", "--tls-key", "KEY", "--public-url", "http://cars.example"},
                     2,
                     ""},
        BadFilesCase{"certificate_a_named_pipe", {"--tls-cert", "FIFO", "--tls-key", "KEY"}, 1, "FIFO"},
        BadFilesCase{"key_a_named_pipe", {"--tls-cert", "CERT", "--tls-key", "FIFO"}, 1, "FIFO"},
        BadFilesCase{"certificate_a_folder", {"--tls-cert", "FOLDER", "--tls-key", "KEY"}, 1, "FOLDER"}),
    quorrin::test::caseName);

}  // namespace
}  // namespace quorrin::service
