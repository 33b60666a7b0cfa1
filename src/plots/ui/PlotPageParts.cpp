/*
 * Shared helpers for the plot pages: the valid slice of the data rows, item lists for the standard
 * combo boxes, locale-aware decimal handling, factories for toolbar widgets and export buttons,
 * and QCustomPlot helpers for data, tick labels, zoom and axis fitting. Each factory creates its
 * widget as a child of the toolbar and adds it there, so the caller only keeps the returned
 * pointer. DecimalsTicker trims labels to a range of decimals and falls back to automatic steps
 * when a fixed step would crowd the axis.
 */
#include "plots/ui/PlotPageParts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <qcustomplot.h>

#include "common/NumberParse.h"
#include "common/ui/ChartExport.h"
#include "plots/Quantity.h"

namespace kinetra::ui {

namespace {

// Fixed-point labels with trailing zeros cut down to the minimum number of decimals.
class DecimalsTicker : public QCPAxisTickerFixed {
public:
    DecimalsTicker(int minDecimals, int maxDecimals, double step)
        : min_(minDecimals), max_(maxDecimals), fixed_(step > 0) {
        // A step of 0 or below means no fixed step; getTickStep then always picks its step
        // automatically.
        if (fixed_) setTickStep(step);
    }

protected:
    QString getTickLabel(double tick, const QLocale& locale, QChar, int) override {
        // Rounding noise near zero is snapped to 0, so the label does not come out as "-0.00".
        if (std::fabs(tick) < 1E-12) tick = 0;
        QString text = locale.toString(tick, 'f', max_);
        const QString point = locale.decimalPoint();
        const int at = text.indexOf(point);
        if (at >= 0) {
            int keep = text.size() - (at + point.size());
            // Trailing zeros are cut down to min_ decimals; with 1 to 2 decimals, "1.50" becomes
            // "1.5" and "2.00" becomes "2.0".
            while (keep > min_ && text.endsWith(QLatin1Char('0'))) {
                text.chop(1);
                --keep;
            }
            // With min_ at 0, "2.00" is trimmed to "2." and then loses its decimal point, giving
            // "2".
            if (keep == 0) text.chop(point.size());
        }
        return text;
    }
    // Without a fixed step, or when the fixed step would crowd the axis with labels, the
    // ticks fall where the automatic ticker would put them.
    double getTickStep(const QCPRange& range) override {
        // For example, a 0..10 range with step 0.2 would need 50 steps, more than 25, so the
        // automatic step is used instead.
        if (fixed_ && range.size() / tickStep() <= 25) return QCPAxisTickerFixed::getTickStep(range);
        return cleanMantissa(range.size() / tickCount());
    }

private:
    int min_;
    int max_;
    bool fixed_;
};

}  // namespace

std::span<const KinDataRec> plotRows(const SharedState& state) {
    // A negative DDataLength counts as 0, and the slice never runs past the end of DData.
    const std::size_t n =
        std::min<std::size_t>(state.DData.size(), static_cast<std::size_t>(std::max(state.DDataLength, 0)));
    return {state.DData.data(), n};
}

QStringList selectionItems() { return {QStringLiteral("Solution"), QStringLiteral("No solution")}; }

QStringList functionItems() {
    return {QStringLiteral("Function A"), QStringLiteral("Function B"), QStringLiteral("Function A + B")};
}

QStringList quantityItems() {
    QStringList items;
    for (const QuantityInfo& info : quantityTable())
        items << QString::fromUtf8(info.name.data(), static_cast<int>(info.name.size()));
    return items;
}

QColor plotColor(PlotColor color, const QColor& fallback) {
    switch (color) {
    case PlotColor::Blue: return Qt::blue;
    case PlotColor::Red: return Qt::red;
    case PlotColor::Default: break;
    }
    return fallback;
}

char userDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    // A decimal point that is longer than one character or is not ASCII falls back to '.'.
    if (point.size() == 1 && point.at(0).unicode() < 0x80) return point.at(0).toLatin1();
    return '.';
}

bool parseUserNumber(const QString& text, double& value) {
    QString t = text;
    const char sep = userDecimalSeparator();
    // With a comma locale, "1,5" becomes "1.5" before parsing.
    if (sep != '.') t.replace(QLatin1Char(sep), QLatin1Char('.'));
    return tryParseNumber(t.toStdString(), value);
}

QToolButton* addToolButton(QToolBar* bar, const char* name, const QString& hint, int standardIcon, bool checkable,
                           const QString& caption) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setCheckable(checkable);
    // An empty caption gives an icon-only button that keeps the hint as its text; a caption gives
    // a text-only button, and standardIcon is ignored.
    if (caption.isEmpty()) {
        b->setIcon(bar->style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardIcon)));
        b->setText(hint);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    bar->addWidget(b);
    return b;
}

QComboBox* addComboBox(QToolBar* bar, const char* name, const QString& hint, const QStringList& items,
                       const QString& initialText) {
    auto* box = new QComboBox(bar);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(hint);
    // The box is editable with NoInsert, so typed text adds no items but still shows up in
    // currentText; an initial text not in the list becomes the edit text.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    const int at = items.indexOf(initialText);
    if (at >= 0) box->setCurrentIndex(at);
    else box->setEditText(initialText);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    bar->addWidget(box);
    return box;
}

QSpinBox* addSpinBox(QToolBar* bar, const char* name, const QString& hint, int minimum, int maximum, int value,
                     int step) {
    auto* box = new QSpinBox(bar);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(hint);
    box->setRange(minimum, maximum);
    // The step is set before the value; the value is clamped to the range set just above.
    box->setSingleStep(step);
    box->setValue(value);
    bar->addWidget(box);
    return box;
}

ExportButtons addExportButtons(QToolBar* bar, const char* saveName, const char* printName, const char* copyName) {
    ExportButtons b;
    b.save = addToolButton(bar, saveName, QStringLiteral("Save plot"), QStyle::SP_DialogSaveButton);
    b.print = addToolButton(bar, printName, QStringLiteral("Print plot"), QStyle::SP_FileIcon);
    b.copy = addToolButton(bar, copyName, QStringLiteral("Copy plot"), QStyle::SP_FileDialogDetailedView);
    bar->addSeparator();
    return b;
}

void connectExportButtons(const ExportButtons& buttons, QWidget* chart, QWidget* page, const PrintLayout& layout) {
    // Each lambda captures the chart and the page, and the page is the connection context, so the
    // connections end when the page is destroyed.
    QObject::connect(buttons.save, &QToolButton::clicked, page, [chart, page] { savePlotAs(chart, page); });
    QObject::connect(buttons.print, &QToolButton::clicked, page,
                     [chart, page, layout] { printChart(chart, page, layout); });
    QObject::connect(buttons.copy, &QToolButton::clicked, page, [chart] { copyChartToClipboard(chart); });
}

void setGraphPoints(QCPGraph* graph, std::span<const PlotPoint> points) {
    // The points are split into parallel key and value vectors; setData replaces any points the
    // graph held before.
    QVector<double> x, y;
    x.reserve(static_cast<int>(points.size()));
    y.reserve(static_cast<int>(points.size()));
    for (const PlotPoint& p : points) {
        x.push_back(p.x);
        y.push_back(p.y);
    }
    graph->setData(x, y);
}

void setTickFormat(QCustomPlot* chart, bool bottomAxis, int minDecimals, int maxDecimals, double step) {
    auto ticker = QSharedPointer<DecimalsTicker>::create(minDecimals, maxDecimals, step);
    // ssNone keeps the ticker from scaling the fixed step, so only getTickStep's crowding rule can
    // change it.
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    (bottomAxis ? chart->xAxis : chart->yAxis)->setTicker(ticker);
}

void enableZoom(QCustomPlot* chart, std::function<void()> undoZoom) {
    chart->setSelectionRectMode(QCP::srmZoom);
    QObject::connect(chart, &QCustomPlot::mouseDoubleClick, chart,
                     [chart, undoZoom = std::move(undoZoom)](QMouseEvent*) {
                         if (undoZoom) undoZoom();
                         chart->replot();
                     });
}

void fitAxes(QCustomPlot* chart, bool keyFromZero, bool valueFromZero) {
    bool any = false;
    QCPRange keys, values;
    // Hidden graphs, empty graphs and graphs whose key or value range is not found are left out.
    for (int i = 0; i < chart->graphCount(); ++i) {
        QCPGraph* g = chart->graph(i);
        if (!g->visible() || g->data()->isEmpty()) continue;
        bool foundKeys = false, foundValues = false;
        const QCPRange k = g->getKeyRange(foundKeys);
        const QCPRange v = g->getValueRange(foundValues);
        if (!foundKeys || !foundValues) continue;
        if (!any) {
            keys = k;
            values = v;
            any = true;
        } else {
            keys.expand(k);
            values.expand(v);
        }
    }
    // When every graph was left out, both axes keep their current ranges.
    if (!any) return;
    // A minimum fixed at 0 stays there; the other ends get a margin of 5 %.
    auto padded = [](QCPRange r, bool fromZero) {
        // For example, values 0.2..0.8 with fromZero become 0..0.84, and an upper end of 0 or
        // below becomes 0..1.05.
        if (fromZero) {
            r.lower = 0;
            if (r.upper <= 0) r.upper = 1;
            r.upper += r.size() * 0.05;
            return r;
        }
        double size = r.size();
        // Without fromZero, 0.2..0.8 becomes 0.17..0.83; a single value of 3 pads by 0.15 to
        // 2.85..3.15, and a single 0 gives -0.05..0.05.
        if (size <= 0) size = std::fabs(r.upper) > 0 ? std::fabs(r.upper) : 1.0;
        r.upper += size * 0.05;
        r.lower -= size * 0.05;
        return r;
    };
    chart->xAxis->setRange(padded(keys, keyFromZero));
    chart->yAxis->setRange(padded(values, valueFromZero));
}

}  // namespace kinetra::ui
