/*
 * Shows residual plot data in a QCustomPlot with four graphs that the constructor creates in a
 * fixed order. draw picks one of the two cross graphs for the curve, colours it, fills it together
 * with the marker and zero-line graphs, and then refits the axes through undoZoom. fill appends to
 * a graph's existing data, so only clearSeries empties the graphs between two draws. A double
 * click, the constructor and draw all end in undoZoom, so the view returns to the data's extent
 * after any rectangle zoom.
 */
#include "chromatogram/ui/ResidualChart.h"

#include <algorithm>

#include "common/ui/ChartStyle.h"

namespace kinetra::ui {
namespace {

// The x axis always starts here whatever the data holds, so points with smaller keys fall left of
// the visible range.
constexpr double kRateAxisMinimum = 0.001;

// Any value other than Blue or Red, including Default, falls through to the graph's current
// colour.
QColor colorOf(PlotColor color, const QColor& seriesColor) {
    switch (color) {
        case PlotColor::Blue:
            return Qt::blue;
        case PlotColor::Red:
            return Qt::red;
        case PlotColor::Default:
            break;
    }
    return seriesColor;
}

// The graph draws markers only. Adaptive sampling is off, so every cross is drawn even when many
// points share a pixel column.
QCPGraph* crossSeries(QCustomPlot* plot, const char* name, const QColor& color) {
    QCPGraph* g = plot->addGraph();
    g->setName(QLatin1String(name));
    g->setLineStyle(QCPGraph::lsNone);
    // A cross reaching one pixel to each side of the point.
    g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCross, QPen(color, 1), Qt::NoBrush, 3));
    g->setAdaptiveSampling(false);
    return g;
}

QCPGraph* lineSeries(QCustomPlot* plot, const char* name, const QColor& color) {
    QCPGraph* g = plot->addGraph();
    g->setName(QLatin1String(name));
    g->setPen(QPen(color, 1));
    return g;
}

void fill(QCPGraph* graph, const std::vector<PlotPoint>& points) {
    QVector<QCPGraphData> data;
    data.reserve(static_cast<int>(points.size()));
    for (const PlotPoint& p : points) data.append(QCPGraphData(p.x, p.y));
    // With alreadySorted false, QCustomPlot sorts the new points by key and merges them with the
    // points already held.
    graph->data()->add(data, false);
}

}  // namespace

ResidualChart::ResidualChart(QWidget* parent) : QCustomPlot(parent) {
    setObjectName(QStringLiteral("Chart8"));
    setMaximumWidth(341);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    applyChartStyle(this);
    // Both axes get the same fixed one-decimal labels and about four major ticks, with no grid and
    // no sub-ticks.
    for (QCPAxis* axis : {xAxis, yAxis}) {
        axis->grid()->setVisible(false);
        axis->setNumberFormat(QStringLiteral("f"));
        axis->setNumberPrecision(1);
        axis->setSubTicks(false);
        axis->ticker()->setTickCount(4);
    }
    setAxisTitle(xAxis, QStringLiteral("k [1E-3 s-1]"));
    setAxisTitle(yAxis, QStringLiteral("k-f(k) [1E-3 s-1]"));
    xAxis2->setVisible(false);
    yAxis2->setVisible(false);

    PointSeries4 = crossSeries(this, "PointSeries4", Qt::blue);
    FastLineSeries1 = lineSeries(this, "FastLineSeries1", Qt::black);
    FastLineSeries3 = lineSeries(this, "FastLineSeries3", QColor(0, 128, 0));
    Series12 = crossSeries(this, "Series12", Qt::red);

    setSelectionRectMode(QCP::srmZoom);
    selectionRect()->setPen(QPen(Qt::black, 1, Qt::DashLine));
    // The graphs are still empty here, so this gives x from 0.001 to 1 and y from -1 to 1.
    undoZoom();
}

void ResidualChart::clearSeries() {
    for (QCPGraph* g : {PointSeries4, FastLineSeries1, FastLineSeries3, Series12}) g->data()->clear();
    replot(rpQueuedReplot);
}

void ResidualChart::draw(const ResidualPlotData& plot) {
    if (!plot.drawn) return;
    // The curve goes to Series12 or PointSeries4 as the data asks, and the other cross graph is
    // left as it is.
    QCPGraph* curve = plot.curveOnRedSeries ? Series12 : PointSeries4;
    // The whole curve has one colour (blue when peak 1 is at least as high as peak 2).
    if (!plot.curve.empty()) {
        QCPScatterStyle style = curve->scatterStyle();
        // Only the first point's colour is used. A Default colour keeps the pen the graph has now,
        // which may be the colour a previous draw set rather than the one from the constructor.
        style.setPen(QPen(colorOf(plot.curve.front().color, curve->scatterStyle().pen().color()), 1));
        curve->setScatterStyle(style);
    }
    fill(curve, plot.curve);
    fill(FastLineSeries3, plot.kdcMarker);
    fill(FastLineSeries1, plot.zeroLine);
    undoZoom();
}

void ResidualChart::undoZoom() {
    bool any = false;
    QCPRange keys, values;
    // Only graphs holding points contribute, and their key and value ranges are merged. Example:
    // keys 0.5 to 4.2 give an x range from 0.001 to 4.2. If every key is at or below 0.001, the
    // upper bound falls back to 1.
    for (QCPGraph* g : {PointSeries4, FastLineSeries1, FastLineSeries3, Series12}) {
        bool found = false;
        const QCPRange k = g->data()->keyRange(found);
        if (!found) continue;
        const QCPRange v = g->data()->valueRange(found);
        if (!found) continue;
        if (!any) {
            keys = k;
            values = v;
            any = true;
        } else {
            keys.expand(k);
            values.expand(v);
        }
    }
    const double upper = any && keys.upper > kRateAxisMinimum ? keys.upper : 1.0;
    xAxis->setRange(kRateAxisMinimum, upper);
    // When all values are equal, for example all 0.3, the axis spans 0.3 ± 1 because a range of
    // zero width cannot be shown.
    if (any && values.upper > values.lower)
        yAxis->setRange(values);
    else if (any)
        yAxis->setRange(values.lower - 1, values.lower + 1);
    else
        yAxis->setRange(-1, 1);
    replot(rpQueuedReplot);
}

void ResidualChart::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class runs first so QCustomPlot still handles the double click, and the refit
    // happens afterwards.
    QCustomPlot::mouseDoubleClickEvent(event);
    undoZoom();
}

}  // namespace kinetra::ui
