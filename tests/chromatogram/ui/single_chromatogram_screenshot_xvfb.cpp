// The Single Chromatogram tab on a real X server after evaluating the shipped examples
// in R/S and in E/Z. Writes the screenshots to the temporary folder for a look by eye
// (kinetra-chromatogram-rs.png, kinetra-chromatogram-ez.png) and checks that the drawn
// chart shows the trace, the callouts of the markers and, for E/Z, the residual curve.
#include <QDir>
#include <QFileSystemModel>
#include <QListView>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include "chromatogram/ui/ChromatogramChart.h"
#include "chromatogram/ui/ChromatogramWorkbench.h"
#include "chromatogram/ui/ResidualChart.h"
#include "chromatogram/ui/SingleChromatogramTab.h"

using namespace kinetra;
using namespace kinetra::ui;

namespace {

// Calls match once for each pixel, row by row, and returns how many pixels it accepts. The checks
// below only compare these counts with lower bounds, so exact colours and antialiasing do not
// decide the result.
int countPixels(const QImage& image, const std::function<bool(QColor)>& match) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixelColor(x, y))) ++n;
    return n;
}

// Counts as trace and label ink: all three channels must be below 60.
bool dark(QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }
// Blue must stay between 200 and 240 while red and green exceed 240, so a white background, with
// blue 255, is not counted as callout fill.
bool paleYellow(QColor c) { return c.red() > 240 && c.green() > 240 && c.blue() > 200 && c.blue() < 240; }
// Strong blue with weak red and green, counted as the residual curve.
bool blue(QColor c) { return c.blue() > 180 && c.red() < 80 && c.green() < 80; }

}  // namespace

class SingleChromatogramScreenshot : public QObject {
    Q_OBJECT

private slots:
    // Each row gives an example file, the radio button whose click evaluates it in its kind, and
    // the file name the screenshot is saved under.
    void evaluatedExamplesLookFinished_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("shot");
        QTest::newRow("R/S") << "enantiomers-rs.txt" << "RadioButton1" << "kinetra-chromatogram-rs.png";
        QTest::newRow("E/Z") << "isomers-ez.csv" << "RadioButton2" << "kinetra-chromatogram-ez.png";
    }

    void evaluatedExamplesLookFinished() {
        QFETCH(QString, file);
        QFETCH(QString, radio);
        QFETCH(QString, shot);
        SharedState state;
        SimpleStatusPanels status;
        QWidget window;
        window.setWindowTitle(QStringLiteral("Single Chromatogram"));
        window.resize(1200, 820);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* tab = new SingleChromatogramTab(state, status, &window);
        layout->addWidget(tab);
        // Sets the chart part to 480 px inside the 1200 x 820 window, so the pixel counts are
        // taken on a chart of the same size on every run.
        tab->setPanel4Height(480);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QString folder = QStringLiteral(KINETRA_EXAMPLES_DIR "/chromatograms");
        QVERIFY(tab->setCurrentFolder(folder));
        auto* list = tab->findChild<QListView*>(QStringLiteral("ShellListView1"));
        auto* model = qobject_cast<QFileSystemModel*>(list->model());
        QModelIndex index;
        // QFileSystemModel fills a folder in the background, so the check is retried until the
        // file has an index and its row has a nonempty rectangle that can be clicked.
        QTRY_VERIFY((index = model->index(QDir(folder).filePath(file))).isValid() &&
                    !list->visualRect(index).isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        // Clicking the kind's radio button runs the evaluation; loading alone does not, so DData
        // is checked only after this click.
        QTest::mouseClick(tab->findChild<QRadioButton*>(radio), Qt::LeftButton);
        ChromatogramWorkbench* wb = tab->workbench();
        QVERIFY(!state.DData.empty() && state.DData[0].good);
        // Lets the event loop repaint before the window is grabbed.
        QTest::qWait(200);

        const QImage image = window.grab().toImage();
        const QString path = QDir::temp().filePath(shot);
        QVERIFY(image.save(path));
        qInfo("screenshot: %s", qPrintable(path));

        // Only the main chart is grabbed for the counts, so the file list and the report pane add
        // no dark pixels.
        const QImage chart = wb->chart4()->grab().toImage();
        QVERIFY(countPixels(chart, dark) > 500);        // trace and labels
        QVERIFY(countPixels(chart, paleYellow) > 200);  // the four callouts
        // Only the E/Z row checks the residual chart, and it compares that chart's width exactly.
        if (radio == QLatin1String("RadioButton2")) {
            QVERIFY(wb->chart8()->isVisible());
            QCOMPARE(wb->chart8()->width(), 341);
            QVERIFY(countPixels(wb->chart8()->grab().toImage(), blue) > 200);  // residual curve
        }
    }
};

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(SingleChromatogramScreenshot)
#include "single_chromatogram_screenshot_xvfb.moc"
