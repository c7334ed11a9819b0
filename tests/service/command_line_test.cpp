// quorrin-catalogue as scripts start it: on a port it chooses, told on its first line of output,
// stopping cleanly on SIGTERM; and refusing a catalogue it cannot use.
#include <gtest/gtest.h>
#include <httplib.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/service_process.h"

namespace {

using quorrin::test::ServiceProcess;

// With port 0 the service picks the port itself. The first line of output must name it exactly,
// and a series request sent there must be answered.
TEST(CommandLine, PortZeroPicksAFreePortAndSaysWhichOnItsFirstLine) {
  ServiceProcess service({"--host", "127.0.0.1", "--port", "0", "--catalogue", QUORRIN_SAMPLE_CATALOGUE});
  const std::string line = service.firstLine();
  std::smatch match;
  // regex_match must cover the whole line, including its newline, so any extra text on the first
  // line fails.
  ASSERT_TRUE(std::regex_match(line, match, std::regex(R"(listening on http://127\.0\.0\.1:(\d+)\n)")))
      << line;
  httplib::Client client("127.0.0.1", std::stoi(match[1]));
  auto result = client.Post("/loan/index/getChexiInfos", "pinpaiId=33", "application/x-www-form-urlencoded");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->body.rfind("{\"result\":[[", 0), 0u);
  EXPECT_EQ(service.stop(), 0);
}

// No --catalogue is given, so the default sample serves. The trailing slash of the public URL must
// not be doubled in picture addresses.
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

// Neither --catalogue nor --host is given. The service must still start and listen on 127.0.0.1.
TEST(CommandLine, DefaultCatalogueIsTheSampleBesideTheExecutable) {
  ServiceProcess service({"--port", "0"});
  EXPECT_EQ(service.firstLine().rfind("listening on http://127.0.0.1:", 0), 0u);
  EXPECT_EQ(service.stop(), 0);
}

// --help wins over --port: usage is printed, and the process exits with 0 by itself, so wait
// rather than stop is used.
TEST(CommandLine, HelpPrintsTheUsageOnStandardOutputAndServesNothing) {
  ServiceProcess service({"--port", "0", "--help"});
  EXPECT_EQ(service.firstLine().rfind("usage: quorrin-catalogue [--host ADDRESS]", 0), 0u);
  EXPECT_EQ(service.wait(), 0);
}

// Exit status 1 for a catalogue that exists but cannot be used, or does not exist. Status 2 for
// bad arguments. No output line is printed in any case.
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
    // An empty first line means the process printed nothing before it exited.
    EXPECT_EQ(service.firstLine(), "");
    EXPECT_EQ(service.wait(), c.status);
  }
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> arguments;  // FIFO and FOLDER stand for a named pipe and a folder
  int status;
  const char* message;  // what standard error must hold
};

class CommandLineRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Each refusal names the option or file refused and why, and serves nothing.
TEST_P(CommandLineRefusals, NameTheOptionAndTheReason) {
  // The folder name includes the process ID and the case name, so cases and concurrent runs never
  // share a folder. A named pipe is created in every case, whether the case uses it or not.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("quorrin-refusals-" + std::to_string(::getpid()) + GetParam().name);
  std::filesystem::create_directories(folder);
  const std::string fifo = (folder / "catalogue.sqlite").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::vector<std::string> arguments = GetParam().arguments;
  for (std::string& argument : arguments) {
    if (argument == "FIFO") argument = fifo;
    if (argument == "FOLDER") argument = folder.string();
  }
  const std::string errorFile = (folder / "errors").string();
  {
    ServiceProcess service(arguments, errorFile);
    EXPECT_EQ(service.firstLine(), "");
    EXPECT_EQ(service.wait(), GetParam().status);
  }
  std::ifstream in(errorFile);
  std::string errors{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string message = GetParam().message;
  // Only the first FIFO and the first FOLDER in the message are replaced; each message here holds
  // at most one of each.
  if (const auto at = message.find("FIFO"); at != std::string::npos) message.replace(at, 4, fifo);
  if (const auto at = message.find("FOLDER"); at != std::string::npos)
    message.replace(at, 6, folder.string());
  // A substring match, so a message may give just the start of the error, as the size cases do
  // with "size must be".
  EXPECT_NE(errors.find(message), std::string::npos) << errors;
  std::filesystem::remove_all(folder);
}

// 64K is 65536 bytes, and the default catalogue is expected to exceed that, so it is refused with
// status 1.
INSTANTIATE_TEST_SUITE_P(
    Service, CommandLineRefusals,
    ::testing::Values(
        RefusalCase{"port_out_of_range", {"--port", "70000"}, 2, "--port 70000: port must be 0–65535"},
        RefusalCase{"port_negative", {"--port", "-1"}, 2, "--port -1: port must be 0–65535"},
        RefusalCase{"port_not_a_number", {"--port", "80a"}, 2, "--port 80a: port must be 0–65535"},
        RefusalCase{"port_without_value", {"--port"}, 2, "--port needs a value"},
        RefusalCase{
            "empty_catalogue", {"--port", "0", "--catalogue", ""}, 2, "--catalogue: the file name is empty"},
        RefusalCase{"empty_host", {"--host", ""}, 2, "--host: the value is empty"},
        RefusalCase{"unknown_option", {"--bogus"}, 2, "unknown option --bogus"},
        RefusalCase{"stray_argument", {"catalogue.sqlite"}, 2, "unexpected argument catalogue.sqlite"},
        RefusalCase{"size_not_a_size", {"--max-catalogue", "2T"}, 2, "--max-catalogue 2T: size must be"},
        RefusalCase{"size_zero", {"--max-catalogue", "0"}, 2, "--max-catalogue 0: size must be"},
        RefusalCase{"size_beyond_any_machine",
                    {"--max-catalogue", "99999999999G"},
                    2,
                    "--max-catalogue 99999999999G: size must be"},
        RefusalCase{"catalogue_a_named_pipe",
                    {"--port", "0", "--catalogue", "FIFO"},
                    1,
                    "FIFO: is a named pipe, not a regular file"},
        RefusalCase{"catalogue_a_folder",
                    {"--port", "0", "--catalogue", "FOLDER"},
                    1,
                    "FOLDER: is a directory, not a regular file"},
        RefusalCase{"catalogue_beyond_the_memory_bound",
                    {"--port", "0", "--max-catalogue", "64K"},
                    1,
                    "bytes, more than the 65536 bytes the service may hold (--max-catalogue)"},
        RefusalCase{"import_unknown_option", {"import", "a.json", "--bogus"}, 2, "unknown option --bogus"},
        RefusalCase{"import_without_source", {"import"}, 2, "import needs a CATALOGUE.json to read"},
        RefusalCase{"import_source_a_named_pipe",
                    {"import", "FIFO", "out.sqlite"},
                    1,
                    "import: FIFO: is a named pipe, not a regular file"}),
    quorrin::test::caseName);

// A 1G bound leaves room for the sample catalogue, so the service starts and reports a port.
TEST(CommandLine, MemoryBoundThatHoldsTheCatalogueServesIt) {
  ServiceProcess service({"--port", "0", "--max-catalogue", "1G", "--catalogue", QUORRIN_SAMPLE_CATALOGUE});
  EXPECT_GT(service.port(), 0);
  EXPECT_EQ(service.stop(), 0);
}

}  // namespace
