#pragma once
// The shell's own handlers: start-up, shutdown, the page switch, the price, the hint box and the
// colour timer. Window thread only.

namespace quorrin {

void onMainWindowCreated();
void onMainWindowClosing();
void onTabChanged();
void onPriceChanged();
void onTimerTick();
void onHintChanged();

}  // namespace quorrin
