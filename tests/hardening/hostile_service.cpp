/*
 * Holds the table of hostile cases and decides each reply of the test service. answer maps the
 * request target to a cascade step. When the armed case is for that step, it returns that case's
 * reply; otherwise it returns a good answer, and any other path gets a 404. The armed case is read
 * once per request through an atomic, so arm and disarm can change it between requests.
 */
#include "tests/hardening/hostile_service.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <string_view>

#include "tests/hardening/hostile_replies.h"
#include "web/web_timeouts.h"

namespace quorrin::hardening {

namespace {

constexpr std::string_view kSeriesPath = "/loan/index/getChexiInfos";
constexpr std::string_view kModelsPath = "/loan/index/getChexingInfos";
constexpr std::string_view kDetailPath = "/loan/index/getChexingDetailInfo";
constexpr std::string_view kPicturePath = "/pic/car.png";

// entries is set only for listFills cases: the number of entries the list must show after its
// prompt.
const std::array kCases = {
    Case{"EmptyBody", emptyBody, Step::series, Outcome::listFails},
    Case{"RandomBytes", randomBytes, Step::models, Outcome::listFails},
    Case{"EndlessBody", endlessBody, Step::series, Outcome::listFails},
    Case{"OneBytePerFifthOfASecond", oneBytePerFifthOfASecond, Step::series, Outcome::listFills, 1},
    Case{"ResetMidBody", resetMidBody, Step::models, Outcome::listFails},
    Case{"RedirectLoop", redirectToItself, Step::series, Outcome::listFails},
    Case{"BloatedHeaderBlockWithCookies", bloatedHeaderBlock, Step::models, Outcome::listFills, 1},
    Case{"InvalidUtf8Names", invalidUtf8Names, Step::series, Outcome::listFills, 5},
    Case{"TwentyThousandEntries", twentyThousandEntries, Step::models, Outcome::listFills, 20000},
    Case{"PictureAtDeadPort", pictureAtDeadPort, Step::details, Outcome::noPicture},
    Case{"DecompressionBomb", decompressionBomb, Step::picture, Outcome::noPicture},
    Case{"DetailNeverAnswered", neverAnswers, Step::details, Outcome::detailsEmpty},
    Case{"PictureNeverAnswered", neverAnswers, Step::picture, Outcome::noPicture},
};

// Any path other than the three list paths counts as the picture. answer has already turned away
// every path outside the four.
Step stepOf(std::string_view path) {
  if (path == kSeriesPath) return Step::series;
  if (path == kModelsPath) return Step::models;
  if (path == kDetailPath) return Step::details;
  return Step::picture;
}

}  // namespace

const Case* hostileCases() { return kCases.data(); }
int hostileCaseCount() { return static_cast<int>(kCases.size()); }

// Searches by exact name and returns nullptr when no case matches.
const Case* findHostileCase(const std::string& name) {
  for (const Case& c : kCases) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

// ID 1001 gets the 12.98, 1.6 and five-seat model with the default body. Every other ID gets the
// 45, 3.5 and seven-seat model.
test::CraftedModel goodModel(int modelId, const std::string& pictureUrl) {
  if (modelId == 1001) return {"12.98", pictureUrl, "1.6", 5};
  return {"45", pictureUrl, "3.5", 7, "中大型SUV"};
}

// Reads the digits after the first '=', so chexingId=1002 gives 1002. Without an '=', npos + 1
// wraps to 0 and the whole body is parsed.
int requestedModel(const test::RecordedRequest& request) {
  return std::atoi(request.body.substr(request.body.find('=') + 1).c_str());
}

// picture_ is declared before server_, so it is ready before the server's handler can call answer.
HostileService::HostileService()
    : picture_(test::pngPicture()),
      server_([this](const test::RecordedRequest& request) { return answer(request); }) {}

test::CraftedReply HostileService::answer(const test::RecordedRequest& request) const {
  const std::string path = request.target();
  if (path != kSeriesPath && path != kModelsPath && path != kDetailPath && path != kPicturePath) {
    return test::httpReply(404, "");
  }
  const Step step = stepOf(path);
  // A single load, so one request never sees two different armed cases.
  if (const Case* hostile = armed_.load(); hostile != nullptr && hostile->step == step)
    return hostile->reply(request);
  switch (step) {
    case Step::series:
      return test::httpReply(200, R"({"result":[["692","A4L"]]})");
    case Step::models:
      return test::httpReply(200, listAnswer(2));
    case Step::details:
      return test::httpReply(200, test::detailRecord(goodModel(requestedModel(request), pictureUrl())));
    case Step::picture:
      return test::httpReply(200, picture_, {"Content-Type: image/png"});
  }
  // Reached only for a Step value outside the four.
  return test::httpReply(500, "");
}

// Short limits make a stalled transfer end within a test. HostileServiceTest::TearDown restores
// the defaults with WebTimeouts{}.
void useTestTimeouts() {
  setWebTimeouts(WebTimeouts{std::chrono::milliseconds(2000), std::chrono::milliseconds(1500)});
}

}  // namespace quorrin::hardening
