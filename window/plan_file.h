#pragma once
// The plans kept between runs: one JSON file, plans.json, in the user's data folder (quorrin/
// under XDG_DATA_HOME, usually ~/.local/share), written whole and atomically. A file that cannot
// be read as plans is moved aside (plans.json.bad), so that nothing is lost and the next write
// does not overwrite it.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace quorrin {

// One plan: its figures by name, in the order it was given them, and for a loan its repayment
// schedule (period, payment, principal, interest, principal left). Texts in UTF-8.
struct PlanRecord {
  std::vector<std::pair<std::string, std::string>> figures;
  std::vector<std::array<std::string, 5>> schedule;

  // The figure's value, or empty when the plan has none of that name.
  std::string figure(const std::string& name) const;
};

inline constexpr std::size_t kMaxPlans = 8;

struct PlanFileRead {
  std::vector<PlanRecord> plans;
  // Empty when the plans were read or there was no file; otherwise what happened, for the user.
  std::string problem;
};

std::string planFilePath();
PlanFileRead readPlanFile();
// Empty when written; otherwise why not, for the user.
std::string writePlanFile(const std::vector<PlanRecord>& plans);

}  // namespace quorrin
