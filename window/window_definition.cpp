#include "window/window_definition.h"

#include <utility>

namespace quorrin {

namespace {

std::string repeatedLines(const char* line, int count) {
  std::string joined;
  for (int i = 0; i < count; ++i) {
    if (i > 0) joined += "\r\n";
    joined += line;
  }
  return joined;
}

const std::string kVerticalRule = repeatedLines("|", 22);
const std::string kHorizontalRule(116, '-');
const char kAboutText[] =
    "说明：\r\n"
    "    1.车辆信息来源于汽车之家，且均为最新；\r\n"
    "    2.除了裸车价（右上角）、落地费用单位为万元外，其他费用单位均为元；\r\n"
    "    3.后期可能会加入贷款购车相关功能。\r\n";
const char kVersionNote[] = "    4.本版新增贷款购车、现行规则、方案对比；样例车型库仅为样例数据，非价格表。";

using K = ControlKind;
using F = FontId;
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kNone;

// The kind of control each class of controls.h stands for; a class without one does not compile.
constexpr K kindOf(const Timer*) { return K::timer; }
constexpr K kindOf(const TabControl*) { return K::tabControl; }
constexpr K kindOf(const Label*) { return K::label; }
constexpr K kindOf(const EditBox*) { return K::editBox; }
constexpr K kindOf(const ComboBox*) { return K::comboBox; }
constexpr K kindOf(const ListView*) { return K::listView; }
constexpr K kindOf(const PictureBox*) { return K::pictureBox; }
constexpr K kindOf(const RadioButton*) { return K::radioButton; }
constexpr K kindOf(const GroupBox*) { return K::groupBox; }
constexpr K kindOf(const Button*) { return K::button; }
constexpr K kindOf(const Chart*) { return K::chart; }
constexpr K kindOf(const CheckBox*) { return K::checkBox; }
constexpr K kindOf(const DateBox*) { return K::dateBox; }

// A control's name and the kind of its class, which its row helper puts first in its row.
struct Identity {
  const char* name;
  K kind;
};
template <typename Class>
constexpr Identity identity(const char* name) {
  return {name, kindOf(static_cast<const Class*>(nullptr))};
}

// The row helpers of control_list.h.

// A control under that parent (nullptr: the main window).
ControlSpec placed(Identity control, const char* parent, int page, QRect place, std::string text, F font,
                   QColor textColour, QColor background, Border border, unsigned flags,
                   std::vector<ListColumn> columns = {}) {
  return {.name = control.name,
          .kind = control.kind,
          .parent = parent,
          .page = page,
          .place = place,
          .text = std::move(text),
          .font = font,
          .textColour = textColour,
          .background = background,
          .border = border,
          .flags = flags,
          .columns = std::move(columns)};
}
// Any control on the main window, or on a page of 选择夹1.
ControlSpec onWindow(Identity control, QRect place, std::string text, F font, QColor textColour,
                     QColor background, Border border, unsigned flags) {
  return placed(control, nullptr, -1, place, std::move(text), font, textColour, background, border, flags);
}
ControlSpec onPage(Identity control, int page, QRect place, std::string text, F font, QColor textColour,
                   QColor background, Border border, unsigned flags, std::vector<ListColumn> columns = {}) {
  return placed(control, kTabControlName, page, place, std::move(text), font, textColour, background, border,
                flags, std::move(columns));
}
// Edit boxes: line border, black on white, centred, plain 16, unless the row says otherwise.
ControlSpec editBox(Identity control, int page, QRect place, unsigned flags = 0, const char* text = "") {
  return onPage(control, page, place, text, F::plain16, kBlack, kWhite, Border::line, flags);
}
// The labels that name a box: GUI font, black.
ControlSpec caption(Identity control, int page, QRect place, const char* text) {
  return onPage(control, page, place, text, F::gui, kBlack, kNone, Border::none, 0);
}
ControlSpec rule(Identity control, int page, QRect place, const std::string& text, unsigned flags) {
  return onPage(control, page, place, text, F::gui, kBlack, kNone, Border::none, flags);
}
// The headline rule of a page, naming its columns.
ControlSpec headline(Identity control, int page, const char* text) {
  return onPage(control, page, {8, 37, 696, 18}, text, F::kai19Bold, QColor(255, 128, 0), kNone, Border::none,
                0);
}
// A landing total along the bottom of its page: the caption, the read-only total and its unit.
ControlSpec totalCaption(Identity control, int page, const char* text) {
  return onPage(control, page, {381, 318, 184, 29}, text, F::kai19Bold, QColor(0, 0, 255), kNone,
                Border::none, rightAligned);
}
ControlSpec totalBox(Identity control, int page) {
  return onPage(control, page, {574, 318, 72, 29}, "", F::kai20Bold, QColor(255, 0, 0), QColor(216, 216, 0),
                Border::staticEdge, readOnly);
}
ControlSpec totalUnit(Identity control, int page) {
  return onPage(control, page, {651, 318, 40, 29}, "万元", F::kai19Bold, QColor(0, 0, 255), kNone,
                Border::none, 0);
}
ControlSpec comboBox(Identity control, QRect place) {
  return onWindow(control, place, "", F::plain14, kBlack, kWhite, Border::none, 0);
}
ControlSpec pageComboBox(Identity control, int page, QRect place) {
  return onPage(control, page, place, "", F::plain14, kBlack, kWhite, Border::none, 0);
}
ControlSpec pageBackground(Identity control, int page, QRect place) {
  return onPage(control, page, place, "", F::gui, kNone, kNone, Border::none, 0);
}
ControlSpec button(Identity control, int page, QRect place, const char* text) {
  return onPage(control, page, place, text, F::gui, kBlack, kNone, Border::none, 0);
}
ControlSpec radioButton(Identity control, QRect place, const char* text) {
  return placed(control, "分组框1", -1, place, text, F::gui, kBlack, kNone, Border::none, 0);
}

// The columns of the lists: a model's parameters, and the repayment schedule.
std::vector<ListColumn> detailColumns() {
  return {{"参数类型", 70, Qt::AlignLeft | Qt::AlignVCenter}, {"参数信息", 195, Qt::AlignCenter}};
}
std::vector<ListColumn> scheduleColumns() {
  return {{"期数", 30, Qt::AlignCenter},
          {"月供", 62, Qt::AlignRight | Qt::AlignVCenter},
          {"本金", 62, Qt::AlignRight | Qt::AlignVCenter},
          {"利息", 54, Qt::AlignRight | Qt::AlignVCenter},
          {"剩余本金", 72, Qt::AlignRight | Qt::AlignVCenter}};
}

// The loan page: the plan's inputs and the two amounts on the left, the monthly figures and the
// first payment in the middle, the repayment schedule on the right (with room beneath it for a row
// of buttons), the total along the bottom.
constexpr int kLoanPage = 2;
constexpr int kComparisonPage = 3;
constexpr int kAboutPage = 4;
// The row of buttons beneath the schedule.
QRect loanButton(int left, int width) { return {left, 272, width, 24}; }
// The comparison: the figure's name, then one column per plan (eight at most).
std::vector<ListColumn> comparisonColumns() {
  std::vector<ListColumn> columns = {{"项目", 92, Qt::AlignLeft | Qt::AlignVCenter}};
  columns.insert(columns.end(), 8, {"", 73, Qt::AlignCenter});
  return columns;
}

constexpr int kLoanRowTop = 62;
constexpr int kLoanRowStep = 30;
constexpr int kLoanRowHeight = 26;

QRect loanRow(int left, int width, int row) {
  return {left, kLoanRowTop + row * kLoanRowStep, width, kLoanRowHeight};
}
ControlSpec leftCaption(Identity control, int row, const char* text) {
  return caption(control, kLoanPage, loanRow(12, 74, row), text);
}
ControlSpec middleCaption(Identity control, int row, const char* text) {
  return caption(control, kLoanPage, loanRow(206, 80, row), text);
}
ControlSpec leftBox(Identity control, int row, unsigned flags, const char* text = "") {
  return editBox(control, kLoanPage, loanRow(86, 104, row), flags, text);
}
ControlSpec middleBox(Identity control, int row) {
  return editBox(control, kLoanPage, loanRow(286, 98, row), readOnly);
}
// A combo box sits in the middle of its row, at the height of the ones along the top.
ControlSpec leftComboBox(Identity control, int row) {
  return pageComboBox(control, kLoanPage, loanRow(86, 104, row).adjusted(0, 3, 0, -3));
}
// A note across the middle column, two lines of the GUI font at most: how the payment changes,
// or why there is none.
ControlSpec middleNote(Identity control, int row) {
  return onPage(control, kLoanPage, loanRow(206, 178, row).adjusted(0, -4, 0, 4), "", F::gui,
                QColor(192, 96, 0), kNone, Border::none, rightAligned | wordWrap);
}

}  // namespace

const std::vector<ControlSpec>& windowDefinition() {
  static const std::vector<ControlSpec> definition = {
#define QUORRIN_CONTROL(Class, member, makeRow, ...) makeRow(identity<Class>(#member), __VA_ARGS__),
#include "window/control_list.h"
#undef QUORRIN_CONTROL
  };
  return definition;
}

const std::vector<const char*>& readingOrder() {
  static const std::vector<const char*> order = {
      "组合框_品牌", "组合框_车系", "组合框_车型", "编辑框_价格",
      // 车辆信息
      "超级列表框1", "编辑框_提示",
      // 全款购车: the fees, then the premiums, then the cover, then the totals.
      "编辑框_购置税", "编辑框_上牌费", "编辑框_车船税", "编辑框_交强险", "编辑框_必要", "编辑框_三责险",
      "编辑框_车损险", "编辑框_盗抢险", "编辑框_免赔险", "编辑框_无过险", "编辑框_其他险", "编辑框_商险",
      "单选框_10", "单选框_20", "单选框_50", "组合框_计费规则", "日期框_购车日期", "选择框_新能源",
      "按钮_加入对比", "编辑框_落地价",
      // 贷款购车: the plan, the figures, the schedule, the buttons beneath, the total.
      "组合框_首付比例", "组合框_贷款期限", "组合框_还款方式", "组合框_尾款比例", "编辑框_年利率",
      "编辑框_手续费", "编辑框_首付款", "编辑框_贷款额", "编辑框_月供", "编辑框_利息", "编辑框_年化利率",
      "编辑框_贷款必要", "编辑框_贷款商险", "编辑框_首期付款", "编辑框_多花费", "超级列表框_还款计划",
      "按钮_贷款加入对比", "按钮_导出还款计划", "按钮_贷款导出PDF", "按钮_贷款打印", "按钮_图表",
      "编辑框_贷款落地价",
      // 方案对比
      "超级列表框_方案对比", "按钮_删除方案", "按钮_清空方案", "按钮_导出PDF", "按钮_打印"};
  return order;
}

}  // namespace quorrin
