#pragma once
// A program of the test's own that keeps its plans in a data folder of the test's own, and the
// comparison as a user fills it and reads it.
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "tests/calculator/calculator_window.h"

namespace quorrin::test {

inline constexpr int kFullPaymentPage = 1;
inline constexpr int kLoanPage = 2;
inline constexpr int kComparisonPage = 3;

class ComparisonWindow : public CalculatorWindow {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data_.isValid());
    qputenv("XDG_DATA_HOME", data_.path().toUtf8());
    CalculatorWindow::SetUp();
  }

  QString planFile() const { return data_.filePath(QStringLiteral("quorrin/plans.json")); }
  QString dataFile(const char* name) const { return data_.filePath(QString::fromUtf8(name)); }
  void writePlanFile(const QByteArray& bytes) const {
    ASSERT_TRUE(QDir().mkpath(data_.filePath(QStringLiteral("quorrin"))));
    QFile file(planFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // A price typed on 全款购车 (1.5 litres, five seats) and that page's plan added.
  void addFullPaymentPlan(const char* price = "20") {
    chooseModel("1.5", "5");
    showPage(kFullPaymentPage);
    typeInto("编辑框_价格", price);
    finishWorkers();
    click("按钮_加入对比");
  }
  // The loan page's plan added, with the down payment chosen from its list (3 is 30%) and the
  // lender's fee typed.
  void addLoanPlan(int downPaymentItem = 3, const char* fee = "0") {
    showPage(kLoanPage);
    finishWorkers();
    choose("组合框_首付比例", downPaymentItem);
    typeInto("编辑框_手续费", fee);
    click("按钮_贷款加入对比");
  }

  static QTableWidget& table() { return *widgetNamed<QTableWidget>("超级列表框_方案对比"); }
  // The plan columns shown, by their headers.
  static std::vector<std::string> planHeaders() {
    std::vector<std::string> headers;
    for (int column = 1; column < table().columnCount(); ++column) {
      if (!table().isColumnHidden(column))
        headers.push_back(table().horizontalHeaderItem(column)->text().toStdString());
    }
    return headers;
  }
  static int rowOf(const char* figure) {
    for (int row = 0; row < table().rowCount(); ++row) {
      if (table().item(row, 0)->text() == QString::fromUtf8(figure)) return row;
    }
    ADD_FAILURE() << "no row " << figure;
    return 0;
  }
  // A figure's row across the plans shown.
  static std::vector<std::string> rowOfPlans(const char* figure) {
    std::vector<std::string> values;
    for (std::size_t column = 1; column <= planHeaders().size(); ++column)
      values.push_back(table().item(rowOf(figure), static_cast<int>(column))->text().toStdString());
    return values;
  }
  std::vector<bool> marksOf(const char* figure) {
    std::vector<bool> marks;
    for (std::size_t column = 1; column <= planHeaders().size(); ++column)
      marks.push_back(window().超级列表框_方案对比.cellMarked(rowOf(figure), static_cast<int>(column)));
    return marks;
  }
  // Clicks a cell of the plan's column, as the user chooses the plan to remove.
  static void choosePlanColumn(int plan) {
    QTableWidget& list = table();
    list.scrollToTop();
    const QRect cell = list.visualItemRect(list.item(0, plan));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
  }
  static std::string note(const Button& button) { return cp936ToUtf8(button.note()); }
  std::string comparisonLine() { return cp936ToUtf8(window().标签_对比提示.caption()); }

  QTemporaryDir data_;
};

}  // namespace quorrin::test
