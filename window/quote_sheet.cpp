/*
 * Renders the quote sheet onto any paged device: a title, a header line with date and rule set,
 * the notes, a table comparing the plans, then, on pages of their own, each loan's chart and
 * repayment schedule. SheetPainter keeps a vertical cursor y_ inside the page viewport and turns
 * the page whenever the next item would not fit. paintOn wraps it in QPainter begin and end.
 * quoteSheetPdf runs it into an in-memory PDF, and printQuoteSheet passes it as a callback to the
 * separately loaded print module. answerPrintDialogsWith sets a PDF path that later print jobs use
 * instead of the dialog.
 */
#include "window/quote_sheet.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <optional>

#include "window/loan_chart.h"
#include "window/main_window.h"
#include "window/print_module.h"
#include "window/qt_access.h"
#include "window/user_files.h"

namespace quorrin {

namespace {

// Once set, every later printQuoteSheet passes this path as pdfPath, so the module writes a PDF
// instead of showing its dialog.
std::optional<std::string> answeredPrinterFile;

constexpr char kTitle[] = "购车预算单";
constexpr double kMarginMm = 15.0;

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Several fallback families are listed so that Chinese text finds a CJK font when any one of them
// is installed.
QFont sheetFont(double points, bool bold = false) {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei"),
                    QStringLiteral("AR PL UKai CN")});
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Lays the sheet out top to bottom on the device's pages, opening a new page where one is full.
class SheetPainter {
 public:
  // Painting starts at the top left of the page's printable area, inside its margins.
  SheetPainter(QPainter& painter, QPagedPaintDevice& device)
      : painter_(painter),
        device_(device),
        page_(painter.viewport()),
        mm_(device.logicalDpiX() / 25.4),
        y_(page_.top()) {}

  // mm_ is logicalDpiX / 25.4, so at 300 dpi mm(15) is about 177 device units.
  double mm(double millimetres) const { return millimetres * mm_; }
  double width() const { return page_.width(); }

  // page_ is fixed at construction, so every later page is laid out in the first page's viewport.
  void newPage() {
    device_.newPage();
    y_ = page_.top();
  }
  // Room for height below; otherwise the next page.
  void need(double height) {
    // The y_ > top test keeps an item taller than a page from turning pages forever: on a fresh
    // page it is drawn and runs past the bottom.
    if (y_ + height > page_.bottom() && y_ > page_.top()) newPage();
  }

  void line(const QString& text, const QFont& font, Qt::Alignment alignment = Qt::AlignLeft) {
    painter_.setFont(font);
    // The wrapped text is measured in a very tall box of full width, so its height is known before
    // the page is chosen.
    const QRectF bounds = painter_.boundingRect(QRectF(page_.left(), 0, page_.width(), 1e6),
                                                alignment | Qt::TextWordWrap, text);
    need(bounds.height());
    painter_.drawText(QRectF(page_.left(), y_, page_.width(), bounds.height()), alignment | Qt::TextWordWrap,
                      text);
    y_ += bounds.height();
  }
  void gap(double millimetres) { y_ += mm(millimetres); }

  void table(const std::vector<QString>& header, const std::vector<std::vector<QString>>& rows,
             const std::vector<std::vector<bool>>& bold, const std::vector<double>& widths) {
    const QFont plain = sheetFont(7.5);
    const QFont strong = sheetFont(7.5, true);
    const double pad = mm(0.8);
    const auto rowHeight = [&](const std::vector<QString>& cells) {
      double height = QFontMetricsF(plain, &device_).height();
      // Only as many cells as there are widths are measured and drawn; extra cells are ignored.
      for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i) {
        painter_.setFont(plain);
        height = std::max(
            height, painter_.boundingRect(QRectF(0, 0, widths[i] - 2 * pad, 1e6), Qt::TextWordWrap, cells[i])
                        .height());
      }
      // A row is as tall as its tallest wrapped cell, and at least one plain line, plus padding
      // above and below.
      return height + 2 * pad;
    };
    const auto drawRow = [&](const std::vector<QString>& cells, const std::vector<bool>* marks,
                             bool heading) {
      const double height = rowHeight(cells);
      need(height);
      double x = page_.left();
      for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i) {
        const QRectF cell(x, y_, widths[i], height);
        // A cell is marked only when its flag exists and is true, so short or missing mark rows
        // leave cells plain.
        const bool marked = marks != nullptr && i < marks->size() && (*marks)[i];
        // Fills go first, the mark over the heading shade, then the grey border, then black text
        // on top.
        if (heading) painter_.fillRect(cell, QColor(225, 230, 240));
        if (marked) painter_.fillRect(cell, QColor(200, 240, 200));
        painter_.setPen(QColor(150, 150, 150));
        painter_.drawRect(cell);
        painter_.setPen(Qt::black);
        painter_.setFont(heading || marked ? strong : plain);
        painter_.drawText(cell.adjusted(pad, pad, -pad, -pad),
                          (i == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter | Qt::TextWordWrap,
                          cells[i]);
        x += widths[i];
      }
      y_ += height;
    };
    // The header is drawn once at the start; a table that runs onto further pages repeats no
    // header.
    drawRow(header, nullptr, true);
    for (std::size_t r = 0; r < rows.size(); ++r)
      drawRow(rows[r], r < bold.size() ? &bold[r] : nullptr, false);
  }

  void chart(const std::vector<ChartPeriod>& periods, double height) {
    need(height);
    painter_.setFont(sheetFont(7));
    paintLoanChart(painter_, QRectF(page_.left(), y_, page_.width(), height), periods);
    y_ += height;
  }

  // The schedule in as many columns side by side as fit, flowing on to further pages.
  void schedule(const std::vector<std::array<std::string, 5>>& rows) {
    static const std::array<QString, 5> header = {QStringLiteral("期数"), QStringLiteral("月供"),
                                                  QStringLiteral("本金"), QStringLiteral("利息"),
                                                  QStringLiteral("剩余本金")};
    // The five column shares add up to 1.0 of a block's width.
    static const std::array<double, 5> share = {0.12, 0.22, 0.22, 0.2, 0.24};
    const QFont font = sheetFont(7);
    const QFont bold = sheetFont(7, true);
    const double rowHeight = QFontMetricsF(font, &device_).height() * 1.15;
    const int columns = 2;
    const double gutter = mm(6);
    // Two blocks share the width less one gutter: a 180 mm viewport gives (180 − 6) / 2 = 87 mm
    // per block.
    const double blockWidth = (page_.width() - gutter * (columns - 1)) / columns;
    std::size_t next = 0;
    while (next < rows.size()) {
      // Four rows of room (a header and three lines) are wanted before a band starts; otherwise
      // the band starts on a new page.
      need(rowHeight * 4);
      // Rows per block fill the room below y_ minus one for the block header, with at least one:
      // room for 100 rows gives 99.
      const int rowsPerBlock = std::max(1, static_cast<int>((page_.bottom() - y_) / rowHeight) - 1);
      double lowest = y_;
      // Rows run down the first block and then the second, so consecutive periods read column by
      // column.
      for (int block = 0; block < columns && next < rows.size(); ++block) {
        double x = page_.left() + block * (blockWidth + gutter);
        double y = y_;
        painter_.setFont(bold);
        double cellX = x;
        for (std::size_t c = 0; c < header.size(); ++c) {
          // Each cell takes its share of the block less 1 mm, which keeps right-aligned figures
          // apart from the next column.
          painter_.drawText(QRectF(cellX, y, blockWidth * share[c] - mm(1), rowHeight),
                            Qt::AlignRight | Qt::AlignVCenter, header[c]);
          cellX += blockWidth * share[c];
        }
        y += rowHeight;
        painter_.setFont(font);
        for (int r = 0; r < rowsPerBlock && next < rows.size(); ++r, ++next) {
          cellX = x;
          for (std::size_t c = 0; c < header.size(); ++c) {
            painter_.drawText(QRectF(cellX, y, blockWidth * share[c] - mm(1), rowHeight),
                              Qt::AlignRight | Qt::AlignVCenter, qt(rows[next][c]));
            cellX += blockWidth * share[c];
          }
          y += rowHeight;
        }
        // lowest follows the deeper of the two blocks, so the cursor continues below both.
        lowest = std::max(lowest, y);
      }
      y_ = lowest;
      // A new page is opened only when rows remain; the loop then lays out another band from the
      // top.
      if (next < rows.size()) newPage();
    }
  }

 private:
  QPainter& painter_;
  QPagedPaintDevice& device_;
  const QRectF page_;
  const double mm_;
  double y_;
};

// Takes the principal and interest cells (indices 2 and 3) of each row; a cell that does not parse
// as a number gives 0.
std::vector<ChartPeriod> periodsOf(const std::vector<std::array<std::string, 5>>& rows) {
  std::vector<ChartPeriod> periods;
  periods.reserve(rows.size());
  for (const auto& row : rows) periods.push_back({qt(row[2]).toDouble(), qt(row[3]).toDouble()});
  return periods;
}

void paintSheet(QPainter& painter, QPagedPaintDevice& device, const QuoteSheet& sheet) {
  SheetPainter out(painter, device);
  out.line(QString::fromUtf8(kTitle), sheetFont(18, true), Qt::AlignHCenter);
  out.gap(2);
  out.line(QStringLiteral("日期：%1      计费规则：%2").arg(qt(sheet.date), qt(sheet.ruleSet)),
           sheetFont(10));
  out.gap(1);
  for (const std::string& note : sheet.notes) out.line(qt(note), sheetFont(8));
  out.gap(4);

  const std::size_t plans = sheet.planTitles.size();
  // A fixed 32 mm label column, with the rest split evenly among the plans; the max with 1 avoids
  // dividing by zero when there are none. A 180 mm width with 3 plans gives about 49.3 mm per
  // plan.
  std::vector<double> widths(
      plans + 1, (out.width() - out.mm(32)) / static_cast<double>(std::max<std::size_t>(plans, 1)));
  widths[0] = out.mm(32);
  std::vector<QString> header = {QStringLiteral("项目")};
  for (const std::string& title : sheet.planTitles) header.push_back(qt(title));
  std::vector<std::vector<QString>> cells;
  std::vector<std::vector<bool>> marks;
  for (const QuoteRow& row : sheet.rows) {
    std::vector<QString> line = {qt(row.name)};
    std::vector<bool> marked = {false};
    for (std::size_t i = 0; i < plans; ++i) {
      // Missing values leave blank cells and missing best flags leave cells unmarked, so short
      // rows still fill every plan column.
      line.push_back(i < row.values.size() ? qt(row.values[i]) : QString());
      marked.push_back(i < row.best.size() && row.best[i]);
    }
    cells.push_back(std::move(line));
    marks.push_back(std::move(marked));
  }
  out.table(header, cells, marks, widths);
  // The note on the shading appears only when there are at least two plans to compare.
  if (plans > 1) {
    out.gap(1);
    out.line(QStringLiteral("底色标出的是该行最低（最省）的数值。"), sheetFont(7.5));
  }

  // Each schedule starts on a fresh page with its title, a 55 mm chart, then its rows.
  for (const QuoteSchedule& schedule : sheet.schedules) {
    out.newPage();
    out.line(qt(schedule.title), sheetFont(12, true));
    out.gap(2);
    out.chart(periodsOf(schedule.rows), out.mm(55));
    out.gap(3);
    out.schedule(schedule.rows);
  }
}

// Paints the sheet on the device; empty when it could, otherwise why not.
std::string paintOn(QPagedPaintDevice& device, const QuoteSheet& sheet) {
  QPainter painter;
  // This message becomes the reason reported for a failed print or PDF.
  if (!painter.begin(&device)) return "无法开始绘制预算单";
  paintSheet(painter, device, sheet);
  painter.end();
  return {};
}

QPageLayout sheetLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

}  // namespace

void answerPrintDialogsWith(const std::string& pdfPath) { answeredPrinterFile = pdfPath; }

std::string quoteSheetPdf(const QuoteSheet& sheet) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QString::fromUtf8(kTitle));
    writer.setCreator(QStringLiteral("Quorrin V1.3"));
    // 300 dpi is the resolution that mm_ and the font metrics work in for the PDF.
    writer.setResolution(300);
    writer.setPageLayout(sheetLayout());
    // A painting failure returns no bytes, which writeQuoteSheetPdf reports as the sheet not being
    // generated.
    if (!paintOn(writer, sheet).empty()) return {};
  }
  return bytes.toStdString();
}

std::string writeQuoteSheetPdf(const QuoteSheet& sheet, const std::string& path) {
  const std::string bytes = quoteSheetPdf(sheet);
  if (bytes.empty()) return "预算单未能生成";
  return writeWholeFile(path, bytes);
}

std::string printQuoteSheet(const QuoteSheet& sheet) {
  const LoadedPrintModule module = printModule();
  if (module.print == nullptr) return "打印失败：" + module.problem;
  // Painting lives on this stack frame and reaches the callback through the void* context. The
  // lambda captures nothing, so it converts to the plain function pointer that PrintJob holds.
  struct Painting {
    const QuoteSheet& sheet;
    std::string problem;
  } painting{sheet, {}};
  const QPageLayout layout = sheetLayout();
  const PrintJob job{kTitle,
                     "打印预算单",
                     answeredPrinterFile ? answeredPrinterFile->c_str() : nullptr,
                     mainWindowExists() ? windowWidget(mainWindow()) : nullptr,
                     &layout,
                     [](QPagedPaintDevice& printer, void* context) {
                       auto& painting = *static_cast<Painting*>(context);
                       painting.problem = paintOn(printer, painting.sheet);
                       return painting.problem.empty();
                     },
                     &painting};
  // Every PrintOutcome is handled; notPainted leaves the switch to report the problem the callback
  // stored.
  switch (module.print(&job)) {
    case PrintOutcome::printed:
      return {};
    case PrintOutcome::cancelled:
      return "已取消打印";
    case PrintOutcome::notPainted:
      break;
  }
  return "打印失败：" + painting.problem;
}

}  // namespace quorrin
