#pragma once
// The built-in brand table: two comma-joined texts of 161 entries each that pair by position.
#include "text/text.h"

namespace quorrin {

const Text& builtInBrandNames();
const Text& builtInBrandIds();

}  // namespace quorrin
