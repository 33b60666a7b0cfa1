#pragma once
// One save / copy / print procedure for every chart of the program.
#include <QString>
#include <functional>

class QWidget;
class QPainter;
class QPrinter;
class QSize;
class QImage;

namespace kinetra::ui {

// Renders a chart into a painter of the given size (in device-independent pixels).
// For QCustomPlot charts this is QCustomPlot::toPainter; other widgets use render().
using ChartRenderer = std::function<void(QPainter&, const QSize&)>;
ChartRenderer rendererFor(QWidget* chart);

// Charts that render() cannot capture (3D views in a window container) register their
// own renderer; it is forgotten when the chart is destroyed. An empty one unregisters.
void setChartRenderer(QWidget* chart, ChartRenderer renderer);

enum class ExportResult { Ok, UnsupportedExtension, WriteFailed };

// Picture formats by extension, compared case-insensitively: .jpg/.jpeg (JPEG,
// quality 100), .bmp, .png, .pdf, .svg (the vector format in place of metafiles).
// Any other extension writes nothing and returns UnsupportedExtension.
// The file is replaced atomically: a failed write leaves an existing file as it was.
ExportResult exportChart(QWidget* chart, const QString& path, QString* errorText = nullptr);

// The dialog "Save plot as..." (JPEG default), then exportChart; an unsupported
// extension or a failed write is reported in a message box. Returns true when written.
bool savePlotAs(QWidget* chart, QWidget* dialogParent);
// exportChart with the message boxes of savePlotAs, without the dialog.
bool savePlotToFile(QWidget* chart, const QString& path, QWidget* messageParent);

// Puts the chart on the clipboard as SVG (vector) and PNG (bitmap).
void copyChartToClipboard(QWidget* chart);

// Placement of a printed chart: margins in percent of the page (left, top, right,
// bottom); a proportional chart keeps its aspect ratio, otherwise it fills the area.
struct PrintLayout {
    double leftPercent = 0, topPercent = 0, rightPercent = 0, bottomPercent = 0;
    bool proportional = true;
};

// Print dialog, then the chart in landscape orientation scaled to the page.
bool printChart(QWidget* chart, QWidget* dialogParent, const PrintLayout& layout = {});
// Prints without a dialog on an already configured printer (tests print to PDF).
// The chart is drawn at screen resolution and scaled to the page, so its fonts keep
// their size relative to the chart.
bool printChartTo(QWidget* chart, QPrinter& printer, const PrintLayout& layout = {});

// The chart as a bitmap at its current size.
QImage chartImage(QWidget* chart);

}  // namespace kinetra::ui
