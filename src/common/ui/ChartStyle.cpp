/*
 * Builds the program's chart font and gives a QCustomPlot one look: white figure and axis-rect
 * backgrounds, a hidden legend, and black axes with a dotted light-grey main grid. Each axis gets
 * its tick-label and title fonts from chartFont; setAxisTitle later overrides a title's font at 9
 * points, bold or regular.
 */
#include "common/ui/ChartStyle.h"

#include <qcustomplot.h>

namespace kinetra::ui {

QFont chartFont(int pointSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

void applyChartStyle(QCustomPlot* chart) {
    // A null chart is ignored, so callers may pass a plot that was never created.
    if (!chart) return;
    chart->setBackground(QBrush(Qt::white));
    chart->legend->setVisible(false);
    chart->setFont(chartFont());
    // This replaces the whole antialiasing set, so only plottables and items are smoothed.
    chart->setAntialiasedElements(QCP::aePlottables | QCP::aeItems);
    // Every axis of the main axis rect gets the same pens and fonts, whether it is shown or not.
    const QList<QCPAxis*> axes = chart->axisRect()->axes();
    for (QCPAxis* axis : axes) {
        axis->setBasePen(QPen(Qt::black, 1));
        axis->setTickPen(QPen(Qt::black, 1));
        axis->setSubTickPen(QPen(Qt::black, 1));
        axis->setTickLabelColor(Qt::black);
        axis->setLabelColor(Qt::black);
        axis->setTickLabelFont(chartFont());
        axis->setLabelFont(chartFont());
        axis->grid()->setPen(QPen(QColor(220, 220, 220), 1, Qt::DotLine));
        axis->grid()->setSubGridVisible(false);
    }
    chart->axisRect()->setBackground(QBrush(Qt::white));
}

void setAxisTitle(QCPAxis* axis, const QString& title, bool bold) {
    if (!axis) return;
    axis->setLabel(title);
    axis->setLabelFont(chartFont(9, bold));
}

}  // namespace kinetra::ui
