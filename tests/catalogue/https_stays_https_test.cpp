// Under a service reached over https the program keeps to https, through the real window: a
// redirect to plain http is not followed, and a picture address of plain http in the record is
// not fetched; the window shows no data that came in the clear and says why the picture is missing.
#include <QDir>

#include <filesystem>
#include <memory>

#include "tests/catalogue/crafted_records.h"
#include "tests/support/case_name.h"
#include "tests/support/crafted_service.h"
#include "tests/support/program_window.h"
#include "tests/support/test_certificates.h"

namespace quorrin::test {
namespace {

constexpr int kAudi = 3;  // "A 奥迪", ID 33

class HttpsStaysHttps : public ProgramWindow {
 protected:
  static void SetUpTestSuite() {
    folder = std::filesystem::path(QDir::tempPath().toStdString()) /
             ("quorrin-https-stays-" + std::to_string(QCoreApplication::applicationPid()));
    certificates = std::make_unique<TestCertificates>(folder);
    // Read when the program starts, which the first test does.
    qputenv("QUORRIN_CA_FILE", QByteArray::fromStdString(certificates->caFile()));
    files = certificates->server(ServerCertificate::good);
  }
  static void TearDownTestSuite() {
    certificates.reset();
    std::filesystem::remove_all(folder);
  }

  void SetUp() override {
    secure_ = std::make_unique<CraftedService>(&files);
    secondSecure_ = std::make_unique<CraftedService>(&files);
    ASSERT_EQ(secure_->origin().rfind("https://", 0), 0u);
    for (CraftedService* service : {&plain_, secure_.get(), secondSecure_.get()}) serveCascade(*service);
    useSharedProgram(secure_->origin());
    // The box empties itself when it overflows, taking the newest hint with it: start with room.
    window().编辑框_提示.setContent("");
  }

  // One series of one model, whose record names pictureUrl.
  void serveCascade(CraftedService& service) {
    service.answer(CraftedService::kSeriesPath,
                   [](const std::string&) { return R"({"result":[["692","A4L"]]})"; });
    service.answer(CraftedService::kModelsPath,
                   [](const std::string&) { return R"({"result":[["1001","M"]]})"; });
    service.answer(CraftedService::kDetailPath, [this](const std::string&) { return detailRecord(model()); });
    service.picture("/pic/a.png", pngPicture());
  }
  CraftedModel model() const { return {"20", pictureUrl_, "2.0", 5}; }

  static inline std::filesystem::path folder;
  static inline std::unique_ptr<TestCertificates> certificates;
  static inline CertificateFiles files;
  CraftedService plain_;
  std::unique_ptr<CraftedService> secure_;
  std::unique_ptr<CraftedService> secondSecure_;
  std::string pictureUrl_;
};

TEST_F(HttpsStaysHttps, ARedirectIsFollowedToHttpsOnly) {
  for (const int status : {302, 307}) {  // the POST made a GET, and kept
    SCOPED_TRACE(status);
    secure_->redirect(CraftedService::kSeriesPath, plain_.origin() + CraftedService::kSeriesPath, status);
    choose("组合框_品牌", kAudi);
    EXPECT_EQ(items(window().组合框_车系), (Items{{"获取车系信息失败", 0}}));
    EXPECT_TRUE(hints().ends_with("获取车系失败，请重试！\r\n")) << hints();
    EXPECT_TRUE(plain_.bodies(CraftedService::kSeriesPath).empty()) << "nothing was sent in the clear";
  }
  EXPECT_EQ(secure_->bodies(CraftedService::kSeriesPath).size(), 2u);

  secure_->redirect(CraftedService::kSeriesPath, secondSecure_->origin() + CraftedService::kSeriesPath, 307);
  choose("组合框_品牌", kAudi);
  EXPECT_EQ(items(window().组合框_车系), (Items{{"请选择车系", 0}, {"A4L", 692}}));
  EXPECT_EQ(secondSecure_->bodies(CraftedService::kSeriesPath), std::vector<std::string>{"pinpaiId=33"});
}

struct PictureCase {
  const char* name;
  bool secure;  // the picture address is the https service's own, else the plain one's
};

class PictureAddresses : public HttpsStaysHttps, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureAddresses, AreFetchedOverHttpsOnly) {
  pictureUrl_ = (GetParam().secure ? secure_->origin() : plain_.origin()) + "/pic/a.png";
  choose("组合框_品牌", kAudi);
  choose("组合框_车系", 1);
  choose("组合框_车型", 1);
  finishWorkers();
  EXPECT_EQ(rows(), detailRows(model()));
  EXPECT_EQ(window().图片框1.hasPicture(), GetParam().secure);
  EXPECT_EQ(plain_.pictureRequests(), 0);
  const std::string refused = GetParam().secure ? "" : "图片地址不是 https://，未读取图片\r\n";
  EXPECT_TRUE(hints().ends_with("正在读取车辆信息...\r\n" + refused + "车辆信息读取完毕\r\n")) << hints();
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PictureAddresses,
                         ::testing::Values(PictureCase{"https_picture", true},
                                           PictureCase{"http_picture", false}),
                         quorrin::test::caseName);

}  // namespace
}  // namespace quorrin::test
