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

// An input box's background: white, or light red while what it holds is refused.
inline constexpr std::uint32_t kValidInputColour = 255 + 256 * 255 + 65536 * 255;
inline constexpr std::uint32_t kInvalidInputColour = 255 + 256 * 200 + 65536 * 200;

inline void markValidity(EditBox& box, bool valid) {
  box.setBackgroundColour(valid ? kValidInputColour : kInvalidInputColour);
}

// The value of the chosen item, -1 for none.
inline int selectedValue(const ComboBox& box) { return box.itemValue(box.currentSelection()); }

}  // namespace quorrin
