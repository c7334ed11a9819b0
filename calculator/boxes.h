#pragma once
// Reading and writing the calculator's numbers in edit boxes.
#include "calculator/cut.h"
#include "text/numbers.h"
#include "window/controls.h"

namespace quorrin {

// Empty or non-numeric text reads as 0.
inline double readNumber(const EditBox& box) { return textToNumber(box.content()); }

// Sums are written in full.
inline void writeNumber(EditBox& box, double value) { box.setContent(numberToText(value)); }

// Fees and premiums are written cut to two decimals.
inline void writeCut(EditBox& box, double value) { box.setContent(cutToTwoDecimals(value)); }

}  // namespace quorrin
