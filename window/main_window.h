#pragma once
// The main window definition: one member per control, named as the definition names it. Every
// Qt widget's objectName is the same name. The members are listed in stacking order, parent by
// parent.
#include <memory>

#include "window/controls.h"

namespace quorrin {

class MainWindowCore;

// How the window builds its controls: all at once, or the top row and the first page first and
// every other control after the window's first paint, or earlier when something asks for it.
// Once the event loop has run, both windows are the same.
enum class WindowBuild { whole, firstPageFirst };

class MainWindow {
  // Declared first: the Qt window is built before, and destroyed after, every control member.
  std::unique_ptr<MainWindowCore> core_;
  std::unique_ptr<Control> self_;

 public:
  // Creates the window and its controls (hidden). Only one exists at a time.
  explicit MainWindow(WindowBuild build = WindowBuild::whole);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The main window's own events (created, aboutToBeDestroyed) are attached to this control.
  Control& self();

  // Placed on the main window.
  Timer 时钟1;
  TabControl 选择夹1;
  Label 标签1;
  EditBox 编辑框_价格;
  ComboBox 组合框_车型;
  ComboBox 组合框_车系;
  ComboBox 组合框_品牌;

  // Page 0 "车辆信息".
  EditBox 编辑框_提示;
  PictureBox 图片框1;
  ListView 超级列表框1;
  PictureBox 图片框_b1;

  // Page 1 "全款购车": the plan to the comparison.
  Button 按钮_加入对比;

  // Page 1 "全款购车".
  GroupBox 分组框1;
  Label 标签_提示;
  EditBox 编辑框_必要;
  EditBox 编辑框_商险;
  Label 标签17;
  Label 标签16;
  Label 标签14;
  Label 标签19;
  Label 标签18;
  Label 标签15;
  Label 标签6;
  EditBox 编辑框_三责险;
  Label 标签7;
  EditBox 编辑框_车损险;
  Label 标签8;
  EditBox 编辑框_盗抢险;
  Label 标签9;
  EditBox 编辑框_免赔险;
  Label 标签10;
  EditBox 编辑框_无过险;
  Label 标签11;
  EditBox 编辑框_其他险;
  EditBox 编辑框_购置税;
  Label 标签2;
  Label 标签3;
  EditBox 编辑框_上牌费;
  Label 标签4;
  EditBox 编辑框_车船税;
  Label 标签5;
  EditBox 编辑框_交强险;
  Label 标签13;
  EditBox 编辑框_落地价;
  Label 标签12;
  Label 标签_计费规则;
  ComboBox 组合框_计费规则;
  Label 标签_购车日期;
  DateBox 日期框_购车日期;
  CheckBox 选择框_新能源;
  Label 标签_保险估算;
  PictureBox 图片框_b2;

  // Children of 分组框1.
  RadioButton 单选框_50;
  RadioButton 单选框_20;
  RadioButton 单选框_10;

  // Page 2 "贷款购车": the plan to the comparison, the schedule to a file, the quote sheet, the chart.
  Button 按钮_贷款加入对比;
  Button 按钮_导出还款计划;
  Button 按钮_贷款导出PDF;
  Button 按钮_贷款打印;
  Button 按钮_图表;
  Chart 图表框_还款计划;

  // Page 2 "贷款购车".
  Label 标签21;
  Label 标签22;
  Label 标签23;
  Label 标签24;
  Label 标签25;
  Label 标签26;
  Label 标签41;
  Label 标签27;
  ComboBox 组合框_首付比例;
  Label 标签28;
  ComboBox 组合框_贷款期限;
  Label 标签_还款方式;
  ComboBox 组合框_还款方式;
  Label 标签_尾款比例;
  ComboBox 组合框_尾款比例;
  Label 标签29;
  EditBox 编辑框_年利率;
  Label 标签30;
  EditBox 编辑框_手续费;
  Label 标签31;
  EditBox 编辑框_首付款;
  Label 标签32;
  EditBox 编辑框_贷款额;
  Label 标签33;
  EditBox 编辑框_月供;
  Label 标签_月供说明;
  Label 标签34;
  EditBox 编辑框_利息;
  Label 标签_年化利率;
  EditBox 编辑框_年化利率;
  Label 标签35;
  EditBox 编辑框_贷款必要;
  Label 标签36;
  EditBox 编辑框_贷款商险;
  Label 标签37;
  EditBox 编辑框_首期付款;
  Label 标签38;
  EditBox 编辑框_多花费;
  ListView 超级列表框_还款计划;
  Label 标签39;
  EditBox 编辑框_贷款落地价;
  Label 标签40;
  PictureBox 图片框_b3;

  // Page 3 "方案对比".
  Label 标签_对比标题;
  ListView 超级列表框_方案对比;
  Button 按钮_删除方案;
  Button 按钮_清空方案;
  Button 按钮_导出PDF;
  Button 按钮_打印;
  Label 标签_对比提示;
  PictureBox 图片框_b5;

  // Page 4 "关于": what this version adds.
  Label 标签_新版说明;

  // Page 4 "关于".
  Label 标签20;
  PictureBox 图片框_b4;

  MainWindowCore& core() const { return *core_; }

  // The control of that name (UTF-8, as the definition writes it), or nullptr.
  Control* controlNamed(const char* utf8Name);
};

// The main window that exists now. Calling it when none exists is a programming error.
MainWindow& mainWindow();
bool mainWindowExists();

}  // namespace quorrin
