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

enum class ExportResult { Ok, UnsupportedExtension, WriteFailed };

// Picture formats by extension, compared case-insensitively: .jpg/.jpeg (JPEG,
// quality 100), .bmp, .png, .pdf, .svg (the vector format in place of metafiles).
// Any other extension writes nothing and returns UnsupportedExtension.
ExportResult exportChart(QWidget* chart, const QString& path, QString* errorText = nullptr);

// The dialog "Save plot as..." (JPEG default), then exportChart; an unsupported
// extension or a failed write is reported in a message box. Returns true when written.
bool savePlotAs(QWidget* chart, QWidget* dialogParent);

// Puts the chart on the clipboard as SVG (vector) and PNG (bitmap).
void copyChartToClipboard(QWidget* chart);

// Print dialog, then the chart in landscape orientation scaled to the page.
bool printChart(QWidget* chart, QWidget* dialogParent);
// Prints without a dialog on an already configured printer (tests print to PDF).
bool printChartTo(QWidget* chart, QPrinter& printer);

// The chart as a bitmap at its current size.
QImage chartImage(QWidget* chart);

}  // namespace kinetra::ui
