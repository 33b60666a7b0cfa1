// The 3D plot pages of the data set under a real display: scatter points and count,
// density and statistics surfaces, the view scroll bars and toggles, and pictures of
// the 3D views. Set KINETRA_SCREENSHOT_DIR to keep a picture of each page.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QAbstract3DGraph>
#include <QtDataVisualization/QScatter3DSeries>
#include <QtDataVisualization/QScatterDataProxy>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QSurfaceDataProxy>
#include <QtDataVisualization/QValue3DAxis>
#include <QtTest>

#include "common/ui/ChartExport.h"
#include "common/ui/MessageBox.h"
#include "plots/CorrelationSurface.h"
#include "plots/Statistics.h"
#include "plots/T3DArray.h"
#include "plots/ui/Chart3DView.h"
#include "plots/ui/CorrelationSurfacePage.h"
#include "plots/ui/ScatterPlot3DPage.h"
#include "plots/ui/Statistics3DPage.h"

using namespace kinetra;
using namespace kinetra::ui;

namespace {

// All arguments are required here. Besides the fields set by the 2D test's helper, it fills ca0
// and cb0 with 1 and ksim_1 with ksim.
KinDataRec row(double ksim, double kdc, double h1, double h2, bool good, double alpha) {
    KinDataRec r;
    r.ksim = ksim;
    r.kdc = kdc;
    r.h1 = h1;
    r.h2 = h2;
    r.good = good;
    r.alpha = alpha;
    r.ca0 = 1;
    r.cb0 = 1;
    r.ksim_1 = ksim;
    return r;
}

// A picture that is not one flat colour: the 3D view was drawn into it.
bool hasContent(const QImage& image) {
    // A null image, as from a failed load, never counts as content.
    if (image.isNull()) return false;
    // The centre pixel is the reference. Every seventh pixel of every seventh row is compared with
    // it, so one differing sample is enough, and a flat image returns false.
    const QRgb first = image.pixel(image.width() / 2, image.height() / 2);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            if (image.pixel(x, y) != first) return true;
    return false;
}

// The page's controls and, drawn in place of the blank window container, its 3D view.
void keepScreenshot(QWidget* page, Chart3DView* chart, const QString& name) {
    // If the variable is unset or empty, nothing is grabbed or written, so normal runs leave no
    // files.
    const QString dir = qEnvironmentVariable("KINETRA_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QImage shot = page->grab().toImage();
    QPainter painter(&shot);
    // Paints the chart picture over the blank container area, at the chart's offset inside the
    // page.
    painter.drawImage(chart->mapTo(page, QPoint(0, 0)), chartImage(chart));
    painter.end();
    // Saved as the given name plus .png in that directory; whether the save succeeded is not
    // checked.
    shot.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace

// Every slot uses the same 13 rows, loaded once in initTestCase, and one message list that is not
// cleared between slots. The slots check that no message box appeared.
class PlotPages3DTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Message boxes go into messages_ instead of opening, so a test can count them without
        // blocking.
        setMessagePresenter([this](QWidget*, MessageKind, const QString&, const QString& text) { messages_ << text; });
        // Two families, one row without a rate constant, one row far from its simulation.
        std::vector<KinDataRec> rows;
        // i % 3 == 0 (i 0, 3, 6, 9) makes four family-B rows with h1 40 < h2 60; the other eight
        // are family A. kdc lies 0 to 4 % below ksim, and alpha cycles 1.0 ... 1.3 in steps of
        // 0.05.
        for (int i = 0; i < 12; ++i) {
            // ksim runs from 0.0001 to 0.0012, which the pages show as 0.1 ... 1.2 in 1E-3 s-1.
            const double ksim = 0.0001 * (i + 1);
            const bool b = i % 3 == 0;
            rows.push_back(row(ksim, ksim * (1 - 0.01 * (i % 5)), b ? 40 : 60, b ? 60 : 40, true, 1.0 + 0.05 * (i % 7)));
        }
        // The one row not marked good, counted only under "No solution".
        rows.push_back(row(0.0005, 0.0003, 60, 40, false, 1.2));
        state_.setRows(rows);
        state_.DataEvaluated = true;
    }
    void cleanupTestCase() { setMessagePresenter({}); }

    void scatterPage() {
        ScatterPlot3DPage page(state_, status_);
        page.resize(900, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Blue holds the eight family-A rows, red the four family-B rows.
        QCOMPARE(page.blueSeries()->dataProxy()->itemCount(), 8);
        QCOMPARE(page.redSeries()->dataProxy()->itemCount(), 4);
        auto* count = page.findChild<QLabel*>("Label1");
        // Shown rows against all rows; the not-good row is left out.
        QCOMPARE(count->text(), QStringLiteral("12 / 13"));
        Chart3DView* chart = page.chart();
        QCOMPARE(chart->leftAxis()->title(), QStringLiteral("Separation factor"));
        keepScreenshot(&page, chart, "scatter");

        // "No solution" and a lower threshold.
        page.findChild<QComboBox*>("ComboBox2")->setCurrentText(QStringLiteral("No solution"));
        QCOMPARE(count->text(), QStringLiteral("1 / 13"));
        page.findChild<QComboBox*>("ComboBox2")->setCurrentText(QStringLiteral("Solution"));
        page.findChild<QSpinBox*>("Edit3")->setValue(10);
        // Every row has |h1 - h2| = 20, so threshold 10 removes all twelve; 100 brings them back.
        QCOMPARE(count->text(), QStringLiteral("0 / 13"));
        page.findChild<QSpinBox*>("Edit3")->setValue(100);

        // Titles off, another quantity, titles on: the left title waits for the next drawing.
        auto* titles = page.findChild<QToolButton*>("ToolButton17");
        titles->click();
        page.findChild<QComboBox*>("ComboBox1")->setCurrentText(QStringLiteral("|hA-hB|"));
        QVERIFY(chart->bottomAxis()->title().isEmpty() && chart->leftAxis()->title().isEmpty());
        titles->click();
        QCOMPARE(chart->bottomAxis()->title(), QStringLiteral("k1sim [1E-3 s-1]"));
        QCOMPARE(chart->depthAxis()->title(), QStringLiteral("k1UE [1E-3 s-1]"));
        QVERIFY(chart->leftAxis()->title().isEmpty());
        // Draw3DPlot redraws, and only then is the left title set for the new quantity.
        page.Draw3DPlot();
        QCOMPARE(chart->leftAxis()->title(), QStringLiteral("|hA-hB|"));

        // View scroll bars: lowest elevation looks from above, 1 % depth, zoom.
        Q3DCamera* camera = chart->graph()->scene()->activeCamera();
        // The default elevation is 20 degrees.
        QCOMPARE(camera->yRotation(), 20.0f);
        // Value 270 maps to an elevation of 90 degrees, the view from straight above.
        page.findChild<QScrollBar*>("ScrollBar2")->setValue(270);
        QCOMPARE(camera->yRotation(), 90.0f);
        // Depth is given in percent: 1 % gives a horizontal aspect ratio of 100.
        page.findChild<QScrollBar*>("ScrollBar3")->setValue(1);
        QCOMPARE(chart->graph()->horizontalAspectRatio(), 100.0);
        page.findChild<QScrollBar*>("ScrollBar6")->setValue(150);
        // The zoom level is the scroll value times kCameraZoomPerPercent.
        const float zoomed = static_cast<float>(150 * Chart3DView::kCameraZoomPerPercent);
        QCOMPARE(camera->zoomLevel(), zoomed);
        camera->setZoomLevel(400);  // as the mouse wheel does
        // restoreView puts back the zoom set by the scroll bar, dropping the wheel zoom.
        chart->restoreView();
        QCOMPARE(camera->zoomLevel(), zoomed);
        page.findChild<QToolButton*>("ToolButton66")->click();
        QVERIFY(!chart->graph()->activeTheme()->isBackgroundEnabled());

        // The saved picture holds the 3D view, not a blank window container.
        QTemporaryDir dir;
        QString error;
        // Both the PNG and the PDF export must report Ok, with error given for a failure text.
        QCOMPARE(exportChart(chart, dir.filePath("scatter.png"), &error), ExportResult::Ok);
        QVERIFY(hasContent(QImage(dir.filePath("scatter.png"))));
        QCOMPARE(exportChart(chart, dir.filePath("scatter.pdf"), &error), ExportResult::Ok);
        QVERIFY(messages_.isEmpty());
    }

    void correlationSurfacePage() {
        T3DArray grid;
        CorrelationSurfacePage page(state_, status_, grid);
        page.resize(900, 650);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Largest k 1.2E-3 s-1: m = 121 cells at density 1, one more cell index on x.
        QSurfaceDataProxy* proxy = page.series()->dataProxy();
        T3DArray scratch;
        // The expected surface is drawn into its own scratch grid, so the page's grid is left to
        // the page.
        const CorrelationSurface expected = Draw3DCorrelation(state_.DData, true, {}, scratch);
        QCOMPARE(expected.nx, 122);
        // The proxy has one more column than nx and one more row than nz.
        QCOMPARE(proxy->columnCount(), expected.nx + 1);
        QCOMPARE(proxy->rowCount(), expected.nz + 1);
        Chart3DView* chart = page.chart();
        QCOMPARE(chart->leftAxis()->title(), QStringLiteral("n"));
        // Edit18 shows the x maximum: the largest ksim, 1.2E-3, in 1E-3 units.
        QCOMPARE(page.findChild<QLineEdit*>("Edit18")->text().toDouble(), 1.2);
        keepScreenshot(&page, chart, "correlation-surface");

        // Density 5 would need 605 cells and stays; lg-scale starts every cell at 1.
        page.findChild<QSpinBox*>("Edit13")->setValue(5);
        QCOMPARE(page.findChild<QSpinBox*>("Edit13")->value(), 5);
        CorrelationSurfaceSettings dense;
        dense.density = 5;
        QCOMPARE(proxy->rowCount(), Draw3DCorrelation(state_.DData, true, dense, scratch).nz + 1);
        QVERIFY(proxy->rowCount() > 500);
        page.findChild<QSpinBox*>("Edit13")->setValue(1);
        // lg scale changes the left title to lg(n) and starts the palette at 1; a second click
        // restores n.
        page.findChild<QToolButton*>("ToolButton69")->click();
        QCOMPARE(chart->leftAxis()->title(), QStringLiteral("lg(n)"));
        QCOMPARE(page.palette().minimum, 1.0);
        page.findChild<QToolButton*>("ToolButton69")->click();
        QCOMPARE(chart->leftAxis()->title(), QStringLiteral("n"));

        // Manual x limits; a minimum above the maximum changes nothing.
        auto* autoX = page.findChild<QCheckBox*>("AutoX");
        // Turning automatic x off lets Edit17 and Edit18 set the bottom axis limits.
        autoX->click();
        page.findChild<QLineEdit*>("Edit17")->setText(QStringLiteral("0.2"));
        page.findChild<QLineEdit*>("Edit18")->setText(QStringLiteral("0.8"));
        QCOMPARE(chart->bottomAxis()->min(), 0.2f);
        QCOMPARE(chart->bottomAxis()->max(), 0.8f);
        // 0.9 is above the maximum 0.8, so the minimum stays 0.2 and no message is shown.
        page.findChild<QLineEdit*>("Edit17")->setText(QStringLiteral("0.9"));
        QCOMPARE(chart->bottomAxis()->min(), 0.2f);
        QVERIFY(messages_.isEmpty());
        // Text that is not a number shows one message. The list is then cleared so later checks
        // start from none.
        page.findChild<QLineEdit*>("Edit17")->setText(QStringLiteral("."));
        QCOMPARE(messages_.size(), 1);
        messages_.clear();

        // Palette style and the colour scale toggle.
        page.findChild<QComboBox*>("ComboBox9")->setCurrentText(QStringLiteral("Grey scale"));
        // Grey scale replaces the palette colours with greyPaletteColors().
        QCOMPARE(page.palette().colors, greyPaletteColors());
        page.findChild<QToolButton*>("ToolButton62")->click();
        // ToolButton62 hides the colour scale; the second click shows it again.
        QVERIFY(chart->colorScale()->isHidden());
        page.findChild<QToolButton*>("ToolButton62")->click();

        QTemporaryDir dir;
        // Called without an error pointer; the JPEG must also hold the drawn view.
        QCOMPARE(exportChart(chart, dir.filePath("surface.jpg")), ExportResult::Ok);
        QVERIFY(hasContent(QImage(dir.filePath("surface.jpg"))));
    }

    void statisticsSurfacePage() {
        T3DArray grid;
        Statistics3DPage page(state_, status_, grid);
        page.resize(900, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        Chart3DView* chart = page.chart();
        QCOMPARE(chart->depthAxis()->title(), QStringLiteral("Separation factor"));
        QSurfaceDataProxy* proxy = page.series()->dataProxy();
        T3DArray scratch;
        // Drawn with default settings, which the page's first drawing is compared against.
        const Statistics3D expected = Draw3DStatistics(state_.DData, true, {}, scratch);
        // 50 quantity bins make 51 rows, as in the statistics unit test.
        QCOMPARE(proxy->rowCount(), 51);  // 50 quantity bins
        QCOMPARE(proxy->columnCount(), expected.nx + 1);
        // The left axis tops out at leftAxisMax; ScrollBar14 set to 2 halves it, as zScale does.
        QCOMPARE(chart->leftAxis()->max(), static_cast<float>(expected.leftAxisMax));
        keepScreenshot(&page, chart, "statistics-surface");
        const float top = chart->leftAxis()->max();
        page.findChild<QScrollBar*>("ScrollBar14")->setValue(2);
        QCOMPARE(chart->leftAxis()->max(), top / 2);
        page.findChild<QComboBox*>("ComboBox8")->setCurrentText(QStringLiteral("Resolution"));
        // The depth title follows the quantity, with its symbol R.
        QCOMPARE(chart->depthAxis()->title(), QStringLiteral("Resolution R"));
        // ToolButton64 switches off the background and hides the left title.
        page.findChild<QToolButton*>("ToolButton64")->click();
        QVERIFY(!chart->graph()->activeTheme()->isBackgroundEnabled());
        QVERIFY(!chart->leftAxis()->isTitleVisible());
        QVERIFY(messages_.isEmpty());
    }

private:
    SharedState state_;
    SimpleStatusPanels status_;
    QStringList messages_;
};

// QTEST_MAIN starts a full application, which the 3D views need together with a display.
QTEST_MAIN(PlotPages3DTest)
#include "plot_pages_3d_xvfb.moc"
