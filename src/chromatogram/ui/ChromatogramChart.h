#pragma once
// The chromatogram chart Chart4: the trace LineSeries1 and the evaluation markers
// PointSeries2 (red bars), PointSeries3 (labelled points on pale yellow callouts) and
// Series4 (blue bars). The time axis is the evaluation window: a rubber-band zoom
// narrows it, a double-click restores the whole trace. The vertical axis is hidden;
// its scale uses the plot height from 10 % below the top down to 98 %, so the top
// tenth stays free for the apex labels.
#include <QStringList>
#include <qcustomplot.h>

#include "chromatogram/DataArray.h"
#include "chromatogram/PeakDetection.h"

namespace kinetra::ui {

class TimeAxisTicker;

class ChromatogramChart : public QCustomPlot {
    Q_OBJECT
public:
    explicit ChromatogramChart(QWidget* parent = nullptr);

    QCPGraph* lineSeries1() const { return LineSeries1; }
    QCPGraph* pointSeries2() const { return PointSeries2; }
    QCPGraph* pointSeries3() const { return PointSeries3; }
    QCPGraph* series4() const { return Series4; }
    // The texts of the callouts of PointSeries3, in the order of its points.
    QStringList calloutTexts() const;

    // Replaces the trace by the samples and fits the time axis to them (the zoom is
    // undone; the vertical axis keeps its mode).
    void setTrace(const TDataArray& data);
    // Clears the trace and the markers.
    void clearAll();
    void clearMarkers();
    void setMarkers(const PeakMarkers& markers);

    // The current time range: the zoomed window, or the whole trace.
    QCPRange timeRange() const { return xAxis->range(); }
    // Chart4Zoom: both axes take the given ranges; the first time label is no longer
    // rounded, so the labels start at the left edge of the window.
    void zoomTo(const QCPRange& time, const QCPRange& signal);
    // Chart4UndoZoom: the time axis returns to the whole trace, the vertical axis to the
    // scale it had before the zoom; the first time label is rounded again.
    void undoZoom();
    bool isZoomed() const { return zoomed_; }
    bool firstLabelRounded() const;

    // Vertical axis: automatic (fits the trace) or manual (a fixed range).
    void setVerticalAutomatic();
    void setVerticalManual();
    void setVerticalRange(const QCPRange& range);  // makes the axis manual
    bool isVerticalAutomatic() const { return verticalAuto_; }
    // The range the vertical scale spans between 10 % and 98 % of the plot height.
    QCPRange verticalRange() const { return vertical_; }

    void setRightMargin(int pixels);
    int rightMargin() const { return rightMargin_; }
    // Label separation in percent of a label's width (the gap kept between two labels).
    void setLabelSeparation(int percent);
    int labelSeparation() const;
    void setTimeTitleVisible(bool visible);
    bool timeTitleVisible() const;

signals:
    void zoomed();
    void zoomUndone();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void applyVertical();
    void fitTimeAxis();
    void updateTicker();
    void addCallout(const MarkerPoint& point, const QPoint& offset);

    QCPGraph* LineSeries1 = nullptr;
    QCPGraph* PointSeries2 = nullptr;
    QCPGraph* PointSeries3 = nullptr;
    QCPGraph* Series4 = nullptr;
    QList<QCPItemText*> callouts_;
    QList<QCPAbstractItem*> calloutItems_;  // texts, their lines and anchors
    QSharedPointer<TimeAxisTicker> ticker_;

    QCPRange traceTime_{0, 1};
    QCPRange traceSignal_{0, 1};
    bool hasTrace_ = false;
    QCPRange vertical_{0, 1};
    bool verticalAuto_ = true;
    bool zoomed_ = false;
    QCPRange verticalBeforeZoom_{0, 1};
    bool verticalAutoBeforeZoom_ = true;
    int rightMargin_ = 5;
};

}  // namespace kinetra::ui
