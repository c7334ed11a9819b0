// The cascade through the real window against quorrin-catalogue serving TLS, with the CA the test
// makes named by QUORRIN_CA_FILE: a good certificate shows the model and its picture; a
// certificate of another CA, an expired one or one for another host fails each request as a dead
// service does, with the program's own hints and no data.
#include <QDir>

#include <filesystem>
#include <memory>

#include "tests/catalogue/cascade_catalogue.h"
#include "tests/support/case_name.h"
#include "tests/support/imported_service.h"
#include "tests/support/program_window.h"
#include "tests/support/test_certificates.h"

namespace quorrin::test {
namespace {

constexpr int kAudi = 3;         // "A 奥迪", ID 33
constexpr int kA4L = 2;          // series 692
constexpr int kSevenSeater = 1;  // model 1002
const Items kSeries = {{"请选择车系", 0}, {"奥迪Q5L", 693}, {"奥迪A4L", 692}};
const Items kModels = {{"请选择车型", 0}, {"2024款 3.0T 七座", 1002}, {"2024款 40 TFSI 时尚动感型", 1001}};

struct CertificateCase {
  const char* name;
  ServerCertificate certificate;
};

class HttpsEndToEnd : public ProgramWindow, public ::testing::WithParamInterface<CertificateCase> {
 protected:
  static void SetUpTestSuite() {
    folder = std::filesystem::path(QDir::tempPath().toStdString()) /
             ("quorrin-https-" + std::to_string(QCoreApplication::applicationPid()));
    certificates = std::make_unique<TestCertificates>(folder);
    // Read when the program starts, which the first test does.
    qputenv("QUORRIN_CA_FILE", QByteArray::fromStdString(certificates->caFile()));
    trusted = serviceWith(ServerCertificate::good);
  }
  static void TearDownTestSuite() {
    trusted.reset();
    certificates.reset();
    std::filesystem::remove_all(folder);
  }

  static std::unique_ptr<ImportedService> serviceWith(ServerCertificate certificate) {
    const CertificateFiles files = certificates->server(certificate);
    return std::make_unique<ImportedService>(
        kCascadeCatalogue, kCascadePictures,
        std::vector<std::string>{"--tls-cert", files.certificate, "--tls-key", files.key});
  }

  // Each step of the cascade against the service at origin; the steps before it against the
  // trusted one.
  void chooseBrand(const std::string& origin) {
    serviceBaseUrl = origin;
    choose("组合框_品牌", kAudi);
  }
  void chooseSeries(const std::string& origin) {
    chooseBrand(trusted->origin());
    ASSERT_EQ(items(window().组合框_车系), kSeries);
    serviceBaseUrl = origin;
    choose("组合框_车系", kA4L);
  }
  void chooseModel(const std::string& origin) {
    chooseSeries(trusted->origin());
    ASSERT_EQ(items(window().组合框_车型), kModels);
    serviceBaseUrl = origin;
    choose("组合框_车型", kSevenSeater);
    finishWorkers();
  }

  static inline std::filesystem::path folder;
  static inline std::unique_ptr<TestCertificates> certificates;
  static inline std::unique_ptr<ImportedService> trusted;
};

TEST_P(HttpsEndToEnd, EveryRequestOfTheCascade) {
  ASSERT_EQ(trusted->origin().rfind("https://127.0.0.1:", 0), 0u) << trusted->origin();
  useSharedProgram(trusted->origin());
  MainWindow& w = window();
  if (GetParam().certificate == ServerCertificate::good) {
    chooseModel(trusted->origin());
    EXPECT_EQ(cp936ToUtf8(w.编辑框_价格.content()), "59.9");
    EXPECT_TRUE(w.图片框1.hasPicture()) << "the picture comes from its https:// address";
    EXPECT_EQ(rows(), kSevenSeatRows);
    EXPECT_TRUE(hints().ends_with("正在读取车辆信息...\r\n车辆信息读取完毕\r\n")) << hints();
    return;
  }

  const std::unique_ptr<ImportedService> refused = serviceWith(GetParam().certificate);
  ASSERT_FALSE(refused->origin().empty());
  chooseBrand(refused->origin());
  EXPECT_EQ(items(w.组合框_车系), (Items{{"获取车系信息失败", 0}}));
  EXPECT_TRUE(hints().ends_with("获取车系失败，请重试！\r\n")) << hints();

  chooseSeries(refused->origin());
  EXPECT_EQ(items(w.组合框_车型), (Items{{"获取车型信息失败", 0}}));
  EXPECT_TRUE(hints().ends_with("获取车型失败，请重试！\r\n")) << hints();

  chooseModel(refused->origin());
  EXPECT_EQ(w.编辑框_价格.content(), "");
  EXPECT_EQ(rows(), std::vector<std::string>(12));
  EXPECT_FALSE(w.图片框1.hasPicture());
  EXPECT_TRUE(hints().ends_with("车辆信息读取失败，请重试！\r\n")) << hints();
}

INSTANTIATE_TEST_SUITE_P(Catalogue, HttpsEndToEnd,
                         ::testing::Values(CertificateCase{"trusted_ca", ServerCertificate::good},
                                           CertificateCase{"another_ca", ServerCertificate::otherCa},
                                           CertificateCase{"expired", ServerCertificate::expired},
                                           CertificateCase{"another_host", ServerCertificate::otherHost}),
                         quorrin::test::caseName);

}  // namespace
}  // namespace quorrin::test
