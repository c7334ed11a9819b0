#pragma once
// Reading one model's detail record: the price, the picture address and the twelve
// specification rows. Pure.
#include <array>

#include "text/text.h"

namespace quorrin {

inline constexpr int kSpecificationRowCount = 12;

struct ModelDetails {
  Text pictureAddress;
  std::array<Text, kSpecificationRowCount> rows;  // column 1 of 超级列表框1, top to bottom
  Text seatCount;                                 // bare value of row 2's seats
  Text displacement;                              // the text of row 7
};

// The price in 万元, the empty text when the record has none.
Text modelPrice(const Text& record);

// Whether the answer is a model's record at all: it holds "价:" or the key of a specification row.
// An empty answer (a failed request) holds neither.
bool holdsModelRecord(const Text& record);

ModelDetails readModelDetails(const Text& record);

}  // namespace quorrin
