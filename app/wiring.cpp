/*
 * Connects the window's events to the program's handlers from two constant tables. kWiring pairs a
 * control accessor, an event and a handler, and attachEventWiring attaches every row.
 * RunningProgram attaches the rows before it fires created, so the created row must be present for
 * onMainWindowCreated to run. kRedirections pairs controls of one type so that a source runs its
 * target's handlers. redirectSharedHandlers applies that table, and onMainWindowCreated calls it
 * after filling the lists rather than at attach time.
 */
#include "app/wiring.h"

#include <concepts>

#include "app/shell_handlers.h"
#include "calculator/handlers.h"
#include "catalogue/handlers.h"

namespace quorrin {

namespace {

using ControlOf = Control& (*)(MainWindow&);

// Turns a member pointer into a plain function, so each table row can hold a ControlOf function
// pointer for any control member.
template <auto member>
Control& controlOf(MainWindow& window) {
  return window.*member;
}

// The window itself is reached through self(), not a member, so it needs its own accessor.
Control& theWindowItself(MainWindow& window) { return window.self(); }

struct Wire {
  ControlOf control;
  Event event;
  Handler handler;
};

using W = MainWindow;

// Several controls may share one handler, as the loan inputs all run recomputeLoanPage; each row
// is attached on its own.
constexpr Wire kWiring[] = {
    {theWindowItself, Event::created, onMainWindowCreated},
    {theWindowItself, Event::aboutToBeDestroyed, onMainWindowClosing},
    {controlOf<&W::时钟1>, Event::periodic, onTimerTick},
    {controlOf<&W::选择夹1>, Event::pageChanged, onTabChanged},
    {controlOf<&W::编辑框_价格>, Event::textChanged, onPriceChanged},
    {controlOf<&W::编辑框_提示>, Event::textChanged, onHintChanged},
    {controlOf<&W::组合框_品牌>, Event::listItemSelected, onBrandSelected},
    {controlOf<&W::组合框_车系>, Event::listItemSelected, onSeriesSelected},
    {controlOf<&W::组合框_车型>, Event::listItemSelected, onModelSelected},
    {controlOf<&W::编辑框_购置税>, Event::textChanged, sumMandatoryFees},
    {controlOf<&W::编辑框_三责险>, Event::textChanged, sumCommercialInsurance},
    {controlOf<&W::编辑框_必要>, Event::textChanged, computeLandingTotal},
    {controlOf<&W::单选框_10>, Event::clicked, onThirdPartyCoverClicked},
    {controlOf<&W::编辑框_落地价>, Event::textChanged, recomputeLoanPage},
    {controlOf<&W::编辑框_年利率>, Event::textChanged, recomputeLoanPage},
    {controlOf<&W::编辑框_手续费>, Event::textChanged, recomputeLoanPage},
    {controlOf<&W::组合框_首付比例>, Event::listItemSelected, recomputeLoanPage},
    {controlOf<&W::组合框_贷款期限>, Event::listItemSelected, onLoanTermSelected},
    {controlOf<&W::组合框_还款方式>, Event::listItemSelected, recomputeLoanPage},
    {controlOf<&W::组合框_尾款比例>, Event::listItemSelected, recomputeLoanPage},
    {controlOf<&W::组合框_计费规则>, Event::listItemSelected, onRuleSetSelected},
    {controlOf<&W::日期框_购车日期>, Event::textChanged, onCurrentRuleInputChanged},
    {controlOf<&W::选择框_新能源>, Event::clicked, onCurrentRuleInputChanged},

    // The comparison and the documents of the plans.
    {controlOf<&W::按钮_加入对比>, Event::clicked, onAddFullPaymentPlan},
    {controlOf<&W::按钮_贷款加入对比>, Event::clicked, onAddLoanPlan},
    {controlOf<&W::按钮_删除方案>, Event::clicked, onRemovePlan},
    {controlOf<&W::按钮_清空方案>, Event::clicked, onClearPlans},
    {controlOf<&W::按钮_导出PDF>, Event::clicked, onExportComparisonPdf},
    {controlOf<&W::按钮_打印>, Event::clicked, onPrintComparison},
    {controlOf<&W::按钮_贷款导出PDF>, Event::clicked, onExportLoanPdf},
    {controlOf<&W::按钮_贷款打印>, Event::clicked, onPrintLoan},
    {controlOf<&W::按钮_导出还款计划>, Event::clicked, onExportSchedule},
    {controlOf<&W::按钮_图表>, Event::clicked, onChartToggled},
};

// Each source's events run whatever handlers its target has, which is how the fee edits share
// sumMandatoryFees or sumCommercialInsurance without rows of their own.
struct Redirection {
  ControlOf source;
  ControlOf target;
};

// Only controls of one kind can share handlers, so a pair of two kinds does not compile.
template <auto source, auto target>
requires std::same_as<decltype(source), decltype(target)>
constexpr Redirection runsHandlersOf() { return {controlOf<source>, controlOf<target>}; }

// Each source runs the handler its target has.
constexpr Redirection kRedirections[] = {
    runsHandlersOf<&W::编辑框_上牌费, &W::编辑框_购置税>(),
    runsHandlersOf<&W::编辑框_车船税, &W::编辑框_购置税>(),
    runsHandlersOf<&W::编辑框_交强险, &W::编辑框_购置税>(),
    runsHandlersOf<&W::编辑框_车损险, &W::编辑框_三责险>(),
    runsHandlersOf<&W::编辑框_盗抢险, &W::编辑框_三责险>(),
    runsHandlersOf<&W::编辑框_免赔险, &W::编辑框_三责险>(),
    runsHandlersOf<&W::编辑框_无过险, &W::编辑框_三责险>(),
    runsHandlersOf<&W::编辑框_其他险, &W::编辑框_三责险>(),
    runsHandlersOf<&W::单选框_50, &W::单选框_10>(),
    runsHandlersOf<&W::单选框_20, &W::单选框_10>(),
    runsHandlersOf<&W::编辑框_商险, &W::编辑框_必要>(),
};

}  // namespace

void attachEventWiring(MainWindow& window) {
  // wire.control(window) calls the accessor to find that control in this window.
  for (const Wire& wire : kWiring) attachHandler(wire.control(window), wire.event, wire.handler);
}

// Called from onMainWindowCreated, after attachEventWiring, so the targets already carry their
// handlers when the sources are redirected.
void redirectSharedHandlers(MainWindow& window) {
  for (const Redirection& redirection : kRedirections) {
    redirectEvents(redirection.source(window), redirection.target(window));
  }
}

}  // namespace quorrin
