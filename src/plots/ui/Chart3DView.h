#pragma once
// A 3D chart of the plot pages: a scatter or surface graph in a window container,
// optionally with a colour scale above it, the view settings of the page's scroll
// bars (rotation, elevation, 3D depth, zoom) and the wall, axis and title toggles.
// The chart registers its own renderer, so save, copy and print capture the 3D view.
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QWidget>
#include <optional>

class QScrollBar;
class QLabel;
class QVBoxLayout;

class QAbstract3DGraph;
class QValue3DAxis;
class QSurface3DSeries;

namespace kinetra {
struct SurfaceGrid;
}

namespace kinetra::ui {

// Palette of a surface: the colour of a height steps from `minimum` in `steps` classes
// of `stepWidth` counts each, running through `colors` from the lowest class to the
// highest; heights above the last class keep its colour.
struct SurfacePalette {
    double minimum = 0;
    int steps = 100;
    int stepWidth = 2;
    QList<QColor> colors;

    QColor colorAt(double value) const;
    // The palette as a gradient over the vertical axis range [axisMin, axisMax].
    QLinearGradient gradient(double axisMin, double axisMax) const;
};

// Colour runs of the palette styles.
QList<QColor> strongPaletteColors();    // "Colored scale"
QList<QColor> palePaletteColors();      // "Pale colors"
QList<QColor> greyPaletteColors();      // "Grey scale"
QList<QColor> invertedGreyPaletteColors();  // "Inverted grey"

// The colour scale shown as the legend of a surface: a continuous bar with the values
// of every `stride`-th palette class.
class ColorScaleBar : public QWidget {
    Q_OBJECT
public:
    explicit ColorScaleBar(QWidget* parent = nullptr);
    void setPalette(const SurfacePalette& palette, int stride);
    const SurfacePalette& surfacePalette() const { return palette_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SurfacePalette palette_;
    int stride_ = 4;
};

class Chart3DView : public QWidget {
    Q_OBJECT
public:
    // Camera zoom level per percent of the zoom scroll bar: the initial 60 % shows the
    // whole graph box with its labels.
    static constexpr double kCameraZoomPerPercent = 1.25;

    // Takes ownership of the graph; x, y and z are its horizontal, vertical and depth axes.
    // Without an OpenGL display (displayAvailable() false) the graph is null: the chart
    // then owns the axes and shows a note instead of the view.
    Chart3DView(QAbstract3DGraph* graph, QValue3DAxis* x, QValue3DAxis* y, QValue3DAxis* z,
                QWidget* parent = nullptr);

    // Whether 3D graphs can be shown: not on the offscreen and minimal platforms, which
    // have no OpenGL windows (the pages still compute and hold their data there).
    static bool displayAvailable();

    QAbstract3DGraph* graph() const { return graph_; }
    QValue3DAxis* bottomAxis() const { return x_; }
    QValue3DAxis* leftAxis() const { return y_; }
    QValue3DAxis* depthAxis() const { return z_; }
    // Adds the colour scale above the graph (it is part of saved and printed pictures).
    ColorScaleBar* addColorScale();
    ColorScaleBar* colorScale() const { return scale_; }

    // View settings in the units of the scroll bars.
    void setRotation(int degrees);   // 0 ... 360
    void setElevation(int degrees);  // 270 (from above) ... 360 (from the front)
    void setDepth(int percent);      // depth of the box relative to its width, 1 ... 100
    void setZoom(int percent);       // 1 ... 500
    int rotation() const { return rotation_; }
    int elevation() const { return elevation_; }
    int depth() const { return depth_; }
    int zoom() const { return zoom_; }
    // Returns the camera to the view settings (undoes mouse zoom and turns).
    void restoreView();

    void setWallsVisible(bool visible);
    void setLeftAxisVisible(bool visible);
    void setAxisTitlesVisible(bool visible);

    // The current view, colour scale included, as a picture of the widget's size.
    QImage renderImage();

signals:
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstract3DGraph* graph_;
    QValue3DAxis* x_;
    QValue3DAxis* y_;
    QValue3DAxis* z_;
    QVBoxLayout* layout_ = nullptr;
    QWidget* container_ = nullptr;
    ColorScaleBar* scale_ = nullptr;
    QString leftLabelFormat_;
    int rotation_ = 340;
    int elevation_ = 340;
    int depth_ = 100;
    int zoom_ = 60;
};

// Puts a grid into a surface series: one data row per grid row (z), one item per column (x).
void setSurfaceData(QSurface3DSeries* series, const SurfaceGrid& grid);
// The count axis of a surface from `low` to `high` (at least one unit long).
void setCountAxisRange(QValue3DAxis* axis, double low, double high);
// The smallest height of the grid (0 for an empty grid): the palette starts there.
double surfaceMinimum(const SurfaceGrid& grid);
// A surface series without grid lines, coloured by the palette along the vertical axis.
QSurface3DSeries* paletteSurfaceSeries(const char* name);
// A chart named `name` of one palette-coloured surface over the horizontal axis `x` and the
// depth axis `z`, counting upwards on the axis "n" (whole numbers, 0 ... 10 until drawn).
// Without an OpenGL display the chart owns the series.
Chart3DView* paletteSurfaceChart(QSurface3DSeries* series, QValue3DAxis* x, QValue3DAxis* z, const char* name,
                                 QWidget* parent);

// The view scroll bars of a 3D page, each under its caption: "Z-Rotation",
// "X-Rotation", "3D Depth", "Zoom". Moving one sets the view of the chart.
struct View3DScrollBars {
    QScrollBar* rotation = nullptr;
    QScrollBar* elevation = nullptr;
    QScrollBar* depth = nullptr;
    QScrollBar* zoom = nullptr;
};
View3DScrollBars addViewScrollBars(QVBoxLayout* panel, Chart3DView* chart, const char* rotationName,
                                   const char* elevationName, const char* depthName, const char* zoomName,
                                   int initialDepth);
// A captioned scroll bar in a side panel.
QScrollBar* addCaptionedScrollBar(QVBoxLayout* panel, const char* name, const QString& caption, int minimum,
                                  int maximum, int value);

}  // namespace kinetra::ui
