#pragma once
// The plans of the comparison, as the calculator's handlers share them: taken from the purchase
// pages, kept in the plan file, shown on 方案对比 and put on the quote sheet.
#include <string>
#include <vector>

#include "window/plan_file.h"
#include "window/quote_sheet.h"

namespace quorrin {

// The plan the full-payment or the loan page shows now, or why it cannot be compared (UTF-8).
struct PlanOnPage {
  PlanRecord plan;
  std::string refusal;
};
PlanOnPage fullPaymentPlanOnPage();
PlanOnPage loanPlanOnPage();
// The rows the loan page's schedule shows now.
std::vector<std::array<std::string, 5>> scheduleOnPage();

// The plans kept now, in the order they were added.
const std::vector<PlanRecord>& keptPlans();

// A quote sheet of these plans, dated today.
QuoteSheet quoteSheetOf(const std::vector<PlanRecord>& plans);

}  // namespace quorrin
