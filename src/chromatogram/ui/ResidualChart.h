#pragma once
// The residual chart Chart8 beside the report: the residual of the rate equation of an
// E/Z or A->B evaluation against the trial rate constant (both x 1000), its zero line
// and a vertical marker at the evaluated constant. Series in order: PointSeries4 (blue
// crosses), FastLineSeries1 (black zero line), FastLineSeries3 (green kdc marker),
// Series12 (red crosses). The rate-constant axis starts at 0.001.
#include <qcustomplot.h>

#include "kinetics/ResidualPlot.h"

namespace kinetra::ui {

class ResidualChart : public QCustomPlot {
    Q_OBJECT
public:
    explicit ResidualChart(QWidget* parent = nullptr);

    QCPGraph* pointSeries4() const { return PointSeries4; }
    QCPGraph* fastLineSeries1() const { return FastLineSeries1; }
    QCPGraph* fastLineSeries3() const { return FastLineSeries3; }
    QCPGraph* series12() const { return Series12; }

    void clearSeries();
    // Adds the points of the residual plot to the four series.
    void draw(const ResidualPlotData& plot);
    // The axes fit the series again: the rate-constant axis from 0.001 to its largest
    // value, the residual axis from the smallest to the largest value.
    void undoZoom();

    // 341 pixels wide beside the report; narrower only when the tab has no room.
    QSize sizeHint() const override { return QSize(341, 160); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QCPGraph* PointSeries4 = nullptr;
    QCPGraph* FastLineSeries1 = nullptr;
    QCPGraph* FastLineSeries3 = nullptr;
    QCPGraph* Series12 = nullptr;
};

}  // namespace kinetra::ui
