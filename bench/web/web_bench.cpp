// The catalogue POST through the HTTP routine against the same request on a bare libcurl easy
// handle, both to one local server in the same run; and the decoding of a large escaped answer.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <random>
#include <thread>

#include "web/web_client.h"

namespace {

// Left escaped: both clients are checked only by body size against this text, so each must return
// the answer's bytes unchanged.
const std::string kAnswer =
    "%5B%22123%22%2C%22%E5%A5%A5%E8%BF%AAA4L%22%5D%2C%5B%22124%22%2C%22%E5%A5%A5%E8%BF%AAA6L%22%5D";

class LocalService {
 public:
  LocalService() {
    // Every POST to this path gets the same fixed answer, whatever its body.
    server_.Post("/loan/index/getChexiInfos", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(kAnswer, "text/plain");
    });
    // bind_to_any_port lets the system choose a free port and returns it, so url() can name it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The server listens on its own thread; the loop below waits until it runs so the first
    // request cannot arrive before it listens.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  // stop() must come before join(), since listen_after_bind blocks until the server is stopped.
  ~LocalService() {
    server_.stop();
    thread_.join();
  }
  std::string url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/loan/index/getChexiInfos";
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// A function-local static: the server starts on first use, once, is shared by both POST benchmarks
// and stops when the program exits.
LocalService& service() {
  static LocalService running;
  return running;
}

void CataloguePostThroughTheRoutine(benchmark::State& state) {
  quorrin::WebClient client;
  const std::string address = service().url();
  for (auto _ : state) {
    quorrin::Text url = address;
    quorrin::Text headers = "Content-Type: application/x-www-form-urlencoded";
    // URL and headers are passed as modifiable values, so they are made anew each iteration to
    // keep every request alike.
    const quorrin::ByteArray body = client.网页_访问(url, 1, "", &headers, "pinpaiId=33");
    if (body.size() != kAnswer.size()) state.SkipWithError("wrong answer");
  }
}
BENCHMARK(CataloguePostThroughTheRoutine)->UseRealTime();

// libcurl's write callback; returning size * count tells libcurl every byte was taken, any other
// count ends the transfer with an error.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* into) {
  static_cast<std::string*>(into)->append(data, size * count);
  return size * count;
}

void CataloguePostOnABareEasyHandle(benchmark::State& state) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const std::string address = service().url();
  for (auto _ : state) {
    std::string body;
    // A new easy handle each iteration, so every request pays for its own connection setup as the
    // routine's does.
    CURL* easy = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    // An empty proxy turns proxies off, including any set in the environment, so the request goes
    // straight to the local server.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "pinpaiId=33");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_perform(easy);
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    if (body.size() != kAnswer.size()) state.SkipWithError("wrong answer");
  }
}
BENCHMARK(CataloguePostOnABareEasyHandle)->UseRealTime();

// About 10 MB of escaped UTF-8 Chinese with ASCII between, as the service writes its answers.
std::string escapedAnswer() {
  const std::string pieces[] = {
      "%E5%A5%A5%E8%BF%AA", "A4L", "%22%2C%22", "%E4%BD%A0", "2.0T", "%5B%22", "15.98"};
  std::mt19937 random(7);
  std::string text;
  while (text.size() < (10u << 20)) text += pieces[random() % std::size(pieces)];
  return text;
}

void PercentDecodeAndConvert(benchmark::State& state) {
  quorrin::WebClient client;
  const std::string text = escapedAnswer();
  for (auto _ : state) benchmark::DoNotOptimize(client.percentDecode(text, true));
  // Reported as bytes of escaped input per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(PercentDecodeAndConvert)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
