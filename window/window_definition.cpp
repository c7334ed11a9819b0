#include "window/window_definition.h"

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

const std::string verticalRule = repeatedLines("|", 22);
const std::string horizontalRule(116, '-');
const char aboutText[] =
    "说明：\r\n"
    "    1.车辆信息来源于汽车之家，且均为最新；\r\n"
    "    2.除了裸车价（右上角）、落地费用单位为万元外，其他费用单位均为元；\r\n"
    "    3.后期可能会加入贷款购车相关功能。\r\n";
const char versionNote[] = "    4.本版新增贷款购车、现行规则、方案对比；样例车型库仅为样例数据，非价格表。";

using K = ControlKind;
using F = FontId;
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor none;

// The definition is a table: each control's row stays on one line where it fits, as the formatter
// would not keep it.
// clang-format off

// Edit boxes: line border, black on white, centred, plain 16, unless the row says otherwise.
ControlSpec editBox(const char* name, int page, QRect place, unsigned flags = 0, const char* text = "") {
  return {name, K::editBox, kTabControlName, page, place, text, F::plain16, black, white, Border::line, flags};
}
// The labels that name a box: GUI font, black.
ControlSpec caption(const char* name, int page, QRect place, const char* text) {
  return {name, K::label, kTabControlName, page, place, text, F::gui, black, none, Border::none, 0};
}
ControlSpec rule(const char* name, int page, QRect place, const std::string& text, unsigned flags) {
  return {name, K::label, kTabControlName, page, place, text, F::gui, black, none, Border::none, flags};
}
// The headline rule of a page, naming its columns.
ControlSpec headline(const char* name, int page, const char* text) {
  return {name, K::label, kTabControlName, page, {8, 37, 696, 18}, text, F::kai19Bold, QColor(255, 128, 0), none,
          Border::none, 0};
}
// A landing total along the bottom of its page: the caption, the read-only total and its unit.
ControlSpec totalCaption(const char* name, int page, const char* text) {
  return {name, K::label, kTabControlName, page, {381, 318, 184, 29}, text, F::kai19Bold, QColor(0, 0, 255), none,
          Border::none, rightAligned};
}
ControlSpec totalBox(const char* name, int page) {
  return {name, K::editBox, kTabControlName, page, {574, 318, 72, 29}, "", F::kai20Bold, QColor(255, 0, 0),
          QColor(216, 216, 0), Border::staticEdge, readOnly};
}
ControlSpec totalUnit(const char* name, int page) {
  return {name, K::label, kTabControlName, page, {651, 318, 40, 29}, "万元", F::kai19Bold, QColor(0, 0, 255), none,
          Border::none, 0};
}
ControlSpec comboBox(const char* name, QRect place) {
  return {name, K::comboBox, nullptr, -1, place, "", F::plain14, black, white, Border::none, 0};
}
ControlSpec pageComboBox(const char* name, int page, QRect place) {
  return {name, K::comboBox, kTabControlName, page, place, "", F::plain14, black, white, Border::none, 0};
}
ControlSpec pageBackground(const char* name, int page, QRect place) {
  return {name, K::pictureBox, kTabControlName, page, place, "", F::gui, none, none, Border::none, 0};
}
ControlSpec button(const char* name, int page, QRect place, const char* text) {
  return {name, K::button, kTabControlName, page, place, text, F::gui, black, none, Border::none, 0};
}
ControlSpec radioButton(const char* name, QRect place, const char* text) {
  return {name, K::radioButton, "分组框1", -1, place, text, F::gui, black, none, Border::none, 0};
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

QRect loanRow(int left, int width, int row) { return {left, kLoanRowTop + row * kLoanRowStep, width, kLoanRowHeight}; }
ControlSpec leftCaption(const char* name, int row, const char* text) {
  return caption(name, kLoanPage, loanRow(12, 74, row), text);
}
ControlSpec middleCaption(const char* name, int row, const char* text) {
  return caption(name, kLoanPage, loanRow(206, 80, row), text);
}
ControlSpec leftBox(const char* name, int row, unsigned flags, const char* text = "") {
  return editBox(name, kLoanPage, loanRow(86, 104, row), flags, text);
}
ControlSpec middleBox(const char* name, int row) {
  return editBox(name, kLoanPage, loanRow(286, 98, row), readOnly);
}
// A combo box sits in the middle of its row, at the height of the ones along the top.
ControlSpec leftComboBox(const char* name, int row) {
  return pageComboBox(name, kLoanPage, loanRow(86, 104, row).adjusted(0, 3, 0, -3));
}
// A note across the middle column, two lines of the GUI font at most: how the payment changes,
// or why there is none.
ControlSpec middleNote(const char* name, int row) {
  return {name, K::label, kTabControlName, kLoanPage, loanRow(206, 178, row).adjusted(0, -4, 0, 4), "", F::gui,
          QColor(192, 96, 0), none, Border::none, rightAligned | wordWrap};
}

}  // namespace

const std::vector<ControlSpec>& windowDefinition() {
  static const std::vector<ControlSpec> definition = {
      // On the main window.
      {"时钟1", K::timer, nullptr, -1, {664, 32, 24, 24}, "", F::gui, none, none, Border::none, 0},
      {kTabControlName, K::tabControl, nullptr, -1, {2, 36, 713, 356}, "车辆信息|全款购车|贷款购车|方案对比|关于", F::plain14, none, none,
       Border::none, 0},
      {"标签1", K::label, nullptr, -1, {668, 10, 41, 19}, "万元", F::kai19Bold, QColor(0, 0, 255), none, Border::none, 0},
      {"编辑框_价格", K::editBox, nullptr, -1, {588, 8, 78, 21}, "", F::kai19, black, QColor(0, 224, 128), Border::none, 0},
      comboBox("组合框_车型", {363, 8, 216, 20}),
      comboBox("组合框_车系", {185, 8, 166, 20}),
      comboBox("组合框_品牌", {7, 8, 166, 20}),

      // Page 0 "车辆信息".
      {"编辑框_提示", K::editBox, kTabControlName, 0, {4, 273, 272, 78}, "", F::gui, black, QColor(128, 128, 0),
       Border::staticEdge, readOnly | multiLine | leftAligned},
      {"图片框1", K::pictureBox, kTabControlName, 0, {276, 24, 434, 328}, "", F::gui, none, none, Border::line,
       centreAndFitPicture},
      {"超级列表框1", K::listView, kTabControlName, 0, {4, 28, 272, 244}, "", F::plain14, black, QColor(138, 157, 221),
       Border::staticEdge, 0, {{"参数类型", 70, Qt::AlignLeft | Qt::AlignVCenter}, {"参数信息", 195, Qt::AlignCenter}}},
      pageBackground("图片框_b1", 0, {230, 28, 16, 8}),

      // Page 1 "全款购车": the plan to the comparison.
      button("按钮_加入对比", 1, {546, 240, 144, 28}, "加入对比"),

      // Page 1 "全款购车".
      {"分组框1", K::groupBox, kTabControlName, 1, {538, 61, 160, 39}, "", F::gui, black, none, Border::none, 0},
      {"标签_提示", K::label, kTabControlName, 1, {14, 324, 312, 24}, "可以单独在右上角输入裸车价   ------>>>", F::kai16,
       QColor(192, 96, 0), none, Border::none, 0},
      editBox("编辑框_必要", 1, {230, 281, 80, 30}),
      editBox("编辑框_商险", 1, {622, 281, 80, 30}),
      rule("标签17", 1, {700, 49, 6, 263}, verticalRule, wordWrap),
      rule("标签16", 1, {5, 49, 7, 263}, verticalRule, wordWrap),
      rule("标签14", 1, {320, 49, 7, 263}, verticalRule, wordWrap),
      rule("标签19", 1, {308, 49, 7, 263}, verticalRule, wordWrap),
      headline("标签18", 1, "-必要费用---------------------商业保险--------------------------"),
      rule("标签15", 1, {8, 308, 696, 10}, horizontalRule, 0),
      caption("标签6", 1, {354, 67, 71, 32}, "第三责任险："),
      editBox("编辑框_三责险", 1, {431, 67, 99, 32}, decimalInput),
      caption("标签7", 1, {354, 106, 71, 32}, "车辆损失险："),
      editBox("编辑框_车损险", 1, {431, 106, 99, 32}, decimalInput),
      caption("标签8", 1, {354, 145, 71, 32}, "盗抢险："),
      editBox("编辑框_盗抢险", 1, {431, 145, 99, 32}, decimalInput),
      caption("标签9", 1, {354, 184, 71, 32}, "不计免赔险："),
      editBox("编辑框_免赔险", 1, {431, 184, 99, 32}, decimalInput),
      caption("标签10", 1, {354, 223, 71, 32}, "无过责任险："),
      editBox("编辑框_无过险", 1, {431, 223, 99, 32}, decimalInput),
      caption("标签11", 1, {354, 263, 71, 32}, "其他险种："),
      editBox("编辑框_其他险", 1, {431, 263, 99, 32}, decimalInput),
      editBox("编辑框_购置税", 1, {87, 82, 110, 32}),
      caption("标签2", 1, {34, 82, 42, 32}, "购置税："),
      caption("标签3", 1, {34, 129, 42, 32}, "上牌费："),
      editBox("编辑框_上牌费", 1, {87, 129, 110, 32}),
      caption("标签4", 1, {34, 179, 42, 32}, "车船税："),
      editBox("编辑框_车船税", 1, {87, 179, 110, 32}),
      caption("标签5", 1, {34, 229, 42, 32}, "交强险："),
      editBox("编辑框_交强险", 1, {87, 229, 110, 32}),
      totalUnit("标签13", 1),
      totalBox("编辑框_落地价", 1),
      totalCaption("标签12", 1, "全款落地费用:"),
      caption("标签_计费规则", 1, {540, 110, 56, 22}, "计费规则："),
      pageComboBox("组合框_计费规则", 1, {598, 111, 100, 20}),
      caption("标签_购车日期", 1, {540, 140, 56, 22}, "购车日期："),
      {"日期框_购车日期", K::dateBox, kTabControlName, 1, {598, 140, 100, 22}, "", F::gui, black, white, Border::none, 0},
      {"选择框_新能源", K::checkBox, kTabControlName, 1, {540, 170, 80, 20}, "新能源", F::gui, black, none, Border::none, 0},
      {"标签_保险估算", K::label, kTabControlName, 1, {540, 198, 158, 36}, "保险为估算，以保险公司报价为准", F::gui, QColor(192, 96, 0), none,
       Border::none, wordWrap},
      pageBackground("图片框_b2", 1, {318, 324, 24, 24}),

      // Children of 分组框1.
      radioButton("单选框_50", {112, 16, 40, 14}, "50W"),
      radioButton("单选框_20", {60, 16, 40, 14}, "20W"),
      radioButton("单选框_10", {8, 16, 40, 14}, "10W"),

      // Page 2 "贷款购车": the plan to the comparison, the schedule to a file, the quote sheet, and the
      // chart in the schedule's place.
      button("按钮_贷款加入对比", kLoanPage, loanButton(398, 58), "加入对比"),
      button("按钮_导出还款计划", kLoanPage, loanButton(459, 82), "导出还款计划"),
      button("按钮_贷款导出PDF", kLoanPage, loanButton(544, 58), "导出PDF"),
      button("按钮_贷款打印", kLoanPage, loanButton(605, 40), "打印"),
      button("按钮_图表", kLoanPage, loanButton(648, 50), "看图表"),
      {"图表框_还款计划", K::chart, kTabControlName, kLoanPage, {398, 62, 300, 204}, "", F::gui, black, none,
       Border::staticEdge, startsHidden},

      // Page 2 "贷款购车".
      rule("标签21", kLoanPage, {5, 49, 7, 263}, verticalRule, wordWrap),
      rule("标签22", kLoanPage, {194, 49, 7, 263}, verticalRule, wordWrap),
      rule("标签23", kLoanPage, {388, 49, 7, 263}, verticalRule, wordWrap),
      rule("标签24", kLoanPage, {700, 49, 6, 263}, verticalRule, wordWrap),
      headline("标签25", kLoanPage, "-贷款方案------------月供与首期----------还款计划----------------------"),
      rule("标签26", kLoanPage, {8, 308, 696, 10}, horizontalRule, 0),
      {"标签41", K::label, kTabControlName, kLoanPage, {14, 324, 360, 24}, "首期付款=首付款+必要花费+商业保险+手续费",
       F::kai16, QColor(192, 96, 0), none, Border::none, 0},
      leftCaption("标签27", 0, "首付比例："),
      leftComboBox("组合框_首付比例", 0),
      leftCaption("标签28", 1, "贷款期限："),
      leftComboBox("组合框_贷款期限", 1),
      leftCaption("标签_还款方式", 2, "还款方式："),
      leftComboBox("组合框_还款方式", 2),
      leftCaption("标签_尾款比例", 3, "尾款比例："),
      leftComboBox("组合框_尾款比例", 3),
      leftCaption("标签29", 4, "年利率(%)："),
      leftBox("编辑框_年利率", 4, decimalInput, "4.75"),
      leftCaption("标签30", 5, "手续费："),
      leftBox("编辑框_手续费", 5, decimalInput, "0"),
      leftCaption("标签31", 6, "首付款："),
      leftBox("编辑框_首付款", 6, readOnly),
      leftCaption("标签32", 7, "贷款额："),
      leftBox("编辑框_贷款额", 7, readOnly),
      middleCaption("标签33", 0, "月供："),
      middleBox("编辑框_月供", 0),
      middleNote("标签_月供说明", 1),
      middleCaption("标签34", 2, "利息总额："),
      middleBox("编辑框_利息", 2),
      middleCaption("标签_年化利率", 3, "实际年化利率:"),
      middleBox("编辑框_年化利率", 3),
      middleCaption("标签35", 4, "必要花费："),
      middleBox("编辑框_贷款必要", 4),
      middleCaption("标签36", 5, "商业保险："),
      middleBox("编辑框_贷款商险", 5),
      middleCaption("标签37", 6, "首期付款："),
      middleBox("编辑框_首期付款", 6),
      middleCaption("标签38", 7, "比全款多花："),
      middleBox("编辑框_多花费", 7),
      {"超级列表框_还款计划", K::listView, kTabControlName, kLoanPage, {398, 62, 300, 204}, "", F::gui, black,
       QColor(138, 157, 221), Border::staticEdge, 0,
       {{"期数", 30, Qt::AlignCenter},
        {"月供", 62, Qt::AlignRight | Qt::AlignVCenter},
        {"本金", 62, Qt::AlignRight | Qt::AlignVCenter},
        {"利息", 54, Qt::AlignRight | Qt::AlignVCenter},
        {"剩余本金", 72, Qt::AlignRight | Qt::AlignVCenter}}},
      totalUnit("标签39", kLoanPage),
      totalBox("编辑框_贷款落地价", kLoanPage),
      totalCaption("标签40", kLoanPage, "贷款落地费用:"),
      pageBackground("图片框_b3", kLoanPage, {318, 324, 24, 24}),

      // Page 3 "方案对比".
      headline("标签_对比标题", kComparisonPage, "-方案对比-------------------------------------------------------"),
      {"超级列表框_方案对比", K::listView, kTabControlName, kComparisonPage, {8, 58, 696, 248}, "", F::gui, black,
       white, Border::staticEdge, columnChoice, comparisonColumns()},
      button("按钮_删除方案", kComparisonPage, {8, 312, 84, 26}, "删除所选方案"),
      button("按钮_清空方案", kComparisonPage, {96, 312, 60, 26}, "全部清空"),
      button("按钮_导出PDF", kComparisonPage, {160, 312, 72, 26}, "导出PDF"),
      button("按钮_打印", kComparisonPage, {236, 312, 52, 26}, "打印"),
      {"标签_对比提示", K::label, kTabControlName, kComparisonPage, {296, 306, 408, 40}, "", F::gui, QColor(0, 0, 160),
       none, Border::none, wordWrap},
      pageBackground("图片框_b5", kComparisonPage, {214, 116, 32, 40}),

      // Page 4 "关于": what this version adds, on the line below the About text.
      {"标签_新版说明", K::label, kTabControlName, kAboutPage, {30, 126, 648, 20}, versionNote, F::kai16, black, none,
       Border::none, 0},

      // Page 4 "关于".
      {"标签20", K::label, kTabControlName, kAboutPage, {30, 52, 648, 224}, aboutText, F::kai16, black, none, Border::none,
       wordWrap},
      pageBackground("图片框_b4", kAboutPage, {214, 116, 32, 40}),
  };
  return definition;
}

// clang-format on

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
