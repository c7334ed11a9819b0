#pragma once
// The catalogue cascade's handlers (window thread) and the details worker.

#include <cstdint>

#include "text/text.h"

namespace quorrin {

// List-item-selected of 组合框_品牌: fills 组合框_车系 from the service.
void onBrandSelected();
// List-item-selected of 组合框_车系: fills 组合框_车型 from the service.
void onSeriesSelected();
// List-item-selected of 组合框_车型: price, rows marked loading, and the details worker started.
void onModelSelected();

// The details worker of one model choice (started by onModelSelected through startWorker):
// reads the record it was handed, never a newer answer, and writes the picture, the twelve rows,
// seatCountText and displacementText inside workLock. A worker whose choice has been followed by
// a newer one writes nothing. On page 1 with a price it then starts the fee run, so that the fees
// use this model's displacement and seats.
void loadModelDetails(const Text& record, std::uint64_t modelChoice);

}  // namespace quorrin
