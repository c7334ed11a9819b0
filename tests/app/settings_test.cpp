// Bad settings at start-up: each is named once on standard error and once in the hint box, and
// the program starts at once and stays usable for typed prices.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "program_fixture.h"
#include "tests/support/case_name.h"

namespace quorrin::test {
namespace {

struct SettingCase {
  const char* name;
  const char* variable;
  std::string value;  // "PIPE" and "EMPTY" stand for a named pipe and an empty file the test makes
  const char* why;    // on standard error
  const char* hint;   // the line added to the hint box, UTF-8
};

class BadSettings : public ProgramWindow, public ::testing::WithParamInterface<SettingCase> {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("quorrin-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    pipe_ = (folder_ / "ca.pem").string();
    ASSERT_EQ(::mkfifo(pipe_.c_str(), 0600), 0);
    empty_ = (folder_ / "empty.pem").string();
    std::ofstream{empty_};
  }
  void TearDown() override {
    ProgramWindow::TearDown();
    qunsetenv(GetParam().variable);
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
  std::string pipe_;
  std::string empty_;
};

TEST_P(BadSettings, AreNamedAndLeaveTypedPricesWorking) {
  const SettingCase& c = GetParam();
  const std::string value = c.value == "PIPE" ? pipe_ : c.value == "EMPTY" ? empty_ : c.value;
  qputenv(c.variable, QByteArray::fromStdString(value));
  ::testing::internal::CaptureStderr();
  useOwnProgram();  // a named pipe must not hold the start up
  const std::string complaint = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(complaint.find(std::string("quorrin: ") + c.variable + " \""), std::string::npos) << complaint;
  EXPECT_NE(complaint.find(c.why), std::string::npos) << complaint;
  EXPECT_EQ(complaint.find('\n'), complaint.size() - 1) << "one line: " << complaint;
  EXPECT_EQ(hints(), std::string("初始化完成！\r\n请选择品牌\r\n") + c.hint);

  if (std::string(c.variable) == "QUORRIN_SERVICE_URL") {
    EXPECT_EQ(serviceBaseUrl, "") << "nothing is asked of a refused address";
    choose("组合框_品牌", 3);
    EXPECT_EQ(items(window().组合框_车系), (Items{{"获取车系信息失败", 0}}));
  }
  showPage(1);
  typeInto("编辑框_价格", "12.98");
  finishWorkers();
  EXPECT_NE(window().编辑框_购置税.content(), "");
  EXPECT_NE(window().编辑框_落地价.content(), "");
}

constexpr char kUrl[] = "QUORRIN_SERVICE_URL";
constexpr char kCa[] = "QUORRIN_CA_FILE";

INSTANTIATE_TEST_SUITE_P(
    Startup, BadSettings,
    ::testing::Values(
        SettingCase{"credentials", kUrl, "http://user:secret@127.0.0.1:8808",
                    "it holds a user name or password",
                    "服务地址 QUORRIN_SERVICE_URL 有误（不能含用户名或密码），车型数据不可用\r\n"},
        SettingCase{"newline", kUrl, "http://127.0.0.1:8808\nX-Injected: 1", "it holds a control character",
                    "服务地址 QUORRIN_SERVICE_URL 有误（含控制字符），车型数据不可用\r\n"},
        SettingCase{"port_out_of_range", kUrl, "http://127.0.0.1:70000",
                    "its port is not a number from 0 to 65535",
                    "服务地址 QUORRIN_SERVICE_URL 有误（端口须为 0 到 65535 的数字），车型数据不可用\r\n"},
        SettingCase{"path", kUrl, "http://127.0.0.1:8808/loan", "it has a path, query or fragment",
                    "服务地址 QUORRIN_SERVICE_URL 有误（只能含协议、主机和端口），车型数据不可用\r\n"},
        SettingCase{"other_scheme", kUrl, "ftp://127.0.0.1", "its scheme is not http:// or https://",
                    "服务地址 QUORRIN_SERVICE_URL 有误（须以 http:// 或 https:// 开头），车型数据不可用\r\n"},
        SettingCase{"ca_file_named_pipe", kCa, "PIPE", "it is not a regular file",
                    "证书文件 QUORRIN_CA_FILE 不可用（不是普通文件），https 请求都将失败\r\n"},
        SettingCase{"ca_file_empty", kCa, "EMPTY", "it is empty",
                    "证书文件 QUORRIN_CA_FILE 不可用（为空），https 请求都将失败\r\n"},
        SettingCase{"ca_file_missing", kCa, "/nonexistent/quorrin-ca.pem",
                    "it cannot be opened (No such file or directory)",
                    "证书文件 QUORRIN_CA_FILE 不可用（无法打开），https 请求都将失败\r\n"}),
    quorrin::test::caseName);

TEST(ServiceAddressTest, LosesItsOneSlashAtTheEnd) {
  qputenv("QUORRIN_SERVICE_URL", "http://127.0.0.1:9/");
  {
    RunningProgram program;
    EXPECT_EQ(serviceBaseUrl, "http://127.0.0.1:9");
    EXPECT_EQ(cp936ToUtf8(program.window().编辑框_提示.content()), "初始化完成！\r\n请选择品牌\r\n");
  }
  qunsetenv("QUORRIN_SERVICE_URL");
}

}  // namespace
}  // namespace quorrin::test
