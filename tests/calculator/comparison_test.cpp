// The 方案对比 page through the real window: plans added from both purchase pages, the best values
// marked, plans removed and cleared, kept across a restart, a bad plan file moved aside, the
// ninth plan and plans that cannot be compared refused.
#include <QFileInfo>
#include <QTableWidget>

#include "tests/calculator/comparison_window.h"
#include "tests/support/case_name.h"

namespace quorrin::test {
namespace {

using Comparison = ComparisonWindow;

// Three plans at a price of 20: full payment, a loan with 30% down and no fee, and a loan with 50%
// down and a 3000 fee.
TEST_F(Comparison, BothPagesAddTheirPlansAndTheLowestCostsAreMarked) {
  addFullPaymentPlan("20");
  const std::string fullTotal = shown("编辑框_落地价");
  addLoanPlan(3);  // 30% down
  const std::string loanTotal = shown("编辑框_贷款落地价");
  const std::string loanPayment = shown("编辑框_月供");
  addLoanPlan(5, "3000");  // 50% down: a smaller loan, less interest, but a fee
  // The note names the number the new plan got, here the third.
  EXPECT_EQ(note(window().按钮_贷款加入对比), "已加入对比：方案3");
  const std::string realRateWithFee = shown("编辑框_年化利率");

  showPage(kComparisonPage);
  // Plans are numbered in the order they were added.
  EXPECT_EQ(planHeaders(), (std::vector<std::string>{"方案1", "方案2", "方案3"}));
  EXPECT_EQ(rowOfPlans("购车方式"), (std::vector<std::string>{"全款购车", "贷款购车", "贷款购车"}));
  EXPECT_EQ(rowOfPlans("车型"), (std::vector<std::string>{"自定义价格", "自定义价格", "自定义价格"}));
  EXPECT_EQ(rowOfPlans("裸车价(万元)"), (std::vector<std::string>{"20", "20", "20"}));
  // "—" fills the figures that a full-payment plan does not have.
  EXPECT_EQ(rowOfPlans("首付比例"), (std::vector<std::string>{"—", "30%", "50%"}));
  EXPECT_EQ(rowOfPlans("计费规则"), (std::vector<std::string>{"V1.3 规则", "V1.3 规则", "V1.3 规则"}));
  EXPECT_EQ(rowOfPlans("必要花费"), (std::vector<std::string>{"10417", "10417", "10417"}));
  EXPECT_EQ(rowOfPlans("落地费用(万元)")[0], fullTotal);
  EXPECT_EQ(rowOfPlans("落地费用(万元)")[1], loanTotal);
  EXPECT_EQ(rowOfPlans("月供")[1], loanPayment);
  EXPECT_EQ(rowOfPlans("还款方式"), (std::vector<std::string>{"—", "等额本息", "等额本息"}));
  EXPECT_EQ(rowOfPlans("尾款"), (std::vector<std::string>{"—", "无尾款", "无尾款"}));
  EXPECT_EQ(rowOfPlans("手续费"), (std::vector<std::string>{"—", "0", "3000"}));
  // With no fee the real rate is the 4.75% shown; the fee plan's rate is taken from the loan
  // page's own box after it was added.
  EXPECT_EQ(rowOfPlans("实际年化利率"), (std::vector<std::string>{"—", "4.75%", realRateWithFee}));

  // Paying in full costs least; of the loans, the larger down payment pays less each month.
  EXPECT_EQ(marksOf("落地费用(万元)"), (std::vector<bool>{true, false, false}));
  // The fee makes the smaller loan dearer than its payment says.
  EXPECT_EQ(marksOf("月供"), (std::vector<bool>{false, false, true}));
  // The lowest real rate goes to plan 2, since the fee raises plan 3's rate.
  EXPECT_EQ(marksOf("实际年化利率"), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(marksOf("比全款多花"), (std::vector<bool>{false, true, false}));
  // Rows that are not compared carry no mark, even when every plan has the same value.
  EXPECT_EQ(marksOf("裸车价(万元)"), (std::vector<bool>{false, false, false})) << "not a comparable row";
  EXPECT_NE(comparisonLine().find("共 3 个方案"), std::string::npos) << comparisonLine();
}

// The second plan is added under another rule set and a date, and the first plan must keep what it
// was added with.
TEST_F(Comparison, APlanKeepsItsRuleSetAndPurchaseDate) {
  addFullPaymentPlan("20");
  choose("组合框_计费规则", 1);  // 现行规则
  window().日期框_购车日期.setDate({2026, 3, 15});
  // The date is set from code, so the date box's handler is fired by hand, as a user's change of
  // date would.
  fireEvent(window().日期框_购车日期, Event::textChanged);  // as the user's change of date
  finishWorkers();
  click("按钮_加入对比");
  showPage(kComparisonPage);
  EXPECT_EQ(rowOfPlans("计费规则"), (std::vector<std::string>{"V1.3 规则", "现行规则"}));
  EXPECT_EQ(rowOfPlans("日期")[1], "2026-03-15");
  // The rule set changes the mandatory sum, so the two plans must differ here.
  EXPECT_NE(rowOfPlans("必要花费")[0], rowOfPlans("必要花费")[1]) << "each plan's own figures";
}

TEST_F(Comparison, APlanIsRemovedByItsColumnAndAllAreCleared) {
  addFullPaymentPlan("20");
  addLoanPlan(3);
  addLoanPlan(5);
  showPage(kComparisonPage);

  // With no column chosen, the removal is refused, the note says why, and all three plans stay.
  click("按钮_删除方案");
  EXPECT_EQ(note(window().按钮_删除方案), "请先在表中点选要删除的方案");
  EXPECT_EQ(planHeaders().size(), 3u);

  // Column 2 is the 30% loan. After it is removed, the 50% loan is renumbered 方案2.
  choosePlanColumn(2);
  click("按钮_删除方案");
  EXPECT_EQ(planHeaders(), (std::vector<std::string>{"方案1", "方案2"}));
  EXPECT_EQ(rowOfPlans("首付比例"), (std::vector<std::string>{"—", "50%"}));
  EXPECT_NE(comparisonLine().find("已删除方案2"), std::string::npos) << comparisonLine();

  click("按钮_清空方案");
  EXPECT_TRUE(planHeaders().empty());
  EXPECT_NE(comparisonLine().find("还没有方案"), std::string::npos) << comparisonLine();
  // The cleared state must be saved too, not only what is added.
  useOwnProgram();  // a restart
  showPage(kComparisonPage);
  EXPECT_TRUE(planHeaders().empty()) << "clearing is kept too";
}

TEST_F(Comparison, PlansComeBackAfterARestart) {
  addFullPaymentPlan("20");
  addLoanPlan(3);
  showPage(kComparisonPage);
  const std::vector<std::string> payments = rowOfPlans("月供");
  const std::vector<std::string> totals = rowOfPlans("落地费用(万元)");
  // Adding a plan writes the plan file at once.
  ASSERT_TRUE(QFileInfo(planFile()).isFile());

  useOwnProgram();  // a restart
  // The price box is empty, so the plans shown come from the file and not from anything left on
  // screen.
  EXPECT_EQ(window().编辑框_价格.content(), "") << "a fresh window";
  showPage(kComparisonPage);
  EXPECT_EQ(planHeaders(), (std::vector<std::string>{"方案1", "方案2"}));
  EXPECT_EQ(rowOfPlans("月供"), payments);
  EXPECT_EQ(rowOfPlans("落地费用(万元)"), totals);
  // Marks are worked out again for the plans that were loaded.
  EXPECT_EQ(marksOf("落地费用(万元)"), (std::vector<bool>{true, false}));
}

// Eight plans is the limit. The first is added through the page, then seven more clicks add copies
// of the same figures.
TEST_F(Comparison, TheNinthPlanAsksToRemoveOne) {
  addFullPaymentPlan("20");
  for (int plan = 2; plan <= 8; ++plan) click("按钮_加入对比");
  EXPECT_EQ(note(window().按钮_加入对比), "已加入对比：方案8");
  click("按钮_加入对比");
  EXPECT_EQ(note(window().按钮_加入对比), "已有 8 个方案：请先在方案对比页删除一个，再加入");
  showPage(kComparisonPage);
  EXPECT_EQ(planHeaders().size(), 8u);
  // The eight plans are equal, so every one ties for the lowest cost and is marked.
  EXPECT_EQ(marksOf("落地费用(万元)"), std::vector<bool>(8, true)) << "equal plans tie";
  useOwnProgram();  // a restart
  showPage(kComparisonPage);
  // The limit still holds after a restart.
  EXPECT_EQ(planHeaders().size(), 8u);
}

struct RefusedCase {
  const char* name;
  const char* price;
  // The loan page takes both a price and a rate, so a non-null rate also chooses the loan page and
  // its button.
  const char* rate;  // typed on the loan page, or nullptr for the full-payment page
  const char* note;
};

class RefusedPlans : public ComparisonWindow, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPlans, AreNotAddedAndTheButtonSaysWhy) {
  const RefusedCase& c = GetParam();
  chooseModel("1.5", "5");
  showPage(c.rate == nullptr ? kFullPaymentPage : kLoanPage);
  // An empty price is not typed at all, leaving the box as it started.
  if (*c.price != '\0') typeInto("编辑框_价格", c.price);
  finishWorkers();
  // The rate is typed only after the workers finish, so the loan figures come from a settled
  // price.
  if (c.rate != nullptr) typeInto("编辑框_年利率", c.rate);
  click(c.rate == nullptr ? "按钮_加入对比" : "按钮_贷款加入对比");
  EXPECT_EQ(note(c.rate == nullptr ? window().按钮_加入对比 : window().按钮_贷款加入对比), c.note);
  showPage(kComparisonPage);
  EXPECT_TRUE(planHeaders().empty());
  // A refused plan must not create the plan file.
  EXPECT_FALSE(QFileInfo::exists(planFile()));
}

constexpr char kNoPrice[] = "没有有效的裸车价：请先选择车型或在右上角输入裸车价";
constexpr char kNoPayment[] = "月供或贷款落地费用为空（年利率或手续费无效？），未加入对比";

// Missing, non-numeric, negative and oversized prices, and a loan with no price, all give the
// no-price note. A rate over the limit or one that does not parse leaves the payment empty and
// gives the other note.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedPlans,
                         ::testing::Values(RefusedCase{"NoPrice", "", nullptr, kNoPrice},
                                           RefusedCase{"PriceNotANumber", "abc", nullptr, kNoPrice},
                                           RefusedCase{"NegativePrice", "-5", nullptr, kNoPrice},
                                           RefusedCase{"AbsurdPrice", "1000000000", nullptr, kNoPrice},
                                           RefusedCase{"LoanWithoutPrice", "", "4.75", kNoPrice},
                                           RefusedCase{"RateAboveTheLimit", "20", "99", kNoPayment},
                                           RefusedCase{"RateNotANumber", "20", "4.7.5", kNoPayment}),
                         caseName);

struct BadFileCase {
  const char* name;
  const char* bytes;
};

// The bad file must exist before the program starts, so this SetUp sets the data folder itself and
// then calls CalculatorWindow::SetUp directly, skipping ComparisonWindow::SetUp.
class BadPlanFile : public ComparisonWindow, public ::testing::WithParamInterface<BadFileCase> {
 protected:
  // The file is there before the program starts.
  void SetUp() override {
    ASSERT_TRUE(data_.isValid());
    qputenv("XDG_DATA_HOME", data_.path().toUtf8());
    writePlanFile(GetParam().bytes);
    CalculatorWindow::SetUp();
  }
};

TEST_P(BadPlanFile, IsMovedAsideAndTheHintSaysSo) {
  // The file is gone from its own path and reappears with a .bad suffix, its bytes unchanged.
  EXPECT_FALSE(QFileInfo::exists(planFile()));
  QFile aside(planFile() + ".bad");
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << "moved aside whole";
  EXPECT_EQ(aside.readAll(), QByteArray(GetParam().bytes));
  // The start-up hint points the user to the comparison page, whose line says where the file went.
  EXPECT_TRUE(hints().ends_with("方案文件有误，详见方案对比页\r\n")) << hints();
  showPage(kComparisonPage);
  EXPECT_TRUE(planHeaders().empty());
  EXPECT_NE(comparisonLine().find("已移至"), std::string::npos) << comparisonLine();

  // The next plan starts a new file; the one moved aside stays.
  addFullPaymentPlan("20");
  // Adding a plan writes a fresh file and leaves the .bad copy in place.
  EXPECT_TRUE(QFileInfo(planFile()).isFile());
  EXPECT_TRUE(QFileInfo::exists(planFile() + ".bad"));
}

// Broken JSON, an empty file, another version, plans not in a list, a figure that is not text, a
// plan with no figures, a two-cell schedule row, and nine plans, one past the limit of eight.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPlanFile,
    ::testing::Values(
        BadFileCase{"NotJson", "{\"version\":1,\"plans\":["}, BadFileCase{"Empty", ""},
        BadFileCase{"OtherVersion", R"({"version":2,"plans":[]})"},
        BadFileCase{"PlansNotAList", R"({"version":1,"plans":{}})"},
        BadFileCase{"FigureNotText", R"({"version":1,"plans":[{"figures":[["车型",5]]}]})"},
        BadFileCase{"PlanWithoutFigures", R"({"version":1,"plans":[{"figures":[]}]})"},
        BadFileCase{"ScheduleRowShort",
                    R"({"version":1,"plans":[{"figures":[["a","b"]],"schedule":[["1","2"]]}]})"},
        BadFileCase{
            "NinePlans",
            R"({"version":1,"plans":[{"figures":[["a","b"]]},{"figures":[["a","b"]]},{"figures":[["a","b"]]},)"
            R"({"figures":[["a","b"]]},{"figures":[["a","b"]]},{"figures":[["a","b"]]},{"figures":[["a","b"]]},)"
            R"({"figures":[["a","b"]]},{"figures":[["a","b"]]}]})"}),
    caseName);

// When the plan path is a folder, it is not moved aside. The comparison line says it is not a
// plain file, saving a plan fails with a note, and the folder stays as it was.
TEST_F(Comparison, APlanFileThatIsAFolderIsLeftAloneAndSavingSaysItFailed) {
  ASSERT_TRUE(QDir().mkpath(planFile()));
  useOwnProgram();  // a restart
  EXPECT_TRUE(hints().ends_with("方案文件有误，详见方案对比页\r\n")) << hints();
  showPage(kComparisonPage);
  EXPECT_NE(comparisonLine().find("不是普通文件"), std::string::npos) << comparisonLine();
  addFullPaymentPlan("20");
  EXPECT_NE(note(window().按钮_加入对比).find("方案未能保存"), std::string::npos)
      << note(window().按钮_加入对比);
  EXPECT_TRUE(QFileInfo(planFile()).isDir());
}

}  // namespace
}  // namespace quorrin::test
