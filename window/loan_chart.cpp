/*
 * Draws the loan chart with one function, paintLoanChart, which ChartWidget's paintEvent calls;
 * the widget only stores the periods and asks for a repaint. The drawing finds the tallest stacked
 * bar, rounds it up to a multiple of a 1, 2 or 5 step, then draws the grid with its yuan labels,
 * one bar per period, the amount of an outsized last period, and period numbers thinned so they do
 * not overlap. Negative and non-finite amounts are drawn as zero.
 */
#include "window/loan_chart.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "window/widgets.h"

namespace quorrin {

namespace {

const QColor kPrincipalColour(70, 120, 190);
const QColor kInterestColour(235, 140, 40);

// A round step for the axis: 1, 2 or 5 times a power of ten, at least a third of the top.
double axisStep(double top) {
  // Example: top 2500 gives rough 833.3 and power 100; factors 1, 2 and 5 fall short, 10 gives a
  // step of 1000.
  const double rough = top / 3.0;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * power >= rough) return factor * power;
  }
  return 10.0 * power;
}

// Whole yuan without separators: 1234.6 gives "1235".
QString yuan(double value) { return QString::number(value, 'f', 0); }

void paintLegend(QPainter& painter, const QRectF& area, const QFontMetricsF& metrics) {
  const double box = metrics.height() * 0.7;
  // The legend sits at the top right: its start is found from the width of both names and room for
  // the squares.
  double x = area.right() - metrics.horizontalAdvance(QStringLiteral("本金  利息")) - 3 * box;
  const double y = area.top() + 2;
  for (const auto& [colour, name] : {std::pair{kPrincipalColour, QStringLiteral("本金")},
                                     std::pair{kInterestColour, QStringLiteral("利息")}}) {
    painter.fillRect(QRectF(x, y + (metrics.height() - box) / 2, box, box), colour);
    x += box + 2;
    painter.drawText(QPointF(x, y + metrics.ascent()), name);
    x += metrics.horizontalAdvance(name) + box;
  }
}

}  // namespace

void paintLoanChart(QPainter& painter, const QRectF& area, const std::vector<ChartPeriod>& periods) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QFontMetricsF metrics(painter.font(), painter.device());
  const double lineHeight = metrics.height();
  double top = 0;
  for (const ChartPeriod& period : periods) {
    // The bar's height counts negative parts as zero; a non-finite height leaves top unchanged.
    const double height = std::max(period.principal, 0.0) + std::max(period.interest, 0.0);
    if (std::isfinite(height)) top = std::max(top, height);
  }
  // The axis labels get the width of the top value's figure (at least that of 10) plus 6 pixels.
  const double axisWidth = metrics.horizontalAdvance(yuan(std::max(top, 10.0))) + 6;
  // One text line plus 4 pixels above the plot holds the legend and the final-payment note, the
  // same below holds the period numbers; 4 pixels stay free on the right.
  const QRectF plot(area.left() + axisWidth, area.top() + lineHeight + 4, area.width() - axisWidth - 4,
                    area.height() - 2 * lineHeight - 8);
  painter.setPen(Qt::black);
  paintLegend(painter, area, metrics);
  // With nothing to draw, or no room, a centred message replaces the bars; the legend is drawn
  // first either way.
  if (periods.empty() || top <= 0 || plot.width() < 10 || plot.height() < 10) {
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("暂无还款计划"));
    painter.restore();
    return;
  }
  const double step = axisStep(top);
  // Continuing the example: top 2500 with step 1000 gives a scale top of 3000, so marks at 0,
  // 1000, 2000 and 3000.
  const double scaleTop = std::ceil(top / step) * step;
  // Pixels per yuan: a plot 300 pixels high with a scale top of 3000 gives 0.1.
  const double perYuan = plot.height() / scaleTop;
  painter.setPen(QColor(200, 200, 200));
  // Half a step of slack keeps the top mark when the repeated additions land slightly above
  // scaleTop.
  for (double mark = 0; mark <= scaleTop + step / 2; mark += step) {
    const double y = plot.bottom() - mark * perYuan;
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    // Grid lines in grey, labels in black, then back to grey for the next line.
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), y - lineHeight / 2, axisWidth - 4, lineHeight),
                     Qt::AlignRight | Qt::AlignVCenter, yuan(mark));
    painter.setPen(QColor(200, 200, 200));
  }
  const double slot = plot.width() / static_cast<double>(periods.size());
  // Each bar fills 80 percent of its slot, at least one pixel wide, and is centred in it.
  const double barWidth = std::max(slot * 0.8, 1.0);
  double typical = 0;
  // The tallest of every period but the last, the yardstick for a final payment.
  for (std::size_t i = 0; i + 1 < periods.size(); ++i)
    typical = std::max(typical, periods[i].principal + periods[i].interest);
  for (std::size_t i = 0; i < periods.size(); ++i) {
    const double principal = std::isfinite(periods[i].principal) ? std::max(periods[i].principal, 0.0) : 0.0;
    const double interest = std::isfinite(periods[i].interest) ? std::max(periods[i].interest, 0.0) : 0.0;
    const double x = plot.left() + slot * static_cast<double>(i) + (slot - barWidth) / 2;
    const double principalHeight = principal * perYuan;
    const double interestHeight = interest * perYuan;
    painter.fillRect(QRectF(x, plot.bottom() - principalHeight, barWidth, principalHeight), kPrincipalColour);
    painter.fillRect(QRectF(x, plot.bottom() - principalHeight - interestHeight, barWidth, interestHeight),
                     kInterestColour);
    // The last period stands out when it carries a final payment: its amount says so.
    if (i + 1 == periods.size() && periods.size() > 1 && principal + interest > 1.5 * typical) {
      // Example: periods of 100 each and a last one of 500; 500 exceeds 150, so its amount is
      // written. A single period is never labelled.
      painter.setPen(Qt::black);
      const QString amount = QStringLiteral("尾期 ") + yuan(principal + interest);
      const double width = metrics.horizontalAdvance(amount);
      // Right-aligned to the bar's right edge, but never starting left of the plot.
      painter.drawText(QPointF(std::max(plot.left(), x + barWidth - width), plot.top() + metrics.ascent()),
                       amount);
    }
  }
  painter.setPen(Qt::black);
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  // Example: if "600" is 20 pixels wide, labels need 30 pixels; with 8-pixel slots labelEvery is
  // ceil(3.75) = 4, so periods 1, 4, 8, 12 are numbered.
  const int labelEvery =
      std::max(1, static_cast<int>(std::ceil(metrics.horizontalAdvance(QStringLiteral("600")) * 1.5 / slot)));
  for (std::size_t i = 0; i < periods.size(); ++i) {
    const int period = static_cast<int>(i) + 1;
    if (period != 1 && period % labelEvery != 0) continue;
    const double x = plot.left() + slot * (static_cast<double>(i) + 0.5);
    painter.drawText(QRectF(x - 20, plot.bottom() + 2, 40, lineHeight), Qt::AlignHCenter | Qt::AlignTop,
                     QString::number(period));
  }
  painter.restore();
}

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
  // The white ground is filled by Qt before each paint, under the chart.
  setAutoFillBackground(true);
  QPalette shades = palette();
  shades.setColor(QPalette::Window, Qt::white);
  setPalette(shades);
}

void ChartWidget::setPeriods(std::vector<ChartPeriod> periods) {
  periods_ = std::move(periods);
  // Only schedules a repaint; the chart is drawn at the next paint event.
  update();
}

void ChartWidget::paintEvent(QPaintEvent*) {
  {
    // The painter is ended at the closing brace, before drawBorder paints on the same widget,
    // since Qt allows one active painter per device.
    QPainter painter(this);
    // A 3-pixel margin at the sides and 2 at the top and bottom keeps the drawing off the border.
    paintLoanChart(painter, QRectF(rect()).adjusted(3, 2, -3, -2), periods_);
  }
  drawBorder(*this, Border::staticEdge);
}

}  // namespace quorrin
