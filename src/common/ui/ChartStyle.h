#pragma once
// One look for every 2D chart: white background, no legend, the program's fonts,
// axis colours and margins.
#include <QFont>

class QCustomPlot;
class QCPAxis;

namespace kinetra::ui {

// The chart font (DejaVu Sans, as installed with the program) in points.
QFont chartFont(int pointSize = 9, bool bold = false);

void applyChartStyle(QCustomPlot* chart);

// Axis title in the chart font, bold or regular.
void setAxisTitle(QCPAxis* axis, const QString& title, bool bold = false);

}  // namespace kinetra::ui
