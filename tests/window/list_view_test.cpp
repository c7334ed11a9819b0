/*
 * Checks the ListView over a QTableWidget. It covers where rows are inserted, that reads and
 * writes outside the rows or the two columns are ignored or come back empty, and its report look.
 * That look is the captions, widths, alignments, grid, single-row selection and base colour of the
 * header and table. Clicking the header must neither sort the rows nor select anything.
 */
#include <QHeaderView>
#include <QTableWidget>

#include "text/codepage.h"
#include "window_fixture.h"

namespace quorrin::test {
namespace {

using ListViewTest = WindowTest;

TEST_F(ListViewTest, InsertsAtThePositionOrAppendsAndWritesCells) {
  ListView& list = window->超级列表框1;
  // In an empty list, -1 appends at row 0, and 0 then inserts before it. 7, past the end, appends
  // at row 2, and each call returns the row it used.
  EXPECT_EQ(list.insertRow(-1, "b"), 0);
  EXPECT_EQ(list.insertRow(0, "a"), 0);
  EXPECT_EQ(list.insertRow(7, "c"), 2);
  EXPECT_EQ(list.rowCount(), 3);
  list.setCellText(1, 1, cp936("数据读取中..."));
  // Row 5 does not exist and column 2 lies past the two columns, so both writes are dropped and
  // the reads below still see the values set before.
  list.setCellText(5, 1, "ignored");
  list.setCellText(0, 2, "ignored");
  EXPECT_EQ(list.cellText(0, 0), "a");
  EXPECT_EQ(list.cellText(1, 0), "b");
  EXPECT_EQ(list.cellText(2, 0), "c");
  EXPECT_EQ(list.cellText(1, 1), cp936("数据读取中..."));
  EXPECT_EQ(list.cellText(0, 1), "");
  // Reading a row that does not exist gives empty text.
  EXPECT_EQ(list.cellText(9, 0), "");
}

TEST_F(ListViewTest, IsAReportViewWhoseHeaderDoesNotSort) {
  ListView& list = window->超级列表框1;
  // Inserted out of order, so any sort caused by the header clicks below would show in the row
  // order.
  for (const char* caption : {"z", "a", "m"}) list.insertRow(-1, caption);
  auto* table = qt<QTableWidget>(list);
  QHeaderView* header = table->horizontalHeader();
  EXPECT_TRUE(header->isVisible());
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("参数类型"));
  EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("参数信息"));
  EXPECT_EQ(table->columnWidth(0), 70);
  EXPECT_EQ(table->columnWidth(1), 195);
  EXPECT_EQ(table->horizontalHeaderItem(0)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  EXPECT_EQ(table->horizontalHeaderItem(1)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_TRUE(table->showGrid());
  EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(table->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(table->palette().color(QPalette::Base), QColor(138, 157, 221));

  for (int column = 0; column < 2; ++column) {
    // Clicks each header section 5 pixels in from its left edge. Rows z, a, m must stay in place
    // with no selection made.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  }
  EXPECT_EQ(list.cellText(0, 0), "z");
  EXPECT_EQ(list.cellText(1, 0), "a");
  EXPECT_EQ(list.cellText(2, 0), "m");
  EXPECT_TRUE(table->selectionModel()->selectedIndexes().isEmpty());
}

}  // namespace
}  // namespace quorrin::test
