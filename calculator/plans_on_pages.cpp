// What a plan is made of: the figures the full-payment and the loan page show.
#include <cctype>
#include <cstdio>
#include <ctime>

#include "calculator/handlers.h"
#include "calculator/plan_comparison.h"
#include "calculator/plans.h"
#include "text/codepage.h"
#include "text/numbers.h"
#include "window/main_window.h"

namespace quorrin {

namespace {

constexpr double kLargestPrice = 100000000.0;  // 万元

std::string utf8(const Text& text) { return cp936ToUtf8(text); }

std::string selectedText(const ComboBox& box) { return utf8(box.itemText(box.currentSelection())); }

std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return date;
}

// The purchase date the rules use: the date box's under 现行规则, today under V1.3's.
std::string purchaseDate() {
  if (!currentRulesChosen()) return today();
  const CalendarDate date = mainWindow().日期框_购车日期.date();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// The brand list sorts its names by a leading letter ("A 奥迪"); a plan names the brand alone.
std::string brandName(std::string item) {
  if (item.size() > 2 && std::isupper(static_cast<unsigned char>(item[0])) && item[1] == ' ')
    item.erase(0, 2);
  return item;
}

// The brand, series and model names, or "自定义价格" when the price was typed rather than taken from
// a chosen model (the lists' first item asks for a choice).
std::string modelName() {
  MainWindow& window = mainWindow();
  if (window.编辑框_价格.typedByUser() || window.组合框_车型.currentSelection() < 1) return "自定义价格";
  return brandName(selectedText(window.组合框_品牌)) + " " + selectedText(window.组合框_车系) + " " +
         selectedText(window.组合框_车型);
}

// The figures every plan has; empty refusal when the price can be compared.
PlanOnPage commonPlan(const char* way) {
  MainWindow& window = mainWindow();
  PlanOnPage result;
  const Text price = trimSpaces(window.编辑框_价格.content());
  const double amount = textToNumber(price);
  if (price.empty() || !(amount > 0) || amount > kLargestPrice) {
    result.refusal = "没有有效的裸车价：请先选择车型或在右上角输入裸车价";
    return result;
  }
  result.plan.figures = {{"购车方式", way},
                         {"车型", modelName()},
                         {"裸车价(万元)", utf8(price)},
                         {"计费规则", selectedText(window.组合框_计费规则)},
                         {"日期", purchaseDate()}};
  return result;
}

void add(PlanOnPage& page, const char* name, const Text& value) {
  page.plan.figures.emplace_back(name, utf8(value));
}

}  // namespace

PlanOnPage fullPaymentPlanOnPage() {
  PlanOnPage page = commonPlan("全款购车");
  if (!page.refusal.empty()) return page;
  MainWindow& window = mainWindow();
  const Text total = window.编辑框_落地价.content();
  if (total.empty()) {
    page.refusal = "全款落地费用还没有算出，未加入对比";
    return page;
  }
  add(page, "必要花费", window.编辑框_必要.content());
  add(page, "商业保险", window.编辑框_商险.content());
  add(page, "落地费用(万元)", total);
  return page;
}

PlanOnPage loanPlanOnPage() {
  PlanOnPage page = commonPlan("贷款购车");
  if (!page.refusal.empty()) return page;
  MainWindow& window = mainWindow();
  if (window.编辑框_月供.content().empty() || window.编辑框_贷款落地价.content().empty()) {
    page.refusal = "月供或贷款落地费用为空（年利率或手续费无效？），未加入对比";
    return page;
  }
  add(page, "必要花费", window.编辑框_贷款必要.content());
  add(page, "商业保险", window.编辑框_贷款商险.content());
  page.plan.figures.emplace_back("首付比例", selectedText(window.组合框_首付比例));
  page.plan.figures.emplace_back("期限", selectedText(window.组合框_贷款期限));
  page.plan.figures.emplace_back("还款方式", selectedText(window.组合框_还款方式));
  page.plan.figures.emplace_back("尾款", selectedText(window.组合框_尾款比例));
  add(page, "年利率(%)", window.编辑框_年利率.content());
  add(page, "手续费", window.编辑框_手续费.content());
  add(page, "月供", window.编辑框_月供.content());
  add(page, "利息总额", window.编辑框_利息.content());
  const Text realRate = window.编辑框_年化利率.content();
  if (!realRate.empty()) add(page, "实际年化利率", realRate);
  add(page, "首期付款", window.编辑框_首期付款.content());
  add(page, "比全款多花", window.编辑框_多花费.content());
  add(page, "落地费用(万元)", window.编辑框_贷款落地价.content());
  page.plan.schedule = scheduleOnPage();
  return page;
}

std::vector<std::array<std::string, 5>> scheduleOnPage() {
  const ListView& list = mainWindow().超级列表框_还款计划;
  std::vector<std::array<std::string, 5>> rows;
  for (int row = 0; row < list.rowCount(); ++row) {
    std::array<std::string, 5> cells;
    for (std::size_t column = 0; column < cells.size(); ++column)
      cells[column] = utf8(list.cellText(row, static_cast<int>(column)));
    rows.push_back(std::move(cells));
  }
  return rows;
}

QuoteSheet quoteSheetOf(const std::vector<PlanRecord>& plans) {
  QuoteSheet sheet;
  sheet.date = today();
  // One rule set for the sheet when every plan has it; otherwise each plan's column says its own.
  sheet.ruleSet = plans.empty() ? "" : plans.front().figure("计费规则");
  for (const PlanRecord& plan : plans) {
    if (plan.figure("计费规则") != sheet.ruleSet) sheet.ruleSet = "见各方案";
  }
  sheet.notes = {"说明：各项费用按所选计费规则估算，仅供参考；商业保险为估算，以保险公司报价为准。",
                 "V1.3 规则是本程序一向的算法；现行规则按购车日期计购置税（含新能源减免）与车船税，"
                 "商业保险按2020年车险综合改革后的估算。",
                 "随程序附带的样例车型库只是样例数据，不是价格表。"};
  for (std::size_t i = 0; i < plans.size(); ++i) {
    sheet.planTitles.push_back("方案" + std::to_string(i + 1));
  }
  for (const ComparedFigure& figure : comparedFigures()) {
    QuoteRow row{figure.name, {}, {}};
    for (const PlanRecord& plan : plans) {
      const std::string value = plan.figure(figure.name);
      row.values.push_back(value.empty() ? kNoFigure : value);
    }
    row.best = figure.lowestIsBest ? lowestValues(row.values) : std::vector<bool>(row.values.size(), false);
    sheet.rows.push_back(std::move(row));
  }
  for (std::size_t i = 0; i < plans.size(); ++i) {
    if (plans[i].schedule.empty()) continue;
    sheet.schedules.push_back(
        {"方案" + std::to_string(i + 1) + "：" + plans[i].figure("车型") + " 还款计划", plans[i].schedule});
  }
  return sheet;
}

}  // namespace quorrin
