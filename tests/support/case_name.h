#pragma once
// Names each row of a parameterised test after its case's name field, so a failure names its case.
#include <string>

namespace quorrin::test {

inline constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace quorrin::test
