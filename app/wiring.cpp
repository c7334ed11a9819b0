#include "app/wiring.h"

#include "calculator/handlers.h"
#include "catalogue/handlers.h"
#include "app/shell_handlers.h"

namespace quorrin {

namespace {

struct Wire {
  const char* control;  // nullptr: the main window itself
  Event event;
  Handler handler;
};

constexpr Wire kWiring[] = {
    {nullptr, Event::created, onMainWindowCreated},
    {nullptr, Event::aboutToBeDestroyed, onMainWindowClosing},
    {"时钟1", Event::periodic, onTimerTick},
    {"选择夹1", Event::pageChanged, onTabChanged},
    {"编辑框_价格", Event::textChanged, onPriceChanged},
    {"编辑框_提示", Event::textChanged, onHintChanged},
    {"组合框_品牌", Event::listItemSelected, onBrandSelected},
    {"组合框_车系", Event::listItemSelected, onSeriesSelected},
    {"组合框_车型", Event::listItemSelected, onModelSelected},
    {"编辑框_购置税", Event::textChanged, sumMandatoryFees},
    {"编辑框_三责险", Event::textChanged, sumCommercialInsurance},
    {"编辑框_必要", Event::textChanged, computeLandingTotal},
    {"单选框_10", Event::clicked, onThirdPartyCoverClicked},
    {"编辑框_落地价", Event::textChanged, recomputeLoanPage},
    {"编辑框_年利率", Event::textChanged, recomputeLoanPage},
    {"编辑框_手续费", Event::textChanged, recomputeLoanPage},
    {"组合框_首付比例", Event::listItemSelected, recomputeLoanPage},
    {"组合框_贷款期限", Event::listItemSelected, onLoanTermSelected},
};

}  // namespace

void attachEventWiring(MainWindow& window) {
  for (const Wire& wire : kWiring) {
    Control& control = wire.control == nullptr ? window.self() : *window.controlNamed(wire.control);
    attachHandler(control, wire.event, wire.handler);
  }
}

}  // namespace quorrin
