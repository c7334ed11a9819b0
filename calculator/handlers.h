#pragma once
// The purchase cost calculator's handlers and its worker, for the full-payment and the loan page.
// All run on the window thread except
// computeMandatoryFees, which is a worker routine (and computeCommercialInsurance, which it calls).

namespace quorrin {

// The pages of 选择夹1 that compute the purchase.
inline constexpr int kFullPaymentPage = 1;
inline constexpr int kLoanPage = 2;
inline constexpr int kComparisonPage = 3;

// The fees follow the price while one of the purchase pages, 全款购车 or 贷款购车, is current.
bool purchasePageCurrent();
// Worker: holds workLock for its whole run, writes the four mandatory fees, then the premiums.
void computeMandatoryFees();
// Text-changed of 编辑框_购置税 (and, redirected, 上牌费, 车船税, 交强险).
void sumMandatoryFees();
// Called by computeMandatoryFees on its worker thread, inside workLock.
void computeCommercialInsurance();
// Clicked of 单选框_10 (and, redirected, 单选框_20, 单选框_50).
void onThirdPartyCoverClicked();
// Text-changed of 编辑框_三责险 (and, redirected, the other five premium boxes).
void sumCommercialInsurance();
// Text-changed of 编辑框_必要 (and, redirected, 编辑框_商险).
void computeLandingTotal();

// The rule sets of 组合框_计费规则: the specified V1.3 rules, or today's taxes and premiums.
inline constexpr int kV13Rules = 0;
inline constexpr int kCurrentRules = 1;

bool currentRulesChosen();
// Under 现行规则: the price reads (and is not 0) and both fee sums hold a figure.
bool currentPurchaseComplete();
// Start-up: both rule sets, the one kept from the last run chosen.
void fillRuleSetChoices();
// List item selected of 组合框_计费规则: keeps the choice, shows its controls, reruns the fees.
void onRuleSetSelected();
// Text-changed of 日期框_购车日期 and clicked of 选择框_新能源: reruns the fees.
void onCurrentRuleInputChanged();

// The loan page. Start-up: the down-payment ratios and the terms, 30% and three years chosen.
void fillLoanChoices();
// List item selected of 组合框_贷款期限: writes the term's usual rate, which recomputes the page.
void onLoanTermSelected();
// The whole loan page at once: text-changed of 编辑框_年利率, 编辑框_手续费 and 编辑框_落地价 (the end of
// every fee cascade), a choice of down-payment ratio, and the page shell on a price change or
// on showing the page.
void recomputeLoanPage();

// The comparison. Start-up: the plans kept in the plan file (a bad file is moved aside and the
// hint box says so); the table is written when 方案对比 is first shown (showComparison).
void loadKeptPlans();
void showComparison();
// Clicked of 按钮_加入对比 (全款购车) and 按钮_贷款加入对比 (贷款购车): the page's plan joins the
// comparison, or the button says why not.
void onAddFullPaymentPlan();
void onAddLoanPlan();
// Clicked of 按钮_删除方案 (the plan of the chosen column) and 按钮_清空方案.
void onRemovePlan();
void onClearPlans();
// Clicked of 按钮_导出PDF and 按钮_打印 (every plan), 按钮_贷款导出PDF and 按钮_贷款打印 (the loan
// page's plan alone): the quote sheet.
void onExportComparisonPdf();
void onPrintComparison();
void onExportLoanPdf();
void onPrintLoan();
// Clicked of 按钮_导出还款计划: the schedule as a CSV file the user names.
void onExportSchedule();
// Clicked of 按钮_图表: the chart in the schedule's place, or the schedule back.
void onChartToggled();

}  // namespace quorrin
