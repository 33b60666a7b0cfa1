// Saving, copying and printing charts: every picture format on a small chart, the
// unsupported extensions, failed writes and printing to a PDF file.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImageReader>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <qcustomplot.h>

#include "common/ui/ChartExport.h"
#include "common/ui/ChartStyle.h"
#include "common/ui/MessageBox.h"

using namespace kinetra::ui;

namespace {

// Gives an empty array when the file cannot be opened, so a following signature check fails
// instead of stopping the test.
QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace

class ChartExportTest : public QObject {
    Q_OBJECT

private slots:
    // init runs before each test function and builds a fresh 400 by 300 plot with one graph;
    // replot draws it so grabs and exports have content. dir_ is a member and so is shared by all
    // test functions.
    void init() {
        plot_ = new QCustomPlot;
        applyChartStyle(plot_);
        plot_->resize(400, 300);
        QVector<double> x{0, 1, 2, 3, 4}, y{0, 3, 1, 4, 2};
        plot_->addGraph()->setData(x, y);
        setAxisTitle(plot_->xAxis, "[min]", true);
        plot_->rescaleAxes();
        plot_->replot();
        QVERIFY(dir_.isValid());
    }
    // Resetting the presenter matters because lambdas installed in the tests capture local lists
    // by reference; left installed, a later message would write into a destroyed list.
    void cleanup() {
        delete plot_;
        setMessagePresenter({});
    }

    // Extension matching ignores case (JPG, Png); only raster formats get a pixel size check, and
    // svg also a check for the svg element.
    void exportFormats_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<bool>("raster");
        QTest::newRow("jpg") << "c.jpg" << QByteArray("\xFF\xD8\xFF") << true;
        QTest::newRow("JPG upper case") << "c2.JPG" << QByteArray("\xFF\xD8\xFF") << true;
        QTest::newRow("jpeg") << "c.jpeg" << QByteArray("\xFF\xD8\xFF") << true;
        QTest::newRow("bmp") << "c.bmp" << QByteArray("BM") << true;
        QTest::newRow("png") << "c.Png" << QByteArray("\x89PNG") << true;
        QTest::newRow("svg") << "c.svg" << QByteArray("<?xml") << false;
        QTest::newRow("pdf") << "c.pdf" << QByteArray("%PDF") << false;
    }
    void exportFormats() {
        QFETCH(QString, name);
        QFETCH(QByteArray, signature);
        QFETCH(bool, raster);
        const QString path = dir_.filePath(name);
        QString error;
        QCOMPARE(exportChart(plot_, path, &error), ExportResult::Ok);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QByteArray bytes = readAll(path);
        QVERIFY(bytes.startsWith(signature));
        if (raster) {
            QImageReader reader(path);
            // Raster exports take the widget's size, here the 400 by 300 set in init.
            QCOMPARE(reader.size(), QSize(400, 300));
        }
        if (name.endsWith(".svg")) QVERIFY(bytes.contains("<svg"));
    }

    // Unsupported names write nothing (an existing file keeps its content) and say so.
    void unsupportedExtension() {
        // The file already exists with an unsupported extension; the export must refuse and leave
        // its content as written here.
        const QString existing = dir_.filePath("keep.emf");
        {
            QFile f(existing);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("user data");
        }
        // Covers an unknown extension, a name with no extension and an absolute path to an
        // existing file.
        for (const QString& name : {QString("c.gif"), QString("c"), existing}) {
            // existing is already an absolute path and is used as it is; the others are placed in
            // the temporary folder.
            const QString path = QFileInfo(name).isAbsolute() ? name : dir_.filePath(name);
            QString error;
            QCOMPARE(exportChart(plot_, path, &error), ExportResult::UnsupportedExtension);
            QVERIFY(!error.isEmpty());
        }
        QVERIFY(!QFile::exists(dir_.filePath("c.gif")));
        QVERIFY(!QFile::exists(dir_.filePath("c")));
        QCOMPARE(readAll(existing), QByteArray("user data"));

        // The save procedure reports it instead of succeeding silently.
        QList<QPair<MessageKind, QString>> shown;
        // The presenter is replaced so no dialog opens; it records kind and text of each message.
        setMessagePresenter([&](QWidget*, MessageKind k, const QString&, const QString& t) { shown.append({k, t}); });
        // With a null parent, savePlotToFile returns false and shows exactly one message, whose
        // text names the file.
        QVERIFY(!savePlotToFile(plot_, dir_.filePath("c.wmf"), nullptr));
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().second.contains("c.wmf"));
    }

    // A missing folder gives WriteFailed, with an error text containing the path; savePlotToFile
    // reports it as exactly one Error message.
    void failedWriteIsReported() {
        const QString path = dir_.filePath("missing-folder/c.png");
        QString error;
        QCOMPARE(exportChart(plot_, path, &error), ExportResult::WriteFailed);
        QVERIFY(error.contains(path));
        QStringList shown;
        setMessagePresenter([&](QWidget*, MessageKind k, const QString&, const QString& t) {
            QCOMPARE(k, MessageKind::Error);
            shown << t;
        });
        QVERIFY(!savePlotToFile(plot_, path, nullptr));
        QCOMPARE(shown.size(), 1);
    }

    // One copy puts both an SVG document and a bitmap at the widget's size on the clipboard.
    void copyPutsVectorAndBitmap() {
        copyChartToClipboard(plot_);
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime);
        QVERIFY(mime->data("image/svg+xml").contains("<svg"));
        QVERIFY(mime->hasImage());
        QCOMPARE(qvariant_cast<QImage>(mime->imageData()).size(), QSize(400, 300));
    }

    void printsLandscapePdf() {
        const QString path = dir_.filePath("print.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // The page size is set to A4 without an orientation; printChartTo must turn it to
        // landscape, which the media box check below shows.
        QVERIFY(printChartTo(plot_, printer));
        const QByteArray pdf = readAll(path);
        QVERIFY(pdf.startsWith("%PDF"));
        // A4 landscape: the media box is wider than high.
        const QRegularExpression box(R"(/MediaBox \[\s*0 0 ([0-9.]+) ([0-9.]+)\s*\])");
        // fromLatin1 maps every byte to one character, so binary streams in the PDF do not stop
        // the text match of the MediaBox entry.
        const auto m = box.match(QString::fromLatin1(pdf));
        QVERIFY(m.hasMatch());
        QVERIFY(m.captured(1).toDouble() > m.captured(2).toDouble());
    }

    // Charts that cannot be grabbed bring their own renderer; it is used for bitmaps.
    void registeredRenderer() {
        // A plain widget cannot be grabbed as a chart; the renderer registered for it paints the
        // whole given size red, and both chartImage and exportChart must use it at the widget's 50
        // by 40 size.
        QWidget view;
        view.resize(50, 40);
        setChartRenderer(&view, [](QPainter& p, const QSize& s) { p.fillRect(QRect(QPoint(), s), Qt::red); });
        const QImage image = chartImage(&view);
        QCOMPARE(image.size(), QSize(50, 40));
        QCOMPARE(image.pixelColor(25, 20), QColor(Qt::red));
        QCOMPARE(exportChart(&view, dir_.filePath("v.png")), ExportResult::Ok);
        QCOMPARE(QImage(dir_.filePath("v.png")).pixelColor(10, 10), QColor(Qt::red));
    }

private:
    // Created in init and deleted in cleanup, so each test function gets its own plot.
    QCustomPlot* plot_ = nullptr;
    QTemporaryDir dir_;
};

QTEST_MAIN(ChartExportTest)
#include "chart_export_test.moc"
