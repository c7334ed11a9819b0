#include "shell/window/window_definition.h"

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

using K = ControlKind;
using F = FontId;
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor none;

// Edit boxes: line border, black on white, centred, plain 16, unless the row says otherwise.
ControlSpec editBox(const char* name, int page, QRect place, unsigned flags = 0) {
  return {name, K::editBox, kTabControlName, page, place, "", F::plain16, black, white, Border::line, flags};
}
// The labels of page 1 that name a box: GUI font, black.
ControlSpec caption(const char* name, QRect place, const char* text) {
  return {name, K::label, kTabControlName, 1, place, text, F::gui, black, none, Border::none, 0};
}
ControlSpec rule(const char* name, QRect place, const std::string& text, unsigned flags) {
  return {name, K::label, kTabControlName, 1, place, text, F::gui, black, none, Border::none, flags};
}
ControlSpec comboBox(const char* name, QRect place) {
  return {name, K::comboBox, nullptr, -1, place, "", F::plain14, black, white, Border::none, 0};
}
ControlSpec pageBackground(const char* name, int page, QRect place) {
  return {name, K::pictureBox, kTabControlName, page, place, "", F::gui, none, none, Border::none, 0};
}
ControlSpec radioButton(const char* name, QRect place, const char* text) {
  return {name, K::radioButton, "分组框1", -1, place, text, F::gui, black, none, Border::none, 0};
}

}  // namespace

const std::vector<ControlSpec>& windowDefinition() {
  static const std::vector<ControlSpec> definition = {
      // On the main window.
      {"时钟1", K::timer, nullptr, -1, {664, 32, 24, 24}, "", F::gui, none, none, Border::none, 0},
      {kTabControlName, K::tabControl, nullptr, -1, {2, 36, 713, 356}, "车辆信息|全款购车|关于", F::plain14, none, none,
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
       Border::staticEdge, 0},
      pageBackground("图片框_b1", 0, {230, 28, 16, 8}),

      // Page 1 "全款购车".
      {"分组框1", K::groupBox, kTabControlName, 1, {538, 61, 160, 39}, "", F::gui, black, none, Border::none, 0},
      {"标签_提示", K::label, kTabControlName, 1, {14, 324, 312, 24}, "可以单独在右上角输入裸车价   ------>>>", F::kai16,
       QColor(192, 96, 0), none, Border::none, 0},
      editBox("编辑框_必要", 1, {230, 281, 80, 30}),
      editBox("编辑框_商险", 1, {622, 281, 80, 30}),
      rule("标签17", {700, 49, 6, 263}, verticalRule, wordWrap),
      rule("标签16", {5, 49, 7, 263}, verticalRule, wordWrap),
      rule("标签14", {320, 49, 7, 263}, verticalRule, wordWrap),
      rule("标签19", {308, 49, 7, 263}, verticalRule, wordWrap),
      {"标签18", K::label, kTabControlName, 1, {8, 37, 696, 18},
       "-必要费用---------------------商业保险--------------------------", F::kai19Bold, QColor(255, 128, 0), none,
       Border::none, 0},
      rule("标签15", {8, 308, 696, 10}, horizontalRule, 0),
      caption("标签6", {354, 67, 71, 32}, "第三责任险："),
      editBox("编辑框_三责险", 1, {431, 67, 99, 32}, decimalInput),
      caption("标签7", {354, 106, 71, 32}, "车辆损失险："),
      editBox("编辑框_车损险", 1, {431, 106, 99, 32}, decimalInput),
      caption("标签8", {354, 145, 71, 32}, "盗抢险："),
      editBox("编辑框_盗抢险", 1, {431, 145, 99, 32}, decimalInput),
      caption("标签9", {354, 184, 71, 32}, "不计免赔险："),
      editBox("编辑框_免赔险", 1, {431, 184, 99, 32}, decimalInput),
      caption("标签10", {354, 223, 71, 32}, "无过责任险："),
      editBox("编辑框_无过险", 1, {431, 223, 99, 32}, decimalInput),
      caption("标签11", {354, 263, 71, 32}, "其他险种："),
      editBox("编辑框_其他险", 1, {431, 263, 99, 32}, decimalInput),
      editBox("编辑框_购置税", 1, {87, 82, 110, 32}),
      caption("标签2", {34, 82, 42, 32}, "购置税："),
      caption("标签3", {34, 129, 42, 32}, "上牌费："),
      editBox("编辑框_上牌费", 1, {87, 129, 110, 32}),
      caption("标签4", {34, 179, 42, 32}, "车船税："),
      editBox("编辑框_车船税", 1, {87, 179, 110, 32}),
      caption("标签5", {34, 229, 42, 32}, "交强险："),
      editBox("编辑框_交强险", 1, {87, 229, 110, 32}),
      {"标签13", K::label, kTabControlName, 1, {651, 318, 40, 29}, "万元", F::kai19Bold, QColor(0, 0, 255), none,
       Border::none, 0},
      {"编辑框_落地价", K::editBox, kTabControlName, 1, {574, 318, 72, 29}, "", F::kai20Bold, QColor(255, 0, 0),
       QColor(216, 216, 0), Border::staticEdge, readOnly},
      {"标签12", K::label, kTabControlName, 1, {381, 318, 184, 29}, "全款落地费用:", F::kai19Bold, QColor(0, 0, 255), none,
       Border::none, rightAligned},
      pageBackground("图片框_b2", 1, {318, 324, 24, 24}),

      // Children of 分组框1.
      radioButton("单选框_50", {112, 16, 40, 14}, "50W"),
      radioButton("单选框_20", {60, 16, 40, 14}, "20W"),
      radioButton("单选框_10", {8, 16, 40, 14}, "10W"),

      // Page 2 "关于".
      {"标签20", K::label, kTabControlName, 2, {30, 52, 648, 224}, aboutText, F::kai16, black, none, Border::none,
       wordWrap},
      pageBackground("图片框_b4", 2, {214, 116, 32, 40}),
  };
  return definition;
}

}  // namespace quorrin
