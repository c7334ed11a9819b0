// The HTTP routine against real servers on 127.0.0.1 that record the bytes they receive.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/case_name.h"
#include "tests/support/cookie_jar.h"
#include "tests/support/test_http_server.h"
#include "text/codepage.h"
#include "web/web_client.h"
#include "web/web_timeouts.h"

namespace quorrin {
namespace {

using test::CraftedReply;
using test::httpReply;
using test::RecordedRequest;
using test::TestHttpServer;
using namespace std::chrono_literals;

const Text kAgentLine = "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n";
const Text kAcceptLine =
    "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";
const Text kFormType = "Content-Type: application/x-www-form-urlencoded";

Text asText(const ByteArray& bytes) { return Text(bytes.begin(), bytes.end()); }

TestHttpServer::Handler answering(const std::string& body, const std::vector<std::string>& headerLines = {}) {
  return [body, headerLines](const RecordedRequest&) { return httpReply(200, body, headerLines); };
}

class WebAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    setWebTimeouts({2000ms, 2000ms});
    test::forgetEveryCookie();
  }
  void TearDown() override {
    installWebHooks({});
    setWebTimeouts({});
  }

  WebClient client;
};

TEST_F(WebAccess, CataloguePostSendsTheCompletedBlockAndBody) {
  TestHttpServer server(answering("%5B%22a%22%5D"));
  Text url = "  " + server.url("/loan/index/getChexiInfos") + " ";
  Text headers = kFormType;
  const ByteArray body = client.网页_访问(url, 1, "", &headers, "pinpaiId=33");

  EXPECT_EQ(asText(body), "%5B%22a%22%5D");
  EXPECT_EQ(url, server.url("/loan/index/getChexiInfos"));
  const Text block = kFormType + "\r\n" + kAcceptLine + "Referer: " + url + "\r\nAccept-Language: zh-cn\r\n" +
                     kFormType + "\r\nContent-Length: 11\r\n";
  EXPECT_EQ(headers, block);
  ASSERT_EQ(server.requests().size(), 1u);
  const RecordedRequest sent = server.requests().front();
  EXPECT_EQ(sent.requestLine(), "POST /loan/index/getChexiInfos HTTP/1.1");
  EXPECT_EQ(sent.headerLines(),
            "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n" + kAgentLine + block);
  EXPECT_EQ(sent.body, "pinpaiId=33");
}

TEST_F(WebAccess, PictureGetEncodesTheRequestLineAndKeepsTheReferer) {
  TestHttpServer server(answering("\xFF\xD8picture"));
  const Text address = "127.0.0.1:" + std::to_string(server.port()) + "/pic/\xD6\xD0 1.jpg?s=\"a b\"";
  Text url = address;
  const ByteArray body = client.网页_访问(url);

  EXPECT_EQ(asText(body), "\xFF\xD8picture");
  EXPECT_EQ(url, "http://" + address);
  ASSERT_EQ(server.requests().size(), 1u);
  const RecordedRequest sent = server.requests().front();
  EXPECT_EQ(sent.requestLine(), "GET /pic/%D6%D0%201.jpg?s=\"a%20b\" HTTP/1.1");
  EXPECT_EQ(sent.headerLines(), "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n" + kAgentLine +
                                    kAcceptLine + "Referer: " + url + "\r\nAccept-Language: zh-cn\r\n");
}

TEST_F(WebAccess, OwnAcceptRefererAndLanguageLinesInOtherCaseAreNotDoubled) {
  TestHttpServer server(answering("ok"));
  Text url = server.url("/x");
  Text headers = "accept: text/plain\r\nREFERER: http://elsewhere/\r\naccept-language: en\r\n";
  client.网页_访问(url, 0, "", &headers);
  ASSERT_EQ(server.requests().size(), 1u);
  const RecordedRequest sent = server.requests().front();
  EXPECT_EQ(sent.headers("Accept"), std::vector<std::string>{"text/plain"});
  EXPECT_EQ(sent.headers("Referer"), std::vector<std::string>{"http://elsewhere/"});
  EXPECT_EQ(sent.headers("Accept-Language"), std::vector<std::string>{"en"});
}

TEST_F(WebAccess, EmptyPostBodySendsNoContentTypeOfItsOwn) {
  TestHttpServer server(answering("ok"));
  Text url = server.url("/x");
  EXPECT_EQ(asText(client.网页_访问(url, 1)), "ok");
  ASSERT_EQ(server.requests().size(), 1u);
  const RecordedRequest sent = server.requests().front();
  EXPECT_EQ(sent.method(), "POST");
  EXPECT_TRUE(sent.headers("Content-Type").empty());
  EXPECT_EQ(sent.header("Content-Length").value_or("0"), "0");
  EXPECT_EQ(sent.body, "");
}

TEST_F(WebAccess, CallersOwnContentTypeStaysBesideTheAppendedOne) {
  TestHttpServer server(answering("ok"));
  Text url = server.url("/x");
  Text headers = "Content-Type: text/plain\r\n";
  client.网页_访问(url, 1, "", &headers, "a=1");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests().front().headers("Content-Type"),
            (std::vector<std::string>{"text/plain", "application/x-www-form-urlencoded"}));
}

class BodySizes : public WebAccess, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(BodySizes, ReturnedWhole) {
  std::string body(GetParam(), '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 + 1);
  TestHttpServer server(answering(body));
  Text url = server.url("/body");
  EXPECT_EQ(asText(client.网页_访问(url)), body);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BodySizes, ::testing::Values(0, 511, 512, 513, 5 << 20));

TEST_F(WebAccess, ErrorStatusBodyIsReturned) {
  TestHttpServer server([](const RecordedRequest&) { return httpReply(404, "no such page"); });
  Text url = server.url("/missing");
  Text responseHeaders;
  EXPECT_EQ(asText(client.网页_访问(url, 0, "", nullptr, "", &responseHeaders)), "no such page");
  EXPECT_EQ(responseHeaders.rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u);
}

TEST_F(WebAccess, ResponseHeaderBlockOverTwoKilobytesKeepsEverything) {
  const std::string longValue(3000, 'v');
  TestHttpServer server(answering("ok", {"X-Long: " + longValue, "Set-Cookie: late=1"}));
  Text url = server.url("/x");
  Text responseHeaders;
  client.网页_访问(url, 0, "", nullptr, "", &responseHeaders);
  EXPECT_EQ(responseHeaders, "HTTP/1.1 200 OK\r\nX-Long: " + longValue +
                                 "\r\nSet-Cookie: late=1\r\nContent-Length: 2\r\nConnection: close\r\n\r\n");
  client.网页_访问(url);
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.requests()[1].headers("Cookie"), std::vector<std::string>{"late=1"});
}

// Cookies set by one answer go back with the next request to the same host, once each.
class CookieHosts : public WebAccess, public ::testing::WithParamInterface<const char*> {};

TEST_P(CookieHosts, StoredAndSentBack) {
  TestHttpServer server([](const RecordedRequest& request) {
    if (request.target() == "/login") {
      return httpReply(200, "in", {"Set-Cookie: sid=abc; path=/", "set-cookie: lang=zh; Path=/"});
    }
    return httpReply(200, "page");
  });
  const std::string base = std::string("http://") + GetParam() + ":" + std::to_string(server.port());
  Text login = base + "/login";
  Text page = base + "/loan/page";
  EXPECT_EQ(asText(client.网页_访问(login)), "in");
  EXPECT_EQ(asText(client.网页_访问(page)), "page");
  ASSERT_EQ(server.requests().size(), 2u);
  const std::vector<std::string> cookies = server.requests()[1].headers("Cookie");
  ASSERT_EQ(cookies.size(), 1u);
  const std::string& line = cookies.front();
  EXPECT_TRUE(line == "sid=abc; lang=zh" || line == "lang=zh; sid=abc") << line;
}

INSTANTIATE_TEST_SUITE_P(Hosts, CookieHosts, ::testing::Values("127.0.0.1", "localhost"),
                         [](const auto& info) {
                           return std::string(info.param) == "localhost" ? "Localhost" : "Ip";
                         });

TEST_F(WebAccess, CookieOfAPathStaysThere) {
  TestHttpServer server([](const RecordedRequest& request) {
    if (request.target() == "/shop/login") return httpReply(200, "in", {"Set-Cookie: cart=7"});
    return httpReply(200, "page");
  });
  Text login = server.url("/shop/login");
  Text inShop = server.url("/shop/list");
  Text elsewhere = server.url("/about");
  client.网页_访问(login);
  client.网页_访问(inShop);
  client.网页_访问(elsewhere);
  ASSERT_EQ(server.requests().size(), 3u);
  EXPECT_EQ(server.requests()[1].headers("Cookie"), std::vector<std::string>{"cart=7"});
  EXPECT_TRUE(server.requests()[2].headers("Cookie").empty());
}

TEST_F(WebAccess, CallsOnSeveralThreadsShareTheCookieStore) {
  TestHttpServer server([](const RecordedRequest& request) {
    return httpReply(200, request.target(), {"Set-Cookie: " + request.target().substr(1) + "=1; path=/"});
  });
  std::vector<std::thread> callers;
  std::atomic<int> answered{0};
  for (int thread = 0; thread < 4; ++thread) {
    callers.emplace_back([&, thread] {
      for (int call = 0; call < 10; ++call) {
        const std::string target = "/t" + std::to_string(thread) + "c" + std::to_string(call);
        Text url = server.url(target);
        if (asText(WebClient().网页_访问(url)) == target) ++answered;
      }
    });
  }
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(answered.load(), 40);
  Text url = server.url("/after");
  client.网页_访问(url);
  const std::vector<RecordedRequest> sent = server.requests();
  ASSERT_EQ(sent.size(), 41u);
  const std::vector<std::string> cookieLines = sent.back().headers("Cookie");
  ASSERT_EQ(cookieLines.size(), 1u);
  const Text cookies = "; " + cookieLines.front() + ";";
  for (int thread = 0; thread < 4; ++thread) {
    for (int call = 0; call < 10; ++call) {
      const Text cookie = "; t" + std::to_string(thread) + "c" + std::to_string(call) + "=1;";
      EXPECT_EQ(cookies.find(cookie), cookies.rfind(cookie)) << cookie;
      EXPECT_NE(cookies.find(cookie), Text::npos) << cookie;
    }
  }
}

TEST_F(WebAccess, ProxyOfSpacesMeansDirect) {
  TestHttpServer server(answering("direct"));
  Text url = server.url("/x");
  EXPECT_EQ(asText(client.网页_访问(url, 0, "   ")), "direct");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests().front().target(), "/x");
}

TEST_F(WebAccess, ProxyReceivesTheAbsoluteAddress) {
  TestHttpServer origin(answering("origin"));
  TestHttpServer proxy(answering("through the proxy"));
  Text url = origin.url("/loan/x?a=1");
  const Text proxyAddress = "127.0.0.1:" + std::to_string(proxy.port());
  EXPECT_EQ(asText(client.网页_访问(url, 1, proxyAddress, nullptr, "a=1")), "through the proxy");
  EXPECT_TRUE(origin.requests().empty());
  ASSERT_EQ(proxy.requests().size(), 1u);
  EXPECT_EQ(proxy.requests().front().requestLine(), "POST " + url + " HTTP/1.1");
  EXPECT_EQ(proxy.requests().front().body, "a=1");
}

TEST_F(WebAccess, SilentServerFailsAfterTheStallTimeOutWhileEventsKeepRunning) {
  setWebTimeouts({2000ms, 300ms});
  std::atomic<int> eventRuns{0};
  installWebHooks({[&] { ++eventRuns; }, nullptr});
  TestHttpServer server([](const RecordedRequest&) { return CraftedReply{"", true, true}; });
  Text url = server.url("/x");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(client.网页_访问(url).empty());
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 300ms);
  EXPECT_LT(waited, 1500ms);
  EXPECT_GE(eventRuns.load(), 10);
}

TEST_F(WebAccess, NestedCallFromTheEventHookWorks) {
  TestHttpServer inner(answering("inner"));
  TestHttpServer outer([](const RecordedRequest&) {
    std::this_thread::sleep_for(100ms);
    return httpReply(200, "outer");
  });
  Text innerBody;
  bool innerCalled = false;
  installWebHooks({[&] {
                     if (innerCalled) return;
                     innerCalled = true;
                     Text url = inner.url("/i");
                     innerBody = asText(WebClient().网页_访问(url));
                   },
                   nullptr});
  Text url = outer.url("/o");
  EXPECT_EQ(asText(client.网页_访问(url)), "outer");
  EXPECT_EQ(innerBody, "inner");
}

TEST_F(WebAccess, RedirectFollowedAndTheFinalHeadersReturned) {
  TestHttpServer server([](const RecordedRequest& request) {
    if (request.target() == "/old") return httpReply(302, "moved", {"Location: /new", "Set-Cookie: hop=1"});
    return httpReply(200, "new place");
  });
  Text url = server.url("/old");
  Text responseHeaders;
  EXPECT_EQ(asText(client.网页_访问(url, 0, "", nullptr, "", &responseHeaders)), "new place");
  EXPECT_EQ(responseHeaders.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
  EXPECT_EQ(responseHeaders.find("hop=1"), Text::npos);
}

// A cookie set by a redirect goes to the address it leads to, and with the requests after it.
TEST_F(WebAccess, CookieOfARedirectIsSentToItsTargetAndAfter) {
  TestHttpServer server([](const RecordedRequest& request) {
    if (request.target() == "/old") return httpReply(302, "moved", {"Location: /new", "Set-Cookie: hop=1"});
    return httpReply(200, "page");
  });
  Text url = server.url("/old");
  EXPECT_EQ(asText(client.网页_访问(url)), "page");
  Text next = server.url("/next");
  EXPECT_EQ(asText(client.网页_访问(next)), "page");
  const std::vector<RecordedRequest> sent = server.requests();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_TRUE(sent[0].headers("Cookie").empty());
  EXPECT_EQ(sent[1].target(), "/new");
  EXPECT_EQ(sent[1].headers("Cookie"), std::vector<std::string>{"hop=1"});
  EXPECT_EQ(sent[2].headers("Cookie"), std::vector<std::string>{"hop=1"});
}

// The Referer names the address the program came from: it goes to that server alone.
TEST_F(WebAccess, RequestsAfterARedirectCarryNoReferer) {
  TestHttpServer server([](const RecordedRequest& request) {
    if (request.target() == "/old") return httpReply(302, "moved", {"Location: /older"});
    if (request.target() == "/older") return httpReply(307, "moved again", {"Location: /new"});
    return httpReply(200, "new place");
  });
  for (const Text& ownReferer : {Text(), Text("referer: http://elsewhere/\r\n")}) {
    Text url = server.url("/old");
    Text headers = ownReferer;
    EXPECT_EQ(asText(client.网页_访问(url, 0, "", &headers)), "new place");
  }
  const std::vector<RecordedRequest> sent = server.requests();
  ASSERT_EQ(sent.size(), 6u);
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].header("Referer").has_value(), i % 3 == 0) << sent[i].head;
  }
}

TEST_F(WebAccess, RedirectLoopFails) {
  TestHttpServer server([](const RecordedRequest&) { return httpReply(302, "again", {"Location: /loop"}); });
  Text url = server.url("/loop");
  EXPECT_TRUE(client.网页_访问(url).empty());
  EXPECT_GT(server.requests().size(), 5u);
}

struct BrokenCase {
  const char* name;
  std::string reply;
  bool reset = false;  // the connection ends with a reset after the reply's bytes
};

class BrokenBodies : public WebAccess, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenBodies, GiveAnEmptyResult) {
  const BrokenCase broken = GetParam();
  TestHttpServer server([broken](const RecordedRequest&) {
    CraftedReply reply{broken.reply};
    reply.reset = broken.reset;
    return reply;
  });
  Text url = server.url("/x");
  EXPECT_TRUE(client.网页_访问(url).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBodies,
    ::testing::Values(
        BrokenCase{"ShorterThanItsLength",
                   "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + std::string(50, 'x')},
        BrokenCase{"BrokenChunks",
                   "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nshort\r\nzz\r\n"},
        BrokenCase{"ChunksWithoutTheirEnd",
                   "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n"},
        BrokenCase{"NoHttpAtAll", "garbage\r\n\r\n"},
        // A body that ends with its connection: an orderly close would make it whole.
        BrokenCase{"ResetMidBody", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(1500, 'x'),
                   true}),
    quorrin::test::caseName);

TEST_F(WebAccess, BodyOverSixtyFourMebibytesFails) {
  TestHttpServer server(answering(std::string((std::size_t{64} << 20) + 1, 'b')));
  Text url = server.url("/huge");
  EXPECT_TRUE(client.网页_访问(url).empty());
}

TEST_F(WebAccess, AddressWithLineBreakIsNeverSent) {
  TestHttpServer server(answering("ok"));
  Text url = server.url("/x\r\nX-Injected: 1");
  Text headers;
  EXPECT_TRUE(client.网页_访问(url, 0, "", &headers).empty());
  EXPECT_TRUE(headers.empty());
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(server.receivedBytes(), "");
}

TEST_F(WebAccess, BadAccessMethodComplainsAndSendsNothing) {
  std::vector<Text> messages;
  installWebHooks({nullptr, [&](const Text& message) { messages.push_back(message); }});
  TestHttpServer server(answering("ok"));
  const Text address = "127.0.0.1:" + std::to_string(server.port()) + "/x";
  Text url = "  " + address + "  ";
  EXPECT_TRUE(client.网页_访问(url, 2).empty());
  EXPECT_EQ(url, address);  // trimmed, not yet prefixed
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front(), cp936("【网页_访问】命令的第二个【访问方式】参数有误,请返回修改"));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(server.receivedBytes(), "");
}

TEST_F(WebAccess, SecureAddressSpeaksTls) {
  setWebTimeouts({2000ms, 300ms});
  TestHttpServer server([](const RecordedRequest&) { return httpReply(200, "plain"); });
  Text url = "https://127.0.0.1:" + std::to_string(server.port()) + "/x";
  EXPECT_TRUE(client.网页_访问(url).empty());
  const std::string received = server.receivedBytes();
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received[0], '\x16');  // a TLS handshake record, not a request line
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebAccess, NoServerFailsQuietly) {
  int port = 0;
  {
    TestHttpServer closed(answering(""));
    port = closed.port();
  }
  Text url = "http://127.0.0.1:" + std::to_string(port) + "/x";
  Text headers;
  Text responseHeaders = "untouched";
  EXPECT_TRUE(client.网页_访问(url, 0, "", &headers, "", &responseHeaders).empty());
  EXPECT_EQ(responseHeaders, "");
}

}  // namespace
}  // namespace quorrin
