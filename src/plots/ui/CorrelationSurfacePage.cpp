/*
 * Builds the 3D correlation page: two toolbar rows of choices and view toggles, a palette-coloured
 * surface chart with a colour scale, and a side panel with view scroll bars, a z-axis stretch bar
 * and manual x/z limits. Draw3DCorrelation reads every setting and passes it to
 * kinetra::Draw3DCorrelation, which fills the shared counter grid and returns a surface. It then
 * switches the count axis between linear and logarithmic labels, stores the surface minimum and
 * the axis maximum, and recolours through Draw3DCorrelationPalette. Palette controls only recolour
 * and rescale the count axis from that stored state, without recomputing. The limit edits and the
 * Auto boxes set the bottom and depth axis ranges; the other buttons show or hide titles, walls,
 * the count axis and the colour scale.
 */
#include "plots/ui/CorrelationSurfacePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtDataVisualization/QLogValue3DAxisFormatter>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QValue3DAxis>
#include <QtDataVisualization/QValue3DAxisFormatter>
#include <algorithm>

#include "common/NumberFormat.h"
#include "common/ui/ChartExport.h"
#include "common/ui/KeyPressChecker.h"
#include "common/ui/MessageBox.h"
#include "plots/CorrelationSurface.h"
#include "plots/ui/PlotPageParts.h"

namespace kinetra::ui {

namespace {

constexpr int kLegendStride = 4;  // every 4th palette class is listed in the colour scale

// Makes a limit edit that starts at "0" and is at most 80 pixels wide, with the shared key-press
// checker installed.
QLineEdit* limitEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaximumWidth(80);
    installKeyPressChecker(edit);
    return edit;
}

}  // namespace

CorrelationSurfacePage::CorrelationSurfacePage(SharedState& state, StatusPanels& status, T3DArray& grid,
                                               QWidget* parent)
    : QWidget(parent), state_(state), status_(status), grid_(grid) {
    setObjectName(QStringLiteral("TabSheet8"));
    // The palette starts with the strong colours, matching the initial "Colored scale" entry of
    // ComboBox9.
    palette_.colors = strongPaletteColors();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar8 = new QToolBar(this);
    ToolBar8->setObjectName(QStringLiteral("ToolBar8"));
    ToolBar8->setIconSize(QSize(22, 22));
    const ExportButtons exportButtons = addExportButtons(ToolBar8, "ToolButton52", "ToolButton53", "ToolButton55");
    ToolButton52 = exportButtons.save;
    ToolButton53 = exportButtons.print;
    ToolButton55 = exportButtons.copy;
    ComboBox5 = addComboBox(ToolBar8, "ComboBox5", QStringLiteral("Show all datsets w/o solution"), selectionItems(),
                            QStringLiteral("Solution"));
    ComboBox6 = addComboBox(ToolBar8, "ComboBox6", QStringLiteral("Z-axis"), functionItems(),
                            QStringLiteral("Function A + B"));
    layout->addWidget(ToolBar8);

    auto* row2 = new QToolBar(this);
    row2->setObjectName(QStringLiteral("ToolBar8Row2"));
    // Density runs from 1 to 5 and starts at 1; Draw3DCorrelation may write back a different
    // density with signals blocked.
    Edit13 = addSpinBox(row2, "Edit13", QStringLiteral("Data Point Density"), 1, 5, 1);
    row2->addSeparator();
    // These buttons are checkable and show text only; a checked button hides its element (titles,
    // walls, colour scale) or turns on the logarithmic count scale.
    ToolButton58 = addToolButton(row2, "ToolButton58", QStringLiteral("Toggle caption"), 0, true,
                                 QStringLiteral("Caption"));
    HideGrid = addToolButton(row2, "HideGrid", QString(), 0, true, QStringLiteral("HideGrid"));
    ToolButton62 = addToolButton(row2, "ToolButton62", QStringLiteral("Hide scale"), 0, true, QStringLiteral("Scale"));
    ToolButton65 = addToolButton(row2, "ToolButton65", QStringLiteral("Hide grid"), 0, true, QStringLiteral("Walls"));
    ToolButton69 = addToolButton(row2, "ToolButton69", QStringLiteral("lg-scale"), 0, true, QStringLiteral("lg"));
    row2->addSeparator();
    ComboBox9 = addComboBox(row2, "ComboBox9", QString(),
                            {QStringLiteral("Colored scale"), QStringLiteral("Pale colors"), QStringLiteral("Grey scale"),
                             QStringLiteral("Inverted grey")},
                            QStringLiteral("Colored scale"));
    // Palette steps run from 1 to 10000 in steps of 10, starting at 100; the step width below runs
    // from 1 to 10, starting at 2.
    Edit12 = addSpinBox(row2, "Edit12", QStringLiteral("Color scale"), 1, 10000, 100, 10);
    Edit14 = addSpinBox(row2, "Edit14", QStringLiteral("Color scale"), 1, 10, 2);
    layout->addWidget(row2);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    auto* x = new QValue3DAxis;
    auto* z = new QValue3DAxis;
    x->setTitle(QStringLiteral("k1sim [1E-3 s-1]"));
    x->setLabelFormat(QStringLiteral("%.2f"));
    z->setTitle(QStringLiteral("k1UE [1E-3 s-1]"));
    z->setLabelFormat(QStringLiteral("%.2f"));
    // Only the x and z axes get fixed titles here; each draw sets the title of the count axis.
    Series10 = paletteSurfaceSeries("Series10");
    Chart6 = paletteSurfaceChart(Series10, x, z, "Chart6", this);
    Chart6->addColorScale();
    body->addWidget(Chart6, 1);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel6"));
    auto* panelLayout = new QVBoxLayout(panel);
    addViewScrollBars(panelLayout, Chart6, "ScrollBar7", "ScrollBar8", "ScrollBar9", "ScrollBar10", 80);
    // The z-axis stretch runs from 1 to 100 and goes unchanged into settings.zScale.
    ScrollBar4 = addCaptionedScrollBar(panelLayout, "ScrollBar4", QStringLiteral("z-Axis"), 1, 100, 1);
    panelLayout->addSpacing(8);
    auto* limits = new QGridLayout;
    AutoX = new QCheckBox(QStringLiteral("Auto X"), panel);
    AutoX->setObjectName(QStringLiteral("AutoX"));
    // Both Auto boxes start checked, so each draw overwrites the limit edits with 0 and the
    // surface extent.
    AutoX->setChecked(true);
    AutoY = new QCheckBox(QStringLiteral("Auto Y"), panel);
    AutoY->setObjectName(QStringLiteral("AutoY"));
    AutoY->setChecked(true);
    Edit17 = limitEdit(panel, "Edit17");
    Edit18 = limitEdit(panel, "Edit18");
    Edit19 = limitEdit(panel, "Edit19");
    Edit20 = limitEdit(panel, "Edit20");
    limits->addWidget(AutoX, 0, 0, 1, 2);
    limits->addWidget(Edit17, 1, 0);
    limits->addWidget(Edit18, 1, 1);
    limits->addWidget(AutoY, 2, 0, 1, 2);
    limits->addWidget(Edit19, 3, 0);
    limits->addWidget(Edit20, 3, 1);
    panelLayout->addLayout(limits);
    panelLayout->addStretch(1);
    body->addWidget(panel);
    layout->addLayout(body, 1);

    // The legend is drawn once from the initial palette before any data arrives; only every fourth
    // class is listed.
    Chart6->colorScale()->setPalette(palette_, kLegendStride);
    connectExportButtons(exportButtons, Chart6, this, PrintLayout{0, 0, 0, 0, false});
    // Any change to the selection, function, density, stretch or lg-scale recomputes the whole
    // surface.
    for (QComboBox* box : {ComboBox5, ComboBox6})
        connect(box, &QComboBox::currentTextChanged, this, &CorrelationSurfacePage::Draw3DCorrelation);
    connect(Edit13, &QSpinBox::valueChanged, this, &CorrelationSurfacePage::Draw3DCorrelation);
    connect(ScrollBar4, &QScrollBar::valueChanged, this, &CorrelationSurfacePage::Draw3DCorrelation);
    connect(ToolButton69, &QToolButton::clicked, this, &CorrelationSurfacePage::Draw3DCorrelation);
    // The palette spin boxes only recolour; the grid is not recomputed.
    connect(Edit12, &QSpinBox::valueChanged, this, &CorrelationSurfacePage::Draw3DCorrelationPalette);
    connect(Edit14, &QSpinBox::valueChanged, this, &CorrelationSurfacePage::Draw3DCorrelationPalette);
    connect(ComboBox9, &QComboBox::currentTextChanged, this, &CorrelationSurfacePage::ComboBox9Change);
    // Each edit in any of the four limit fields re-applies the limits of both axes.
    for (QLineEdit* edit : {Edit17, Edit18, Edit19, Edit20})
        connect(edit, &QLineEdit::textChanged, this, &CorrelationSurfacePage::Edit17Change);
    // These connect to clicked, so only a user click fires them; a setChecked call from code does
    // not.
    connect(AutoX, &QCheckBox::clicked, this, &CorrelationSurfacePage::AutoXClick);
    connect(AutoY, &QCheckBox::clicked, this, &CorrelationSurfacePage::AutoXClick);
    connect(ToolButton58, &QToolButton::clicked, this, &CorrelationSurfacePage::ToolButton58Click);
    connect(HideGrid, &QToolButton::clicked, this, &CorrelationSurfacePage::HideGridClick);
    connect(ToolButton62, &QToolButton::clicked, this, &CorrelationSurfacePage::ToolButton62Click);
    connect(ToolButton65, &QToolButton::clicked, this, &CorrelationSurfacePage::ToolButton65Click);
}

void CorrelationSurfacePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Draw3DCorrelation();
}

void CorrelationSurfacePage::applyLeftAxisRange() {
    // The count axis starts at the lowest palette value (1 on the logarithmic scale).
    const bool logarithmic = ToolButton69->isChecked();
    // On the logarithmic scale the lower end is held at 1 or above, so a palette minimum of 0
    // gives an axis starting at 1.
    double low = logarithmic ? std::max(palette_.minimum, 1.0) : palette_.minimum;
    double high = leftAxisMax_;
    // The negated test also catches NaN; for example low 1 and high 1 give a range of 1..2.
    if (!(high > low)) high = low + 1;
    setCountAxisRange(Chart6->leftAxis(), low, high);
    // The gradient spans the same range as the count axis, so each colour matches the count shown
    // beside it.
    Series10->setBaseGradient(palette_.gradient(low, high));
}

void CorrelationSurfacePage::Draw3DCorrelation() {
    runCommand(this, [this] {
        const std::string selection = ComboBox5->currentText().toStdString();
        const std::string function = ComboBox6->currentText().toStdString();
        CorrelationSurfaceSettings settings;
        settings.selection = selection;
        settings.function = function;
        settings.density = Edit13->value();
        settings.lgScale = ToolButton69->isChecked();
        settings.zScale = ScrollBar4->value();
        // The call writes its counts into grid_, which the statistics pages read as well.
        const CorrelationSurface surface =
            kinetra::Draw3DCorrelation(plotRows(state_), state_.DataEvaluated, settings, grid_);

        QValue3DAxis* left = Chart6->leftAxis();
        // Automatic range adjustment is switched off so that setCountAxisRange decides the count
        // range.
        left->setAutoAdjustRange(false);
        if (surface.leftAxisLogarithmic) {
            // The formatter is replaced only when the mode changes. Before switching to
            // logarithmic, a range starting below 1 becomes 1..max(old max, 10), because a log
            // axis cannot reach 0 or below; for example 0..4 becomes 1..10.
            if (!qobject_cast<QLogValue3DAxisFormatter*>(left->formatter())) {
                if (left->min() < 1) left->setRange(1, std::max(left->max(), 10.0f));
                left->setFormatter(new QLogValue3DAxisFormatter);
            }
        } else if (qobject_cast<QLogValue3DAxisFormatter*>(left->formatter())) {
            left->setFormatter(new QValue3DAxisFormatter);
        }
        // The title and the formatter are updated even when nothing was drawn.
        left->setTitle(QString::fromStdString(surface.leftAxisTitle));
        // With nothing drawn, the surface data, the palette state and the limit edits keep their
        // previous values.
        if (!surface.drawn) return;

        if (surface.density != Edit13->value()) {
            // The blocker stops this setValue from emitting valueChanged and starting
            // Draw3DCorrelation again.
            const QSignalBlocker block(Edit13);
            Edit13->setValue(surface.density);
        }
        // The minimum and the axis maximum must be stored before Draw3DCorrelationPalette, because
        // applyLeftAxisRange reads them.
        palette_.minimum = surfaceMinimum(surface.surface);
        leftAxisMax_ = surface.leftAxisMax;
        setSurfaceData(Series10, surface.surface);
        Draw3DCorrelationPalette();
        // The limits are written with the user's decimal separator so that parseUserNumber in
        // Edit17Change can read them back.
        const QChar sep = QLatin1Char(userDecimalSeparator());
        if (AutoX->isChecked()) {
            // setText emits textChanged and so runs Edit17Change, but its apply step leaves the
            // axis alone while the Auto box is checked.
            Edit17->setText(QString::fromStdString(formatGeneral(0, sep.toLatin1())));
            Edit18->setText(QString::fromStdString(formatGeneral(surface.xMax, sep.toLatin1())));
        }
        if (AutoY->isChecked()) {
            Edit19->setText(QString::fromStdString(formatGeneral(0, sep.toLatin1())));
            Edit20->setText(QString::fromStdString(formatGeneral(surface.zMax, sep.toLatin1())));
        }
    });
}

void CorrelationSurfacePage::Draw3DCorrelationPalette() {
    palette_.steps = Edit12->value();
    palette_.stepWidth = Edit14->value();
    // The count axis and the gradient are rebuilt from the new steps before the legend is redrawn
    // from the same palette.
    applyLeftAxisRange();
    Chart6->colorScale()->setPalette(palette_, kLegendStride);
}

void CorrelationSurfacePage::ComboBox9Change() {
    const QString style = ComboBox9->currentText();
    // The combo box is editable, so typed text that matches no style returns here without
    // redrawing.
    if (style == QLatin1String("Colored scale")) palette_.colors = strongPaletteColors();
    else if (style == QLatin1String("Grey scale")) palette_.colors = greyPaletteColors();
    else if (style == QLatin1String("Pale colors")) palette_.colors = palePaletteColors();
    else if (style == QLatin1String("Inverted grey")) palette_.colors = invertedGreyPaletteColors();
    else return;
    Draw3DCorrelationPalette();
}

void CorrelationSurfacePage::Edit17Change() {
    runCommand(this, [this] {
        auto apply = [this](QLineEdit* minEdit, QLineEdit* maxEdit, QCheckBox* automatic, QValue3DAxis* axis) {
            // If either field of a pair is empty, that axis is skipped, for example while the user
            // retypes a limit.
            if (minEdit->text().isEmpty() || maxEdit->text().isEmpty()) return;
            double a = 0, c = 0;
            for (QLineEdit* edit : {minEdit, maxEdit}) {
                double& v = edit == minEdit ? a : c;
                // A value that does not parse throws out of the command; when the x pair fails,
                // the depth axis is not applied in that run.
                if (!parseUserNumber(edit->text(), v))
                    throw std::runtime_error(
                        QStringLiteral("'%1' is not a valid floating point value").arg(edit->text()).toStdString());
            }
            // Manual limits apply only when the Auto box is unchecked and minimum < maximum; 5 and
            // 2, or 3 and 3, are ignored.
            if (!automatic->isChecked() && a < c) {
                axis->setAutoAdjustRange(false);
                axis->setRange(static_cast<float>(a), static_cast<float>(c));
            }
        };
        apply(Edit17, Edit18, AutoX, Chart6->bottomAxis());
        apply(Edit19, Edit20, AutoY, Chart6->depthAxis());
    });
}

void CorrelationSurfacePage::AutoXClick() {
    // Each axis follows its own Auto box; Edit17Change then re-applies the manual limits of any
    // axis whose box is now unchecked.
    Chart6->bottomAxis()->setAutoAdjustRange(AutoX->isChecked());
    Chart6->depthAxis()->setAutoAdjustRange(AutoY->isChecked());
    Edit17Change();
}

void CorrelationSurfacePage::ToolButton58Click() { Chart6->setAxisTitlesVisible(!ToolButton58->isChecked()); }

void CorrelationSurfacePage::HideGridClick() {
    // This button hides the walls and the count axis together. ToolButton65 sets the walls alone,
    // so whichever button was clicked last decides whether the walls are shown.
    const bool visible = !HideGrid->isChecked();
    Chart6->setWallsVisible(visible);
    Chart6->setLeftAxisVisible(visible);
}

void CorrelationSurfacePage::ToolButton62Click() { Chart6->colorScale()->setVisible(!ToolButton62->isChecked()); }

void CorrelationSurfacePage::ToolButton65Click() { Chart6->setWallsVisible(!ToolButton65->isChecked()); }

}  // namespace kinetra::ui
