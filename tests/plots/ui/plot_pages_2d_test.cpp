// The 2D plot pages of the data set: the correlation plot with its regression report and
// the 2D statistics plot, drawn from a few evaluated rows and following their controls;
// and the palette classes that colour the 3D surfaces.
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>
#include <qcustomplot.h>

#include "common/ui/MessageBox.h"
#include "plots/Correlation.h"
#include "plots/T3DArray.h"
#include "plots/ui/Chart3DView.h"
#include "plots/ui/CorrelationPlotPage.h"
#include "plots/ui/Statistics2DPage.h"

using namespace kinetra;
using namespace kinetra::ui;

namespace {

KinDataRec row(double ksim, double kdc, double h1, double h2, bool good = true, double alpha = 1.2) {
    KinDataRec r;
    r.ksim = ksim;
    r.kdc = kdc;
    r.h1 = h1;
    r.h2 = h2;
    r.good = good;
    r.alpha = alpha;
    return r;
}

QCPGraph* series(QCustomPlot* chart, const char* name) {
    for (int i = 0; i < chart->graphCount(); ++i)
        if (chart->graph(i)->objectName() == QLatin1String(name)) return chart->graph(i);
    return nullptr;
}

QList<QPointF> points(QCPGraph* g) {
    QList<QPointF> out;
    for (auto it = g->data()->constBegin(); it != g->data()->constEnd(); ++it) out << QPointF(it->key, it->value);
    return out;
}

}  // namespace

class PlotPages2DTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        messages_.clear();
        setMessagePresenter([this](QWidget*, MessageKind, const QString&, const QString& text) { messages_ << text; });
        state_ = SharedState{};
    }
    void cleanup() { setMessagePresenter({}); }

    // Family A (h1 >= h2) four rows, one of them h1 == h2 and one 50 points apart;
    // family B three rows with a negative intercept; a row without a rate constant.
    void correlationPointsAndReport() {
        state_.setRows({row(0.0002, 0.00021, 60, 40), row(0.0004, 0.00041, 50, 50), row(0.0006, 0.00062, 70, 30),
                        row(0.0008, 0.00079, 75, 25), row(0.0003, 0.00025, 40, 60), row(0.0005, 0.00044, 45, 55),
                        row(0.0009, 0.00083, 30, 70), row(0.0007, 0.0007, 20, 80, /*good=*/false)});
        state_.DataEvaluated = true;
        CorrelationPlotPage page(state_, status_);
        page.resize(900, 500);
        page.show();
        QCustomPlot* chart = page.chart();
        QCPGraph* s1 = series(chart, "Series1");
        QCPGraph* s6 = series(chart, "Series6");
        QCPGraph* s7 = series(chart, "Series7");
        QCPGraph* s8 = series(chart, "Series8");
        QVERIFY(s1 && s6 && s7 && s8);
        QCOMPARE(s1->data()->size(), 4);
        QCOMPARE(s8->data()->size(), 3);
        QCOMPARE(points(s1).first(), QPointF(0.2, 0.21));

        auto* calc = page.findChild<QToolButton*>("ToolButton15");
        auto* report = page.findChild<QTextEdit*>("RichEdit4");
        QVERIFY(calc && report);
        calc->click();
        QCOMPARE(s6->data()->size(), 11);
        QCOMPARE(s7->data()->size(), 11);
        const QString text = report->toPlainText();
        QCOMPARE(text + QLatin1Char('\n'), QString::fromStdString(regressionReportText(state_.DData, 100)));
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines[0], QStringLiteral("Linear regression of function 1 (blue)"));
        QVERIFY2(lines[2].contains(QLatin1String("*x - ")), qPrintable(lines[2]));
        QCOMPARE(lines[5], QStringLiteral("3 values considered"));
        QCOMPARE(lines[7], QStringLiteral("Linear regression of function 2 (red)"));
        QCOMPARE(lines[12], QStringLiteral("4 values considered"));

        // Family B only: the family-A points and both lines go, the report stays.
        page.findChild<QComboBox*>("ComboBox7")->setCurrentText(QStringLiteral("Function B"));
        QCOMPARE(s1->data()->size(), 0);
        QCOMPARE(s8->data()->size(), 3);
        QCOMPARE(s6->data()->size(), 0);
        QCOMPARE(s7->data()->size(), 0);
        QCOMPARE(report->toPlainText(), text);

        // Threshold 20 drops the rows 40 and 50 points apart (one per family).
        page.findChild<QComboBox*>("ComboBox7")->setCurrentText(QStringLiteral("Function A + B"));
        page.findChild<QSpinBox*>("Edit8")->setValue(20);
        QCOMPARE(s1->data()->size(), 2);
        QCOMPARE(s8->data()->size(), 2);
        // Two rows per family are too few for a line: the pane ends up empty.
        calc->click();
        QVERIFY(report->toPlainText().isEmpty());
        QCOMPARE(s6->data()->size(), 0);
        QVERIFY(messages_.isEmpty());
    }

    // Rows that are not evaluated (or none at all) leave the chart as it was.
    void correlationWithoutEvaluatedRows() {
        state_.setRows({row(0.0002, 0.0002, 60, 40), row(0.0004, 0.0004, 60, 40)});
        state_.DataEvaluated = true;
        CorrelationPlotPage page(state_, status_);
        page.show();
        QCPGraph* s1 = series(page.chart(), "Series1");
        QCOMPARE(s1->data()->size(), 2);
        state_.DataEvaluated = false;
        page.findChild<QSpinBox*>("Edit8")->setValue(5);
        QCOMPARE(s1->data()->size(), 2);
        state_.clearRows();
        state_.DataEvaluated = true;
        page.findChild<QToolButton*>("ToolButton15")->click();
        QCOMPARE(s1->data()->size(), 2);
        page.clearPoints();
        QCOMPARE(s1->data()->size(), 0);
    }

    // 50 bins over alpha 1.0 ... 1.5: one bin per 0.01, rows counted at their alpha.
    void statisticsBinsAndFit() {
        std::vector<KinDataRec> rows;
        for (double a : {1.0, 1.1, 1.24, 1.24, 1.3, 1.5, 1.5}) rows.push_back(row(0.001, 0.001, 60, 40, true, a));
        rows.push_back(row(0.001, 0.001, 60, 40, /*good=*/false, 1.4));
        state_.setRows(rows);
        state_.DataEvaluated = true;
        T3DArray grid;
        Statistics2DPage page(state_, status_, grid);
        page.resize(800, 500);
        page.show();
        QCustomPlot* chart = page.chart();
        QCPGraph* s9 = series(chart, "Series9");
        QCPGraph* s11 = series(chart, "Series11");
        QVERIFY(s9 && s11);
        const QList<QPointF> expected{{1.0, 1}, {1.1, 1}, {1.24, 2}, {1.3, 1}, {1.5, 2}};
        const QList<QPointF> got = points(s9);
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) {
            QVERIFY2(qAbs(got[i].x() - expected[i].x()) < 1E-12, qPrintable(QString::number(got[i].x())));
            QCOMPARE(got[i].y(), expected[i].y());
        }
        QCOMPARE(s11->data()->size(), 5);
        QCOMPARE(chart->xAxis->label(), QStringLiteral("Separation factor"));
        QCOMPARE(chart->yAxis->label(), QStringLiteral("n"));

        // Hiding the first 11 bins leaves three points: too few for the curve.
        page.findChild<QSpinBox*>("Edit22")->setValue(11);
        QCOMPARE(s9->data()->size(), 3);
        QCOMPARE(s11->data()->size(), 0);
        page.findChild<QSpinBox*>("Edit22")->setValue(0);
        QCOMPARE(s11->data()->size(), 5);
        page.findChild<QCheckBox*>("CheckBox2")->click();
        QCOMPARE(s11->data()->size(), 0);

        // "No solution" shows the one row without a rate constant; "Function B" none.
        page.findChild<QComboBox*>("ComboBox10")->setCurrentText(QStringLiteral("No solution"));
        QCOMPARE(points(s9), QList<QPointF>{QPointF(1.4, 1)});
        page.findChild<QComboBox*>("ComboBox11")->setCurrentText(QStringLiteral("Function B"));
        QCOMPARE(s9->data()->size(), 0);

        // The caption toggle empties both titles and brings them back.
        auto* titles = page.findChild<QToolButton*>("ToolButton78");
        titles->click();
        QVERIFY(chart->xAxis->label().isEmpty() && chart->yAxis->label().isEmpty());
        titles->click();
        QCOMPARE(chart->xAxis->label(), QStringLiteral("Separation factor"));
        QVERIFY(messages_.isEmpty());
    }

    // An unknown quantity typed into the editable selector plots nothing and keeps running.
    void statisticsUnknownQuantity() {
        state_.setRows({row(0.001, 0.001, 60, 40, true, 1.1), row(0.001, 0.001, 60, 40, true, 1.3)});
        state_.DataEvaluated = true;
        T3DArray grid;
        Statistics2DPage page(state_, status_, grid);
        page.show();
        QCPGraph* s9 = series(page.chart(), "Series9");
        QCOMPARE(s9->data()->size(), 2);
        page.findChild<QComboBox*>("ComboBox12")->setEditText(QStringLiteral("alpha"));
        QCOMPARE(s9->data()->size(), 0);
        QVERIFY(messages_.isEmpty());
    }

    // Three classes of two counts from 0: a height takes the colour of its class; heights
    // below the first class or above the last keep the end colours.
    void surfacePaletteClasses_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QColor>("color");
        QTest::newRow("below") << -5.0 << QColor(Qt::red);
        QTest::newRow("first class") << 0.0 << QColor(Qt::red);
        QTest::newRow("end of first class") << 1.99 << QColor(Qt::red);
        QTest::newRow("second class") << 2.0 << QColor(Qt::green);
        QTest::newRow("last class") << 4.0 << QColor(Qt::blue);
        QTest::newRow("above") << 1000.0 << QColor(Qt::blue);
        QTest::newRow("undefined") << qQNaN() << QColor(Qt::red);
    }
    void surfacePaletteClasses() {
        QFETCH(double, value);
        QFETCH(QColor, color);
        SurfacePalette palette{0, 3, 2, {Qt::red, Qt::green, Qt::blue}};
        QCOMPARE(palette.colorAt(value).rgb(), color.rgb());
    }

    // Over the axis 0 ... 6 the gradient changes colour at the class borders 2 and 4.
    void surfacePaletteGradient() {
        SurfacePalette palette{0, 3, 2, {Qt::red, Qt::green, Qt::blue}};
        const QGradientStops stops = palette.gradient(0, 6).stops();
        auto colorAt = [&stops](double pos) {
            QColor c = stops.front().second;
            for (const QGradientStop& s : stops)
                if (s.first <= pos) c = s.second;
            return c.rgb();
        };
        QCOMPARE(colorAt(0.0), QColor(Qt::red).rgb());
        QCOMPARE(colorAt(0.33), QColor(Qt::red).rgb());
        QCOMPARE(colorAt(0.34), QColor(Qt::green).rgb());
        QCOMPARE(colorAt(0.67), QColor(Qt::blue).rgb());
        QCOMPARE(colorAt(1.0), QColor(Qt::blue).rgb());
    }

private:
    SharedState state_;
    SimpleStatusPanels status_;
    QStringList messages_;
};

QTEST_MAIN(PlotPages2DTest)
#include "plot_pages_2d_test.moc"
