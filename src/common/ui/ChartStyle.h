#pragma once
// One look for every 2D chart: white background, no legend, the program's fonts,
// axis colours and margins.
class QCustomPlot;

namespace kinetra::ui {

void applyChartStyle(QCustomPlot* chart);

}  // namespace kinetra::ui
