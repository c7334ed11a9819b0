#pragma once
// The catalogue cascade's handlers (window thread) and the details worker.

namespace quorrin {

// List-item-selected of 组合框_品牌: fills 组合框_车系 from the service.
void onBrandSelected();
// List-item-selected of 组合框_车系: fills 组合框_车型 from the service.
void onSeriesSelected();
// List-item-selected of 组合框_车型: price, rows marked loading, and the details worker started.
void onModelSelected();

}  // namespace quorrin
