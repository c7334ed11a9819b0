/*
 * Implements the ListView operations on a QTableWidget, each through changeWidget or readWidget.
 * Inserting a row creates an item for every column at once, so the cell operations can use item()
 * on any in-range cell without a null check. Cell and column operations check bounds first:
 * outside the table, writes do nothing and reads give an empty text or false. Marking is stored
 * only as the cell's background brush, and cellMarked reads it back from there.
 */
#include <QHeaderView>
#include <QTableWidget>

#include "window/control_access.h"
#include "window/qt_text.h"

namespace quorrin {

namespace {

// A cell takes the alignment its column's header item keeps.
QTableWidgetItem* newCell(const QTableWidget& table, int column, const Text& text) {
  // Only enabled and selectable, with no editable flag, so the user can never edit a cell in
  // place.
  auto* cell = new QTableWidgetItem(toQt(text));
  if (const QTableWidgetItem* header = table.horizontalHeaderItem(column)) {
    // The header keeps its alignment as an int, so it is cast back to flags.
    cell->setTextAlignment(Qt::Alignment(header->textAlignment()));
  }
  cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return cell;
}

bool holdsCell(const QTableWidget& table, int row, int column) {
  return row >= 0 && row < table.rowCount() && column >= 0 && column < table.columnCount();
}

bool holdsColumn(const QTableWidget& table, int column) {
  return column >= 0 && column < table.columnCount();
}

const QColor kMarkedGround(200, 240, 200);

}  // namespace

int ListView::insertRow(int position, const Text& text) {
  int row = -1;
  changeWidget<QTableWidget>(*this, [&](QTableWidget& table) {
    // Example with 3 rows: position -1 or 5 gives row 3, an append; position 1 inserts before the
    // old row 1.
    row = position < 0 || position > table.rowCount() ? table.rowCount() : position;
    table.insertRow(row);
    // Column 0 gets the text and every other column an empty item, which is what keeps item()
    // non-null for later calls.
    for (int column = 0; column < table.columnCount(); ++column) {
      table.setItem(row, column, newCell(table, column, column == 0 ? text : Text()));
    }
  });
  return row;
}

void ListView::deleteAllRows() {
  // Rows and their items go; header items, column widths and hidden columns stay.
  changeWidget<QTableWidget>(*this, [](QTableWidget& table) { table.setRowCount(0); });
}

void ListView::setCellText(int row, int column, const Text& text) {
  changeWidget<QTableWidget>(*this, [&](QTableWidget& table) {
    if (holdsCell(table, row, column)) table.item(row, column)->setText(toQt(text));
  });
}

Text ListView::cellText(int row, int column) const {
  return readWidget<QTableWidget>(*this, Text(), [&](const QTableWidget& table) {
    return holdsCell(table, row, column) ? fromQt(table.item(row, column)->text()) : Text();
  });
}

int ListView::rowCount() const {
  return readWidget<QTableWidget>(*this, 0, [](const QTableWidget& table) { return table.rowCount(); });
}

}  // namespace quorrin

namespace quorrin {

void ListView::setColumnHeader(int column, const Text& text) {
  changeWidget<QTableWidget>(*this, [&](QTableWidget& table) {
    // A column without a header item is left as it is.
    if (QTableWidgetItem* header = holdsColumn(table, column) ? table.horizontalHeaderItem(column) : nullptr)
      header->setText(toQt(text));
  });
}

Text ListView::columnHeader(int column) const {
  return readWidget<QTableWidget>(*this, Text(), [&](const QTableWidget& table) {
    const QTableWidgetItem* header =
        holdsColumn(table, column) ? table.horizontalHeaderItem(column) : nullptr;
    return header != nullptr ? fromQt(header->text()) : Text();
  });
}

void ListView::setColumnHidden(int column, bool hidden) {
  changeWidget<QTableWidget>(*this, [&](QTableWidget& table) {
    if (holdsColumn(table, column)) table.setColumnHidden(column, hidden);
  });
}

void ListView::setCellMarked(int row, int column, bool marked) {
  changeWidget<QTableWidget>(*this, [&](QTableWidget& table) {
    if (!holdsCell(table, row, column)) return;
    QTableWidgetItem* cell = table.item(row, column);
    // Starting from the table's font means an unmarked cell goes back to the table's own face, not
    // only to non-bold.
    QFont font = table.font();
    font.setBold(marked);
    cell->setFont(font);
    // A default QBrush has the NoBrush style, which cellMarked reads as unmarked.
    cell->setBackground(marked ? QBrush(kMarkedGround) : QBrush());
  });
}

bool ListView::cellMarked(int row, int column) const {
  return readWidget<QTableWidget>(*this, false, [&](const QTableWidget& table) {
    return holdsCell(table, row, column) && table.item(row, column)->background().style() != Qt::NoBrush;
  });
}

int ListView::currentColumn() const {
  // Qt gives -1 when no cell is current.
  return readWidget<QTableWidget>(*this, -1, [](const QTableWidget& table) { return table.currentColumn(); });
}

void ListView::fitRowsToText() {
  // Sizes each row once to its current text; rows whose text changes later need another call.
  changeWidget<QTableWidget>(*this, [](QTableWidget& table) { table.resizeRowsToContents(); });
}

}  // namespace quorrin
