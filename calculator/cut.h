#pragma once
// Computed fees are shown cut, never rounded: the number is written as text first and the text
// is then shortened to two decimals.
#include "text/numbers.h"
#include "text/text.h"

namespace quorrin {

inline Text cutToTwoDecimals(double value) { return truncateToTwoDecimals(numberToText(value)); }

}  // namespace quorrin
