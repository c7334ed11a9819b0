// quorrin-catalogue as scripts start it: on a port it chooses, told on its first line of output,
// stopping cleanly on SIGTERM; and refusing a catalogue it cannot use.
#include <gtest/gtest.h>
#include <httplib.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/support/service_process.h"

namespace {

using quorrin::test::ServiceProcess;

TEST(CommandLine, PortZeroPicksAFreePortAndSaysWhichOnItsFirstLine) {
  ServiceProcess service({"--host", "127.0.0.1", "--port", "0", "--catalogue", QUORRIN_SAMPLE_CATALOGUE});
  const std::string line = service.firstLine();
  std::smatch match;
  ASSERT_TRUE(std::regex_match(line, match, std::regex(R"(listening on http://127\.0\.0\.1:(\d+)\n)")))
      << line;
  httplib::Client client("127.0.0.1", std::stoi(match[1]));
  auto result = client.Post("/loan/index/getChexiInfos", "pinpaiId=33", "application/x-www-form-urlencoded");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->body.rfind("{\"result\":[[", 0), 0u);
  EXPECT_EQ(service.stop(), 0);
}

TEST(CommandLine, PublicUrlIsWherePictureAddressesPointWhateverTheHost) {
  ServiceProcess service({"--port", "0", "--public-url", "http://cars.example:8080/"});
  const int port = service.port();
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  auto result =
      client.Post("/loan/index/getChexingDetailInfo", "chexingId=33012", "application/x-www-form-urlencoded");
  ASSERT_TRUE(result);
  EXPECT_NE(result->body.find("\"specpicture\":\"http://cars.example:8080/pictures/33012.jpg\""),
            std::string::npos)
      << result->body;
  EXPECT_EQ(service.stop(), 0);
}

TEST(CommandLine, DefaultCatalogueIsTheSampleBesideTheExecutable) {
  ServiceProcess service({"--port", "0"});
  EXPECT_EQ(service.firstLine().rfind("listening on http://127.0.0.1:", 0), 0u);
  EXPECT_EQ(service.stop(), 0);
}

TEST(CommandLine, HelpPrintsTheUsageOnStandardOutputAndServesNothing) {
  ServiceProcess service({"--port", "0", "--help"});
  EXPECT_EQ(service.firstLine().rfind("usage: quorrin-catalogue [--host ADDRESS]", 0), 0u);
  EXPECT_EQ(service.wait(), 0);
}

TEST(CommandLine, UnusableCataloguesAndArgumentsEndWithAnError) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
  };
  const Case cases[] = {
      {"missing_file", {"--port", "0", "--catalogue", "/nonexistent/catalogue.sqlite"}, 1},
      {"not_a_catalogue", {"--port", "0", "--catalogue", QUORRIN_CATALOGUE_EXE}, 1},
      {"port_out_of_range", {"--port", "70000"}, 2},
      {"unknown_option", {"--verbose"}, 2},
      {"public_url_not_http", {"--port", "0", "--public-url", "https://cars.example"}, 2},
      {"public_url_with_path", {"--port", "0", "--public-url", "http://cars.example/catalogue"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServiceProcess service(c.arguments);
    EXPECT_EQ(service.firstLine(), "");
    EXPECT_EQ(service.wait(), c.status);
  }
}

}  // namespace
