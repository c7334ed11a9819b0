// The cascade through the real window against a service whose answers each test writes.
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "calculator/plans.h"

#include "tests/catalogue/crafted_records.h"
#include "tests/catalogue/expected_fees.h"
#include "tests/support/case_name.h"
#include "tests/support/crafted_service.h"
#include "tests/support/poppler.h"
#include "tests/support/program_window.h"
#include "window/user_files.h"

namespace quorrin::test {
namespace {

constexpr int kAudi = 3;  // "A 奥迪", ID 33

// Each test gets its own CraftedService. SetUp points the shared program at it and serves
// /pic/a.png, the address that picture("a.png") builds.
class CraftedCascade : public ProgramWindow {
 protected:
  void SetUp() override {
    useSharedProgram(service_.origin());
    service_.picture("/pic/a.png", pngPicture());
    // The box empties itself when it overflows, taking the newest hint with it: start with room.
    window().编辑框_提示.setContent("");
  }

  // A brand with one series, whose models are the given records.
  void serveModels(const std::vector<CraftedModel>& models) {
    // The series answer holds the one series 692, and the models answer numbers n models from
    // 1001. The detail answer reads the number after '=' in the body, so "…=1002" picks models[1];
    // a number outside the list answers an empty record.
    service_.answer(CraftedService::kSeriesPath,
                    [](const std::string&) { return R"({"result":[["692","A4L"]]})"; });
    // Only the count is captured, and every model is named "M": two models give
    // [["1001","M"],["1002","M"]].
    service_.answer(CraftedService::kModelsPath, [n = models.size()](const std::string&) {
      std::string list = "{\"result\":[";
      for (std::size_t i = 0; i < n; ++i)
        list += (i ? ",[\"" : "[\"") + std::to_string(1001 + i) + "\",\"M\"]";
      return list + "]}";
    });
    service_.answer(CraftedService::kDetailPath, [models](const std::string& body) {
      const std::size_t index = std::stoul(body.substr(body.find('=') + 1)) - 1001;
      return index < models.size() ? detailRecord(models[index]) : std::string("{\"result\":{}}");
    });
  }
  // The model list holds the prompt, then the models last first: model i is item n - i.
  void openModelList() {
    // Series item 1 is 692, the only series served, and choosing it requests its models.
    choose("组合框_品牌", kAudi);
    choose("组合框_车系", 1);
  }

  std::string picture(const char* name) { return service_.origin() + "/pic/" + name; }

  CraftedService service_;
};

struct ListCase {
  const char* name;
  const char* answer;
  Items series;
  const char* lastHint;
};

class ListAnswers : public CraftedCascade, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListAnswers, FillTheSeriesList) {
  const ListCase& c = GetParam();
  service_.answer(CraftedService::kSeriesPath, [&c](const std::string&) { return c.answer; });
  choose("组合框_品牌", kAudi);
  // kAudi's item sends exactly one series request, carrying brand ID 33.
  EXPECT_EQ(service_.bodies(CraftedService::kSeriesPath), std::vector<std::string>{"pinpaiId=33"});
  EXPECT_EQ(items(window().组合框_车系), c.series);
  EXPECT_EQ(window().组合框_车系.currentSelection(), 0);
  EXPECT_FALSE(window().组合框_车系.isDisabled());
  EXPECT_TRUE(hints().ends_with(c.lastHint)) << hints();
}

// A failed answer leaves a single item, value 0, in place of the prompt.
const Items kFailed = {{"获取车系信息失败", 0}};

// Series are listed after the prompt in reverse answer order, and an answer needs no "result"
// wrapper. An id reads its leading digits: "8y" gives 8 and "x7" gives 0. A name ends at a comma
// and is percent-decoded. An empty answer, an empty list, or entries lacking an id or a non-empty
// name all fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListAnswers,
    ::testing::Values(
        ListCase{"WorkedExample",
                 R"([["146","Alpha"],["18","Beta"],["692","Gamma"]])",
                 {{"请选择车系", 0}, {"Gamma", 692}, {"Beta", 18}, {"Alpha", 146}},
                 "请选择车系\r\n"},
        ListCase{
            "NameWithComma", R"([["3","奥迪,A4L"]])", {{"请选择车系", 0}, {"奥迪", 3}}, "请选择车系\r\n"},
        ListCase{"NonNumericId",
                 R"([["x7","A"],["8y","B"]])",
                 {{"请选择车系", 0}, {"B", 8}, {"A", 0}},
                 "请选择车系\r\n"},
        ListCase{"PercentEscapedUtf8",
                 R"([["5","%E5%A5%A5%E8%BF%AA"]])",
                 {{"请选择车系", 0}, {"奥迪", 5}},
                 "请选择车系\r\n"},
        ListCase{"EmptyAnswer", "", kFailed, "获取车系失败，请重试！\r\n"},
        ListCase{"NoMarkers", R"({"result":[]})", kFailed, "获取车系失败，请重试！\r\n"},
        ListCase{"OnlyTooShortEntries", R"([[""],["12",""]])", kFailed, "获取车系失败，请重试！\r\n"}),
    quorrin::test::caseName);

TEST_F(CraftedCascade, TheModelListIsTheSameProcedureWithItsOwnTexts) {
  service_.answer(CraftedService::kSeriesPath, [](const std::string&) { return R"([["692","A4L"]])"; });
  // Brand item 0 sends pinpaiId=0 and the series still list. This test sets no models answer,
  // which brings the model list's failure texts.
  choose("组合框_品牌", 0);
  EXPECT_EQ(service_.bodies(CraftedService::kSeriesPath), std::vector<std::string>{"pinpaiId=0"});
  choose("组合框_车系", 1);
  EXPECT_EQ(service_.bodies(CraftedService::kModelsPath), std::vector<std::string>{"chexiId=692"});
  EXPECT_EQ(items(window().组合框_车型), (Items{{"获取车型信息失败", 0}}));
  EXPECT_TRUE(hints().ends_with("获取车型失败，请重试！\r\n"));

  // Item 0 is the failure item with value 0: choosing it writes an error hint and sends no detail
  // request.
  choose("组合框_车型", 0);
  EXPECT_TRUE(hints().ends_with("车型选择错误，请重试！\r\n"));
  EXPECT_TRUE(service_.bodies(CraftedService::kDetailPath).empty());
}

struct DetailAnswerCase {
  const char* name;
  const char* answer;  // nullptr: no service listens when the model is chosen
  const char* price;
  std::vector<std::string> rows;
  const char* lastHint;
};

const std::vector<std::string> kEmptyRows(12);
const char* const kReadFailed = "车辆信息读取失败，请重试！\r\n";
const char* const kReadDone = "车辆信息读取完毕\r\n";

class DetailAnswers : public CraftedCascade, public ::testing::WithParamInterface<DetailAnswerCase> {};

// Each answer replaces a model shown in full: nothing of it stays.
TEST_P(DetailAnswers, ReplaceThePreviousModel) {
  const DetailAnswerCase& c = GetParam();
  // Read throughout this file as {price, picture URL, displacement, seats}.
  const CraftedModel model{"12.98", picture("a.png"), "1.6", 5};
  serveModels({model});
  openModelList();
  // This first choice fills the picture and rows, so the second choice shows that they are
  // cleared.
  choose("组合框_车型", 1);
  finishWorkers();
  ASSERT_TRUE(window().图片框1.hasPicture());
  ASSERT_EQ(rows(), detailRows(model));

  if (c.answer == nullptr) {
    // Nothing listens on port 1 of the loopback address, so the detail request fails.
    serviceBaseUrl = "http://127.0.0.1:1";
  } else {
    service_.answer(CraftedService::kDetailPath, [&c](const std::string&) { return c.answer; });
  }
  choose("组合框_车型", 1);
  finishWorkers();
  EXPECT_EQ(cp936ToUtf8(window().编辑框_价格.content()), c.price);
  // The picture, seat count and displacement are emptied whether the answer fails or only partly
  // succeeds.
  EXPECT_FALSE(window().图片框1.hasPicture());
  EXPECT_EQ(rows(), c.rows);
  EXPECT_EQ(seatCountText, "");
  EXPECT_EQ(displacementText, "");
  EXPECT_TRUE(hints().ends_with(std::string("正在读取车辆信息...\r\n") + c.lastHint)) << hints();
}

// A record with no known key fails, while one holding only a price or a level succeeds.
// "厂商指导价:12.98万" yields "12.98". Composed rows keep their fixed characters around empty parts, so
// they show "门座" and "××" where a full record shows "5门7座" and "5099×1985×1765".
INSTANTIATE_TEST_SUITE_P(
    Cases, DetailAnswers,
    ::testing::Values(
        DetailAnswerCase{"ServiceGone", nullptr, "", kEmptyRows, kReadFailed},
        DetailAnswerCase{"EmptyAnswer", "", "", kEmptyRows, kReadFailed},
        DetailAnswerCase{"RecordWithoutKeys", R"({"result":{"specid":1,"specname":"M"}})", "", kEmptyRows,
                         kReadFailed},
        // A record holding some of its keys shows what it holds; the rest of its rows are empty.
        DetailAnswerCase{"PriceAlone",
                         R"({"result":{"price":"厂商指导价:12.98万"}})",
                         "12.98",
                         {"", "", "门座", "××", "", "", "", "", "", "", "", ""},
                         kReadDone},
        DetailAnswerCase{"LevelAlone",
                         R"({"result":{"levelname":"紧凑型车","specpicount":1}})",
                         "",
                         {"紧凑型车", "", "门座", "××", "", "", "", "", "", "", "", ""},
                         kReadDone}),
    quorrin::test::caseName);

TEST_F(CraftedCascade, BodyRowShowsTheFirstStructureTypeName) {
  // A later key of its own is never reached: the search stops inside "specstructuretypename".
  serveModels({});
  // The detail answer ignores the body. The models answer below replaces serveModels's, with one
  // entry 1001.
  service_.answer(CraftedService::kDetailPath, [](const std::string&) {
    return R"({"specstructuretypename":"两厢车","spectransmission":"AT","structuretypename":"旅行车","spectransmission"})";
  });
  service_.answer(CraftedService::kModelsPath, [](const std::string&) { return R"([["1001","M"]])"; });
  openModelList();
  choose("组合框_车型", 1);
  finishWorkers();
  EXPECT_EQ(rows()[1], "两厢车");
}

TEST_F(CraftedCascade, FailingPictureRequestShowsNoPictureButEveryRow) {
  // Models are listed last first: item 3 is shown; item 2 is missing, a picture this service does
  // not serve; item 1 is unreachable on port 1.
  const CraftedModel shown{"20", picture("a.png"), "2.0", 5};
  const CraftedModel missing{"25", picture("missing.png"), "2.5", 7};
  const CraftedModel unreachable{"30", "http://127.0.0.1:1/pic/a.png", "3.0", 5};
  serveModels({shown, missing, unreachable});
  openModelList();
  for (int item : {2, 1}) {
    // Loading shown first puts a picture up, so its absence after the next choice proves the
    // failed picture cleared it.
    choose("组合框_车型", 3);
    finishWorkers();
    ASSERT_TRUE(window().图片框1.hasPicture());
    choose("组合框_车型", item);
    finishWorkers();
    EXPECT_FALSE(window().图片框1.hasPicture()) << item;
    EXPECT_EQ(rows(), detailRows(item == 2 ? missing : unreachable)) << item;
    EXPECT_TRUE(hints().ends_with("车辆信息读取完毕\r\n"));
  }
}

TEST_F(CraftedCascade, DetailsWorkerReadsTheRecordOfItsOwnChoice) {
  const CraftedModel model{"20", picture("a.png"), "2.0", 5};
  serveModels({model});
  openModelList();
  // The picture answer waits 1.5 s. That holds the worker while the brand below is chosen again,
  // with a different series answer.
  service_.pictureDelay(std::chrono::milliseconds(1500));
  choose("组合框_车型", 1);
  // While the worker waits for the picture, a new brand's answer replaces the last response.
  service_.answer(CraftedService::kSeriesPath, [](const std::string&) { return R"([["7","Other"]])"; });
  choose("组合框_品牌", kAudi);
  finishWorkers();
  // The rows, displacement and seats come from the model's record, not from the later series
  // answer.
  EXPECT_EQ(rows(), detailRows(model));
  EXPECT_EQ(displacementText, "2.0");
  EXPECT_EQ(seatCountText, "5");
}

TEST_F(CraftedCascade, DetailsWorkerKeepsItsRecordWhenAnotherAnswerArrivesWhileTheRowsAreMarked) {
  const CraftedModel model{"20", picture("a.png"), "2.0", 5};
  serveModels({model});
  openModelList();
  // Every run of pending events, the row marking's included, stores another answer, as a list
  // handler nested there would.
  QTimer otherAnswers;
  // An interval of 0 fires on each pass of the event loop, so lastResponseText is overwritten
  // while choose() runs.
  otherAnswers.setInterval(0);
  QObject::connect(&otherAnswers, &QTimer::timeout,
                   [] { lastResponseText = R"({"result":[["7","Other"]]})"; });
  otherAnswers.start();
  choose("组合框_车型", 1);
  otherAnswers.stop();
  finishWorkers();
  EXPECT_EQ(cp936ToUtf8(window().编辑框_价格.content()), "20");
  EXPECT_EQ(rows(), detailRows(model));
  EXPECT_EQ(displacementText, "2.0");
  EXPECT_EQ(seatCountText, "5");
}

TEST_F(CraftedCascade, FeesFollowTheDisplacementAndSeatsOfTheModelChosen) {
  const CraftedModel small{"10", picture("a.png"), "1.0", 5};
  const CraftedModel large{"80", picture("a.png"), "4.5", 7};
  serveModels({small, large});
  openModelList();
  showPage(1);
  // Item 2 is small (1001) and item 1 is large (1002). Choosing small, then large, on the fee page
  // must leave large's fees.
  choose("组合框_车型", 2);
  finishWorkers();
  choose("组合框_车型", 1);
  finishWorkers();
  for (const auto& [box, text] : expectedFeeBoxes("80", "4.5", "7")) {
    EXPECT_EQ(utf8ToCp936(widget<QLineEdit>(box)->text().toStdString()), text) << box;
  }
}

TEST_F(CraftedCascade, AModelChosenOnTheLoanPageFillsItWithThatModelsFees) {
  serveModels({{"20", picture("a.png"), "1.5", 5}});
  openModelList();
  showPage(2);
  choose("组合框_车型", 1);
  finishWorkers();
  // Price 20, 1.5 litres and five seats give the figures of kLoanCases' first case: 60000 down,
  // 4180.23 a month, a first payment of 73551.74 and a landing total of 22.4.
  for (const auto& [box, text] :
       std::vector<std::pair<const char*, const char*>>{{"编辑框_首付款", "60000"},
                                                        {"编辑框_月供", "4180.23"},
                                                        {"编辑框_贷款必要", "10417"},
                                                        {"编辑框_贷款商险", "3134.74"},
                                                        {"编辑框_首期付款", "73551.74"},
                                                        {"编辑框_贷款落地价", "22.4"}}) {
    EXPECT_EQ(widget<QLineEdit>(box)->text().toStdString(), text) << box;
  }
}

// The plan chosen before the model stays: equal principal with 30% repaid at the end.
TEST_F(CraftedCascade, AModelChosenOnTheLoanPageKeepsThePlanChosenThere) {
  serveModels({{"20", picture("a.png"), "1.5", 5}});
  openModelList();
  showPage(2);
  choose("组合框_还款方式", 1);
  choose("组合框_尾款比例", 3);
  choose("组合框_车型", 1);
  finishWorkers();
  // 30% of 200000, that is 60000 of the 140000 lent, is left to the end. The first month pays
  // 80000 / 36 = 2222.22 of principal plus 140000 × 4.75% / 12 = 554.17 of interest, giving
  // 2776.39. The landing total is (200000 + 14408.34 + 13551.74) / 10000 = 22.796, cut to 22.79.
  for (const auto& [box, text] :
       std::vector<std::pair<const char*, const char*>>{{"编辑框_首付款", "60000"},
                                                        {"编辑框_月供", "2776.39"},
                                                        {"编辑框_利息", "14408.34"},
                                                        {"编辑框_年化利率", "4.75%"},
                                                        {"编辑框_首期付款", "73551.74"},
                                                        {"编辑框_贷款落地价", "22.79"}}) {
    EXPECT_EQ(widget<QLineEdit>(box)->text().toStdString(), text) << box;
  }
  EXPECT_EQ(cp936ToUtf8(window().标签33.caption()), "首月月供:");
}

TEST_F(CraftedCascade, ABrandChosenWhileTheModelListIsRequestedLeavesNoStrayModels) {
  // Brand 33 gets series 692, and any other brand gets the single series "Z" with ID 9.
  service_.answer(CraftedService::kSeriesPath, [](const std::string& body) {
    return body == "pinpaiId=33" ? R"([["692","A4L"]])" : R"([["9","Z"]])";
  });
  service_.answer(CraftedService::kModelsPath,
                  [](const std::string&) { return R"([["1001","M1"],["1002","M2"]])"; });
  choose("组合框_品牌", kAudi);
  // Each later answer waits 400 ms, so the models request is still pending when the timer moves
  // the brand 150 ms after the series choice.
  service_.delay(std::chrono::milliseconds(400));
  // The user picks a series, and another brand while its models are still on the way.
  QTimer::singleShot(150, [this] { QTest::keyClick(widget<QComboBox>("组合框_品牌"), Qt::Key_Down); });
  // Down picks series item 1 (692), which requests its models. The timer's Down then moves the
  // brand list to ID 34.
  QTest::keyClick(widget<QComboBox>("组合框_车系"), Qt::Key_Down);
  QTest::qWait(1500);
  EXPECT_EQ(service_.bodies(CraftedService::kModelsPath), std::vector<std::string>{"chexiId=692"});
  EXPECT_EQ(service_.bodies(CraftedService::kSeriesPath),
            (std::vector<std::string>{"pinpaiId=33", "pinpaiId=34"}));
  EXPECT_EQ(items(window().组合框_车系), (Items{{"请选择车系", 0}, {"Z", 9}}));
  // The models answer for 692 arrives after the brand has changed and is dropped, leaving the
  // model list empty and disabled.
  EXPECT_EQ(window().组合框_车型.itemCount(), 0);
  EXPECT_TRUE(window().组合框_车型.isDisabled());
}

TEST_F(CraftedCascade, AChosenModelJoinsTheComparisonByItsNamesATypedPriceAsCustom) {
  serveModels({CraftedModel{"20", picture("a.png"), "2.0", 5}});
  openModelList();
  choose("组合框_车型", 1);
  finishWorkers();
  showPage(1);
  finishWorkers();
  click("按钮_加入对比");
  typeInto("编辑框_价格", "25");
  finishWorkers();
  click("按钮_加入对比");
  ASSERT_EQ(keptPlans().size(), 2u);
  // The name joins brand, series and model, with the brand's leading letter dropped: "A 奥迪"
  // becomes "奥迪". Once a price is typed, the plan is named as custom.
  EXPECT_EQ(keptPlans()[0].figure("车型"), "奥迪 A4L M");
  EXPECT_EQ(keptPlans()[0].figure("裸车价(万元)"), "20");
  EXPECT_EQ(keptPlans()[1].figure("车型"), "自定义价格");
  EXPECT_EQ(keptPlans()[1].figure("裸车价(万元)"), "25");

  // The model's name is text a reader of the quote sheet can find.
  const QTemporaryDir folder;
  const std::string sheet = folder.filePath(QStringLiteral("sheet.pdf")).toStdString();
  // Save dialogs answer with the sheet's path until they are reset to nothing after the export.
  answerSaveDialogsWith(sheet);
  showPage(3);
  click("按钮_导出PDF");
  answerSaveDialogsWith({});
  EXPECT_NE(pdfText(sheet).find("A4L"), std::string::npos) << pdfText(sheet);
  click("按钮_清空方案");
  EXPECT_TRUE(keptPlans().empty());
}

}  // namespace
}  // namespace quorrin::test
