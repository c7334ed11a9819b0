// Combo boxes and radio buttons: code sets without events, the user's choices fire.
#include <QAbstractItemView>
#include <QComboBox>
#include <QRadioButton>

#include "text/codepage.h"
#include "window_fixture.h"

namespace quorrin::test {
namespace {

// Starts true, so a handler that never runs leaves the later EXPECT_FALSE failing instead of
// passing by default.
bool listOpenWhenChosen = true;
void noteListState() {
  // Counts in slot 1 and records whether the brand list's popup view is still visible at the
  // moment the handler runs.
  ++handlerRuns[1];
  listOpenWhenChosen = qt<QComboBox>(mainWindow().组合框_品牌)->view()->isVisible();
}

class ComboBoxTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Four items, texts 品牌0 to 品牌3 in code page 936 and values 100 to 103, so index 3 reads 103.
    for (int i = 0; i < 4; ++i) brands().addItem(cp936("品牌") + std::to_string(i), 100 + i);
  }
  ComboBox& brands() { return window->组合框_品牌; }

  // Opens the list and clicks the row, as the user does.
  void chooseFromList(int row) {
    auto* combo = qt<QComboBox>(brands());
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    // The popup must be exposed before its rows have geometry that can be clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // Waits past the double-click interval so the row click is taken as a single click, not paired
    // with an earlier click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The row's rectangle in viewport coordinates; a click at its centre picks that row.
    const QRect item = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
  }
};

TEST_F(ComboBoxTest, ReadsOutsideTheListGiveMinusOneOrEmpty) {
  EXPECT_EQ(brands().itemCount(), 4);
  EXPECT_EQ(brands().itemValue(3), 103);
  EXPECT_EQ(brands().itemText(0), cp936("品牌0"));
  // Covers both sides of the valid range 0 to 3: below zero and past the last item.
  for (int index : {-2, -1, 4, 1000}) {
    EXPECT_EQ(brands().itemValue(index), -1) << index;
    EXPECT_EQ(brands().itemText(index), "") << index;
  }
  // addItem returns the new item's index, here 4, and a negative value such as -7 reads back as
  // given.
  EXPECT_EQ(brands().addItem("x", -7), 4);
  EXPECT_EQ(brands().itemValue(4), -7);
  brands().clear();
  EXPECT_EQ(brands().itemCount(), 0);
  EXPECT_EQ(brands().currentSelection(), -1);
}

TEST_F(ComboBoxTest, AddingItemsSelectsNothing) {
  attachHandler(brands(), Event::listItemSelected, countRun<0>);
  EXPECT_EQ(brands().currentSelection(), -1);
  EXPECT_EQ(qt<QComboBox>(brands())->currentText(), QString());
  brands().setCurrentSelection(2);
  brands().addItem("x", 5);
  // Adding an item keeps the current selection.
  EXPECT_EQ(brands().currentSelection(), 2);
  brands().clear();
  brands().addItem("y", 6);
  // After clear, a newly added item is not selected.
  EXPECT_EQ(brands().currentSelection(), -1);
  EXPECT_EQ(handlerRuns[0], 0);
}

TEST_F(ComboBoxTest, SelectionWritesClampAndFireNothing) {
  attachHandler(brands(), Event::listItemSelected, countRun<0>);
  brands().setCurrentSelection(2);
  EXPECT_EQ(brands().currentSelection(), 2);
  brands().setCurrentSelection(99);
  // 99 is past the last index, so it clamps to 3.
  EXPECT_EQ(brands().currentSelection(), 3);
  brands().setCurrentSelection(-1);
  EXPECT_EQ(brands().currentSelection(), -1);
  brands().setCurrentSelection(1);
  brands().setCurrentSelection(-5);
  // Any negative index, here -5, reads back as -1, the same as writing -1.
  EXPECT_EQ(brands().currentSelection(), -1);
  // Lets any queued event run before the count is checked.
  QApplication::processEvents();
  EXPECT_EQ(handlerRuns[0], 0);
}

TEST_F(ComboBoxTest, TheUsersChoiceFiresAfterTheListHasClosedAlsoForTheSelectedItem) {
  attachHandler(brands(), Event::listItemSelected, noteListState);
  brands().setCurrentSelection(0);
  chooseFromList(2);
  EXPECT_EQ(handlerRuns[1], 0) << "runs as a step of its own, not inside the click";
  QApplication::processEvents();
  // The event was queued by the click and runs on this processEvents, by which time the popup has
  // closed.
  EXPECT_EQ(handlerRuns[1], 1);
  EXPECT_FALSE(listOpenWhenChosen);
  EXPECT_EQ(brands().currentSelection(), 2);
  // Row 2 is already selected, yet choosing it again still fires.
  chooseFromList(2);
  QApplication::processEvents();
  EXPECT_EQ(handlerRuns[1], 2);
}

using RadioButtonTest = WindowTest;

TEST_F(RadioButtonTest, CodeChecksWithoutEventsAndClearsTheOthers) {
  for (RadioButton* button : {&window->单选框_10, &window->单选框_20, &window->单选框_50}) {
    attachHandler(*button, Event::clicked, countRun<0>);
  }
  window->单选框_20.setChecked(true);
  window->单选框_50.setChecked(true);
  // Checking _50 from code cleared _20 because the three buttons exclude one another.
  EXPECT_FALSE(window->单选框_20.isChecked());
  EXPECT_TRUE(window->单选框_50.isChecked());
  window->单选框_50.setChecked(false);
  // Unchecking from code leaves no button checked.
  EXPECT_FALSE(window->单选框_50.isChecked());
  EXPECT_EQ(handlerRuns[0], 0);
}

TEST_F(RadioButtonTest, EveryClickOfTheUserFiresAlsoOnACheckedButton) {
  attachHandler(window->单选框_10, Event::clicked, countRun<0>);
  // The radio buttons sit on page 1, so it is shown before they are clicked.
  clickTab(1);
  QTest::mouseClick(qt<QRadioButton>(window->单选框_10), Qt::LeftButton);
  EXPECT_TRUE(window->单选框_10.isChecked());
  QTest::mouseClick(qt<QRadioButton>(window->单选框_10), Qt::LeftButton);
  EXPECT_TRUE(window->单选框_10.isChecked());
  // Both clicks count, including the second one on a button that was already checked.
  EXPECT_EQ(handlerRuns[0], 2);
}

}  // namespace
}  // namespace quorrin::test
