#pragma once
// Names a parameterised test after its case's name field.
#include <string>

namespace quorrin {

inline constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace quorrin
