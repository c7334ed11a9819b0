// The three catalogue answers and the pictures as the program reads them: each body decoded with
// the program's percentDecode and cut with its own extraction routines.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "catalogue/list_response.h"
#include "catalogue/model_record.h"
#include "running_service.h"
#include "service/server/server.h"
#include "tests/support/case_name.h"
#include "text/codepage.h"
#include "web/web_client.h"

namespace quorrin::service {
namespace {

using test::RunningService;

// Each path takes one form field: pinpaiId for the series list, chexiId for the models list and
// chexingId for the detail record.
constexpr const char* kSeriesPath = "/loan/index/getChexiInfos";
constexpr const char* kModelsPath = "/loan/index/getChexingInfos";
constexpr const char* kDetailPath = "/loan/index/getChexingDetailInfo";

// Known IDs of the sample: 奥迪, models of its first series (a PNG and a JPEG picture), and the
// one model with a GIF.
constexpr int kAudi = 33;
constexpr int kPngModel = 33011;
constexpr int kJpegModel = 33012;
constexpr int kGifModel = 133011;

// Passes true to percentDecode, so every test reads an answer the way the program would rather
// than as raw escaped text.
Text decoded(const std::string& body) { return WebClient().percentDecode(body, true); }

// SetUpTestSuite runs once per test suite, including each parameterized suite below, because they
// inherit these hooks. Each suite therefore gets its own RunningService, and all tests in a suite
// share it.
class ServiceAnswers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service = new RunningService(); }
  static void TearDownTestSuite() {
    delete service;
    service = nullptr;
  }
  static RunningService* service;
};
// Null outside a suite's lifetime; TearDownTestSuite resets it so a stale pointer is never reused.
RunningService* ServiceAnswers::service = nullptr;

TEST_F(ServiceAnswers, SeriesListReadsAsTheCatalogueHoldsIt) {
  const std::string body = service->post(kSeriesPath, "pinpaiId=" + std::to_string(kAudi));
  // Checks the raw bytes before decoding: the answer must open with the first series ID of brand
  // 33, in JSON array form.
  EXPECT_EQ(body.rfind("{\"result\":[[\"3301\",\"", 0), 0u) << body;
  const ListResponse list = parseListResponse(decoded(body));
  const std::vector<CatalogueEntry> stored = service->store().seriesOfBrand(kAudi);
  ASSERT_EQ(list.entries.size(), stored.size());
  // The program lists the last entry first.
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // With three stored series, i = 0 compares list entry 2 with stored entry 0, and i = 2
    // compares list entry 0 with stored entry 2.
    const ListEntry& shown = list.entries[stored.size() - 1 - i];
    EXPECT_EQ(shown.id, stored[i].id);
    // The store holds UTF-8 names, but the parsed answer is expected to carry their CP936 form.
    EXPECT_EQ(shown.name, utf8ToCp936(stored[i].name));
  }
}

// Every byte must be printable ASCII (0x20 to 0x7E), and each '%' must start a two-hex-digit
// escape.
TEST_F(ServiceAnswers, AnswersEscapeEveryNonAsciiByteAndThePercentSign) {
  const std::string body = service->post(kDetailPath, "chexingId=" + std::to_string(kJpegModel));
  for (std::size_t i = 0; i < body.size(); ++i) {
    const auto byte = static_cast<unsigned char>(body[i]);
    ASSERT_TRUE(byte >= 0x20 && byte < 0x7F) << "raw byte at " << i;
    if (byte == '%') {
      // Makes sure both digits after '%' exist before they are read.
      ASSERT_LT(i + 2, body.size());
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(body[i + 1])) &&
                  std::isxdigit(static_cast<unsigned char>(body[i + 2])))
          << "bare % at " << i;
    }
  }
  EXPECT_NE(body.find("%E4%BB%B7:"), std::string::npos) << "价: escaped as UTF-8";
}

TEST_F(ServiceAnswers, DetailRecordAddressFollowsTheHostHeaderItCameTo) {
  struct Case {
    const char* name;
    const char* host;  // nullptr: the listening address is expected
  };
  static constexpr Case kCases[] = {
      {"name_and_port", "catalogue.example:9000"},
      {"bare_name", "catalogue.example"},
      {"ipv6_literal", "[::1]:8808"},
      {"quote_injected", nullptr},
      {"path_injected", nullptr},
      {"space_inside", nullptr},
      {"port_not_numeric", nullptr},
  };
  // Malformed Host values for the cases with a null host: an embedded quote, a path and query, a
  // space, and a non-numeric port.
  static const std::map<std::string, std::string> kSent = {{"quote_injected", "evil\",\"specminprice"},
                                                           {"path_injected", "example/x?y"},
                                                           {"space_inside", "a b"},
                                                           {"port_not_numeric", "example:80a"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // at() throws if a null-host case has no entry here, which fails the test instead of sending
    // an empty host.
    const std::string sent = c.host ? c.host : kSent.at(c.name);
    httplib::Headers headers = {{"Host", sent}};
    auto result = service->client().Post(kDetailPath, headers, "chexingId=" + std::to_string(kJpegModel),
                                         "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    const quorrin::ModelDetails details = readModelDetails(decoded(result->body));
    const std::string origin = c.host ? std::string("http://") + c.host : service->origin();
    EXPECT_EQ(details.pictureAddress, origin + "/pictures/" + std::to_string(kJpegModel) + ".jpg");
  }
}

// name feeds caseName for the generated test name. answer is the exact raw body expected.
struct UnknownCase {
  const char* name;
  const char* path;
  const char* body;
  const char* answer;
};

class UnknownIds : public ServiceAnswers, public ::testing::WithParamInterface<UnknownCase> {};

// An unknown ID is not an error: the status stays 200, the body is the exact empty answer, and the
// program's parsers find no entries and no price in it.
TEST_P(UnknownIds, AnswerEmptyAndTheProgramSeesNothing) {
  int status = 0;
  const std::string body = service->post(GetParam().path, GetParam().body, &status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(body, GetParam().answer);
  EXPECT_TRUE(parseListResponse(decoded(body)).entries.empty());
  EXPECT_EQ(modelPrice(decoded(body)), "");
}

// Covers the prompt value 0, a negative ID, a 23-digit ID beyond 64 bits, and series ID 3301 sent
// as a model ID. The list paths answer an empty array; the detail path answers an empty object.
INSTANTIATE_TEST_SUITE_P(
    Service, UnknownIds,
    ::testing::Values(UnknownCase{"brand", kSeriesPath, "pinpaiId=4242", "{\"result\":[]}"},
                      UnknownCase{"prompt_item", kSeriesPath, "pinpaiId=0", "{\"result\":[]}"},
                      UnknownCase{"negative", kSeriesPath, "pinpaiId=-1", "{\"result\":[]}"},
                      UnknownCase{"beyond_64_bits", kModelsPath, "chexiId=99999999999999999999999",
                                  "{\"result\":[]}"},
                      UnknownCase{"series", kModelsPath, "chexiId=1", "{\"result\":[]}"},
                      UnknownCase{"model", kDetailPath, "chexingId=3301", "{\"result\":{}}"}),
    quorrin::test::caseName);

struct FormCase {
  const char* name;
  const char* path;
  // A std::string rather than a pointer, so padded bodies can be built while the cases are listed.
  std::string body;
  int status;
};

class FormBodies : public ServiceAnswers, public ::testing::WithParamInterface<FormCase> {};

TEST_P(FormBodies, AnswerWithTheirStatus) {
  int status = 0;
  service->post(GetParam().path, GetParam().body, &status);
  EXPECT_EQ(status, GetParam().status);
}

// The prefix "pinpaiId=33&pad=" is 16 bytes. just_below_limit therefore totals exactly
// kMaxBodyBytes and gets 200, while over_limit totals kMaxBodyBytes + 16 and gets 413. Malformed
// values such as "+3", "1.5" or a trailing space get 400, as does a body without the path's field.
INSTANTIATE_TEST_SUITE_P(
    Service, FormBodies,
    ::testing::Values(FormCase{"empty", kSeriesPath, "", 400},
                      FormCase{"no_value", kSeriesPath, "pinpaiId=", 400},
                      FormCase{"letters", kSeriesPath, "pinpaiId=abc", 400},
                      FormCase{"fraction", kModelsPath, "chexiId=1.5", 400},
                      FormCase{"plus_sign", kModelsPath, "chexiId=+3", 400},
                      FormCase{"trailing_space", kDetailPath, "chexingId=3 ", 400},
                      FormCase{"other_field", kSeriesPath, "chexiId=3301", 400},
                      FormCase{"field_among_others", kSeriesPath, "a=1&pinpaiId=33&b=2", 200},
                      FormCase{"just_below_limit", kSeriesPath,
                               "pinpaiId=33&pad=" + std::string(CatalogueServer::kMaxBodyBytes - 16, 'x'),
                               200},
                      FormCase{"over_limit", kSeriesPath,
                               "pinpaiId=33&pad=" + std::string(CatalogueServer::kMaxBodyBytes, 'x'), 413}),
    quorrin::test::caseName);

TEST_F(ServiceAnswers, ChunkedBodiesCountAgainstTheSameLimit) {
  // Sent in chunks, so that no Content-Length announces the size.
  const auto chunkedPost = [](std::size_t padding) {
    // Uses the same 16-byte prefix as the form cases, so the same two paddings give totals of
    // exactly the limit and 16 bytes over it.
    const std::string body = "pinpaiId=33&pad=" + std::string(padding, 'x');
    auto result = service->client().Post(
        kSeriesPath,
        [body](std::size_t offset, httplib::DataSink& sink) {
          // httplib calls the provider with the offset already sent; each call writes at most 4096
          // bytes until the offset reaches the body's size, then ends the stream.
          if (offset < body.size()) {
            sink.write(body.data() + offset, std::min<std::size_t>(4096, body.size() - offset));
          } else {
            sink.done();
          }
          return true;
        },
        "application/x-www-form-urlencoded");
    // -1 marks a request with no response, which no HTTP status can equal.
    return result ? result->status : -1;
  };
  EXPECT_EQ(chunkedPost(CatalogueServer::kMaxBodyBytes - 16), 200);
  EXPECT_EQ(chunkedPost(CatalogueServer::kMaxBodyBytes), 413);
}

struct PictureCase {
  const char* name;
  int model;
  const char* fileType;
  const char* contentType;
  // A std::string so that the PNG signature can be given with its explicit 8-byte length.
  std::string magic;
};

class Pictures : public ServiceAnswers, public ::testing::WithParamInterface<PictureCase> {};

// The detail record's picture address must equal the service origin plus
// /pictures/<model>.<fileType>. Fetching that path must give 200, the case's Content-Type, and a
// body that starts with the case's magic bytes.
TEST_P(Pictures, ComeAtTheirAddressWithTheirType) {
  const PictureCase& c = GetParam();
  const quorrin::ModelDetails details =
      readModelDetails(decoded(service->post(kDetailPath, "chexingId=" + std::to_string(c.model))));
  const std::string expectedPath = "/pictures/" + std::to_string(c.model) + "." + c.fileType;
  ASSERT_EQ(details.pictureAddress, service->origin() + expectedPath);
  auto result = service->client().Get(expectedPath.c_str());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->get_header_value("Content-Type"), c.contentType);
  // A body shorter than the magic yields a shorter substring and so fails the comparison.
  EXPECT_EQ(result->body.substr(0, c.magic.size()), c.magic);
}

INSTANTIATE_TEST_SUITE_P(
    Service, Pictures,
    ::testing::Values(PictureCase{"jpeg", kJpegModel, "jpg", "image/jpeg", "\xFF\xD8\xFF"},
                      PictureCase{"png", kPngModel, "png", "image/png", std::string("\x89PNG\r\n\x1A\n", 8)},
                      PictureCase{"gif", kGifModel, "gif", "image/gif", "GIF89a"}),
    quorrin::test::caseName);

// Each path names no served picture: a wrong extension, an unknown model, an extra suffix, a
// number beyond 64 bits, and a ".." step. Each must get 404.
TEST_F(ServiceAnswers, PictureAddressesOfNoPictureAreNotFound) {
  for (const std::string path : {"/pictures/33012.png", "/pictures/1.jpg", "/pictures/33012.jpg.bak",
                                 "/pictures/99999999999999999999.jpg", "/pictures/../33012.jpg"}) {
    auto result = service->client().Get(path.c_str());
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 404) << path;
  }
}

// Eight threads each send 40 detail requests, 320 in all. Every body must equal the one answered
// to a single request made first.
TEST_F(ServiceAnswers, ConcurrentClientsGetTheSameAnswers) {
  const std::string body = "chexingId=" + std::to_string(kJpegModel);
  const std::string expected = service->post(kDetailPath, body);
  // Atomic because all eight threads may increment it at the same time.
  std::atomic<int> mismatches = 0;
  std::vector<std::thread> clients;
  for (int t = 0; t < 8; ++t) {
    clients.emplace_back([&] {
      // Each thread gets its own client rather than sharing one across threads.
      httplib::Client client = service->client();
      for (int i = 0; i < 40; ++i) {
        auto result = client.Post(kDetailPath, body, "application/x-www-form-urlencoded");
        // A request with no response counts as a mismatch too.
        if (!result || result->body != expected) ++mismatches;
      }
    });
  }
  for (std::thread& client : clients) client.join();
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace quorrin::service
