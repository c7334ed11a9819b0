#pragma once
// The quote sheet (购车预算单): an A4 document of the plans, saved as PDF or printed. Texts in UTF-8.
#include <array>
#include <string>
#include <vector>

namespace quorrin {

// One row of the overview: the figure's name, its value in each plan, and which are the best.
struct QuoteRow {
  std::string name;
  std::vector<std::string> values;
  std::vector<bool> best;
};

// A loan plan's own section: its title, its schedule (period, payment, principal, interest,
// principal left) and, drawn from the schedule, its chart.
struct QuoteSchedule {
  std::string title;
  std::vector<std::array<std::string, 5>> rows;
};

struct QuoteSheet {
  std::string date;
  std::string ruleSet;
  std::vector<std::string> notes;
  std::vector<std::string> planTitles;
  std::vector<QuoteRow> rows;
  std::vector<QuoteSchedule> schedules;
};

// The sheet as the bytes of a PDF document.
std::string quoteSheetPdf(const QuoteSheet& sheet);
// Empty when the PDF is in the file; otherwise why not, for the user.
std::string writeQuoteSheetPdf(const QuoteSheet& sheet, const std::string& path);
// Asks for a printer and prints. Empty when printed; "已取消打印" when the user cancelled;
// otherwise why it failed, for the user.
std::string printQuoteSheet(const QuoteSheet& sheet);

// Tests and tools answer the print dialog: from now on printQuoteSheet prints to this PDF file
// without showing a dialog. Handlers never call this.
void answerPrintDialogsWith(const std::string& pdfPath);

}  // namespace quorrin
