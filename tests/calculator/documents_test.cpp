// Where the plans go: the schedule as a CSV file, the quote sheet as a PDF and on a printer (a PDF
// printer here), checked with poppler's pdfinfo and pdftotext, and the loan page's chart.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTableWidget>

#include "calculator/plan_comparison.h"
#include "tests/calculator/comparison_window.h"
#include "tests/support/case_name.h"
#include "tests/support/poppler.h"
#include "window/quote_sheet.h"
#include "window/user_files.h"

namespace quorrin::test {
namespace {

// pdfinfo prints "Pages:" followed by spaces and the count; stoi skips the spaces. Without that
// label the count is 0, which fails the test.
int pageCount(const std::string& info) {
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

class Documents : public ComparisonWindow {
 protected:
  void TearDown() override {
    // Clears the queued save answer so a later test cannot write to this test's path.
    answerSaveDialogsWith({});
    ComparisonWindow::TearDown();
  }
  std::string path(const char* name) const { return dataFile(name).toStdString(); }
  // An unreadable file gives empty bytes, so the comparison fails instead of throwing.
  static QByteArray bytesOf(const std::string& file) {
    QFile in(QString::fromStdString(file));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }
  // The loan page's schedule as the table shows it.
  static std::vector<std::array<std::string, 5>> scheduleShown() {
    QTableWidget* list = widgetNamed<QTableWidget>("超级列表框_还款计划");
    // One row per table row and five columns, in the order of the CSV header.
    std::vector<std::array<std::string, 5>> rows(static_cast<std::size_t>(list->rowCount()));
    for (std::size_t row = 0; row < rows.size(); ++row) {
      for (std::size_t column = 0; column < 5; ++column)
        rows[row][column] = list->item(static_cast<int>(row), static_cast<int>(column))->text().toStdString();
    }
    return rows;
  }
};

// A price of 1万 is enough to make a schedule; one year gives twelve rows.
TEST_F(Documents, TheScheduleIsExportedAsCsvWithAByteOrderMark) {
  chooseModel("1.5", "5");
  showPage(kLoanPage);
  typeInto("编辑框_价格", "1");
  finishWorkers();
  choose("组合框_贷款期限", 0);  // one year: twelve rows
  answerSaveDialogsWith(path("schedule.csv"));
  click("按钮_导出还款计划");
  const QByteArray csv = bytesOf(path("schedule.csv"));
  ASSERT_EQ(scheduleShown().size(), 12u);
  EXPECT_EQ(csv.toStdString(), scheduleCsv(scheduleShown()));
  // The file starts with the UTF-8 byte-order mark, then the header, and every line ends in CRLF.
  EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF期数,月供,本金,利息,剩余本金\r\n1,"));
  // Header plus twelve rows, each ended by CRLF.
  EXPECT_EQ(csv.count("\r\n"), 13);
  EXPECT_EQ(note(window().按钮_导出还款计划), "还款计划已保存到 " + path("schedule.csv"));
}

// Runs through each way an export can end: nothing to export, a missing folder, a FIFO, a
// cancelled dialog, and a comparison with no plans.
TEST_F(Documents, AFailedOrCancelledExportSaysSoOrDoesNothing) {
  click("按钮_导出还款计划");
  EXPECT_EQ(note(window().按钮_导出还款计划), "还款计划为空：请先输入裸车价并选好贷款方案");

  chooseModel("1.5", "5");
  showPage(kLoanPage);
  typeInto("编辑框_价格", "20");
  finishWorkers();
  answerSaveDialogsWith(path("no-such-folder/schedule.csv"));
  click("按钮_导出还款计划");
  EXPECT_TRUE(note(window().按钮_导出还款计划).starts_with("还款计划未保存："))
      << note(window().按钮_导出还款计划);
  // A failed save must not create the folder it was given.
  EXPECT_FALSE(QFileInfo::exists(dataFile("no-such-folder")));

  answerSaveDialogsWith(path("fifo"));
  // A named pipe would block any writer that opened it. The export must refuse it as not a regular
  // file before opening it.
  ASSERT_EQ(QProcess::execute(QStringLiteral("mkfifo"), {dataFile("fifo")}), 0);
  click("按钮_导出还款计划");
  EXPECT_NE(note(window().按钮_导出还款计划).find("不是普通文件"), std::string::npos)
      << "never opened, so no hang";

  answerSaveDialogsWith({});  // the dialog cancelled
  // The note is cleared first, so a note left by the FIFO case cannot satisfy the check.
  window().按钮_导出还款计划.showNote("");
  click("按钮_导出还款计划");
  EXPECT_EQ(note(window().按钮_导出还款计划), "");

  showPage(kComparisonPage);
  answerSaveDialogsWith(path("none.pdf"));
  click("按钮_导出PDF");
  EXPECT_EQ(note(window().按钮_导出PDF), "还没有方案可导出");
  EXPECT_FALSE(QFileInfo::exists(dataFile("none.pdf")));
}

struct SheetCase {
  const char* name;
  const char* page;    // where the button is
  const char* button;  // what makes the sheet
  bool printed;
  int plans;  // on the sheet
};

class QuoteSheets : public Documents, public ::testing::WithParamInterface<SheetCase> {
 protected:
  void TearDown() override {
    answerPrintDialogsWith({});
    Documents::TearDown();
  }
};

// Every button must give an A4 sheet with an overview page first, then the loan's schedule and
// chart, and with text pdftotext can extract.
TEST_P(QuoteSheets, AreValidA4PdfWithSearchableChineseText) {
  const SheetCase& c = GetParam();
  addFullPaymentPlan("20");
  addLoanPlan(3);
  // The monthly payment of the loan plan just added is read before the export, so the sheet must
  // show the same figure.
  const std::string firstPayment = shown("编辑框_月供");
  const std::string sheet = path("sheet.pdf");
  answerSaveDialogsWith(sheet);
  // The print dialog is answered with a PDF file, so printing can be checked the same way as an
  // export.
  answerPrintDialogsWith(sheet);
  showPage(std::string(c.page) == "loan" ? kLoanPage : kComparisonPage);
  click(c.button);

  const std::string info = popplerOutput("pdfinfo", {QString::fromStdString(sheet)});
  EXPECT_GE(pageCount(info), 2) << info;  // the overview, then the loan's schedule and chart
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  const std::string text = pdfText(sheet);
  for (const std::string& expected :
       {std::string("购车预算单"), std::string("自定义价格"), std::string("实际年化利率"),
        std::string("保险公司报价为准"), firstPayment, std::string("剩余本金")}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  const bool bothPlans = text.find("方案2") != std::string::npos;
  // Only the comparison page puts both plans on its sheet; the loan page's sheet holds one.
  EXPECT_EQ(bothPlans, c.plans == 2) << text;
  // Only an export leaves a note naming the file; printing is not checked for one.
  if (!c.printed) {
    EXPECT_EQ(note(*static_cast<Button*>(window().controlNamed(c.button))), "预算单已保存到 " + sheet);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, QuoteSheets,
                         ::testing::Values(SheetCase{"ComparisonPdf", "comparison", "按钮_导出PDF", false, 2},
                                           SheetCase{"ComparisonPrinted", "comparison", "按钮_打印", true, 2},
                                           SheetCase{"LoanPdf", "loan", "按钮_贷款导出PDF", false, 1},
                                           SheetCase{"LoanPrinted", "loan", "按钮_贷款打印", true, 1}),
                         caseName);

// The button switches between table and chart, the chart follows the loan term, and the page keeps
// its choice.
TEST_F(Documents, TheChartTakesTheSchedulesPlaceAndFollowsThePlan) {
  chooseModel("1.5", "5");
  showPage(kLoanPage);
  typeInto("编辑框_价格", "20");
  finishWorkers();
  QWidget* chart = widgetNamed<QWidget>("图表框_还款计划");
  QWidget* schedule = widgetNamed<QWidget>("超级列表框_还款计划");
  EXPECT_FALSE(chart->isVisible());
  EXPECT_TRUE(schedule->isVisible());

  click("按钮_图表");
  EXPECT_TRUE(chart->isVisible());
  EXPECT_FALSE(schedule->isVisible());
  EXPECT_EQ(window().按钮_图表.caption(), cp936("看明细"));
  EXPECT_EQ(window().图表框_还款计划.periodCount(), 36);
  // Index 4 is five years, so the chart redraws for 60 periods.
  choose("组合框_贷款期限", 4);  // five years
  EXPECT_EQ(window().图表框_还款计划.periodCount(), 60);

  showPage(kComparisonPage);
  EXPECT_FALSE(chart->isVisible());
  showPage(kLoanPage);
  EXPECT_TRUE(chart->isVisible()) << "the choice stays with the page";
  EXPECT_FALSE(schedule->isVisible());

  click("按钮_图表");
  EXPECT_FALSE(chart->isVisible());
  EXPECT_TRUE(schedule->isVisible());
  EXPECT_EQ(window().按钮_图表.caption(), cp936("看图表"));
}

}  // namespace
}  // namespace quorrin::test
