#pragma once
// The loan chart: principal and interest of every period as stacked bars, drawn by one painter
// for the window's chart and for the printed quote sheet. Private to the control layer.
#include <QPainter>
#include <QRectF>
#include <QWidget>
#include <vector>

#include "window/controls.h"

namespace quorrin {

// Draws the chart inside area: a bar per period (principal below, interest on top), the axis of
// yuan on the left with three figures, the periods along the bottom, and a legend. A period
// far above the others (a final payment) is drawn to scale and labelled with its amount.
void paintLoanChart(QPainter& painter, const QRectF& area, const std::vector<ChartPeriod>& periods);

class ChartWidget : public QWidget {
 public:
  explicit ChartWidget(QWidget* parent);
  void setPeriods(std::vector<ChartPeriod> periods);
  int periodCount() const { return static_cast<int>(periods_.size()); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<ChartPeriod> periods_;
};

}  // namespace quorrin
