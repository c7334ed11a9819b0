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
  Text energy;  // "specenergytype", which a service may add: 汽油, 纯电动, ...; empty when absent
};

// Whether the model is a new-energy car: by its energy type (插电式混合动力, 增程式, 纯电动 and
// 燃料电池 are; 汽油, 柴油 and 油电混合 are not), and without one (or with one not known here) by
// its displacement: none, or one that reads 0, is taken as 纯电动.
bool isNewEnergyModel(const ModelDetails& details);

// The price in 万元, the empty text when the record has none.
Text modelPrice(const Text& record);

// Whether the answer is a model's record at all: it holds "价:" or the key of a specification row.
// An empty answer (a failed request) holds neither.
bool holdsModelRecord(const Text& record);

ModelDetails readModelDetails(const Text& record);

}  // namespace quorrin
