#pragma once
// The comparison of plans, as pure functions: which figure each row shows, which values of a row
// are the best, and the repayment schedule as a CSV file. Texts in UTF-8.
#include <array>
#include <string>
#include <vector>

namespace quorrin {

// A figure of the comparison: its name in a plan and the row's caption.
struct ComparedFigure {
  const char* name;
  // Lower is better: the row's lowest value is marked.
  bool lowestIsBest;
};

// The rows of the comparison, top to bottom.
const std::vector<ComparedFigure>& comparedFigures();

// What a row shows for a plan that lacks the figure.
inline constexpr char kNoFigure[] = "—";

// Marks the lowest of values that read as plain amounts (digits, one point, an optional minus and
// an optional trailing "%"); ties are all marked. Nothing is marked unless at least two values
// read as amounts: a single plan has nothing to be compared with.
std::vector<bool> lowestValues(const std::vector<std::string>& values);

// The schedule (period, payment, principal, interest, principal left) as a CSV file: UTF-8 with a
// byte-order mark, so that spreadsheet programs read the Chinese headers, a header row, and lines
// ending in CR LF. A field holding a comma, a quote or a line end is quoted.
std::string scheduleCsv(const std::vector<std::array<std::string, 5>>& rows);

}  // namespace quorrin
