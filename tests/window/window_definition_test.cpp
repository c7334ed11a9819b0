// The built window against its definition: caption, size, flags, names, fonts, stacking and
// the state at creation.
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QTabWidget>

#include "text/codepage.h"
#include "window_fixture.h"

namespace quorrin::test {
namespace {

using WindowDefinitionTest = WindowTest;

// The 720 by 423 window is centred on its screen: on a 1920-wide screen x = (1920 - 720) / 2 =
// 600. Equal minimum and maximum sizes fix its size.
TEST_F(WindowDefinitionTest, FixedCentredWindowWithMinimiseButNoMaximise) {
  QWidget* top = windowWidget(*window);
  EXPECT_EQ(top->windowTitle(), QStringLiteral("Quorrin V1.3"));
  EXPECT_EQ(top->minimumSize(), top->maximumSize());
  const Qt::WindowFlags flags = top->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  const QRect screen = top->screen()->geometry();
  EXPECT_EQ(top->x(), (screen.width() - 720) / 2);
  EXPECT_EQ(top->y(), (screen.height() - 423) / 2);
}

// A control's name, the object name of its parent (null for the window itself), and its rectangle
// in that parent's coordinates.
struct Placement {
  const char* name;
  const char* parent;
  QRect place;
};

// One control of each kind and parent, read back through the control layer.
constexpr Placement kPlacements[] = {
    {"选择夹1", nullptr, {2, 36, 713, 356}},     {"编辑框_价格", nullptr, {588, 8, 78, 21}},
    {"组合框_品牌", nullptr, {7, 8, 166, 20}},   {"超级列表框1", "选择夹1", {4, 28, 272, 244}},
    {"图片框1", "选择夹1", {276, 24, 434, 328}}, {"单选框_50", "分组框1", {112, 16, 40, 14}},
    {"标签20", "选择夹1", {30, 52, 648, 224}},   {"时钟1", nullptr, {664, 32, 24, 24}},
};

TEST_F(WindowDefinitionTest, ControlsAreNamedPlacedAndParentedAsDefined) {
  for (const Placement& expected : kPlacements) {
    Control* control = window->controlNamed(expected.name);
    ASSERT_NE(control, nullptr) << expected.name;
    QWidget* widget = widgetOf(*control);
    EXPECT_EQ(widget->objectName(), QString::fromUtf8(expected.name));
    // The rectangle is read through the control's own left, top, width and height, not through the
    // widget.
    EXPECT_EQ(QRect(control->left(), control->top(), control->width(), control->height()), expected.place)
        << expected.name;
    const QString parent = expected.parent != nullptr ? QString::fromUtf8(expected.parent) : QString();
    // A null parent expects an empty object name, so a top-level control's parent widget must
    // carry none.
    EXPECT_EQ(widget->parentWidget()->objectName(), parent) << expected.name;
  }
  // An unknown name gives nullptr.
  EXPECT_EQ(window->controlNamed("no such control"), nullptr);
}

// The family, pixel size and weight as QFontInfo resolves them, that is, the face actually
// installed and matched.
struct FontCase {
  const char* control;
  const char* family;
  int pixels;
  bool bold;
};
constexpr FontCase kFonts[] = {
    {"标签1", "AR PL UKai CN", 19, true},
    {"编辑框_价格", "AR PL UKai CN", 19, false},
    {"编辑框_落地价", "AR PL UKai CN", 20, true},
    {"标签20", "AR PL UKai CN", 16, false},
    {"编辑框_购置税", "WenQuanYi Zen Hei", 16, false},
    {"组合框_品牌", "WenQuanYi Zen Hei", 14, false},
    {"标签2", "WenQuanYi Zen Hei", 12, false},
};

TEST_F(WindowDefinitionTest, FontsResolveToTheInstalledFaces) {
  for (const FontCase& expected : kFonts) {
    // QFontInfo reports the matched font, not the one requested, so a missing face shows up as a
    // different family.
    const QFontInfo font(widgetOf(*window->controlNamed(expected.control))->font());
    EXPECT_EQ(font.family(), QString::fromUtf8(expected.family)) << expected.control;
    EXPECT_EQ(font.pixelSize(), expected.pixels) << expected.control;
    EXPECT_EQ(font.bold(), expected.bold) << expected.control;
  }
}

TEST_F(WindowDefinitionTest, RulesCoverTheLinesTheyCrossAndTheSumBoxesCoverTheRules) {
  // Page 1 is shown first; childAt returns the topmost visible child at a point, so the stacking
  // order decides every check below.
  clickTab(1);
  QWidget* tabs = qt<QWidget>(window->选择夹1);
  // 标签16 crosses 标签18 at the top and 标签15 at the bottom.
  EXPECT_EQ(tabs->childAt(8, 51)->objectName(), QStringLiteral("标签16"));
  EXPECT_EQ(tabs->childAt(8, 310)->objectName(), QStringLiteral("标签16"));
  // At the same height, x = 322 falls on the rule 标签14 rather than on the line 标签18.
  EXPECT_EQ(tabs->childAt(322, 51)->objectName(), QStringLiteral("标签14"));
  EXPECT_EQ(tabs->childAt(100, 51)->objectName(), QStringLiteral("标签18"));
  // The sum boxes lie above the rules at y = 290.
  EXPECT_EQ(tabs->childAt(309, 290)->objectName(), QStringLiteral("编辑框_必要"));
  EXPECT_EQ(tabs->childAt(701, 290)->objectName(), QStringLiteral("编辑框_商险"));
  // Beneath everything: the page background.
  EXPECT_EQ(tabs->childAt(335, 330)->objectName(), QStringLiteral("图片框_b2"));
  // Eleven pixels to the left, the hint label 标签_提示 lies above the background.
  EXPECT_EQ(tabs->childAt(324, 330)->objectName(), QStringLiteral("标签_提示"));
}

TEST_F(WindowDefinitionTest, TextsOfTheRulesAndTheAboutPage) {
  Text rule = "|";
  for (int i = 1; i < 22; ++i) rule += "\r\n|";
  // One bar plus 21 repeats of CR, LF and bar: 1 + 21 × 3 = 64 bytes, 22 bars.
  ASSERT_EQ(rule.size(), 64u);
  for (Label* label : {&window->标签14, &window->标签16, &window->标签17, &window->标签19}) {
    EXPECT_EQ(label->caption(), rule);
  }
  // A line of 116 hyphens.
  EXPECT_EQ(window->标签15.caption(), Text(116, '-'));
  EXPECT_EQ(window->标签20.caption(),
            cp936("说明：\r\n    1.车辆信息来源于汽车之家，且均为最新；\r\n    "
                  "2.除了裸车价（右上角）、落地费用单位为万元外，"
                  "其他费用单位均为元；\r\n    3.后期可能会加入贷款购车相关功能。\r\n"));
  // 192 + 256 × 96 = 24768: 192 in the low byte, 96 in the next.
  EXPECT_EQ(window->标签_提示.textColour(), 192u + 256u * 96u);
  auto* tabs = qt<QTabWidget>(window->选择夹1);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("车辆信息"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("全款购车"));
  EXPECT_EQ(tabs->tabText(2), QStringLiteral("贷款购车"));
  // Tab 3 is checked in the next test.
  EXPECT_EQ(tabs->tabText(4), QStringLiteral("关于"));
}

TEST_F(WindowDefinitionTest, TheComparisonPageComesBeforeTheAboutPageWhichSaysWhatThisVersionAdds) {
  EXPECT_EQ(qt<QTabWidget>(window->选择夹1)->tabText(3), QStringLiteral("方案对比"));
  // The caption is in code page 936 and is converted so that UTF-8 literals can be searched for in
  // it.
  const std::string added = cp936ToUtf8(window->标签_新版说明.caption());
  for (const char* part : {"贷款购车", "现行规则", "方案对比", "样例数据", "非价格表"}) {
    EXPECT_NE(added.find(part), std::string::npos) << part;
  }
  // One line below the About text's four lines, on top of the About label's empty lower part.
  const int lineHeight = QFontMetrics(qt<QLabel>(window->标签20)->font()).lineSpacing();
  // The About text has four lines, so the new label must start at least four line spacings below
  // 标签20's top and at most six.
  EXPECT_GE(window->标签_新版说明.top(), window->标签20.top() + 4 * lineHeight);
  EXPECT_LE(window->标签_新版说明.top(), window->标签20.top() + 6 * lineHeight);
  clickTab(4);
  QWidget* page = qt<QWidget>(window->选择夹1);
  const QRect line = qt<QWidget>(window->标签_新版说明)->geometry();
  // At its centre the tab widget's topmost child is the label itself, so it is stacked above 标签20.
  EXPECT_EQ(page->childAt(line.center())->objectName(), QStringLiteral("标签_新版说明"));
  // A size hint no wider than the geometry means the text fits on one line without being cut.
  EXPECT_LE(qt<QLabel>(window->标签_新版说明)->sizeHint().width(), line.width()) << "one line, whole";
}

TEST_F(WindowDefinitionTest, AtCreationEverythingIsEmptyEnabledAndOnPageZero) {
  for (EditBox* box :
       {&window->编辑框_价格, &window->编辑框_提示, &window->编辑框_落地价, &window->编辑框_三责险}) {
    EXPECT_EQ(box->content(), "");
  }
  for (ComboBox* box : {&window->组合框_品牌, &window->组合框_车系, &window->组合框_车型}) {
    EXPECT_EQ(box->itemCount(), 0);
    EXPECT_EQ(box->currentSelection(), -1);
    // All three boxes start enabled as well as empty.
    EXPECT_FALSE(box->isDisabled());
  }
  EXPECT_EQ(window->超级列表框1.rowCount(), 0);
  EXPECT_FALSE(window->图片框1.hasPicture());
  EXPECT_FALSE(window->单选框_10.isChecked() || window->单选框_20.isChecked() ||
               window->单选框_50.isChecked());
  EXPECT_EQ(window->选择夹1.currentPage(), 0);
  // A period of 0 means the timer starts stopped.
  EXPECT_EQ(window->时钟1.period(), 0);
}

}  // namespace
}  // namespace quorrin::test
