/*
 * Maps surface heights to palette colours, draws the colour scale legend, and wraps a Qt Data
 * Visualization graph as a plot-page widget with helpers for surface series and view scroll bars.
 * A SurfaceGrid enters a series through setSurfaceData, and its smallest height from
 * surfaceMinimum is where the palette starts. The same SurfacePalette colours both the
 * ColorScaleBar cells and the gradient over the graph's vertical axis, so legend and surface
 * agree. The view scroll bars call the chart's setters, which store their values so that
 * restoreView, also run on a double click, can return the camera to them. Without a display the
 * graph is null, and the setters only store values.
 */
#include "plots/ui/Chart3DView.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DSurface>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QAbstract3DGraph>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QSurfaceDataProxy>
#include <QtDataVisualization/QValue3DAxis>
#include <algorithm>
#include <cmath>

#include "common/ui/ChartExport.h"
#include "common/ui/ChartStyle.h"
#include "plots/PlotTypes.h"

namespace kinetra::ui {

namespace {

// Straight-line blend of each channel: t = 0 gives a, t = 1 gives b; alpha is not carried over, so
// the result is opaque.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The colour at t in [0, 1] of a run of equally spaced colours.
QColor runColor(const QList<QColor>& colors, double t) {
    if (colors.isEmpty()) return Qt::gray;
    if (colors.size() == 1) return colors.front();
    t = std::clamp(t, 0.0, 1.0);
    const double at = t * (colors.size() - 1);
    // The clamp keeps i + 1 inside the list at t = 1: with 7 colours at = 6, i becomes 5, and
    // mix(colors[5], colors[6], 1) returns the last colour.
    const int i = std::min(static_cast<int>(at), static_cast<int>(colors.size()) - 2);
    return mix(colors[i], colors[i + 1], at - i);
}

}  // namespace

// ---------------------------------------------------------------- palette

QColor SurfacePalette::colorAt(double value) const {
    const int n = std::max(steps, 1);
    const double w = std::max(stepWidth, 1);
    // The width is at least 1, so there is no division by zero. With minimum 0, width 2 and 100
    // steps, value 7 gives class 3 and t = 3/99, while value 500 gives class 250, clamped to 99,
    // the last colour.
    double k = std::floor((value - minimum) / w);
    // NaN and values below the minimum fall into class 0.
    if (!std::isfinite(k) || k < 0) k = 0;
    if (k > n - 1) k = n - 1;
    return runColor(colors, n > 1 ? k / (n - 1) : 0.0);
}

QLinearGradient SurfacePalette::gradient(double axisMin, double axisMax) const {
    QLinearGradient g(0, 0, 0, 1);  // the graph spreads it over the vertical axis
    // An empty, reversed or NaN range gets one flat colour.
    if (!(axisMax > axisMin)) {
        g.setColorAt(0, colorAt(axisMin));
        g.setColorAt(1, colorAt(axisMin));
        return g;
    }
    const double span = axisMax - axisMin;
    const double w = std::max(stepWidth, 1);
    const int n = std::max(steps, 1);
    // Class borders inside the axis range: hard colour changes while they are few
    // enough to be seen, otherwise a smooth run sampled along the axis.
    const double firstBorder = std::max(1.0, std::ceil((axisMin - minimum) / w));
    const double lastBorder = std::min(static_cast<double>(n - 1), std::floor((axisMax - minimum) / w));
    // With minimum 0, width 2, 100 steps and axis 0 ... 10, the borders are classes 1 ... 5, at
    // positions 0.2, 0.4, 0.6, 0.8 and 1.0; the border at 1.0 is skipped.
    const double borders = lastBorder - firstBorder + 1;
    g.setColorAt(0, colorAt(axisMin));
    // If there are no borders, the whole axis lies in one class, and only the two end stops are
    // set.
    if (borders > 0 && borders <= 256) {
        for (double k = firstBorder; k <= lastBorder; k += 1) {
            const double pos = (minimum + k * w - axisMin) / span;
            if (pos <= 0 || pos >= 1) continue;
            // The two stops, 1E-6 apart, make a hard step: the colour of class k - 1 just below
            // the border and the colour of class k at it.
            g.setColorAt(std::max(0.0, pos - 1E-6), colorAt(minimum + (k - 1) * w));
            g.setColorAt(pos, colorAt(minimum + k * w));
        }
    } else if (borders > 256) {
        // There are 255 inner samples, plus the stops at 0 and 1.
        for (int s = 1; s < 256; ++s) {
            const double pos = s / 256.0;
            g.setColorAt(pos, colorAt(axisMin + pos * span));
        }
    }
    g.setColorAt(1, colorAt(axisMax));
    return g;
}

QList<QColor> strongPaletteColors() {
    return {QColor(0, 0, 139), Qt::blue, Qt::cyan, Qt::green, Qt::yellow, QColor(255, 128, 0), Qt::red};
}
QList<QColor> palePaletteColors() {
    return {QColor(170, 170, 230), QColor(170, 220, 240), QColor(180, 235, 180), QColor(245, 240, 170),
            QColor(245, 200, 160), QColor(240, 170, 170)};
}
QList<QColor> greyPaletteColors() { return {QColor(245, 245, 245), QColor(20, 20, 20)}; }
QList<QColor> invertedGreyPaletteColors() { return {QColor(20, 20, 20), QColor(245, 245, 245)}; }

// ---------------------------------------------------------------- colour scale

ColorScaleBar::ColorScaleBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ColorScale"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A bar shown before setPalette still has colours to draw.
    palette_.colors = strongPaletteColors();
}

void ColorScaleBar::setPalette(const SurfacePalette& palette, int stride) {
    palette_ = palette;
    // A stride of 0 would never advance the loop in paintEvent.
    stride_ = std::max(stride, 1);
    update();
}

QSize ColorScaleBar::sizeHint() const { return {400, 44}; }

void ColorScaleBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFont font = chartFont(8);
    p.setFont(font);
    const QFontMetrics fm(font);
    const int n = std::max(palette_.steps, 1);
    const double w = std::max(palette_.stepWidth, 1);
    // Every stride-th class as one entry of the bar, lowest on the left.
    QList<double> values;
    // With 100 steps, width 2 and stride 4, the entries are 0, 8, 16, ... 392, which is 25 cells.
    for (int k = 0; k < n; k += stride_) values << palette_.minimum + k * w;
    if (values.isEmpty()) return;
    const QRect bar(8, 4, width() - 16, 16);
    const double cell = double(bar.width()) / values.size();
    for (int i = 0; i < values.size(); ++i) {
        // The extra pixel overlaps neighbouring cells, so rounding of the fractional cell width
        // leaves no gaps.
        const QRectF r(bar.left() + i * cell, bar.top(), cell + 1, bar.height());
        p.fillRect(r, palette_.colorAt(values[i]));
    }
    p.setPen(Qt::black);
    p.drawRect(bar.adjusted(0, 0, -1, -1));
    // Starting far left lets the first label always draw; a later label is dropped if it would
    // start within 6 px of the previous one's right end.
    int lastRight = -1000;
    for (int i = 0; i < values.size(); ++i) {
        const QString text = QString::number(values[i], 'g', 6);
        const int cx = static_cast<int>(bar.left() + (i + 0.5) * cell);
        const int tw = fm.horizontalAdvance(text);
        const int left = cx - tw / 2;
        if (left <= lastRight + 6) continue;  // no labels on top of each other
        p.drawText(left, bar.bottom() + 4 + fm.ascent(), text);
        lastRight = left + tw;
    }
}

// ---------------------------------------------------------------- 3D chart

Chart3DView::Chart3DView(QAbstract3DGraph* graph, QValue3DAxis* x, QValue3DAxis* y, QValue3DAxis* z,
                         QWidget* parent)
    : QWidget(parent), graph_(graph), x_(x), y_(y), z_(z) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    for (QValue3DAxis* axis : {x_, y_, z_}) {
        axis->setTitleVisible(true);
        // Fixed titles keep their orientation as the camera turns.
        axis->setTitleFixed(true);
    }
    // Kept so that setLeftAxisVisible can bring the labels back after blanking them.
    leftLabelFormat_ = y_->labelFormat();
    if (graph_) {
        graph_->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
        graph_->setOrthoProjection(false);
        graph_->setSelectionMode(QAbstract3DGraph::SelectionNone);
        Q3DTheme* theme = graph_->activeTheme();
        theme->setType(Q3DTheme::ThemeQt);
        theme->setBackgroundColor(QColor(245, 245, 245));
        theme->setWindowColor(Qt::white);
        theme->setLabelTextColor(Qt::black);
        theme->setLabelBackgroundEnabled(false);
        theme->setLabelBorderEnabled(false);
        theme->setGridLineColor(QColor(160, 160, 160));
        theme->setFont(chartFont(30));
        Q3DCamera* camera = graph_->scene()->activeCamera();
        camera->setMinZoomLevel(1);
        // The camera's zoom range matches the zoom scroll bar: 500 % maps to level 625.
        camera->setMaxZoomLevel(static_cast<float>(500 * kCameraZoomPerPercent));
        camera->setWrapXRotation(true);
        // The container takes ownership of the graph window.
        container_ = QWidget::createWindowContainer(graph_, this);
        // Catches double clicks on the graph for eventFilter.
        graph_->installEventFilter(this);
    } else {
        // No OpenGL display: the page keeps its axes and series (and their data) but
        // shows no graph.
        for (QValue3DAxis* axis : {x_, y_, z_}) axis->setParent(this);
        auto* label = new QLabel(QStringLiteral("3D charts need an OpenGL display."), this);
        label->setAlignment(Qt::AlignCenter);
        container_ = label;
    }
    container_->setMinimumSize(300, 240);
    container_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout_->addWidget(container_, 1);
    // Applies the default settings (340, 340, 100, 60) to the camera.
    restoreView();

    setChartRenderer(this, [this](QPainter& painter, const QSize& size) {
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        // Before the widget has a size, the output size stands in, and both scales are 1.
        const QSize own = this->size().isValid() && !this->size().isEmpty() ? this->size() : size;
        const double sx = double(size.width()) / own.width();
        // For example, a widget of 400 x 300 rendered at 800 x 600 gives sx = sy = 2. A 44 px
        // scale then puts the target at y = 88, and the graph is rendered at 400 x 256 and
        // stretched to 800 x 512.
        const double sy = double(size.height()) / own.height();
        int top = 0;
        if (scale_ && scale_->isVisible()) {
            painter.save();
            painter.scale(sx, sy);
            scale_->render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
            painter.restore();
            top = scale_->height();
        }
        if (!graph_) return;
        const QRectF target(0, top * sy, size.width(), size.height() - top * sy);
        const QImage image = graph_->renderToImage(
            0, QSize(std::max(1, own.width()), std::max(1, own.height() - top)));
        painter.drawImage(target, image);
    });
}

bool Chart3DView::displayAvailable() {
    const QString platform = QGuiApplication::platformName();
    // These two platforms have no OpenGL windows.
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

ColorScaleBar* Chart3DView::addColorScale() {
    // Only one scale is created; index 0 puts it above the graph.
    if (!scale_) {
        scale_ = new ColorScaleBar(this);
        layout_->insertWidget(0, scale_);
    }
    return scale_;
}

void Chart3DView::setRotation(int degrees) {
    rotation_ = degrees;
    // For example, 340 gives -20, 100 gives -260 + 360 = 100, and both 0 and 360 give 0, so the
    // camera gets -180 ... 180.
    float r = static_cast<float>(degrees - 360);  // 360 looks at the front, as does 0
    if (r < -180) r += 360;
    if (graph_) graph_->scene()->activeCamera()->setXRotation(r);
}

void Chart3DView::setElevation(int degrees) {
    elevation_ = degrees;
    // 360 gives camera angle 0 (from the front); 270 gives 90 (from above).
    if (graph_) graph_->scene()->activeCamera()->setYRotation(static_cast<float>(360 - degrees));
}

void Chart3DView::setDepth(int percent) {
    depth_ = std::max(percent, 1);
    // The depth axis shrinks against the horizontal one.
    if (graph_) graph_->setHorizontalAspectRatio(100.0 / depth_);
}

void Chart3DView::setZoom(int percent) {
    zoom_ = percent;
    // The initial 60 % gives zoom level 75.
    if (graph_) graph_->scene()->activeCamera()->setZoomLevel(static_cast<float>(percent * kCameraZoomPerPercent));
}

void Chart3DView::restoreView() {
    // Rewriting all four stored values undoes any mouse turns and zoom.
    setRotation(rotation_);
    setElevation(elevation_);
    setDepth(depth_);
    setZoom(zoom_);
}

void Chart3DView::setWallsVisible(bool visible) {
    if (!graph_) return;
    graph_->activeTheme()->setBackgroundEnabled(visible);
    graph_->activeTheme()->setGridEnabled(visible);
}

void Chart3DView::setLeftAxisVisible(bool visible) {
    // A blank label format leaves the axis without labels.
    y_->setLabelFormat(visible ? leftLabelFormat_ : QStringLiteral(" "));
    y_->setTitleVisible(visible);
}

void Chart3DView::setAxisTitlesVisible(bool visible) {
    for (QValue3DAxis* axis : {x_, y_, z_}) axis->setTitleVisible(visible);
}

QImage Chart3DView::renderImage() { return chartImage(this); }

bool Chart3DView::eventFilter(QObject* watched, QEvent* event) {
    if (graph_ && watched == graph_ && event->type() == QEvent::MouseButtonDblClick) {
        restoreView();
        emit doubleClicked();
        // The event is consumed, so the graph does not also react to the double click.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- surfaces

void setSurfaceData(QSurface3DSeries* series, const SurfaceGrid& grid) {
    // The arrays are allocated here and handed to resetArray, which takes ownership and replaces
    // the previous data.
    auto* rows = new QSurfaceDataArray;
    rows->reserve(static_cast<int>(grid.rows()));
    for (std::size_t j = 0; j < grid.rows(); ++j) {
        auto* row = new QSurfaceDataRow(static_cast<int>(grid.columns()));
        for (std::size_t i = 0; i < grid.columns(); ++i)
            (*row)[static_cast<int>(i)].setPosition(QVector3D(static_cast<float>(grid.xs[i]),
                                                              static_cast<float>(grid.y(i, j)),
                                                              static_cast<float>(grid.zs[j])));
        rows->append(row);
    }
    series->dataProxy()->resetArray(rows);
}

void setCountAxisRange(QValue3DAxis* axis, double low, double high) {
    // A reversed, equal or NaN pair gets a range one unit long.
    if (!(high > low)) high = low + 1;
    axis->setAutoAdjustRange(false);
    axis->setRange(static_cast<float>(low), static_cast<float>(high));
    // Whole counts: no more segments than there are units on a short axis.
    const double units = high - low;
    // For example, high - low = 3 gives 3 segments, 2.5 gives 2, and 20 gives 5.
    axis->setSegmentCount(units < 5 ? std::max(1, static_cast<int>(std::floor(units))) : 5);
}

double surfaceMinimum(const SurfaceGrid& grid) {
    if (grid.ys.empty()) return 0;
    return *std::min_element(grid.ys.begin(), grid.ys.end());
}

QSurface3DSeries* paletteSurfaceSeries(const char* name) {
    auto* series = new QSurface3DSeries;
    series->setObjectName(QString::fromLatin1(name));
    series->setDrawMode(QSurface3DSeries::DrawSurface);
    series->setFlatShadingEnabled(false);
    // Range-gradient colouring spreads the series' gradient over the vertical axis, which is how
    // SurfacePalette::gradient is laid out.
    series->setColorStyle(Q3DTheme::ColorStyleRangeGradient);
    return series;
}

Chart3DView* paletteSurfaceChart(QSurface3DSeries* series, QValue3DAxis* x, QValue3DAxis* z, const char* name,
                                 QWidget* parent) {
    auto* y = new QValue3DAxis;
    y->setTitle(QStringLiteral("n"));
    y->setLabelFormat(QStringLiteral("%.0f"));
    // The axis runs 0 ... 10 until a drawing sets its range.
    y->setRange(0, 10);
    Q3DSurface* graph = nullptr;
    if (Chart3DView::displayAvailable()) {
        graph = new Q3DSurface;
        graph->setAxisX(x);
        graph->setAxisY(y);
        graph->setAxisZ(z);
        graph->addSeries(series);
    }
    auto* chart = new Chart3DView(graph, x, y, z, parent);
    // With no graph to own the series, the chart becomes its parent.
    if (!graph) series->setParent(chart);
    chart->setObjectName(QString::fromLatin1(name));
    return chart;
}

// ---------------------------------------------------------------- scroll bars

QScrollBar* addCaptionedScrollBar(QVBoxLayout* panel, const char* name, const QString& caption, int minimum,
                                  int maximum, int value) {
    auto* label = new QLabel(caption);
    panel->addWidget(label);
    auto* bar = new QScrollBar(Qt::Horizontal);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(minimum, maximum);
    bar->setValue(value);
    bar->setMinimumWidth(110);
    panel->addWidget(bar);
    return bar;
}

View3DScrollBars addViewScrollBars(QVBoxLayout* panel, Chart3DView* chart, const char* rotationName,
                                   const char* elevationName, const char* depthName, const char* zoomName,
                                   int initialDepth) {
    View3DScrollBars bars;
    // Ranges and start values follow the chart's defaults: rotation 340, elevation 340 in 270 ...
    // 360, and zoom 60 in 1 ... 500.
    bars.rotation = addCaptionedScrollBar(panel, rotationName, QStringLiteral("Z-Rotation"), 0, 360, 340);
    bars.elevation = addCaptionedScrollBar(panel, elevationName, QStringLiteral("X-Rotation"), 270, 360, 340);
    bars.depth = addCaptionedScrollBar(panel, depthName, QStringLiteral("3D Depth"), 1, 100, initialDepth);
    bars.zoom = addCaptionedScrollBar(panel, zoomName, QStringLiteral("Zoom"), 1, 500, 60);
    // The setters run once before the connections, so the camera matches the bars from the start;
    // after that, valueChanged forwards each move.
    chart->setRotation(bars.rotation->value());
    chart->setElevation(bars.elevation->value());
    chart->setDepth(bars.depth->value());
    chart->setZoom(bars.zoom->value());
    QObject::connect(bars.rotation, &QScrollBar::valueChanged, chart, &Chart3DView::setRotation);
    QObject::connect(bars.elevation, &QScrollBar::valueChanged, chart, &Chart3DView::setElevation);
    QObject::connect(bars.depth, &QScrollBar::valueChanged, chart, &Chart3DView::setDepth);
    QObject::connect(bars.zoom, &QScrollBar::valueChanged, chart, &Chart3DView::setZoom);
    return bars;
}

}  // namespace kinetra::ui
