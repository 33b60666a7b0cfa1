/*
 * Builds the 3D scatter page: a tool bar with export buttons, selection and quantity selectors, a
 * threshold box and caption and walls toggles, above a Chart3DView with view scroll bars and a
 * count label. A change of either selector or the threshold, and each showing of the page, calls
 * Draw3DPlot. Draw3DPlot packs the controls into ScatterPlotSettings and passes them, with
 * plotRows(state_) and state_.DataEvaluated, to kinetra::Draw3DPlot. It then splits the returned
 * points by colour into the blue and red series. The axes are made here and handed to the view, so
 * the view's axis accessors return the same axes that the toggles later retitle.
 */
#include "plots/ui/ScatterPlot3DPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/QScatter3DSeries>
#include <QtDataVisualization/QScatterDataProxy>
#include <QtDataVisualization/QValue3DAxis>

#include "common/ui/ChartExport.h"
#include "common/ui/MessageBox.h"
#include "plots/ScatterPlot3D.h"
#include "plots/ui/Chart3DView.h"
#include "plots/ui/PlotPageParts.h"

namespace kinetra::ui {

namespace {

// The bottom and depth titles are kept as constants because ToolButton17Click restores them when
// titles are shown again; the left title comes from each drawing instead.
const QString kBottomTitle = QStringLiteral("k1sim [1E-3 s-1]");
const QString kDepthTitle = QStringLiteral("k1UE [1E-3 s-1]");

// Makes one sphere series in a single uniform colour; the page uses two of these, so a point's
// colour is chosen by the series it is put in rather than per item.
QScatter3DSeries* pointSeries(const char* name, const QColor& color) {
    auto* series = new QScatter3DSeries;
    series->setObjectName(QString::fromLatin1(name));
    series->setMesh(QAbstract3DSeries::MeshSphere);
    series->setMeshSmooth(false);
    series->setItemSize(0.08f);
    series->setBaseColor(color);
    series->setColorStyle(Q3DTheme::ColorStyleUniform);
    return series;
}

}  // namespace

ScatterPlot3DPage::ScatterPlot3DPage(SharedState& state, StatusPanels& status, QWidget* parent)
    : QWidget(parent), state_(state), status_(status) {
    setObjectName(QStringLiteral("TabSheet6"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar5 = new QToolBar(this);
    ToolBar5->setObjectName(QStringLiteral("ToolBar5"));
    ToolBar5->setIconSize(QSize(22, 22));
    // The buttons only get their names here; they are wired by connectExportButtons once Chart2
    // exists.
    const ExportButtons exportButtons = addExportButtons(ToolBar5, "ToolButton30", "ToolButton27", "ToolButton32");
    ToolButton30 = exportButtons.save;
    ToolButton27 = exportButtons.print;
    ToolButton32 = exportButtons.copy;
    ComboBox2 = addComboBox(ToolBar5, "ComboBox2", QStringLiteral("Show all datsets w/o solution"), selectionItems(),
                            QStringLiteral("Solution"));
    ComboBox1 = addComboBox(ToolBar5, "ComboBox1", QStringLiteral("Z-axis"), quantityItems(), QStringLiteral("Alpha"));
    // The threshold runs from 1 to 100 and starts at 100.
    Edit3 = addSpinBox(ToolBar5, "Edit3", QStringLiteral("Threshold of |hA-hB|"), 1, 100, 100);
    ToolButton17 = addToolButton(ToolBar5, "ToolButton17", QStringLiteral("Toggle caption"), 0, true,
                                 QStringLiteral("Caption"));
    ToolButton66 = addToolButton(ToolBar5, "ToolButton66", QString(), 0, true, QStringLiteral("Walls"));
    layout->addWidget(ToolBar5);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    auto* x = new QValue3DAxis;
    auto* y = new QValue3DAxis;
    auto* z = new QValue3DAxis;
    x->setTitle(kBottomTitle);
    x->setLabelFormat(QStringLiteral("%.1f"));
    z->setTitle(kDepthTitle);
    z->setLabelFormat(QStringLiteral("%.1f"));
    y->setTitle(QStringLiteral("n"));
    y->setLabelFormat(QStringLiteral("%.2f"));
    SurfaceSeries1 = pointSeries("SurfaceSeries1", Qt::blue);
    SurfaceSeries1Red = pointSeries("SurfaceSeries1Red", Qt::red);
    // A Q3DScatter is only created when Chart3DView reports a display; otherwise graph stays null
    // and the view is built without one.
    Q3DScatter* graph = nullptr;
    if (Chart3DView::displayAvailable()) {
        graph = new Q3DScatter;
        graph->setAxisX(x);
        graph->setAxisY(y);
        graph->setAxisZ(z);
        graph->addSeries(SurfaceSeries1);
        graph->addSeries(SurfaceSeries1Red);
    }
    Chart2 = new Chart3DView(graph, x, y, z, this);
    // Without a graph no addSeries call takes the series, so they are parented to the view and
    // deleted with it; they still exist, so Draw3DPlot and the accessors work in both cases.
    if (!graph) {
        SurfaceSeries1->setParent(Chart2);
        SurfaceSeries1Red->setParent(Chart2);
    }
    Chart2->setObjectName(QStringLiteral("Chart2"));
    body->addWidget(Chart2, 1);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel7"));
    auto* panelLayout = new QVBoxLayout(panel);
    addViewScrollBars(panelLayout, Chart2, "ScrollBar1", "ScrollBar2", "ScrollBar3", "ScrollBar6", 100);
    Label1 = new QLabel(panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    panelLayout->addSpacing(12);
    panelLayout->addWidget(Label1);
    panelLayout->addStretch(1);
    body->addWidget(panel);
    layout->addLayout(body, 1);

    connectExportButtons(exportButtons, Chart2, this, PrintLayout{15, 18, 15, 18, true});
    // Typed text in the editable selectors also arrives through currentTextChanged, so each
    // keystroke can trigger a redraw.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, &ScatterPlot3DPage::Draw3DPlot);
    connect(ComboBox2, &QComboBox::currentTextChanged, this, &ScatterPlot3DPage::Draw3DPlot);
    connect(Edit3, &QSpinBox::valueChanged, this, &ScatterPlot3DPage::Draw3DPlot);
    connect(ToolButton17, &QToolButton::clicked, this, &ScatterPlot3DPage::ToolButton17Click);
    connect(ToolButton66, &QToolButton::clicked, this, &ScatterPlot3DPage::ToolButton66Click);
}

// Redraws on every showing, so the page reflects rows that changed while it was hidden.
void ScatterPlot3DPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Draw3DPlot();
}

// Runs inside runCommand; when kinetra::Draw3DPlot reports nothing drawn, the series, the left
// title and the label keep their previous contents.
void ScatterPlot3DPage::Draw3DPlot() {
    runCommand(this, [this] {
        // Selector texts are passed as they stand, so a typed value that is not in the list
        // reaches the plotting code unchanged.
        const std::string selection = ComboBox2->currentText().toStdString();
        const std::string quantity = ComboBox1->currentText().toStdString();
        ScatterPlotSettings settings;
        settings.selection = selection;
        settings.quantity = quantity;
        settings.threshold = Edit3->value();
        settings.titlesHidden = ToolButton17->isChecked();
        const ScatterPlot3D plot = kinetra::Draw3DPlot(plotRows(state_), state_.DataEvaluated, settings);
        if (!plot.drawn) return;
        // Fresh arrays are built on every call, and resetArray hands them to the proxies,
        // replacing the old data; for example, five points with two red ones give a red array of 2
        // and a blue array of 3.
        auto* blue = new QScatterDataArray;
        auto* red = new QScatterDataArray;
        for (const Point3D& p : plot.points) {
            // QVector3D holds floats, so the double coordinates are narrowed; any colour other
            // than Red goes to the blue series.
            const QVector3D v(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
            (p.color == PlotColor::Red ? red : blue)->append(QScatterDataItem(v));
        }
        SurfaceSeries1->dataProxy()->resetArray(blue);
        SurfaceSeries1Red->dataProxy()->resetArray(red);
        // The left title changes only when the result carries one, which lets a drawing with
        // hidden titles leave it as it is.
        if (plot.leftAxisTitle) Chart2->leftAxis()->setTitle(QString::fromStdString(*plot.leftAxisTitle));
        Label1->setText(QString::fromStdString(plot.countLabel));
    });
}

// Checked clears all three titles; unchecked restores only the bottom and depth titles from the
// constants.
void ScatterPlot3DPage::ToolButton17Click() {
    if (ToolButton17->isChecked()) {
        for (QValue3DAxis* axis : {Chart2->bottomAxis(), Chart2->depthAxis(), Chart2->leftAxis()})
            axis->setTitle(QString());
    } else {
        // The left title comes back with the next drawing.
        Chart2->bottomAxis()->setTitle(kBottomTitle);
        Chart2->depthAxis()->setTitle(kDepthTitle);
    }
}

// A checked button means the walls are hidden.
void ScatterPlot3DPage::ToolButton66Click() { Chart2->setWallsVisible(!ToolButton66->isChecked()); }

}  // namespace kinetra::ui
