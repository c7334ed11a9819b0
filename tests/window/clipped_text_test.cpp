// Texts wider than their control: an edit box written by code shows the text's beginning, every
// edit box, combo box and list cell that cuts its text shows the whole of it as a tooltip, and
// a combo box's dropped list is as wide as its longest item.
#include <QAbstractItemView>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolTip>

#include "text/codepage.h"
#include "window_fixture.h"

namespace quorrin::test {
namespace {

// The tooltip the widget shows when the mouse rests at the point; empty for none.
QString toolTipAt(QWidget* widget, QPoint point) {
  // A hidden tip lingers a moment before it goes.
  QToolTip::hideText();
  for (int i = 0; i < 200 && QToolTip::isVisible(); ++i) QTest::qWait(10);
  QHelpEvent help(QEvent::ToolTip, point, widget->mapToGlobal(point));
  QApplication::sendEvent(widget, &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QString toolTipOf(QWidget* widget) { return toolTipAt(widget, widget->rect().center()); }

class ClippedTextTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    clickTab(1);
  }
};

struct EditCase {
  EditBox MainWindow::*box;
  const char* text;
  bool fits;
};

// The sample's 布加迪 Chiron at 2500万, and a price of 1e15.
const EditCase kEditCases[] = {
    {&MainWindow::编辑框_必要, "2143482.13", false},
    {&MainWindow::编辑框_必要, "950", true},
    {&MainWindow::编辑框_落地价, "2714.66", false},
    {&MainWindow::编辑框_落地价, "12.5", true},
    {&MainWindow::编辑框_价格, "1000000000000000", false},
    {&MainWindow::编辑框_购置税, "85470085470085.47", false},
    {&MainWindow::编辑框_三责险, "746", true},
};

TEST_F(ClippedTextTest, EditBoxWrittenByCodeShowsItsBeginningAndCutTextAsTooltip) {
  for (const EditCase& c : kEditCases) {
    EditBox& box = (*window).*c.box;
    auto* edit = qt<QLineEdit>(box);
    const std::string name = edit->objectName().toStdString() + " " + c.text;
    edit->setFocus();  // a box the user is in shows its beginning too
    box.setContent(c.text);
    QApplication::processEvents();
    const QRect text = edit->rect().marginsRemoved(edit->textMargins()).adjusted(3, 0, -3, 0);
    EXPECT_EQ(edit->cursorPositionAt(QPoint(text.left(), text.center().y())), 0) << name;
    EXPECT_EQ(toolTipOf(edit), c.fits ? QString() : QString::fromUtf8(c.text)) << name;
  }
}

TEST_F(ClippedTextTest, ListCellShowsItsCutTextAsTooltip) {
  clickTab(0);
  ListView& list = window->超级列表框1;
  list.insertRow(-1, cp936("车型级别"));
  list.insertRow(-1, cp936("发 动 机"));
  const char* longValue = "8.0T 1500马力 W16 四涡轮增压 双离合 全时四驱 碳纤维车身";
  list.setCellText(0, 1, cp936("跑车"));
  list.setCellText(1, 1, cp936(longValue));
  auto* table = qt<QTableWidget>(list);
  const auto tipOfCell = [table](int row, int column) {
    return toolTipAt(table->viewport(), table->visualRect(table->model()->index(row, column)).center());
  };
  EXPECT_EQ(tipOfCell(0, 1), QString());
  EXPECT_EQ(tipOfCell(0, 0), QString());
  EXPECT_EQ(tipOfCell(1, 1), QString::fromUtf8(longValue));
}

// The sample's longest model names, among short ones.
const char* const kLongNames[] = {"2024款 DM-p 荣耀版 215KM 四驱旗舰型 6座",
                                  "2024款 55 TFSI quattro S line尊贵型"};

// Styles drop the list in either way: as a popup over the box (Fusion) or below it with a
// scroll bar beside the items (Windows).
class ComboBoxListTest : public ClippedTextTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ClippedTextTest::SetUp();
    appStyle_ = QApplication::style()->name();
    QApplication::setStyle(QString::fromUtf8(GetParam()));
  }
  void TearDown() override {
    QApplication::setStyle(appStyle_);
    ClippedTextTest::TearDown();
  }

 private:
  QString appStyle_;
};

TEST_P(ComboBoxListTest, IsAsWideAsItsLongestItemAndTheBoxShowsCutSelectionAsTooltip) {
  clickTab(0);
  for (ComboBox* box : {&window->组合框_品牌, &window->组合框_车系, &window->组合框_车型}) {
    auto* combo = qt<QComboBox>(*box);
    const std::string name = combo->objectName().toStdString();
    const QSize size = combo->size();
    for (int i = 0; i < 30; ++i) box->addItem(cp936("车型") + std::to_string(i), i);
    for (const char* longName : kLongNames) box->addItem(cp936(longName), 1);
    box->setCurrentSelection(1);
    EXPECT_EQ(toolTipOf(combo), QString()) << name;
    box->setCurrentSelection(box->itemCount() - 2);
    EXPECT_EQ(toolTipOf(combo), QString::fromUtf8(kLongNames[0])) << name;

    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    for (int item = 0; item < combo->count(); ++item) {
      const QModelIndex index = list->model()->index(item, 0);
      EXPECT_GE(list->viewport()->width(), list->sizeHintForIndex(index).width())
          << name << " " << combo->itemText(item).toStdString();
    }
    combo->hidePopup();
    EXPECT_EQ(combo->size(), size) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, ComboBoxListTest, ::testing::Values("Fusion", "Windows"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace quorrin::test
