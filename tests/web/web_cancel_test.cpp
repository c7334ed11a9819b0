// Cancelling lasts for the rest of the process, so these tests run in a process of their own.
#include <gtest/gtest.h>

#include <thread>

#include "tests/support/test_http_server.h"
#include "web/web_client.h"

namespace quorrin {
namespace {

using namespace std::chrono_literals;

// The first request goes to a server whose reply is built with the flags true, true, and it is
// expected to come back empty only once another thread calls cancelAllTransfers.
TEST(CancelAllTransfers, EndsTheTransferInFlightAndEveryLaterOne) {
  test::TestHttpServer silent([](const test::RecordedRequest&) {
    return test::CraftedReply{"", true, true};
  });
  WebClient client;
  // Only the closer thread writes this, and it is read only after join, so the join orders the
  // write before the read.
  std::chrono::steady_clock::time_point cancelledAt;
  std::thread closer([&] {
    std::this_thread::sleep_for(300ms);
    cancelledAt = std::chrono::steady_clock::now();
    cancelAllTransfers();
  });
  Text url = silent.url("/slow");
  EXPECT_TRUE(client.网页_访问(url).empty());
  const auto returnedAt = std::chrono::steady_clock::now();
  closer.join();
  // A return within 100 ms of the cancel shows that the cancel ends the transfer already in
  // flight.
  EXPECT_LT(returnedAt - cancelledAt, 100ms);

  test::TestHttpServer later([](const test::RecordedRequest&) { return test::httpReply(200, "late"); });
  Text laterUrl = later.url("/x");
  // A request made after the cancel returns empty too. The 50 ms pause gives any stray bytes time
  // to arrive, and the server's empty record shows that nothing was sent.
  EXPECT_TRUE(client.网页_访问(laterUrl).empty());
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(later.receivedBytes(), "");
}

}  // namespace
}  // namespace quorrin
