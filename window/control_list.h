// Every control of the main window, one line each, in stacking order parent by parent (the first
// of a parent's controls lies on top):
//
//   QUORRIN_CONTROL(class, member, row helper, the helper's arguments)
//
// The class (controls.h) gives the member's type and the control's kind; the member's name is the
// control's name and its widget's objectName; the row helper of window_definition.cpp and its
// arguments make the rest of the control's row in the definition (parent, page, place, text, font,
// colours, border, flags). Adding a control is adding its line here (and, if it takes a tab stop,
// its place in readingOrder()).
//
// Each user defines QUORRIN_CONTROL, includes this file and undefines it; hence no include guard.
// main_window.h makes the members of it, main_window.cpp their initialisers and
// window_definition.cpp the definition.

// clang-format off

// On the main window.
QUORRIN_CONTROL(Timer, 时钟1, onWindow, {664, 32, 24, 24}, "", F::gui, kNone, kNone, Border::none, 0)
QUORRIN_CONTROL(TabControl, 选择夹1, onWindow, {2, 36, 713, 356}, "车辆信息|全款购车|贷款购车|方案对比|关于", F::plain14, kNone, kNone, Border::none, 0)
QUORRIN_CONTROL(Label, 标签1, onWindow, {668, 10, 41, 19}, "万元", F::kai19Bold, QColor(0, 0, 255), kNone, Border::none, 0)
QUORRIN_CONTROL(EditBox, 编辑框_价格, onWindow, {588, 8, 78, 21}, "", F::kai19, kBlack, QColor(0, 224, 128), Border::none, 0)
QUORRIN_CONTROL(ComboBox, 组合框_车型, comboBox, {363, 8, 216, 20})
QUORRIN_CONTROL(ComboBox, 组合框_车系, comboBox, {185, 8, 166, 20})
QUORRIN_CONTROL(ComboBox, 组合框_品牌, comboBox, {7, 8, 166, 20})

// Page 0 "车辆信息".
QUORRIN_CONTROL(EditBox, 编辑框_提示, onPage, 0, {4, 273, 272, 78}, "", F::gui, kBlack, QColor(128, 128, 0), Border::staticEdge, readOnly | multiLine | leftAligned)
QUORRIN_CONTROL(PictureBox, 图片框1, onPage, 0, {276, 24, 434, 328}, "", F::gui, kNone, kNone, Border::line, centreAndFitPicture)
QUORRIN_CONTROL(ListView, 超级列表框1, onPage, 0, {4, 28, 272, 244}, "", F::plain14, kBlack, QColor(138, 157, 221), Border::staticEdge, 0, detailColumns())
QUORRIN_CONTROL(PictureBox, 图片框_b1, pageBackground, 0, {230, 28, 16, 8})

// Page 1 "全款购车": the plan to the comparison.
QUORRIN_CONTROL(Button, 按钮_加入对比, button, 1, {546, 240, 144, 28}, "加入对比")

// Page 1 "全款购车".
QUORRIN_CONTROL(GroupBox, 分组框1, onPage, 1, {538, 61, 160, 39}, "", F::gui, kBlack, kNone, Border::none, 0)
QUORRIN_CONTROL(Label, 标签_提示, onPage, 1, {14, 324, 312, 24}, "可以单独在右上角输入裸车价   ------>>>", F::kai16, QColor(192, 96, 0), kNone, Border::none, 0)
QUORRIN_CONTROL(EditBox, 编辑框_必要, editBox, 1, {230, 281, 80, 30})
QUORRIN_CONTROL(EditBox, 编辑框_商险, editBox, 1, {622, 281, 80, 30})
QUORRIN_CONTROL(Label, 标签17, rule, 1, {700, 49, 6, 263}, kVerticalRule, wordWrap)
QUORRIN_CONTROL(Label, 标签16, rule, 1, {5, 49, 7, 263}, kVerticalRule, wordWrap)
QUORRIN_CONTROL(Label, 标签14, rule, 1, {320, 49, 7, 263}, kVerticalRule, wordWrap)
QUORRIN_CONTROL(Label, 标签19, rule, 1, {308, 49, 7, 263}, kVerticalRule, wordWrap)
QUORRIN_CONTROL(Label, 标签18, headline, 1, "-必要费用---------------------商业保险--------------------------")
QUORRIN_CONTROL(Label, 标签15, rule, 1, {8, 308, 696, 10}, kHorizontalRule, 0)
QUORRIN_CONTROL(Label, 标签6, caption, 1, {354, 67, 71, 32}, "第三责任险：")
QUORRIN_CONTROL(EditBox, 编辑框_三责险, editBox, 1, {431, 67, 99, 32}, decimalInput)
QUORRIN_CONTROL(Label, 标签7, caption, 1, {354, 106, 71, 32}, "车辆损失险：")
QUORRIN_CONTROL(EditBox, 编辑框_车损险, editBox, 1, {431, 106, 99, 32}, decimalInput)
QUORRIN_CONTROL(Label, 标签8, caption, 1, {354, 145, 71, 32}, "盗抢险：")
QUORRIN_CONTROL(EditBox, 编辑框_盗抢险, editBox, 1, {431, 145, 99, 32}, decimalInput)
QUORRIN_CONTROL(Label, 标签9, caption, 1, {354, 184, 71, 32}, "不计免赔险：")
QUORRIN_CONTROL(EditBox, 编辑框_免赔险, editBox, 1, {431, 184, 99, 32}, decimalInput)
QUORRIN_CONTROL(Label, 标签10, caption, 1, {354, 223, 71, 32}, "无过责任险：")
QUORRIN_CONTROL(EditBox, 编辑框_无过险, editBox, 1, {431, 223, 99, 32}, decimalInput)
QUORRIN_CONTROL(Label, 标签11, caption, 1, {354, 263, 71, 32}, "其他险种：")
QUORRIN_CONTROL(EditBox, 编辑框_其他险, editBox, 1, {431, 263, 99, 32}, decimalInput)
QUORRIN_CONTROL(EditBox, 编辑框_购置税, editBox, 1, {87, 82, 110, 32})
QUORRIN_CONTROL(Label, 标签2, caption, 1, {34, 82, 42, 32}, "购置税：")
QUORRIN_CONTROL(Label, 标签3, caption, 1, {34, 129, 42, 32}, "上牌费：")
QUORRIN_CONTROL(EditBox, 编辑框_上牌费, editBox, 1, {87, 129, 110, 32})
QUORRIN_CONTROL(Label, 标签4, caption, 1, {34, 179, 42, 32}, "车船税：")
QUORRIN_CONTROL(EditBox, 编辑框_车船税, editBox, 1, {87, 179, 110, 32})
QUORRIN_CONTROL(Label, 标签5, caption, 1, {34, 229, 42, 32}, "交强险：")
QUORRIN_CONTROL(EditBox, 编辑框_交强险, editBox, 1, {87, 229, 110, 32})
QUORRIN_CONTROL(Label, 标签13, totalUnit, 1)
QUORRIN_CONTROL(EditBox, 编辑框_落地价, totalBox, 1)
QUORRIN_CONTROL(Label, 标签12, totalCaption, 1, "全款落地费用:")
QUORRIN_CONTROL(Label, 标签_计费规则, caption, 1, {540, 110, 56, 22}, "计费规则：")
QUORRIN_CONTROL(ComboBox, 组合框_计费规则, pageComboBox, 1, {598, 111, 100, 20})
QUORRIN_CONTROL(Label, 标签_购车日期, caption, 1, {540, 140, 56, 22}, "购车日期：")
QUORRIN_CONTROL(DateBox, 日期框_购车日期, onPage, 1, {598, 140, 100, 22}, "", F::gui, kBlack, kWhite, Border::none, 0)
QUORRIN_CONTROL(CheckBox, 选择框_新能源, onPage, 1, {540, 170, 80, 20}, "新能源", F::gui, kBlack, kNone, Border::none, 0)
QUORRIN_CONTROL(Label, 标签_保险估算, onPage, 1, {540, 198, 158, 36}, "保险为估算，以保险公司报价为准", F::gui, QColor(192, 96, 0), kNone, Border::none, wordWrap)
QUORRIN_CONTROL(PictureBox, 图片框_b2, pageBackground, 1, {318, 324, 24, 24})

// Children of 分组框1.
QUORRIN_CONTROL(RadioButton, 单选框_50, radioButton, {112, 16, 40, 14}, "50W")
QUORRIN_CONTROL(RadioButton, 单选框_20, radioButton, {60, 16, 40, 14}, "20W")
QUORRIN_CONTROL(RadioButton, 单选框_10, radioButton, {8, 16, 40, 14}, "10W")

// Page 2 "贷款购车": the plan to the comparison, the schedule to a file, the quote sheet, and the
// chart in the schedule's place.
QUORRIN_CONTROL(Button, 按钮_贷款加入对比, button, kLoanPage, loanButton(398, 58), "加入对比")
QUORRIN_CONTROL(Button, 按钮_导出还款计划, button, kLoanPage, loanButton(459, 82), "导出还款计划")
QUORRIN_CONTROL(Button, 按钮_贷款导出PDF, button, kLoanPage, loanButton(544, 58), "导出PDF")
QUORRIN_CONTROL(Button, 按钮_贷款打印, button, kLoanPage, loanButton(605, 40), "打印")
QUORRIN_CONTROL(Button, 按钮_图表, button, kLoanPage, loanButton(648, 50), "看图表")
QUORRIN_CONTROL(Chart, 图表框_还款计划, onPage, kLoanPage, {398, 62, 300, 204}, "", F::gui, kBlack, kNone, Border::staticEdge, startsHidden)

// Page 2 "贷款购车".
QUORRIN_CONTROL(Label, 标签21, rule, kLoanPage, {5, 49, 7, 263}, kVerticalRule, wordWrap)
QUORRIN_CONTROL(Label, 标签22, rule, kLoanPage, {194, 49, 7, 263}, kVerticalRule, wordWrap)
QUORRIN_CONTROL(Label, 标签23, rule, kLoanPage, {388, 49, 7, 263}, kVerticalRule, wordWrap)
QUORRIN_CONTROL(Label, 标签24, rule, kLoanPage, {700, 49, 6, 263}, kVerticalRule, wordWrap)
QUORRIN_CONTROL(Label, 标签25, headline, kLoanPage, "-贷款方案------------月供与首期----------还款计划----------------------")
QUORRIN_CONTROL(Label, 标签26, rule, kLoanPage, {8, 308, 696, 10}, kHorizontalRule, 0)
QUORRIN_CONTROL(Label, 标签41, onPage, kLoanPage, {14, 324, 360, 24}, "首期付款=首付款+必要花费+商业保险+手续费", F::kai16, QColor(192, 96, 0), kNone, Border::none, 0)
QUORRIN_CONTROL(Label, 标签27, leftCaption, 0, "首付比例：")
QUORRIN_CONTROL(ComboBox, 组合框_首付比例, leftComboBox, 0)
QUORRIN_CONTROL(Label, 标签28, leftCaption, 1, "贷款期限：")
QUORRIN_CONTROL(ComboBox, 组合框_贷款期限, leftComboBox, 1)
QUORRIN_CONTROL(Label, 标签_还款方式, leftCaption, 2, "还款方式：")
QUORRIN_CONTROL(ComboBox, 组合框_还款方式, leftComboBox, 2)
QUORRIN_CONTROL(Label, 标签_尾款比例, leftCaption, 3, "尾款比例：")
QUORRIN_CONTROL(ComboBox, 组合框_尾款比例, leftComboBox, 3)
QUORRIN_CONTROL(Label, 标签29, leftCaption, 4, "年利率(%)：")
QUORRIN_CONTROL(EditBox, 编辑框_年利率, leftBox, 4, decimalInput, "4.75")
QUORRIN_CONTROL(Label, 标签30, leftCaption, 5, "手续费：")
QUORRIN_CONTROL(EditBox, 编辑框_手续费, leftBox, 5, decimalInput, "0")
QUORRIN_CONTROL(Label, 标签31, leftCaption, 6, "首付款：")
QUORRIN_CONTROL(EditBox, 编辑框_首付款, leftBox, 6, readOnly)
QUORRIN_CONTROL(Label, 标签32, leftCaption, 7, "贷款额：")
QUORRIN_CONTROL(EditBox, 编辑框_贷款额, leftBox, 7, readOnly)
QUORRIN_CONTROL(Label, 标签33, middleCaption, 0, "月供：")
QUORRIN_CONTROL(EditBox, 编辑框_月供, middleBox, 0)
QUORRIN_CONTROL(Label, 标签_月供说明, middleNote, 1)
QUORRIN_CONTROL(Label, 标签34, middleCaption, 2, "利息总额：")
QUORRIN_CONTROL(EditBox, 编辑框_利息, middleBox, 2)
QUORRIN_CONTROL(Label, 标签_年化利率, middleCaption, 3, "实际年化利率:")
QUORRIN_CONTROL(EditBox, 编辑框_年化利率, middleBox, 3)
QUORRIN_CONTROL(Label, 标签35, middleCaption, 4, "必要花费：")
QUORRIN_CONTROL(EditBox, 编辑框_贷款必要, middleBox, 4)
QUORRIN_CONTROL(Label, 标签36, middleCaption, 5, "商业保险：")
QUORRIN_CONTROL(EditBox, 编辑框_贷款商险, middleBox, 5)
QUORRIN_CONTROL(Label, 标签37, middleCaption, 6, "首期付款：")
QUORRIN_CONTROL(EditBox, 编辑框_首期付款, middleBox, 6)
QUORRIN_CONTROL(Label, 标签38, middleCaption, 7, "比全款多花：")
QUORRIN_CONTROL(EditBox, 编辑框_多花费, middleBox, 7)
QUORRIN_CONTROL(ListView, 超级列表框_还款计划, onPage, kLoanPage, {398, 62, 300, 204}, "", F::gui, kBlack, QColor(138, 157, 221), Border::staticEdge, 0, scheduleColumns())
QUORRIN_CONTROL(Label, 标签39, totalUnit, kLoanPage)
QUORRIN_CONTROL(EditBox, 编辑框_贷款落地价, totalBox, kLoanPage)
QUORRIN_CONTROL(Label, 标签40, totalCaption, kLoanPage, "贷款落地费用:")
QUORRIN_CONTROL(PictureBox, 图片框_b3, pageBackground, kLoanPage, {318, 324, 24, 24})

// Page 3 "方案对比".
QUORRIN_CONTROL(Label, 标签_对比标题, headline, kComparisonPage, "-方案对比-------------------------------------------------------")
QUORRIN_CONTROL(ListView, 超级列表框_方案对比, onPage, kComparisonPage, {8, 58, 696, 248}, "", F::gui, kBlack, kWhite, Border::staticEdge, columnChoice, comparisonColumns())
QUORRIN_CONTROL(Button, 按钮_删除方案, button, kComparisonPage, {8, 312, 84, 26}, "删除所选方案")
QUORRIN_CONTROL(Button, 按钮_清空方案, button, kComparisonPage, {96, 312, 60, 26}, "全部清空")
QUORRIN_CONTROL(Button, 按钮_导出PDF, button, kComparisonPage, {160, 312, 72, 26}, "导出PDF")
QUORRIN_CONTROL(Button, 按钮_打印, button, kComparisonPage, {236, 312, 52, 26}, "打印")
QUORRIN_CONTROL(Label, 标签_对比提示, onPage, kComparisonPage, {296, 306, 408, 40}, "", F::gui, QColor(0, 0, 160), kNone, Border::none, wordWrap)
QUORRIN_CONTROL(PictureBox, 图片框_b5, pageBackground, kComparisonPage, {214, 116, 32, 40})

// Page 4 "关于": what this version adds, on the line below the About text.
QUORRIN_CONTROL(Label, 标签_新版说明, onPage, kAboutPage, {30, 126, 648, 20}, kVersionNote, F::kai16, kBlack, kNone, Border::none, 0)

// Page 4 "关于".
QUORRIN_CONTROL(Label, 标签20, onPage, kAboutPage, {30, 52, 648, 224}, kAboutText, F::kai16, kBlack, kNone, Border::none, wordWrap)
QUORRIN_CONTROL(PictureBox, 图片框_b4, pageBackground, kAboutPage, {214, 116, 32, 40})

// clang-format on
