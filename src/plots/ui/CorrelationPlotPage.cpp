/*
 * Builds the correlation plot page: a toolbar with export buttons, a function choice and a
 * threshold spin box, a 2D chart with four graphs, and a plain-text report pane. Showing the page,
 * or changing the function or the threshold, runs DrawCorrelationPlot. That method gets the point
 * sets of the accepted rows from kinetra::DrawCorrelationPlot and clears all four graphs, so the
 * regression lines stay gone until Statistic runs again. Statistic refills only the two line
 * graphs and the report. Both methods end by refitting the axes through Chart1DblClick, which also
 * handles the double-click that undoes a rectangle zoom.
 */
#include "plots/ui/CorrelationPlotPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "common/ui/ChartExport.h"
#include "common/ui/ChartStyle.h"
#include "common/ui/MessageBox.h"
#include "plots/Correlation.h"
#include "plots/ui/PlotPageParts.h"

namespace kinetra::ui {

namespace {

const QColor kNavy(0, 0, 128);

// Adds a graph drawn only as size-5 crosses with no connecting line; the object name and the
// legend name are both the given name.
QCPGraph* pointSeries(QCustomPlot* chart, const char* name, const QColor& color) {
    QCPGraph* g = chart->addGraph();
    g->setObjectName(QString::fromLatin1(name));
    g->setName(QString::fromLatin1(name));
    g->setLineStyle(QCPGraph::lsNone);
    g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCross, color, 5));
    return g;
}

// Adds a graph whose points are joined by a 2-pixel line in the given colour.
QCPGraph* lineSeries(QCustomPlot* chart, const char* name, const QColor& color) {
    QCPGraph* g = chart->addGraph();
    g->setObjectName(QString::fromLatin1(name));
    g->setName(QString::fromLatin1(name));
    g->setLineStyle(QCPGraph::lsLine);
    g->setPen(QPen(color, 2));
    return g;
}

}  // namespace

CorrelationPlotPage::CorrelationPlotPage(SharedState& state, StatusPanels& status, QWidget* parent)
    : QWidget(parent), state_(state), status_(status) {
    setObjectName(QStringLiteral("TabSheet5"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar4 = new QToolBar(this);
    ToolBar4->setObjectName(QStringLiteral("ToolBar4"));
    ToolBar4->setIconSize(QSize(22, 22));
    // The save, print and copy buttons come first on the toolbar, and addExportButtons puts a
    // separator after them.
    const ExportButtons exportButtons = addExportButtons(ToolBar4, "ToolButton23", "ToolButton26", "ToolButton25");
    ToolButton23 = exportButtons.save;
    ToolButton26 = exportButtons.print;
    ToolButton25 = exportButtons.copy;
    ComboBox7 = addComboBox(ToolBar4, "ComboBox7", QStringLiteral("Z-axis"), functionItems(),
                            QStringLiteral("Function A + B"));
    // The threshold ranges from 1 to 100 and starts at 100; both the point computation and the
    // statistics read it unchanged.
    Edit8 = addSpinBox(ToolBar4, "Edit8", QStringLiteral("Threshold of |hA-hB|"), 1, 100, 100);
    ToolButton15 = addToolButton(ToolBar4, "ToolButton15", QStringLiteral("Calculate statistics"),
                                 QStyle::SP_MediaPlay);
    layout->addWidget(ToolBar4);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    Chart1 = new QCustomPlot(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setMinimumSize(300, 240);
    applyChartStyle(Chart1);
    setAxisTitle(Chart1->xAxis, QStringLiteral("k1sim [1E-3 s-1]"));
    setAxisTitle(Chart1->yAxis, QStringLiteral("k1Kin [1E-3 s-1]"));
    // Both axes get fixed 0.2 steps labelled with one or two decimals, so a tick at 0.4 reads
    // "0.4" and a tick at 1 reads "1.0".
    setTickFormat(Chart1, true, 1, 2, 0.2);   // "0.0#"
    setTickFormat(Chart1, false, 1, 2, 0.2);  // "#0.0#"
    Chart1->yAxis->grid()->setVisible(false);
    // This initial 0..1 range stays in place until some graph holds data, because fitAxes changes
    // nothing while every graph is empty.
    Chart1->xAxis->setRange(0, 1);
    Chart1->yAxis->setRange(0, 1);
    // The order of addGraph calls fixes the graph indices and the drawing order; fitAxes looks at
    // all four graphs.
    Series1 = pointSeries(Chart1, "Series1", Qt::blue);
    Series6 = lineSeries(Chart1, "Series6", Qt::red);
    Series7 = lineSeries(Chart1, "Series7", kNavy);
    Series8 = pointSeries(Chart1, "Series8", Qt::red);
    // Dragging a rectangle zooms in; a double-click refits the axes through Chart1DblClick, and
    // enableZoom then replots once more.
    enableZoom(Chart1, [this] { Chart1DblClick(); });
    // The chart and the report share the width 3:2.
    body->addWidget(Chart1, 3);

    RichEdit4 = new QTextEdit(this);
    RichEdit4->setObjectName(QStringLiteral("RichEdit4"));
    // The pane takes plain text without wrapping, so each report line stays on one row.
    RichEdit4->setAcceptRichText(false);
    RichEdit4->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont paneFont(QStringLiteral("Arial"));
    paneFont.setStyleHint(QFont::SansSerif);
    paneFont.setPixelSize(20);
    RichEdit4->setFont(paneFont);
    body->addWidget(RichEdit4, 2);
    layout->addLayout(body, 1);

    connectExportButtons(exportButtons, Chart1, this, PrintLayout{});
    connect(ComboBox7, &QComboBox::currentTextChanged, this, &CorrelationPlotPage::DrawCorrelationPlot);
    connect(Edit8, &QSpinBox::valueChanged, this, &CorrelationPlotPage::DrawCorrelationPlot);
    connect(ToolButton15, &QToolButton::clicked, this, &CorrelationPlotPage::Statistic);
}

void CorrelationPlotPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The page redraws each time it becomes visible, so it picks up rows evaluated while other
    // pages were shown.
    DrawCorrelationPlot();
}

void CorrelationPlotPage::DrawCorrelationPlot() {
    runCommand(this, [this] {
        const CorrelationPoints points = kinetra::DrawCorrelationPlot(
            plotRows(state_), state_.DataEvaluated, ComboBox7->currentText().toStdString(), Edit8->value());
        // When nothing was drawn, the graphs keep their old contents, lines included.
        if (!points.drawn) return;
        // All four graphs are cleared, which also removes the lines Statistic added.
        for (QCPGraph* g : {Series1, Series6, Series7, Series8}) g->data()->clear();
        setGraphPoints(Series1, points.series1);
        setGraphPoints(Series8, points.series8);
        Chart1DblClick();
    });
}

void CorrelationPlotPage::Statistic() {
    runCommand(this, [this] {
        // The lines are cleared before computing, so a run that computes nothing leaves no stale
        // lines, while the report keeps its previous text.
        Series6->data()->clear();
        Series7->data()->clear();
        const CorrelationStatistics stats =
            kinetra::Statistic(plotRows(state_), state_.DataEvaluated, Edit8->value());
        if (stats.computed) {
            setGraphPoints(Series6, stats.series6);
            setGraphPoints(Series7, stats.series7);
            QStringList lines;
            for (const std::string& line : stats.reportLines) lines << QString::fromStdString(line);
            RichEdit4->setPlainText(lines.join(QLatin1Char('\n')));
        }
        // The axes are refitted even when no statistics were computed.
        Chart1DblClick();
    });
}

// Only the family A points go; Series8 and both lines stay as they are.
void CorrelationPlotPage::clearPoints() {
    Series1->data()->clear();
    Chart1->replot();
}

void CorrelationPlotPage::Chart1DblClick() {
    // The x axis starts at 0 and gets 5 % headroom; the y axis is padded by 5 % at both ends.
    fitAxes(Chart1, /*keyFromZero=*/true, /*valueFromZero=*/false);
    Chart1->replot();
}

}  // namespace kinetra::ui
