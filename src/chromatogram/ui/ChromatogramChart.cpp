/*
 * Draws the trace and the peak markers with QCustomPlot and manages the time window and the hidden
 * vertical scale. setTrace stores the trace's time and signal ranges, which fitTimeAxis and
 * applyVertical read; zoomTo saves the vertical state once and undoZoom restores it. Before every
 * replot updateTicker passes the axis width and a label width to TimeAxisTicker, whose step and
 * roundFirst flag decide where the time labels fall. setMarkers fills the marker graphs and builds
 * one callout per PointSeries3 point; clearMarkers removes them.
 */
#include "chromatogram/ui/ChromatogramChart.h"

#include <algorithm>
#include <cmath>

#include "common/ui/ChartStyle.h"

namespace kinetra::ui {

// Tick step of the time axis: as many labels as fit into the axis length with the
// label separation kept between them, on a step of 1, 2 or 5 times a power of ten and
// never below 0.05 min. Rounded, the labels fall on whole multiples of the step;
// otherwise they begin at the left edge of the range.
class TimeAxisTicker : public QCPAxisTicker {
public:
    // True: labels on whole multiples of the step; false after a zoom: labels from the window's
    // left edge. setTrace and undoZoom set it, zoomTo clears it.
    bool roundFirst = true;
    int separationPercent = 60;
    // Written by updateTicker before each replot; at 0 getTickStep falls back to five labels.
    double axisLengthPx = 0;
    double labelWidthPx = 30;
    static constexpr double kMinStep = 0.05;

private:
    // Step last chosen by getTickStep; getTickLabel reads it to pick the precision.
    double lastStep_ = 0.1;

protected:
    // Example: a 600 px axis with 30 px labels at 60 % separation gives 48 px per label, so 12
    // labels; a 20 min range then needs 1.667 min each, the magnitude is 1, and 2 is the first
    // nice step at or above it.
    double getTickStep(const QCPRange& range) override {
        int count = 5;
        if (axisLengthPx > 0 && labelWidthPx > 0) {
            const double perLabel = labelWidthPx * (1.0 + separationPercent / 100.0);
            count = std::max(1, static_cast<int>(axisLengthPx / perLabel));
        }
        const double exact = range.size() / count;
        // An empty, reversed or non-finite range returns the minimum step and leaves lastStep_
        // unchanged.
        if (!(exact > 0) || !std::isfinite(exact)) return kMinStep;
        const double magnitude = std::pow(10.0, std::floor(std::log10(exact)));
        double step = 10 * magnitude;
        for (double m : {1.0, 2.0, 5.0, 10.0}) {
            if (m * magnitude >= exact * (1 - 1e-9)) {
                step = m * magnitude;
                break;
            }
        }
        // A 0.2 min window over 12 labels asks for 0.0167, picks 0.02 and is raised to 0.05.
        lastStep_ = std::max(step, kMinStep);
        return lastStep_;
    }

    // Labels carry one decimal; at the smallest step of 0.05 min one decimal would
    // print neighbouring labels alike ("0.1 0.1 0.2 0.2"), so those get two.
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override {
        if (lastStep_ < 0.1 - 1e-9) precision = std::max(precision, 2);
        return QCPAxisTicker::getTickLabel(tick, locale, formatChar, precision);
    }

    int getSubTickCount(double) override { return 0; }

    QVector<double> createTickVector(double tickStep, const QCPRange& range) override {
        if (roundFirst) return QCPAxisTicker::createTickVector(tickStep, range);
        QVector<double> ticks;
        // The tolerance keeps a tick that rounding puts just past the right edge; the k limit caps
        // the vector at 10001 ticks.
        const double tolerance = tickStep * 1e-9;
        for (int k = 0;; ++k) {
            const double t = range.lower + k * tickStep;
            if (t > range.upper + tolerance || k > 10000) break;
            ticks.append(t);
        }
        return ticks;
    }
};

namespace {

// A vertical bar of 1 x 8 pixels as a scatter symbol.
QCPScatterStyle barStyle(const QColor& color) {
    QPainterPath path;
    path.moveTo(0, -4);
    path.lineTo(0, 4);
    return QCPScatterStyle(path, QPen(color, 1), Qt::NoBrush, 6);
}

void fillGraph(QCPGraph* graph, const std::vector<MarkerPoint>& points) {
    QVector<QCPGraphData> data;
    data.reserve(static_cast<int>(points.size()));
    for (const MarkerPoint& p : points) data.append(QCPGraphData(p.x, p.y));
    // False lets QCustomPlot sort by time, since marker vectors are not in time order; the
    // callouts read the unsorted vectors, so their order is unaffected.
    graph->data()->set(data, false);
}

}  // namespace

ChromatogramChart::ChromatogramChart(QWidget* parent) : QCustomPlot(parent) {
    setObjectName(QStringLiteral("Chart4"));
    applyChartStyle(this);
    setNoAntialiasingOnDrag(true);
    setPlottingHint(QCP::phFastPolylines, true);

    // Labels left to right and the axis line only: no grid, no vertical axis.
    xAxis->grid()->setVisible(false);
    xAxis->setNumberFormat(QStringLiteral("f"));
    xAxis->setNumberPrecision(1);
    setAxisTitle(xAxis, QStringLiteral("[min]"), true);
    ticker_ = QSharedPointer<TimeAxisTicker>::create();
    xAxis->setTicker(ticker_);
    xAxis->setSubTicks(false);
    yAxis->setVisible(false);
    yAxis->grid()->setVisible(false);
    xAxis2->setVisible(false);
    yAxis2->setVisible(false);

    // Margins: 5 pixels at the left, right and bottom, none at the top.
    axisRect()->setAutoMargins(QCP::msBottom);
    // Only the bottom margin follows the tick labels; the left and right margins are fixed, the
    // right one from rightMargin_.
    axisRect()->setMargins(QMargins(5, 0, rightMargin_, 0));
    plotLayout()->setMargins(QMargins(0, 0, 0, 5));

    LineSeries1 = addGraph();
    LineSeries1->setName(QStringLiteral("LineSeries1"));
    LineSeries1->setPen(QPen(Qt::black, 2));
    LineSeries1->setAdaptiveSampling(true);
    LineSeries1->setAntialiased(true);

    PointSeries2 = addGraph();
    PointSeries2->setName(QStringLiteral("PointSeries2"));
    PointSeries2->setLineStyle(QCPGraph::lsNone);
    PointSeries2->setScatterStyle(barStyle(Qt::red));

    PointSeries3 = addGraph();
    PointSeries3->setName(QStringLiteral("PointSeries3"));
    PointSeries3->setLineStyle(QCPGraph::lsNone);
    // The points themselves stay invisible; the callouts added by addCallout show them.
    PointSeries3->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));

    Series4 = addGraph();
    Series4->setName(QStringLiteral("Series4"));
    Series4->setLineStyle(QCPGraph::lsNone);
    Series4->setScatterStyle(barStyle(Qt::blue));

    // Rubber-band zoom with the left mouse button.
    setSelectionRectMode(QCP::srmCustom);
    selectionRect()->setPen(QPen(Qt::black, 1, Qt::DashLine));
    selectionRect()->setBrush(QBrush(QColor(0, 0, 255, 24)));
    connect(selectionRect(), &QCPSelectionRect::accepted, this, [this](const QRect& rect, QMouseEvent*) {
        // A rectangle under 3 px wide or high, such as a plain click, does not zoom.
        if (rect.width() < 3 || rect.height() < 3) return;
        const QCPRange time(xAxis->pixelToCoord(rect.left()), xAxis->pixelToCoord(rect.right()));
        const QCPRange signal(yAxis->pixelToCoord(rect.bottom()), yAxis->pixelToCoord(rect.top()));
        zoomTo(time, signal);
    });
    // The ticker needs the current axis width and label width before each layout of ticks.
    connect(this, &QCustomPlot::beforeReplot, this, &ChromatogramChart::updateTicker);

    xAxis->setRange(0, 1);
    applyVertical();
}

QStringList ChromatogramChart::calloutTexts() const {
    QStringList texts;
    for (const QCPItemText* t : callouts_) texts << t->text();
    return texts;
}

void ChromatogramChart::setTrace(const TDataArray& data) {
    QVector<QCPGraphData> points;
    points.reserve(static_cast<int>(data.size()));
    double lo = 0, hi = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        const TDataPoint& p = data[i];
        points.append(QCPGraphData(p.x, p.y));
        if (i == 0) {
            lo = hi = p.y;
        } else {
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
        }
    }
    // The samples are in ascending time already.
    LineSeries1->data()->set(points, true);
    hasTrace_ = !data.empty();
    // For an empty array the old ranges stay stored, but hasTrace_ false keeps fitTimeAxis and the
    // automatic scale from using them.
    if (hasTrace_) {
        traceTime_ = QCPRange(data.front().x, data.back().x);
        traceSignal_ = QCPRange(lo, hi);
    }
    // Only the zoom flag and the label rounding reset; the vertical mode and range stay as they
    // are.
    zoomed_ = false;
    ticker_->roundFirst = true;
    fitTimeAxis();
    applyVertical();
    replot(rpQueuedReplot);
}

void ChromatogramChart::clearMarkers() {
    PointSeries2->data()->clear();
    PointSeries3->data()->clear();
    Series4->data()->clear();
    // Each callout owns three items; removeItem deletes them, so callouts_ would hold stale
    // pointers and is cleared as well.
    for (QCPAbstractItem* item : calloutItems_) removeItem(item);
    calloutItems_.clear();
    callouts_.clear();
    replot(rpQueuedReplot);
}

void ChromatogramChart::clearAll() {
    clearMarkers();
    LineSeries1->data()->clear();
    hasTrace_ = false;
    replot(rpQueuedReplot);
}

void ChromatogramChart::addCallout(const MarkerPoint& point, const QPoint& offset) {
    // An invisible tracer pins the labelled point in plot coordinates, so label and line follow it
    // when the axes change.
    auto* anchor = new QCPItemTracer(this);
    anchor->setStyle(QCPItemTracer::tsNone);
    anchor->position->setType(QCPItemPosition::ptPlotCoords);
    anchor->position->setCoords(point.x, point.y);

    auto* text = new QCPItemText(this);
    text->setObjectName(QStringLiteral("PointSeries3Label"));
    text->position->setParentAnchor(anchor->position);
    text->position->setCoords(offset.x(), offset.y());
    // A label placed left of its point is right-aligned and one placed right is left-aligned, so
    // it grows away from the point; bottom alignment keeps it above.
    text->setPositionAlignment((offset.x() < 0   ? Qt::AlignRight
                                : offset.x() > 0 ? Qt::AlignLeft
                                                 : Qt::AlignHCenter) |
                               Qt::AlignBottom);
    text->setText(QString::fromStdString(point.label));
    text->setFont(chartFont(8));
    text->setColor(Qt::black);
    text->setPen(QPen(QColor(128, 128, 128), 1));
    text->setBrush(QBrush(QColor(255, 255, 225)));  // pale yellow
    text->setPadding(QMargins(3, 1, 3, 1));
    text->setClipToAxisRect(false);

    // The callout: a thin line from the label to the point it names.
    auto* line = new QCPItemLine(this);
    line->start->setParentAnchor(offset.x() < 0   ? text->bottomRight
                                 : offset.x() > 0 ? text->bottomLeft
                                                  : text->bottom);
    line->end->setParentAnchor(anchor->position);
    line->setPen(QPen(QColor(128, 128, 128), 1));
    line->setClipToAxisRect(false);

    callouts_ << text;
    // calloutItems_ keeps all three items for removal; callouts_ keeps only the texts, for
    // calloutTexts.
    calloutItems_ << line << text << anchor;
}

void ChromatogramChart::setMarkers(const PeakMarkers& markers) {
    clearMarkers();
    fillGraph(PointSeries2, markers.PointSeries2);
    fillGraph(PointSeries3, markers.PointSeries3);
    fillGraph(Series4, markers.Series4);
    // Half-height points get their label on the outer side, the apexes above.
    static const QPoint offsets[] = {QPoint(-14, -12), QPoint(14, -12), QPoint(0, -14), QPoint(0, -14)};
    for (size_t i = 0; i < markers.PointSeries3.size(); ++i)
        addCallout(markers.PointSeries3[i], i < 4 ? offsets[i] : QPoint(0, -14));
    replot(rpQueuedReplot);
}

void ChromatogramChart::fitTimeAxis() {
    if (!hasTrace_) return;
    QCPRange r = traceTime_;
    // A trace whose first and last time are equal gets a 1 min range around it, e.g. 2.5..3.5 for
    // t = 3.
    if (!(r.upper > r.lower)) r = QCPRange(r.lower - 0.5, r.upper + 0.5);
    xAxis->setRange(r);
}

void ChromatogramChart::applyVertical() {
    // Automatic mode refits to the trace's signal range on every call; manual mode keeps
    // vertical_.
    if (verticalAuto_ && hasTrace_) vertical_ = traceSignal_;
    const double lo = vertical_.lower;
    const double hi = vertical_.upper;
    double size = hi - lo;
    double center = lo;
    // A flat trace at 50 gives size 1 and the band 49.5..50.5, so the line sits midway.
    if (!(size > 0) || !std::isfinite(size)) {
        // A flat stretch: a unit band around its level.
        size = std::max(1.0, std::abs(lo) * 1e-6);
        center = lo - size / 2;
    }
    // [lo, hi] spans the plot height from 10 % below the top to 98 %.
    const double span = size / 0.88;
    // Example: 0..880 gives span 1000 and the axis -20..980, putting 880 at 90 % and 0 at 2 % of
    // the height from the bottom.
    const double lower = center - 0.02 * span;
    yAxis->setRange(lower, lower + span);
}

void ChromatogramChart::zoomTo(const QCPRange& time, const QCPRange& signal) {
    // Only the first of nested zooms saves the state, so undoZoom returns to the scale from before
    // any zoom.
    if (!zoomed_) {
        verticalBeforeZoom_ = vertical_;
        verticalAutoBeforeZoom_ = verticalAuto_;
    }
    zoomed_ = true;
    xAxis->setRange(time.lower, time.upper);
    verticalAuto_ = false;
    vertical_ = QCPRange(signal.lower, signal.upper);
    ticker_->roundFirst = false;
    applyVertical();
    replot(rpQueuedReplot);
    emit zoomed();
}

void ChromatogramChart::undoZoom() {
    // Without a zoom only the time axis is refitted; zoomUndone is emitted either way.
    if (zoomed_) {
        vertical_ = verticalBeforeZoom_;
        verticalAuto_ = verticalAutoBeforeZoom_;
    }
    zoomed_ = false;
    ticker_->roundFirst = true;
    fitTimeAxis();
    applyVertical();
    replot(rpQueuedReplot);
    emit zoomUndone();
}

bool ChromatogramChart::firstLabelRounded() const { return ticker_->roundFirst; }

void ChromatogramChart::setVerticalAutomatic() {
    verticalAuto_ = true;
    applyVertical();
    replot(rpQueuedReplot);
}

// Only the flag changes; vertical_ keeps the last fitted range, so the scale freezes where it is.
void ChromatogramChart::setVerticalManual() { verticalAuto_ = false; }

void ChromatogramChart::setVerticalRange(const QCPRange& range) {
    verticalAuto_ = false;
    vertical_ = range;
    applyVertical();
    replot(rpQueuedReplot);
}

void ChromatogramChart::setRightMargin(int pixels) {
    rightMargin_ = pixels;
    axisRect()->setMargins(QMargins(5, 0, rightMargin_, 0));
    replot(rpQueuedReplot);
}

void ChromatogramChart::setLabelSeparation(int percent) {
    ticker_->separationPercent = percent;
    replot(rpQueuedReplot);
}

int ChromatogramChart::labelSeparation() const { return ticker_->separationPercent; }

void ChromatogramChart::setTimeTitleVisible(bool visible) {
    xAxis->setLabel(visible ? QStringLiteral("[min]") : QString());
    replot(rpQueuedReplot);
}

bool ChromatogramChart::timeTitleVisible() const { return !xAxis->label().isEmpty(); }

void ChromatogramChart::updateTicker() {
    ticker_->axisLengthPx = axisRect()->width();
    const QFontMetrics metrics(xAxis->tickLabelFont());
    const QCPRange r = xAxis->range();
    const double widest = std::max(std::abs(r.lower), std::abs(r.upper));
    // The label width is estimated from the larger end of the range with one decimal, plus a
    // character when negatives appear: 0..20 measures "20.0"; the result is at least 8 px.
    const QString sample = QString::number(widest, 'f', 1) + (r.lower < 0 ? QStringLiteral("-") : QString());
    ticker_->labelWidthPx = std::max(8, metrics.horizontalAdvance(sample));
}

void ChromatogramChart::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base handler runs first, then any double-click restores the whole trace.
    QCustomPlot::mouseDoubleClickEvent(event);
    undoZoom();
}

}  // namespace kinetra::ui
