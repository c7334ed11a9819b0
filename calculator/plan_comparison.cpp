/*
 * Reads plan figures as plain amounts, builds the comparison's row list once on first use, marks a
 * row's best values and writes the schedule as CSV. amountOf decides which texts lowestValues
 * compares, and csvField quotes each cell as scheduleCsv joins the rows.
 */
#include "calculator/plan_comparison.h"

#include <charconv>
#include <optional>

namespace quorrin {

namespace {

// Drops one trailing "%" and accepts only digits, dots and a minus in first place, with at least
// one digit and at most one dot; from_chars must also consume the whole text. For example, "12.5%"
// reads as 12.5, and "-" reads as nothing.
std::optional<double> amountOf(std::string text) {
  if (!text.empty() && text.back() == '%') text.pop_back();
  if (text.empty()) return std::nullopt;
  std::size_t digits = 0, points = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else if (!(c == '-' && i == 0)) {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string csvField(const std::string& text) {
  // Quotes only when a comma, quote, CR or LF occurs, doubling each quote: a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

const std::vector<ComparedFigure>& comparedFigures() {
  static const std::vector<ComparedFigure> figures = {
      {"购车方式", false}, {"车型", false},      {"裸车价(万元)", false}, {"计费规则", false},
      {"日期", false},     {"必要花费", false},  {"商业保险", false},     {"首付比例", false},
      {"期限", false},     {"还款方式", false},  {"尾款", false},         {"年利率(%)", false},
      {"手续费", false},   {"月供", true},       {"利息总额", false},     {"实际年化利率", true},
      {"首期付款", false}, {"比全款多花", true}, {"落地费用(万元)", true}};
  return figures;
}

std::vector<bool> lowestValues(const std::vector<std::string>& values) {
  std::vector<std::optional<double>> amounts;
  std::optional<double> lowest;
  int counted = 0;
  for (const std::string& value : values) {
    amounts.push_back(amountOf(value));
    if (!amounts.back()) continue;
    ++counted;
    if (!lowest || *amounts.back() < *lowest) lowest = amounts.back();
  }
  std::vector<bool> marks(values.size(), false);
  if (counted < 2) return marks;
  // Ties are marked by exact equality with the lowest, so "3" and "3.0" are both marked.
  for (std::size_t i = 0; i < amounts.size(); ++i) marks[i] = amounts[i] && *amounts[i] == *lowest;
  return marks;
}

std::string scheduleCsv(const std::vector<std::array<std::string, 5>>& rows) {
  std::string csv = "\xEF\xBB\xBF期数,月供,本金,利息,剩余本金\r\n";
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) csv += ',';
      csv += csvField(row[i]);
    }
    csv += "\r\n";
  }
  return csv;
}

}  // namespace quorrin
