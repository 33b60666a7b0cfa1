/*
 * Exports, copies and prints widgets that show charts. A chart is drawn by a renderer registered
 * for its widget through setChartRenderer. Without one, a QCustomPlot widget paints itself and any
 * other widget is drawn by QWidget::render or grab. SVG, PDF and raster byte producers feed
 * exportChart, which picks one by file extension and writes the result through QSaveFile; the save
 * dialog, the clipboard and the print paths build on these. The renderer table and the last chosen
 * picture name are function-local statics shared by all calls.
 */
#include "common/ui/ChartExport.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <qcustomplot.h>

#include "common/ui/MessageBox.h"

namespace kinetra::ui {
namespace {

// Keyed by widget pointer; setChartRenderer removes an entry when its widget is destroyed.
QHash<QWidget*, ChartRenderer>& customRenderers() {
    static QHash<QWidget*, ChartRenderer> renderers;
    return renderers;
}

QSize chartSize(QWidget* chart) {
    QSize s = chart->size();
    // A widget that was never shown may report an empty size. Falling back to the size hint, then
    // to 640x480, keeps every exporter away from a zero size.
    if (s.width() <= 0 || s.height() <= 0) s = chart->sizeHint();
    if (s.width() <= 0 || s.height() <= 0) s = QSize(640, 480);
    return s;
}

int chartDpi(QWidget* chart) {
    const int dpi = chart->logicalDpiX();
    // Falls back to 96 dpi when the widget reports none. The value sets the SVG resolution, the
    // PDF page scale and the printer resolution.
    return dpi > 0 ? dpi : 96;
}

// Draws the chart, at its logical size, into a vector device whose resolution
// matches the screen; `scale` and `offset` place it on the device.
void paintVector(QWidget* chart, QPaintDevice* device, const QSize& size, double sx, double sy,
                 const QPointF& offset) {
    // Only a QCustomPlot without a registered renderer is drawn natively with a QCPPainter; a
    // registered renderer takes precedence even for a QCustomPlot.
    if (!customRenderers().contains(chart)) {
        if (auto* plot = qobject_cast<QCustomPlot*>(chart)) {
            QCPPainter painter(device);
            painter.setMode(QCPPainter::pmVectorized);
            // setMode adds to the modes already set. pmNonCosmetic makes cosmetic pens scale with
            // the transform, so printed lines grow with sx and sy.
            painter.setMode(QCPPainter::pmNonCosmetic);
            painter.translate(offset);
            painter.scale(sx, sy);
            plot->toPainter(&painter, size.width(), size.height());
            return;
        }
    }
    QPainter painter(device);
    painter.translate(offset);
    painter.scale(sx, sy);
    // Every other case goes through rendererFor: the registered renderer, or a fallback that draws
    // the widget itself.
    rendererFor(chart)(painter, size);
}

QByteArray svgBytes(QWidget* chart) {
    const QSize size = chartSize(chart);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // The view box equals the size, so one SVG unit is one logical pixel of the chart.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(chartDpi(chart));
    generator.setTitle(QStringLiteral("Kinetra chart"));
    paintVector(chart, &generator, size, 1.0, 1.0, QPointF());
    return buffer.data();
}

QByteArray pdfBytes(QWidget* chart) {
    const QSize size = chartSize(chart);
    const int dpi = chartDpi(chart);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Kinetra"));
        writer.setResolution(dpi);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // Page size in points: a 640x480 chart at 96 dpi gives a 480x360-point page, which with
        // zero margins matches the chart exactly.
        writer.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / dpi, size.height() * 72.0 / dpi),
                                     QPageSize::Point, QString(), QPageSize::ExactMatch));
        paintVector(chart, &writer, size, 1.0, 1.0, QPointF());
    }
    return buffer.data();
}

QByteArray rasterBytes(QWidget* chart, const char* format, int quality, QString* errorText) {
    QImage image = chartImage(chart);
    if (qstrcmp(format, "jpg") == 0 || qstrcmp(format, "bmp") == 0)
        image = image.convertToFormat(QImage::Format_RGB32);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // -1 keeps the encoder's default quality; exportChart passes 100 only for JPEG.
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) {
        if (errorText) *errorText = writer.errorString();
        // An empty array is the failure signal that exportChart tests for.
        return {};
    }
    return buffer.data();
}

bool writeAtomically(const QString& path, const QByteArray& bytes, QString* errorText) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorText)
            *errorText = QStringLiteral("Cannot write the file \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    file.write(bytes);
    // QSaveFile refuses to commit after a failed write, so checking commit also covers the write
    // above; the target is replaced only on success.
    if (!file.commit()) {
        if (errorText)
            *errorText = QStringLiteral("Cannot write the file \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QString& lastPictureName() {
    static QString name;
    return name;
}

}  // namespace

ChartRenderer rendererFor(QWidget* chart) {
    if (const auto it = customRenderers().constFind(chart); it != customRenderers().constEnd())
        return it.value();
    if (auto* plot = qobject_cast<QCustomPlot*>(chart)) {
        // The guards turn the returned renderer into a no-op once the widget is destroyed, since a
        // caller may keep the renderer longer than the widget lives.
        QPointer<QCustomPlot> guard(plot);
        return [guard](QPainter& painter, const QSize& size) {
            if (!guard) return;
            // toPainter needs a QCPPainter: record into a picture and replay it.
            QPicture picture;
            {
                // The recorder is destroyed before the replay, so the picture is complete when
                // drawPicture reads it.
                QCPPainter recorder(&picture);
                recorder.setMode(QCPPainter::pmVectorized);
                guard->toPainter(&recorder, size.width(), size.height());
            }
            painter.drawPicture(0, 0, picture);
        };
    }
    QPointer<QWidget> guard(chart);
    return [guard](QPainter& painter, const QSize& size) {
        if (!guard) return;
        const QSize own = chartSize(guard);
        painter.save();
        // Scales the widget's own size to the requested one: a 400x300 widget drawn into 800x600
        // is scaled by 2 on both axes.
        painter.scale(double(size.width()) / own.width(), double(size.height()) / own.height());
        // Without DrawWindowBackground, the widget's background is not painted; the target keeps
        // what it already holds there.
        guard->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.restore();
    };
}

void setChartRenderer(QWidget* chart, ChartRenderer renderer) {
    if (!chart) return;
    auto& renderers = customRenderers();
    // An empty renderer unregisters the widget, which restores the default drawing.
    if (!renderer) {
        renderers.remove(chart);
        return;
    }
    const bool known = renderers.contains(chart);
    renderers.insert(chart, std::move(renderer));
    // The destroyed connection is made only when the widget is new, so replacing a renderer adds
    // no further connection.
    if (!known)
        QObject::connect(chart, &QObject::destroyed, [chart] { customRenderers().remove(chart); });
}

QImage chartImage(QWidget* chart) {
    if (!chart) return {};
    const QSize size = chartSize(chart);
    if (!customRenderers().contains(chart)) {
        if (auto* plot = qobject_cast<QCustomPlot*>(chart))
            return plot->toPixmap(size.width(), size.height(), 1.0).toImage();
        // Other widgets are captured as they look on screen.
        return chart->grab().toImage();
    }
    // A registered renderer draws onto a white, opaque image of the chart's size.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    customRenderers().value(chart)(painter, size);
    return image;
}

ExportResult exportChart(QWidget* chart, const QString& path, QString* errorText) {
    const QString ext = QFileInfo(path).suffix().toLower();
    QByteArray bytes;
    QString error;
    // Only the extension picks the format, in any letter case ("plot.PNG" is PNG). A null chart
    // gives empty bytes, which are reported as a drawing failure below.
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        bytes = chart ? rasterBytes(chart, "jpg", 100, &error) : QByteArray();
    else if (ext == QLatin1String("bmp"))
        bytes = chart ? rasterBytes(chart, "bmp", -1, &error) : QByteArray();
    else if (ext == QLatin1String("png"))
        bytes = chart ? rasterBytes(chart, "png", -1, &error) : QByteArray();
    else if (ext == QLatin1String("svg"))
        bytes = chart ? svgBytes(chart) : QByteArray();
    else if (ext == QLatin1String("pdf"))
        bytes = chart ? pdfBytes(chart) : QByteArray();
    else {
        if (errorText)
            *errorText = QStringLiteral(
                             "The picture format of \"%1\" is not supported; nothing was saved.\n"
                             "Use one of the extensions .jpg, .bmp, .svg, .png or .pdf.")
                             .arg(QFileInfo(path).fileName());
        return ExportResult::UnsupportedExtension;
    }
    // Empty bytes mean drawing or encoding failed, or the chart was null; the encoder's error
    // text, if any, follows a colon.
    if (bytes.isEmpty()) {
        if (errorText)
            *errorText = QStringLiteral("The chart could not be drawn for \"%1\"%2")
                             .arg(path, error.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + error);
        return ExportResult::WriteFailed;
    }
    // writeAtomically fills errorText itself on failure.
    if (!writeAtomically(path, bytes, errorText)) return ExportResult::WriteFailed;
    return ExportResult::Ok;
}

bool savePlotToFile(QWidget* chart, const QString& path, QWidget* messageParent) {
    QString error;
    const ExportResult result = exportChart(chart, path, &error);
    if (result == ExportResult::Ok) return true;
    // An unknown extension is shown as a warning; drawing and writing failures are shown as
    // errors.
    showMessage(messageParent,
                result == ExportResult::UnsupportedExtension ? MessageKind::Warning : MessageKind::Error,
                error);
    return false;
}

bool savePlotAs(QWidget* chart, QWidget* dialogParent) {
    // filters and suffixes are parallel lists: a filter's index is the index of its suffix.
    static const QStringList filters = {
        QStringLiteral("JPEG Image File (*.jpg)"), QStringLiteral("Bitmaps (*.bmp)"),
        QStringLiteral("SVG Vector Graphics (*.svg)"), QStringLiteral("PNG Image File (*.png)"),
        QStringLiteral("PDF Document (*.pdf)")};
    static const QStringList suffixes = {QStringLiteral("jpg"), QStringLiteral("bmp"), QStringLiteral("svg"),
                                         QStringLiteral("png"), QStringLiteral("pdf")};
    QFileDialog dialog(dialogParent, QStringLiteral("Save plot as..."));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffixes.first());
    // A name typed without extension gets the extension of the chosen file type.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        const int i = filters.indexOf(filter);
        if (i >= 0) dialog.setDefaultSuffix(suffixes.at(i));
    });
    // One dialog for all charts: it proposes the last chosen name again.
    if (!lastPictureName().isEmpty()) {
        const QString ext = QFileInfo(lastPictureName()).suffix().toLower();
        // An extension not in the list leaves the first filter, JPEG, selected, but the old name
        // is still proposed.
        const int i = suffixes.indexOf(ext);
        if (i >= 0) {
            dialog.selectNameFilter(filters.at(i));
            dialog.setDefaultSuffix(suffixes.at(i));
        }
        dialog.selectFile(lastPictureName());
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) return false;
    // The name is remembered before saving, so it is proposed again even after a failed save.
    lastPictureName() = path;
    return savePlotToFile(chart, path, dialogParent);
}

void copyChartToClipboard(QWidget* chart) {
    if (!chart) return;
    // setMimeData takes ownership of the object, so it is allocated with new and never deleted
    // here.
    auto* mime = new QMimeData;
    // Both SVG and a bitmap are offered, so the receiving program can choose vector or raster.
    mime->setData(QStringLiteral("image/svg+xml"), svgBytes(chart));
    mime->setImageData(chartImage(chart));
    QGuiApplication::clipboard()->setMimeData(mime);
}

bool printChartTo(QWidget* chart, QPrinter& printer, const PrintLayout& layout) {
    if (!chart) return false;
    printer.setPageOrientation(QPageLayout::Landscape);
    // Screen resolution on the printer: fonts given in points then keep their size
    // relative to the chart when the drawing is scaled up to the page.
    printer.setResolution(chartDpi(chart));
    const QSize size = chartSize(chart);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // Margins are percentages of the page: 10% left and 10% right on a page 1000 pixels wide leave
    // 800 pixels, starting at 100.
    const QRectF area(page.width() * layout.leftPercent / 100.0, page.height() * layout.topPercent / 100.0,
                      page.width() * (100.0 - layout.leftPercent - layout.rightPercent) / 100.0,
                      page.height() * (100.0 - layout.topPercent - layout.bottomPercent) / 100.0);
    // Margins that add up to 100% or more leave no area, and nothing is printed.
    if (area.width() <= 0 || area.height() <= 0) return false;
    double sx = area.width() / size.width();
    double sy = area.height() / size.height();
    QPointF offset = area.topLeft();
    if (layout.proportional) {
        const double s = std::min(sx, sy);
        // Uses the smaller scale and centres only horizontally: an 800x400 area and a 400x400
        // chart give s = 1 and a shift of 200 to the right.
        offset += QPointF((area.width() - size.width() * s) / 2.0, 0.0);
        sx = sy = s;
    }
    paintVector(chart, &printer, size, sx, sy, offset);
    // The result depends only on the printer's state after painting.
    return printer.printerState() != QPrinter::Error;
}

bool printChart(QWidget* chart, QWidget* dialogParent, const PrintLayout& layout) {
    // The chosen printer applies to the next print. Kept for the program's lifetime
    // (never destroyed after the application object).
    static QPrinter* printer = new QPrinter;
    // Landscape is the orientation proposed by the dialog; printChartTo sets landscape again
    // before drawing.
    printer->setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(printer, dialogParent);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (!printChartTo(chart, *printer, layout)) {
        showError(dialogParent,
                  QStringLiteral("The chart could not be printed on \"%1\".").arg(printer->printerName()));
        return false;
    }
    return true;
}

}  // namespace kinetra::ui
