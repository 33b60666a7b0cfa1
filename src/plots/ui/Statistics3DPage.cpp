/*
 * Builds the 3D statistics page from a tool bar and a palette-coloured surface chart. The tool bar
 * holds export buttons, selection, function and quantity selectors, caption, grid and walls
 * toggles, and two palette number boxes; the chart has view scroll bars and a z-axis scroll bar. A
 * selector or scroll bar change, and each showing, runs Draw3DStatistics. It passes the settings,
 * the rows, state_.DataEvaluated and grid_ to kinetra::Draw3DStatistics, stores the surface
 * minimum and the returned left-axis maximum, loads the surface and calls Draw3DStatisticsPalette.
 * The palette boxes run only Draw3DStatisticsPalette, which reuses the stored bounds, so colours
 * change without recounting.
 */
#include "plots/ui/Statistics3DPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QValue3DAxis>

#include "common/ui/ChartExport.h"
#include "common/ui/MessageBox.h"
#include "plots/Statistics.h"
#include "plots/ui/PlotPageParts.h"

namespace kinetra::ui {

Statistics3DPage::Statistics3DPage(SharedState& state, StatusPanels& status, T3DArray& grid, QWidget* parent)
    : QWidget(parent), state_(state), status_(status), grid_(grid) {
    setObjectName(QStringLiteral("TabSheet7"));
    // The palette colours are fixed here; later calls change only its steps, step width and
    // minimum.
    palette_.colors = {Qt::yellow, Qt::red, QColor(0, 0, 139)};
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar7 = new QToolBar(this);
    ToolBar7->setObjectName(QStringLiteral("ToolBar7"));
    ToolBar7->setIconSize(QSize(22, 22));
    const ExportButtons exportButtons = addExportButtons(ToolBar7, "ToolButton47", "ToolButton48", "ToolButton50");
    ToolButton47 = exportButtons.save;
    ToolButton48 = exportButtons.print;
    ToolButton50 = exportButtons.copy;
    ComboBox3 = addComboBox(ToolBar7, "ComboBox3", QStringLiteral("Show all datsets w/o solution"), selectionItems(),
                            QStringLiteral("Solution"));
    ComboBox4 = addComboBox(ToolBar7, "ComboBox4", QStringLiteral("Z-axis"), functionItems(),
                            QStringLiteral("Function A + B"));
    ComboBox8 = addComboBox(ToolBar7, "ComboBox8", QStringLiteral("Z-axis"), quantityItems(), QStringLiteral("Alpha"));
    ToolBar7->addSeparator();
    ToolButton63 = addToolButton(ToolBar7, "ToolButton63", QStringLiteral("Toggle caption"), 0, true,
                                 QStringLiteral("Caption"));
    ToolButton64 = addToolButton(ToolBar7, "ToolButton64", QString(), 0, true, QStringLiteral("HideGrid"));
    ToolButton67 = addToolButton(ToolBar7, "ToolButton67", QString(), 0, true, QStringLiteral("Walls"));
    ToolBar7->addSeparator();
    // Palette steps range from 1 to 10000, start at 100 and move by 10; the step width ranges from
    // 1 to 10 and starts at 2.
    Edit15 = addSpinBox(ToolBar7, "Edit15", QStringLiteral("Color scale"), 1, 10000, 100, 10);
    Edit16 = addSpinBox(ToolBar7, "Edit16", QStringLiteral("Color scale"), 1, 10, 2);
    layout->addWidget(ToolBar7);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    auto* x = new QValue3DAxis;
    auto* z = new QValue3DAxis;
    x->setTitle(QStringLiteral("Deviation kUE/ksim [%]"));
    x->setLabelFormat(QStringLiteral("%.1f"));
    z->setLabelFormat(QStringLiteral("%.2f"));
    SurfaceSeries2 = paletteSurfaceSeries("SurfaceSeries2");
    Chart5 = paletteSurfaceChart(SurfaceSeries2, x, z, "Chart5", this);
    body->addWidget(Chart5, 1);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel8"));
    auto* panelLayout = new QVBoxLayout(panel);
    addViewScrollBars(panelLayout, Chart5, "ScrollBar5", "ScrollBar11", "ScrollBar12", "ScrollBar13", 100);
    // The z-axis stretch ranges from 1 to 100, starts at 1 and is passed as settings.zScale.
    ScrollBar14 = addCaptionedScrollBar(panelLayout, "ScrollBar14", QStringLiteral("z-Axis"), 1, 100, 1);
    panelLayout->addStretch(1);
    body->addWidget(panel);
    layout->addLayout(body, 1);

    connectExportButtons(exportButtons, Chart5, this, PrintLayout{15, 18, 15, 18, true});
    for (QComboBox* box : {ComboBox3, ComboBox4, ComboBox8})
        connect(box, &QComboBox::currentTextChanged, this, &Statistics3DPage::Draw3DStatistics);
    // Moving the z-axis stretch recomputes the whole surface, whereas the two palette boxes below
    // only recolour it.
    connect(ScrollBar14, &QScrollBar::valueChanged, this, &Statistics3DPage::Draw3DStatistics);
    connect(Edit15, &QSpinBox::valueChanged, this, &Statistics3DPage::Draw3DStatisticsPalette);
    connect(Edit16, &QSpinBox::valueChanged, this, &Statistics3DPage::Draw3DStatisticsPalette);
    connect(ToolButton63, &QToolButton::clicked, this, &Statistics3DPage::ToolButton63Click);
    connect(ToolButton64, &QToolButton::clicked, this, &Statistics3DPage::ToolButton64Click);
    connect(ToolButton67, &QToolButton::clicked, this, &Statistics3DPage::ToolButton67Click);
}

void Statistics3DPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Draw3DStatistics();
}

void Statistics3DPage::Draw3DStatistics() {
    runCommand(this, [this] {
        const std::string selection = ComboBox3->currentText().toStdString();
        const std::string function = ComboBox4->currentText().toStdString();
        const std::string quantity = ComboBox8->currentText().toStdString();
        Statistics3DSettings settings;
        settings.selection = selection;
        settings.function = function;
        settings.quantity = quantity;
        settings.zScale = ScrollBar14->value();
        const Statistics3D result = kinetra::Draw3DStatistics(plotRows(state_), state_.DataEvaluated, settings, grid_);
        // The left title is set before the drawn check, so it updates even when nothing is drawn.
        Chart5->leftAxis()->setTitle(QString::fromStdString(result.leftAxisTitle));
        if (!result.drawn) return;
        if (result.depthAxisTitle) Chart5->depthAxis()->setTitle(QString::fromStdString(*result.depthAxisTitle));
        // The minimum and leftAxisMax_ are updated only by a successful drawing; until then
        // leftAxisMax_ keeps its initial 10.
        palette_.minimum = surfaceMinimum(result.surface);
        leftAxisMax_ = result.leftAxisMax;
        setSurfaceData(SurfaceSeries2, result.surface);
        Draw3DStatisticsPalette();
    });
}

void Statistics3DPage::Draw3DStatisticsPalette() {
    palette_.steps = Edit15->value();
    palette_.stepWidth = Edit16->value();
    const double low = palette_.minimum;
    // The range is never empty; for example, a minimum of 3 with a leftAxisMax_ of 3 gives 3 to 4,
    // and a minimum of 0 with 10 gives 0 to 10.
    const double high = leftAxisMax_ > low ? leftAxisMax_ : low + 1;
    setCountAxisRange(Chart5->leftAxis(), low, high);
    SurfaceSeries2->setBaseGradient(palette_.gradient(low, high));
}

// A checked button hides the axis titles.
void Statistics3DPage::ToolButton63Click() { Chart5->setAxisTitlesVisible(!ToolButton63->isChecked()); }

// The grid toggle hides both the walls and the left axis; it shares setWallsVisible with
// ToolButton67, so whichever was clicked last decides the walls.
void Statistics3DPage::ToolButton64Click() {
    const bool visible = !ToolButton64->isChecked();
    Chart5->setWallsVisible(visible);
    Chart5->setLeftAxisVisible(visible);
}

void Statistics3DPage::ToolButton67Click() { Chart5->setWallsVisible(!ToolButton67->isChecked()); }

}  // namespace kinetra::ui
