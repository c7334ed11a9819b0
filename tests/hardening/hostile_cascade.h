#pragma once
// The cascade's lists in the order the user goes down them, and the list a hostile step fills.
#include "tests/hardening/hostile_service.h"

namespace quorrin::hardening {

inline constexpr const char* kCascadeLists[] = {"组合框_品牌", "组合框_车系", "组合框_车型"};

// The list whose choice sends the step's request (the picture follows the model choice).
inline int choiceListOf(Step step) { return step == Step::picture ? 2 : static_cast<int>(step); }

}  // namespace quorrin::hardening
