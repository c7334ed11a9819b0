#pragma once
// Driving the running window as a user does: widgets found by their object names, items chosen
// from a dropped list, page tabs clicked, keys typed.
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace quorrin::test {

// The widget of the running window whose objectName is the control's name.
template <typename Widget>
Widget* widgetNamed(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<Widget*>(QString::fromUtf8(name))) return found;
  }
  ADD_FAILURE() << "no widget " << name;
  return nullptr;
}

// Drops the list down and clicks the item; the selection handler runs as a step of its own once
// the list has closed, and has finished when this returns.
inline void chooseFromList(const char* combo, int index) {
  QComboBox* box = widgetNamed<QComboBox>(combo);
  box->showPopup();
  QAbstractItemView* view = box->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const QModelIndex item = view->model()->index(index, 0);
  view->scrollTo(item);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
  QApplication::processEvents();
}

inline void clickPageTab(int page) {
  QTabBar* bar = widgetNamed<QTabWidget>("选择夹1")->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

// Selects what the box holds and types over it.
inline void typeOver(const char* box, const char* keys) {
  QLineEdit* edit = widgetNamed<QLineEdit>(box);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, QString::fromUtf8(keys));
}

}  // namespace quorrin::test
