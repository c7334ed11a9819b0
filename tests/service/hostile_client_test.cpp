// quorrin-catalogue against clients that try to take it down, each over real sockets on
// 127.0.0.1 and bounded in time: floods of header lines, slow clients by the thousand, requests
// whose framing two servers could read differently, pipelines, half-closed connections, forged
// log lines and termination while clients hang on.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "raw_client.h"
#include "service/catalogue/catalogue_snapshot.h"
#include "slowness.h"
#include "tests/support/case_name.h"
#include "tests/support/service_process.h"

namespace quorrin::service {
namespace {

using namespace std::chrono_literals;
using test::HttpAnswer;
using test::kSlowness;
using test::RawClient;
using test::ServiceProcess;

// Starts a fresh service process for each test with --port 0 and the sample catalogue, and reaches
// it over RawClient sockets on the port that ServiceProcess reports. Every expected answer comes
// from a CatalogueSnapshot of the same catalogue, loaded once for the suite. The helpers build raw
// HTTP/1.1 requests by hand, so tests can add fields, pipeline requests or break the framing on
// purpose. Several tests end by checking through stillAnswers that a new connection is still
// served correctly. TearDown requires the service to stop with status 0, so a test that stops or
// kills the service starts a replacement before it returns.
constexpr std::string_view kSeriesPath = "/loan/index/getChexiInfos";

// Builds a complete form POST for the series of brandId, with Content-Length taken from the body's
// size. Brand 33 gives the 11-byte body pinpaiId=33 and Content-Length: 11, the value the
// kPost-based cases below write by hand. Each field in extraFields must end with CRLF, since it is
// pasted between Host and Content-Type.
std::string seriesRequest(int brandId, std::string_view extraFields = "") {
  const std::string body = "pinpaiId=" + std::to_string(brandId);
  return "POST " + std::string(kSeriesPath) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + std::string(extraFields) +
         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

// A GET with no body; each extra field must end with CRLF and goes before the blank line that ends
// the header.
std::string getRequest(std::string_view target, std::string_view extraFields = "") {
  return "GET " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + std::string(extraFields) +
         "\r\n";
}

// Reads the file as raw bytes; a file that cannot be opened reads as an empty string.
std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Enough descriptors for a thousand client sockets and the server's side of them.
void allowManySockets() {
  // Raises the soft descriptor limit as far as the hard limit allows; neither call's result is
  // checked.
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

class HostileClients : public ::testing::Test {
 protected:
  // Runs once for the suite, so the limit is raised before any socket opens and the snapshot is
  // loaded once and shared by every test.
  static void SetUpTestSuite() {
    allowManySockets();
    sample = CatalogueSnapshot::load(QUORRIN_SAMPLE_CATALOGUE);
  }
  static void TearDownTestSuite() { sample.reset(); }

  void SetUp() override {
    // The process ID in the name keeps test runs side by side from sharing a log; the log test
    // reads back what the service writes here.
    logFile = ::testing::TempDir() + "quorrin-hostile-" + std::to_string(::getpid()) + ".log";
    service = std::make_unique<ServiceProcess>(
        std::vector<std::string>{"--port", "0", "--catalogue", QUORRIN_SAMPLE_CATALOGUE}, logFile);
    port = service->port();
    // A port of zero or less means the service did not come up, and nothing else in the test could
    // work.
    ASSERT_GT(port, 0);
  }
  void TearDown() override {
    // Every test must leave a running service behind, because a stop that does not return 0 fails
    // the test.
    EXPECT_EQ(service->stop(), 0);
    std::remove(logFile.c_str());
  }

  // Whether a fresh connection still gets the series of 奥迪.
  bool stillAnswers() const {
    RawClient client(port);
    if (!client.send(seriesRequest(33))) return false;
    const std::optional<HttpAnswer> answer = client.readAnswer();
    // Succeeds only on a 200 whose body is byte for byte what the snapshot gives for brand 33; a
    // failed send or a lost answer counts as no answer.
    return answer && answer->status == 200 && answer->body == sample->seriesAnswer(33);
  }

  // Loaded from the same file the service serves, so its answers are the expected ones.
  static std::shared_ptr<const CatalogueSnapshot> sample;
  std::string logFile;
  std::unique_ptr<ServiceProcess> service;
  int port = -1;
};
std::shared_ptr<const CatalogueSnapshot> HostileClients::sample;

TEST_F(HostileClients, MillionsOfHeaderLinesAreRefusedAndCostNoMemory) {
  ASSERT_TRUE(stillAnswers());
  // Resident size in KiB before the flood, so that only growth caused by the flood is bounded
  // below.
  const long before = service->residentKiB();
  constexpr int kClients = 4;
  // Each block holds 8192 lines of eight bytes, 64 KiB, and kLines / 8192 gives 610 blocks: about
  // 40 MB of header per client unless the service cuts it off.
  constexpr long kLines = 5'000'000;
  std::atomic<int> refusedEarly = 0;
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&] {
      RawClient client(port);
      std::string block;
      for (int i = 0; i < 8192; ++i) block += "X-A: b\r\n";
      const long blocks = kLines / 8192;
      // The request line and Host go out once; then only header blocks follow, with no blank line,
      // so the header never ends.
      bool sending = client.send("GET /pictures/33012.jpg HTTP/1.1\r\nHost: 127.0.0.1\r\n");
      // sent is raised after every attempt, failed ones included, so it stays below blocks only
      // when a send failed before the last block.
      long sent = 0;
      while (sending && sent < blocks) sending = client.send(block), ++sent;
      // The answer may be lost to the reset of a connection the client kept sending on.
      const std::optional<HttpAnswer> answer = client.readAnswer();
      // A client counts as refused early when its sending was cut off before the whole flood and
      // it got either no answer or a 431.
      if (sent < blocks && (!answer || answer->status == 431)) ++refusedEarly;
    });
  }
  for (std::thread& client : clients) client.join();
  EXPECT_EQ(refusedEarly, kClients);
  // Growth must stay under 50 MiB, well below the 160 MB the four floods would take if they were
  // held.
  EXPECT_LT(service->residentKiB() - before, 50 * 1024) << "KiB before: " << before;
  EXPECT_TRUE(stillAnswers());
}

TEST_F(HostileClients, ThousandTricklingClientsLeaveRoomForOthers) {
  // A thousand connections, each holding a request that never completes, so each must stay open
  // waiting for more.
  constexpr int kTricklers = 1000;
  std::vector<std::unique_ptr<RawClient>> tricklers;
  for (int i = 0; i < kTricklers; ++i) {
    tricklers.push_back(std::make_unique<RawClient>(port));
    ASSERT_TRUE(tricklers.back()->connected()) << i;
    // One byte of a method, starting a request line the service has to keep waiting on.
    tricklers.back()->send("P");
  }
  // One byte every 3 s on each, while another client asks every 100 ms on a fresh connection.
  const auto start = std::chrono::steady_clock::now();
  auto nextTrickle = start + 3s;
  std::chrono::steady_clock::duration slowest{};
  int answered = 0, asked = 0;
  // The loop runs for 3.5 s, so the tricklers send their second byte once, at the 3 s mark, while
  // probes come about every 100 ms plus their own time.
  while (std::chrono::steady_clock::now() - start < 3500ms) {
    if (std::chrono::steady_clock::now() >= nextTrickle) {
      for (auto& trickler : tricklers) trickler->send("O");
      nextTrickle += 3s;
    }
    const auto asking = std::chrono::steady_clock::now();
    ++asked;
    // Each probe opens a new connection, which must be accepted and answered while the thousand
    // others stay open.
    if (stillAnswers()) ++answered;
    slowest = std::max(slowest, std::chrono::steady_clock::now() - asking);
    std::this_thread::sleep_for(100ms);
  }
  // Every probe must have got the right answer, not just most of them.
  EXPECT_EQ(answered, asked);
  // The goal is 100 ms; the bound allows for a shared machine and sanitizers.
  EXPECT_LT(slowest, 1s * kSlowness)
      << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count();
}

TEST_F(HostileClients, OneConnectionTooManyEvictsTheLongestIdle) {
  std::vector<std::unique_ptr<RawClient>> idle;
  // 1024 connections that send nothing; the test treats the next one as over the service's limit,
  // since it expects idle[0] to be evicted for it.
  for (int i = 0; i < 1024; ++i) {
    idle.push_back(std::make_unique<RawClient>(port));
    ASSERT_TRUE(idle.back()->connected()) << i;
  }
  // Each newcomer is answered, and the connection idle longest makes room for it: the first,
  // then the second (the first newcomer, idle again after its answer, is younger).
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("newcomer " + std::to_string(i));
    auto newcomer = std::make_unique<RawClient>(port);
    ASSERT_TRUE(newcomer->send(seriesRequest(33)));
    const std::optional<HttpAnswer> answer = newcomer->readAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    // endedByServer shows the service closed the idle connection instead of refusing the newcomer.
    EXPECT_TRUE(idle[i]->endedByServer());
    // The newcomer stays open, so it is still one of the service's connections, now idle after its
    // answer, when the second newcomer arrives.
    idle.push_back(std::move(newcomer));
  }
}

TEST_F(HostileClients, MultiRangeGetsTheWholePictureOnce) {
  const std::size_t pictureBytes = sample->picture(33012)->bytes.size();
  // Starts with a one-byte range, then adds ranges whose first offset is the string's current
  // length, for example ",16-N" first with N the picture's size, until the field passes 8000
  // bytes; every range after the first runs to the end, so they overlap.
  std::string ranges = "Range: bytes=0-0";
  while (ranges.size() < 8000)
    ranges += "," + std::to_string(ranges.size()) + "-" + std::to_string(pictureBytes);
  RawClient client(port);
  ASSERT_TRUE(client.send(getRequest("/pictures/33012.jpg", ranges + "\r\n")));
  const std::optional<HttpAnswer> answer = client.readAnswer();
  ASSERT_TRUE(answer);
  // Many overlapping ranges get the whole picture as a plain 200, as requestedRange does for more
  // than one range.
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->field("Content-Type"), "image/jpeg");
  EXPECT_EQ(answer->body, sample->picture(33012)->bytes);
}

TEST_F(HostileClients, SingleRangesOfAPicture) {
  const std::string& picture = sample->picture(33012)->bytes;
  const std::string length = std::to_string(picture.size());
  struct Case {
    std::string range;
    int status;
    std::string contentRange;
    std::string body;
  };
  // All cases go over one connection, so every answer, the 416 included, must leave it usable for
  // the next request. bytes=-4 asks for the last four bytes, so Content-Range runs from size-4 to
  // size-1. A reversed range or another unit gets the whole picture with no Content-Range.
  const Case cases[] = {
      {"bytes=0-9", 206, "bytes 0-9/" + length, picture.substr(0, 10)},
      {"bytes=-4", 206,
       "bytes " + std::to_string(picture.size() - 4) + "-" + std::to_string(picture.size() - 1) + "/" +
           length,
       picture.substr(picture.size() - 4)},
      {"bytes=10-", 206, "bytes 10-" + std::to_string(picture.size() - 1) + "/" + length, picture.substr(10)},
      {"bytes=" + length + "-", 416, "bytes */" + length, "the range lies beyond the picture\n"},
      {"bytes=9-2", 200, "", picture},
      {"items=0-9", 200, "", picture},
  };
  RawClient client(port);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    ASSERT_TRUE(client.send(getRequest("/pictures/33012.jpg", "Range: " + c.range + "\r\n")));
    const std::optional<HttpAnswer> answer = client.readAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status);
    EXPECT_EQ(answer->field("Content-Range"), c.contentRange);
    EXPECT_EQ(answer->body, c.body);
  }
  // An error answer ignores the range.
  ASSERT_TRUE(client.send(getRequest("/pictures/1.jpg", "Range: bytes=0-1\r\n")));
  const std::optional<HttpAnswer> missing = client.readAnswer();
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  // The cases with an empty contentRange show that field() yields an empty string for an absent
  // field, so the 404 must carry no Content-Range at all.
  EXPECT_EQ(missing->field("Content-Range"), "");
}

TEST_F(HostileClients, HundredPipelinedRequestsGetHundredAnswersInOrder) {
  // The brand IDs come from the catalogue file itself, so the sample must hold at least 100
  // brands.
  const std::vector<CatalogueEntry> brands = CatalogueStore(QUORRIN_SAMPLE_CATALOGUE).brands();
  ASSERT_GE(brands.size(), 100u);
  std::string pipeline;
  for (int i = 0; i < 100; ++i) pipeline += seriesRequest(static_cast<int>(brands[i].id));
  RawClient client(port);
  // All hundred requests go in one send, so the service finds them back to back and must answer
  // each in turn.
  ASSERT_TRUE(client.send(pipeline));
  for (int i = 0; i < 100; ++i) {
    const std::optional<HttpAnswer> answer = client.readAnswer();
    ASSERT_TRUE(answer) << "answer " << i;
    // The i-th answer must belong to the i-th request; an answer out of order would carry another
    // brand's series.
    EXPECT_EQ(answer->body, sample->seriesAnswer(brands[i].id)) << "answer " << i;
  }
}

// One framing case: its gtest name, the raw bytes sent and the only status that may come back.
struct FramingCase {
  const char* name;
  std::string request;
  int status;
};

// Uses the HostileClients fixture, so each case gets its own service.
class Framing : public HostileClients, public ::testing::WithParamInterface<FramingCase> {};

// Each request hides a second one, GET /pictures/33012.jpg, where a server reading the framing
// another way would find it; it must never be answered.
TEST_P(Framing, IsRefusedAndTheConnectionClosedWithNothingSmuggled) {
  RawClient client(port);
  ASSERT_TRUE(client.send(GetParam().request));
  const std::optional<HttpAnswer> answer = client.readAnswer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, GetParam().status);
  // Besides the status, the answer must announce Connection: close and the service must then end
  // the connection, so the bytes after the refused request are never read as a request.
  EXPECT_EQ(answer->field("Connection"), "close");
  EXPECT_TRUE(client.endedByServer());
  // The refusal must not have harmed the service for other clients.
  EXPECT_TRUE(stillAnswers());
}

// The hidden request asks for a picture that exists, so an answer to it would be a 200, not the
// refusal.
const std::string kSmuggled = getRequest("/pictures/33012.jpg");
// The start of a series POST with no blank line, so each case adds its own framing fields and
// body.
const std::string kPost = "POST /loan/index/getChexiInfos HTTP/1.1\r\nHost: 127.0.0.1\r\n";

// Frames data as one chunk: its length in hexadecimal, CRLF, the data and CRLF; the 11 bytes of
// pinpaiId=33 become b, CRLF, pinpaiId=33, CRLF.
std::string chunk(const std::string& data) {
  std::ostringstream size;
  size << std::hex << data.size();
  return size.str() + "\r\n" + data + "\r\n";
}

// Each case puts kSmuggled where some reading of the framing would take it as the next request: as
// a GET's body, after a body whose length is stated twice or disagreed on, after a chunked body
// that Content-Length also frames, or past a limit. The size cases mark the limits: a 4097-byte
// body, a 17000-byte field, 102 fields counting Host and a target of over 2100 bytes are all
// refused.
INSTANTIATE_TEST_SUITE_P(
    Service, Framing,
    ::testing::Values(
        FramingCase{"get_with_body",
                    "GET /pictures/1.jpg HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                        std::to_string(kSmuggled.size()) + "\r\n\r\n" + kSmuggled,
                    400},
        FramingCase{"get_with_chunked_body",
                    "GET /pictures/1.jpg HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n" +
                        chunk(kSmuggled) + "0\r\n\r\n",
                    400},
        FramingCase{"content_length_twice_alike",
                    kPost + "Content-Length: 11\r\nContent-Length: 11\r\n\r\npinpaiId=33" + kSmuggled, 400},
        FramingCase{"content_length_conflicting",
                    kPost + "Content-Length: 11\r\nContent-Length: 0\r\n\r\npinpaiId=33" + kSmuggled, 400},
        FramingCase{"content_length_list", kPost + "Content-Length: 11, 11\r\n\r\npinpaiId=33" + kSmuggled,
                    400},
        FramingCase{"content_length_then_chunked",
                    kPost + "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk("pinpaiId=33") +
                        "0\r\n\r\n" + kSmuggled,
                    400},
        FramingCase{"chunked_then_content_length",
                    kPost + "Transfer-Encoding: chunked\r\nContent-Length: 4\r\n\r\n" + chunk("pinpaiId=33") +
                        "0\r\n\r\n" + kSmuggled,
                    400},
        FramingCase{"encoding_other_than_chunked",
                    kPost + "Transfer-Encoding: gzip\r\n\r\npinpaiId=33" + kSmuggled, 400},
        FramingCase{"chunked_body_over_limit",
                    kPost + "Transfer-Encoding: chunked\r\n\r\n" +
                        chunk("pinpaiId=33&pad=" + std::string(4000, 'x')) +
                        chunk(std::string(200, 'x') + kSmuggled) + "0\r\n\r\n" + kSmuggled,
                    413},
        FramingCase{"announced_body_over_limit",
                    kPost + "Content-Length: 4097\r\n\r\npinpaiId=33" + kSmuggled, 413},
        FramingCase{"header_over_16_kib",
                    getRequest("/pictures/1.jpg", "X-Long: " + std::string(17000, 'a') + "\r\n") + kSmuggled,
                    431},
        FramingCase{"over_100_fields",
                    [] {
                      std::string fields;
                      // Together with Host these are 102 fields.
                      for (int i = 0; i < 101; ++i) fields += "X-" + std::to_string(i) + ": a\r\n";
                      return getRequest("/pictures/1.jpg", fields) + kSmuggled;
                    }(),
                    431},
        FramingCase{"target_over_2_kib", getRequest("/pictures/1.jpg?" + std::string(2100, 'a')) + kSmuggled,
                    414},
        FramingCase{"garbage_request_line", "HELLO\r\n\r\n" + kSmuggled, 400}),
    quorrin::test::caseName);

TEST_F(HostileClients, ClientThatHalfClosesAfterItsRequestIsAnswered) {
  RawClient client(port);
  ASSERT_TRUE(client.send(seriesRequest(33)));
  // Ends the client's sending side right after the request; the service must still answer and only
  // then close.
  client.stopSending();
  const std::optional<HttpAnswer> answer = client.readAnswer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, sample->seriesAnswer(33));
  EXPECT_TRUE(client.endedByServer());
}

TEST_F(HostileClients, ClientThatWaitsForContinueGetsIt) {
  RawClient client(port);
  // Only the header goes out, announcing an 11-byte body; the body is held back until the interim
  // answer arrives.
  ASSERT_TRUE(client.send(kPost + "Expect: 100-continue\r\nContent-Length: 11\r\n\r\n"));
  const std::optional<HttpAnswer> interim = client.readAnswer();
  ASSERT_TRUE(interim);
  // The interim 100 is read as an answer of its own, before the body is sent.
  EXPECT_EQ(interim->status, 100);
  ASSERT_TRUE(client.send("pinpaiId=33"));
  const std::optional<HttpAnswer> answer = client.readAnswer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, sample->seriesAnswer(33));
}

TEST_F(HostileClients, LoggedTargetsCannotForgeLinesOrReachTheTerminal) {
  // Three targets: one whose escaped newline would look like a second log line if it were decoded,
  // one with bytes that are not valid UTF-8, and one with a raw escape byte.
  const std::string requests[] = {
      getRequest("/pictures/1.jpg%0A2026-01-01T00:00:00.000Z%20127.0.0.1%20GET%20/forged%20200%200%201us"),
      getRequest("/pictures/\xff\xc3\xa9.jpg"),
      "GET /pictures/\x1b[2J.jpg HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
  };
  for (const std::string& request : requests) {
    RawClient client(port);
    ASSERT_TRUE(client.send(request));
    // The answers are read only to wait for them; their content does not matter here.
    client.readAnswer();
  }
  ASSERT_TRUE(stillAnswers());
  // A line is written once its answer has gone out, which may be just after the client has it.
  // "serving FILE" and the four requests.
  const auto lineCount = [&] {
    const std::string log = readWholeFile(logFile);
    return std::count(log.begin(), log.end(), '\n');
  };
  // Waits up to five seconds for the fifth line, checking every 10 ms, then stops the service so
  // the log is complete before it is read.
  for (auto end = std::chrono::steady_clock::now() + 5s;
       lineCount() < 5 && std::chrono::steady_clock::now() < end;)
    std::this_thread::sleep_for(10ms);
  ASSERT_EQ(service->stop(), 0);
  const std::string log = readWholeFile(logFile);
  // Every byte of the log must be a newline or printable ASCII, so the escape byte and the
  // non-UTF-8 bytes must have been escaped.
  for (std::size_t i = 0; i < log.size(); ++i) {
    const auto byte = static_cast<unsigned char>(log[i]);
    ASSERT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7F)) << "raw byte " << int(byte) << " at " << i;
  }
  std::istringstream lines(log);
  std::string line;
  int requestLines = 0;
  while (std::getline(lines, line)) {
    // Request lines are told apart by the client address standing between spaces.
    if (line.find(" 127.0.0.1 ") == std::string::npos) continue;
    ++requestLines;
    // Six spaces make seven fields, as in requestLogLine; an unescaped target would add spaces or
    // split the line.
    EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 6) << line;
  }
  EXPECT_EQ(requestLines, 4) << log;
  // The forged target is logged with its %0A still escaped, not decoded into a line break, and
  // ends in a 404.
  EXPECT_NE(
      log.find(
          " GET /pictures/1.jpg%0A2026-01-01T00:00:00.000Z%20127.0.0.1%20GET%20/forged%20200%200%201us 404 "),
      std::string::npos)
      << log;
  // Bytes that are not text are percent-escaped in upper-case hexadecimal.
  EXPECT_NE(log.find("/pictures/%FF%C3%A9.jpg 404 "), std::string::npos) << log;
  // The service was stopped above, and TearDown expects stop() to return 0, so a new service
  // without a log file is started for it.
  service = std::make_unique<ServiceProcess>(
      std::vector<std::string>{"--port", "0", "--catalogue", QUORRIN_SAMPLE_CATALOGUE});
  service->port();
}

TEST_F(HostileClients, SigtermEndsTheServiceWhateverClientsDo) {
  RawClient trickler(port);
  // A request line cut off in the middle of its version.
  ASSERT_TRUE(trickler.send("POST /loan/index/getChexiInfos HT"));
  RawClient idle(port);
  RawClient notReading(port);
  // 200 requests whose answers are never read, so the service's writes to this client back up.
  for (int i = 0; i < 200; ++i) notReading.send(getRequest("/pictures/33012.jpg"));
  // Gives the service time to read what the three clients sent before the signal comes.
  std::this_thread::sleep_for(100ms);
  kill(service->pid(), SIGTERM);
  int status = -1;
  // The service must end on its own within the slowness-scaled second and exit with status 0, not
  // hang on any of the three clients.
  EXPECT_TRUE(service->endsWithin(1s * kSlowness, &status));
  EXPECT_EQ(status, 0);
  // Replaces the ended service so TearDown has one to stop.
  service = std::make_unique<ServiceProcess>(
      std::vector<std::string>{"--port", "0", "--catalogue", QUORRIN_SAMPLE_CATALOGUE});
  service->port();
}

}  // namespace
}  // namespace quorrin::service
