#include "window/main_window.h"

#include <atomic>

#include "window/main_window_core.h"

namespace quorrin {

namespace {

std::atomic<MainWindow*> currentWindow{nullptr};

}  // namespace

// Each member takes the control of its own name from the built window.
MainWindow::MainWindow(WindowBuild build)
    : core_(std::make_unique<MainWindowCore>(build)),
      self_(std::make_unique<Control>(core_->takeWindowCore())),
      时钟1(core_->take("时钟1")),
      选择夹1(core_->take("选择夹1")),
      标签1(core_->take("标签1")),
      编辑框_价格(core_->take("编辑框_价格")),
      组合框_车型(core_->take("组合框_车型")),
      组合框_车系(core_->take("组合框_车系")),
      组合框_品牌(core_->take("组合框_品牌")),
      编辑框_提示(core_->take("编辑框_提示")),
      图片框1(core_->take("图片框1")),
      超级列表框1(core_->take("超级列表框1")),
      图片框_b1(core_->take("图片框_b1")),
      按钮_加入对比(core_->take("按钮_加入对比")),
      分组框1(core_->take("分组框1")),
      标签_提示(core_->take("标签_提示")),
      编辑框_必要(core_->take("编辑框_必要")),
      编辑框_商险(core_->take("编辑框_商险")),
      标签17(core_->take("标签17")),
      标签16(core_->take("标签16")),
      标签14(core_->take("标签14")),
      标签19(core_->take("标签19")),
      标签18(core_->take("标签18")),
      标签15(core_->take("标签15")),
      标签6(core_->take("标签6")),
      编辑框_三责险(core_->take("编辑框_三责险")),
      标签7(core_->take("标签7")),
      编辑框_车损险(core_->take("编辑框_车损险")),
      标签8(core_->take("标签8")),
      编辑框_盗抢险(core_->take("编辑框_盗抢险")),
      标签9(core_->take("标签9")),
      编辑框_免赔险(core_->take("编辑框_免赔险")),
      标签10(core_->take("标签10")),
      编辑框_无过险(core_->take("编辑框_无过险")),
      标签11(core_->take("标签11")),
      编辑框_其他险(core_->take("编辑框_其他险")),
      编辑框_购置税(core_->take("编辑框_购置税")),
      标签2(core_->take("标签2")),
      标签3(core_->take("标签3")),
      编辑框_上牌费(core_->take("编辑框_上牌费")),
      标签4(core_->take("标签4")),
      编辑框_车船税(core_->take("编辑框_车船税")),
      标签5(core_->take("标签5")),
      编辑框_交强险(core_->take("编辑框_交强险")),
      标签13(core_->take("标签13")),
      编辑框_落地价(core_->take("编辑框_落地价")),
      标签12(core_->take("标签12")),
      标签_计费规则(core_->take("标签_计费规则")),
      组合框_计费规则(core_->take("组合框_计费规则")),
      标签_购车日期(core_->take("标签_购车日期")),
      日期框_购车日期(core_->take("日期框_购车日期")),
      选择框_新能源(core_->take("选择框_新能源")),
      标签_保险估算(core_->take("标签_保险估算")),
      图片框_b2(core_->take("图片框_b2")),
      单选框_50(core_->take("单选框_50")),
      单选框_20(core_->take("单选框_20")),
      单选框_10(core_->take("单选框_10")),
      按钮_贷款加入对比(core_->take("按钮_贷款加入对比")),
      按钮_导出还款计划(core_->take("按钮_导出还款计划")),
      按钮_贷款导出PDF(core_->take("按钮_贷款导出PDF")),
      按钮_贷款打印(core_->take("按钮_贷款打印")),
      按钮_图表(core_->take("按钮_图表")),
      图表框_还款计划(core_->take("图表框_还款计划")),
      标签21(core_->take("标签21")),
      标签22(core_->take("标签22")),
      标签23(core_->take("标签23")),
      标签24(core_->take("标签24")),
      标签25(core_->take("标签25")),
      标签26(core_->take("标签26")),
      标签41(core_->take("标签41")),
      标签27(core_->take("标签27")),
      组合框_首付比例(core_->take("组合框_首付比例")),
      标签28(core_->take("标签28")),
      组合框_贷款期限(core_->take("组合框_贷款期限")),
      标签_还款方式(core_->take("标签_还款方式")),
      组合框_还款方式(core_->take("组合框_还款方式")),
      标签_尾款比例(core_->take("标签_尾款比例")),
      组合框_尾款比例(core_->take("组合框_尾款比例")),
      标签29(core_->take("标签29")),
      编辑框_年利率(core_->take("编辑框_年利率")),
      标签30(core_->take("标签30")),
      编辑框_手续费(core_->take("编辑框_手续费")),
      标签31(core_->take("标签31")),
      编辑框_首付款(core_->take("编辑框_首付款")),
      标签32(core_->take("标签32")),
      编辑框_贷款额(core_->take("编辑框_贷款额")),
      标签33(core_->take("标签33")),
      编辑框_月供(core_->take("编辑框_月供")),
      标签_月供说明(core_->take("标签_月供说明")),
      标签34(core_->take("标签34")),
      编辑框_利息(core_->take("编辑框_利息")),
      标签_年化利率(core_->take("标签_年化利率")),
      编辑框_年化利率(core_->take("编辑框_年化利率")),
      标签35(core_->take("标签35")),
      编辑框_贷款必要(core_->take("编辑框_贷款必要")),
      标签36(core_->take("标签36")),
      编辑框_贷款商险(core_->take("编辑框_贷款商险")),
      标签37(core_->take("标签37")),
      编辑框_首期付款(core_->take("编辑框_首期付款")),
      标签38(core_->take("标签38")),
      编辑框_多花费(core_->take("编辑框_多花费")),
      超级列表框_还款计划(core_->take("超级列表框_还款计划")),
      标签39(core_->take("标签39")),
      编辑框_贷款落地价(core_->take("编辑框_贷款落地价")),
      标签40(core_->take("标签40")),
      图片框_b3(core_->take("图片框_b3")),
      标签_对比标题(core_->take("标签_对比标题")),
      超级列表框_方案对比(core_->take("超级列表框_方案对比")),
      按钮_删除方案(core_->take("按钮_删除方案")),
      按钮_清空方案(core_->take("按钮_清空方案")),
      按钮_导出PDF(core_->take("按钮_导出PDF")),
      按钮_打印(core_->take("按钮_打印")),
      标签_对比提示(core_->take("标签_对比提示")),
      图片框_b5(core_->take("图片框_b5")),
      标签_新版说明(core_->take("标签_新版说明")),
      标签20(core_->take("标签20")),
      图片框_b4(core_->take("图片框_b4")) {
  core_->bindControls(*self_);
  currentWindow = this;
}

MainWindow::~MainWindow() {
  core_->closeOnce();
  core_->unbindControls();
  MainWindow* expected = this;
  currentWindow.compare_exchange_strong(expected, nullptr);
}

Control& MainWindow::self() { return *self_; }

Control* MainWindow::controlNamed(const char* utf8Name) { return core_->controlNamed(utf8Name); }

MainWindow& mainWindow() { return *currentWindow.load(); }

bool mainWindowExists() { return currentWindow.load() != nullptr; }

}  // namespace quorrin
