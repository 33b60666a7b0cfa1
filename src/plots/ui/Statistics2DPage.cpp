/*
 * Builds the 2D statistics page from two tool bar rows and a QCustomPlot. The rows hold export
 * buttons, selection, function and quantity selectors, bin and trimming number boxes, a fit check
 * box and a caption toggle; the chart has a cross-marker series and a line series.
 * Draw2DStatistics reads every control into Statistics2DSettings and passes them, with
 * plotRows(state_), state_.DataEvaluated and grid_, to kinetra::Draw2DStatistics. The returned
 * titles are stored in bottomTitle_ and leftTitle_, and the returned points fill the two graphs.
 * Titles always go through applyTitles, so the caption toggle and each redraw agree on whether
 * titles are shown.
 */
#include "plots/ui/Statistics2DPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "common/ui/ChartExport.h"
#include "common/ui/ChartStyle.h"
#include "common/ui/MessageBox.h"
#include "plots/Statistics.h"
#include "plots/ui/PlotPageParts.h"

namespace kinetra::ui {

// grid_ is only a reference, so the T3DArray passed in must outlive the page.
Statistics2DPage::Statistics2DPage(SharedState& state, StatusPanels& status, T3DArray& grid, QWidget* parent)
    : QWidget(parent), state_(state), status_(status), grid_(grid) {
    setObjectName(QStringLiteral("TabSheet9"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Two rows of controls.
    ToolBar9 = new QToolBar(this);
    ToolBar9->setObjectName(QStringLiteral("ToolBar9"));
    ToolBar9->setIconSize(QSize(22, 22));
    const ExportButtons exportButtons = addExportButtons(ToolBar9, "ToolButton70", "ToolButton71", "ToolButton73");
    ToolButton70 = exportButtons.save;
    ToolButton71 = exportButtons.print;
    ToolButton73 = exportButtons.copy;
    ComboBox10 = addComboBox(ToolBar9, "ComboBox10", QStringLiteral("Show all datsets w/o solution"),
                             selectionItems(), QStringLiteral("Solution"));
    ComboBox11 = addComboBox(ToolBar9, "ComboBox11", QStringLiteral("Z-axis"), functionItems(),
                             QStringLiteral("Function A + B"));
    ComboBox12 = addComboBox(ToolBar9, "ComboBox12", QStringLiteral("Z-axis"), quantityItems(),
                             QStringLiteral("Alpha"));
    layout->addWidget(ToolBar9);

    // A second tool bar is added below the first, so the layout shows the controls in two stacked
    // rows.
    auto* secondRow = new QToolBar(this);
    secondRow->setObjectName(QStringLiteral("ToolBar9Row2"));
    // Bins range from 5 to 100 and start at 50; each trimming box ranges from 0 to 50 and starts
    // at 0.
    Edit21 = addSpinBox(secondRow, "Edit21", QStringLiteral("Number of data points"), 5, 100, 50);
    Edit22 = addSpinBox(secondRow, "Edit22", QStringLiteral("Hide first n points"), 0, 50, 0);
    Edit23 = addSpinBox(secondRow, "Edit23", QStringLiteral("Hide last n points"), 0, 50, 0);
    CheckBox2 = new QCheckBox(QStringLiteral("f(x)"), secondRow);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    secondRow->addWidget(CheckBox2);
    ToolButton78 = addToolButton(secondRow, "ToolButton78", QString(), 0, /*checkable=*/true,
                                 QStringLiteral("Toggle caption"));
    // The tool tip is cleared after creation, so this button shows no hint.
    ToolButton78->setToolTip(QString());
    layout->addWidget(secondRow);

    Chart7 = new QCustomPlot(this);
    Chart7->setObjectName(QStringLiteral("Chart7"));
    Chart7->setMinimumSize(300, 240);
    applyChartStyle(Chart7);
    // Bottom ticks show exactly two decimals and left ticks none; both are placed by the chart
    // because no step is given.
    setTickFormat(Chart7, true, 2, 2);  // "0.00"
    setTickFormat(Chart7, false, 0, 0);  // "0"
    Chart7->xAxis->grid()->setVisible(false);
    Chart7->yAxis->grid()->setVisible(false);
    // The value axis shows 0 to 10 until the first successful drawing refits it.
    Chart7->yAxis->setRange(0, 10);
    // Series9 is added first, so it is drawn beneath the fitted line of Series11.
    Series9 = Chart7->addGraph();
    Series9->setObjectName(QStringLiteral("Series9"));
    Series9->setLineStyle(QCPGraph::lsNone);
    Series9->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCross, Qt::red, 7));
    Series11 = Chart7->addGraph();
    Series11->setObjectName(QStringLiteral("Series11"));
    Series11->setLineStyle(QCPGraph::lsLine);
    Series11->setPen(QPen(Qt::black, 2));
    enableZoom(Chart7, [this] { Chart7DblClick(); });
    layout->addWidget(Chart7, 1);
    // Must run after ToolButton78 and Chart7 exist; at this point bottomTitle_ is empty and
    // leftTitle_ is "n".
    applyTitles();

    connectExportButtons(exportButtons, Chart7, this, PrintLayout{15, 18, 15, 18, true});
    for (QComboBox* box : {ComboBox10, ComboBox11, ComboBox12})
        connect(box, &QComboBox::currentTextChanged, this, &Statistics2DPage::Draw2DStatistics);
    for (QSpinBox* box : {Edit21, Edit22, Edit23})
        connect(box, &QSpinBox::valueChanged, this, &Statistics2DPage::Draw2DStatistics);
    // Connected to clicked rather than toggled, so only user clicks redraw and a programmatic
    // setChecked does not.
    connect(CheckBox2, &QCheckBox::clicked, this, &Statistics2DPage::Draw2DStatistics);
    connect(ToolButton78, &QToolButton::clicked, this, &Statistics2DPage::ToolButton78Click);
}

void Statistics2DPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Draw2DStatistics();
}

// Titles come from the stored strings, so hiding and then showing them restores the last drawing's
// titles without recomputing.
void Statistics2DPage::applyTitles() {
    const bool hidden = ToolButton78->isChecked();
    setAxisTitle(Chart7->xAxis, hidden ? QString() : bottomTitle_);
    setAxisTitle(Chart7->yAxis, hidden ? QString() : leftTitle_);
}

// Only the titles change, so a replot is enough and Draw2DStatistics is not called.
void Statistics2DPage::ToolButton78Click() {
    applyTitles();
    Chart7->replot();
}

void Statistics2DPage::Draw2DStatistics() {
    runCommand(this, [this] {
        const std::string selection = ComboBox10->currentText().toStdString();
        const std::string function = ComboBox11->currentText().toStdString();
        const std::string quantity = ComboBox12->currentText().toStdString();
        Statistics2DSettings settings;
        settings.selection = selection;
        settings.function = function;
        settings.quantity = quantity;
        settings.bins = Edit21->value();
        settings.hideFirst = Edit22->value();
        settings.hideLast = Edit23->value();
        settings.fit = CheckBox2->isChecked();
        // leftTitle_ is always replaced, but bottomTitle_ only when the result carries one.
        const Statistics2D result = kinetra::Draw2DStatistics(plotRows(state_), state_.DataEvaluated, settings, grid_);
        leftTitle_ = QString::fromStdString(result.leftAxisTitle);
        if (result.bottomAxisTitle) bottomTitle_ = QString::fromStdString(*result.bottomAxisTitle);
        // Runs before the drawn check, so new titles appear even when nothing is drawn.
        applyTitles();
        if (result.drawn) {
            setGraphPoints(Series9, result.series9);
            setGraphPoints(Series11, result.series11);
            // On success the axes are refitted and the chart replotted through Chart7DblClick;
            // otherwise the old points stay and only a replot shows the new titles.
            Chart7DblClick();
        } else {
            Chart7->replot();
        }
    });
}

void Statistics2DPage::Chart7DblClick() {
    // The value axis starts at 0 so bin counts rise from the bottom, while the key axis follows
    // the data.
    fitAxes(Chart7, /*keyFromZero=*/false, /*valueFromZero=*/true);
    Chart7->replot();
}

}  // namespace kinetra::ui
