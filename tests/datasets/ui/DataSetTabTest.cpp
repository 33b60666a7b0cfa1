/*
 * Qt Test of the data-set tab widget, driven through its buttons. Before each test, init builds a
 * fresh DataSetTab over a new SharedState and SimpleStatusPanels. It swaps the file dialog for a
 * chooser that returns nextFile, and the message boxes for a presenter that collects their texts
 * in errors. Controls are looked up by object name and chart series by plottable object name, so
 * renaming either breaks these tests. After each click the tests check the status panels, the log
 * pane RichEdit1, the enabled and visible states, the shared rows and the chart data. cleanup
 * deletes the tab and removes the presenter.
 */
#include <QFrame>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>
#include <qcustomplot.h>

#include "common/ui/MessageBox.h"
#include "common/ui/StatusPanels.h"
#include "datasets/ui/DataSetTab.h"
#include "kinetics/SharedState.h"

using namespace kinetra;
using namespace kinetra::ui;

namespace {

// The folder comes from the build macro KINETRA_TEST_DATA_DIR; names are read as Latin-1.
QString fixture(const char* name) {
    return QStringLiteral(KINETRA_TEST_DATA_DIR "/datasets/") + QString::fromLatin1(name);
}

// Reads the newest message appended to the log pane.
QString lastLine(QTextEdit* pane) {
    const QStringList lines = pane->toPlainText().split('\n');
    return lines.isEmpty() ? QString() : lines.last();
}

}  // namespace

class DataSetTabTest : public QObject {
    Q_OBJECT

private:
    // Handed to the tab by reference and reset in init, so tests can inspect DData and
    // DataEvaluated directly.
    SharedState state;
    SimpleStatusPanels status;
    DataSetTab* tab = nullptr;
    // What the stubbed file chooser returns on the next open or add; an empty string stands for a
    // cancelled dialog.
    QString nextFile;
    // Texts that would have been shown in message boxes; tests use it to tell log-pane output from
    // boxes.
    QStringList errors;

    // qFatal stops the whole run if no child of that type and object name exists, so a missing
    // control fails at once.
    template <typename T>
    T* control(const char* name) {
        T* w = tab->findChild<T*>(QString::fromLatin1(name));
        if (!w) qFatal("control %s not found", name);
        return w;
    }
    // Plottables are matched by object name, not by index, so their drawing order does not matter.
    QCPAbstractPlottable* series(const char* name) {
        QCustomPlot* chart = control<QCustomPlot>("Chart3");
        for (int i = 0; i < chart->plottableCount(); ++i)
            if (chart->plottable(i)->objectName() == QLatin1String(name)) return chart->plottable(i);
        qFatal("series %s not found", name);
        return nullptr;
    }
    // Handles both QCPGraph and QCPCurve series.
    int points(const char* name) {
        QCPAbstractPlottable* p = series(name);
        if (auto* g = qobject_cast<QCPGraph*>(p)) return g->dataCount();
        return qobject_cast<QCPCurve*>(p)->dataCount();
    }
    // Returns -1 for an empty curve. Tests compare the result with 1000 times a rate constant
    // because the x axis is in units of 1E-3 1/s.
    double markerX(const char* name) {
        auto* c = qobject_cast<QCPCurve*>(series(name));
        return c->data()->isEmpty() ? -1 : c->data()->begin()->key;
    }
    // nextFile must be set before the click, because the tab asks the chooser during the click.
    void open(const QString& path) {
        nextFile = path;
        control<QToolButton>("OpenDataSet")->click();
    }
    void add(const QString& path) {
        nextFile = path;
        control<QToolButton>("AddDataset")->click();
    }

private slots:
    // A new state, panels and tab for each test function keeps earlier opens and evaluations from
    // leaking into later tests.
    void init() {
        state = SharedState();
        status = SimpleStatusPanels();
        errors.clear();
        setMessagePresenter([this](QWidget*, MessageKind, const QString&, const QString& text) {
            errors << text;
        });
        tab = new DataSetTab(state, status);
        tab->setFileChooser([this] { return nextFile; });
        tab->resize(1200, 700);
        // The tab is shown so that isVisible on Panel9 can turn true; an unshown parent would keep
        // it false.
        tab->show();
        tab->pageControl()->setCurrentIndex(0);
    }
    void cleanup() {
        delete tab;
        tab = nullptr;
        setMessagePresenter({});
    }

    // Before any file, only OpenDataSet is enabled, the micro-reversibility toggle starts checked,
    // Edit2 holds 20 within 0 to 500, and the row selector Edit1 is disabled at 0.
    void controlsStartAsDesigned() {
        struct Expect {
            const char* name;
            const char* hint;
            bool enabled;
        } buttons[] = {
            {"OpenDataSet", "Open Elusim dataset (table)", true},
            {"AddDataset", "Add dataset", false},
            {"ToolButton43", "Turn on/off principle of micro reversibility", false},
            {"ToolButton4", "Save plot", false},
            {"ToolButton6", "Print plot", false},
            {"ToolButton5", "Copy plot", false},
            {"CalculateDataSet", "Evaluate", false},
        };
        for (const Expect& e : buttons) {
            auto* b = control<QToolButton>(e.name);
            QCOMPARE(b->toolTip(), QString::fromLatin1(e.hint));
            QCOMPARE(b->isEnabled(), e.enabled);
        }
        QVERIFY(control<QToolButton>("ToolButton43")->isCheckable());
        QVERIFY(control<QToolButton>("ToolButton43")->isChecked());
        auto* edit2 = control<QSpinBox>("Edit2");
        QCOMPARE(edit2->toolTip(), QStringLiteral("Accepted deviation [%]"));
        QCOMPARE(edit2->value(), 20);
        QCOMPARE(edit2->minimum(), 0);
        QCOMPARE(edit2->maximum(), 500);
        auto* edit1 = control<QSpinBox>("Edit1");
        QCOMPARE(edit1->toolTip(), QStringLiteral("Select a data set"));
        QCOMPARE(edit1->value(), 0);
        QVERIFY(!edit1->isEnabled());
        QVERIFY(!control<QFrame>("Panel9")->isVisible());
        QCOMPARE(tab->pageControl()->tabText(0), QStringLiteral("Evaluation"));
        QCOMPARE(control<QCustomPlot>("Chart3")->xAxis->label(), QStringLiteral("k [1E-3 s-1]"));
        QCOMPARE(control<QCustomPlot>("Chart3")->yAxis->label(), QStringLiteral("k-f(k) [1E-3 s-1]"));
    }

    void openEvaluateAndBrowseAnIsomerizationSet() {
        const QString path = fixture("isomerization-6.tab");
        open(path);
        QCOMPARE(status.panelText(0), QFileInfo(path).absoluteFilePath());
        QCOMPARE(status.panelText(1), QStringLiteral("6 Records"));
        QVERIFY(QRegularExpression("^File import: \\d+ ms$").match(status.panelText(2)).hasMatch());
        QCOMPARE(status.panelText(3), QStringLiteral("Isomerization"));
        auto* pane = control<QTextEdit>("RichEdit1");
        QCOMPARE(pane->toPlainText(), "File " + QFileInfo(path).absoluteFilePath() + " opened");
        QVERIFY(control<QFrame>("Panel9")->isVisible());
        auto* edit1 = control<QSpinBox>("Edit1");
        QVERIFY(edit1->isEnabled());
        // Six records give row indices 0 to 5.
        QCOMPARE(edit1->maximum(), 5);
        QVERIFY(control<QToolButton>("ToolButton43")->isEnabled());
        QVERIFY(control<QToolButton>("AddDataset")->isEnabled());
        QVERIFY(control<QToolButton>("ToolButton4")->isEnabled());
        QVERIFY(!state.DataEvaluated);

        // Before an evaluation the row selector leaves the chart alone.
        edit1->setValue(2);
        QCOMPARE(points("PointSeries1"), 0);

        control<QToolButton>("CalculateDataSet")->click();
        QVERIFY(errors.isEmpty());
        QVERIFY(state.DataEvaluated);
        QVERIFY(QRegularExpression("^Evaluation time: \\d+ ms$").match(status.panelText(4)).hasMatch());
        // The row selected before the evaluation is drawn.
        QCOMPARE(points("PointSeries1"), 1001);
        QCOMPARE(points("Series2"), 2);
        QCOMPARE(points("Series3"), 2);
        QCOMPARE(points("Series5"), 2);
        QCOMPARE(markerX("Series3"), 1000 * state.DData[2].ksim);
        QCOMPARE(markerX("Series5"), 1000 * state.DData[2].kdc);
        QVERIFY(lastLine(pane).endsWith("E-3 1/s"));
        // Counts the rows the evaluation could not handle; the summary line must appear exactly
        // when that count is above zero.
        int notGood = 0;
        for (const KinDataRec& r : state.DData) notGood += r.good ? 0 : 1;
        QCOMPARE(pane->toPlainText().contains(QString::number(notGood) + " records were not evaluated"),
                 notGood > 0);

        // Selecting another row after an evaluation redraws the chart for it and appends one line
        // to the pane.
        const int lines = pane->document()->blockCount();
        edit1->setValue(4);
        QCOMPARE(markerX("Series3"), 1000 * state.DData[4].ksim);
        QCOMPARE(points("PointSeries1"), 1001);
        QCOMPARE(pane->document()->blockCount(), lines + 1);

        // A zoom is undone by a double click: back to the drawing's ranges.
        auto* chart = control<QCustomPlot>("Chart3");
        const QCPRange drawn = chart->yAxis->range();
        chart->xAxis->setRange(0.3, 0.4);
        chart->yAxis->setRange(0.01, 0.02);
        // Whatever the zoom, the double click restores x to 0.01..1.0 and y to the range of the
        // last drawing.
        tab->Chart3DblClick();
        QCOMPARE(chart->xAxis->range().lower, 0.01);
        QCOMPARE(chart->xAxis->range().upper, 1.0);
        QCOMPARE(chart->yAxis->range().lower, drawn.lower);
        QCOMPARE(chart->yAxis->range().upper, drawn.upper);
    }

    // Adding the same six-row fixture doubles the rows to 12 and logs "added"; adding a table of
    // the other kind changes neither rows nor log and raises no message box.
    void addAppendsOnlyTablesOfTheSameKind() {
        const QString path = fixture("isomerization-6.tab");
        open(path);
        add(path);
        QCOMPARE(state.DDataLength, 12);
        QCOMPARE(status.panelText(1), QStringLiteral("12 Records"));
        QCOMPARE(control<QSpinBox>("Edit1")->maximum(), 11);
        QStringList lines = control<QTextEdit>("RichEdit1")->toPlainText().split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(" opened"));
        QVERIFY(lines[1].endsWith(" added"));

        add(fixture("enantiomerization-cb0-zero.tab"));
        QCOMPARE(state.DDataLength, 12);
        QCOMPARE(control<QTextEdit>("RichEdit1")->toPlainText().split('\n').size(), 2);
        QVERIFY(errors.isEmpty());
    }

    // An empty file choice keeps the six rows, the chart and the Evaluate button, and only drops
    // DataEvaluated.
    void cancelledOpenOnlyClearsTheEvaluatedState() {
        open(fixture("isomerization-6.tab"));
        control<QToolButton>("CalculateDataSet")->click();
        QVERIFY(state.DataEvaluated);
        open(QString());
        QVERIFY(!state.DataEvaluated);
        QCOMPARE(state.DDataLength, 6);
        QCOMPARE(points("PointSeries1"), 1001);
        QVERIFY(control<QToolButton>("CalculateDataSet")->isEnabled());
    }

    // An Enantiomerization table hides Panel9 and disables the row selector and the
    // micro-reversibility toggle.
    void faultingRowIsNamedAndTheRunStops() {
        open(fixture("enantiomerization-cb0-zero.tab"));
        QCOMPARE(status.panelText(3), QStringLiteral("Enantiomerization"));
        QVERIFY(!control<QFrame>("Panel9")->isVisible());
        QVERIFY(!control<QSpinBox>("Edit1")->isEnabled());
        QVERIFY(!control<QToolButton>("ToolButton43")->isEnabled());
        const QString before = control<QTextEdit>("RichEdit1")->toPlainText();

        control<QToolButton>("CalculateDataSet")->click();
        // The fault reaches the user as one message box naming the error and the row. The
        // evaluation time, the pane and DataEvaluated stay as they were.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("division by zero") && errors[0].contains("row 2 (rs00003)"),
                 qPrintable(errors[0]));
        QCOMPARE(status.panelText(4), QString());
        QCOMPARE(control<QTextEdit>("RichEdit1")->toPlainText(), before);
        QVERIFY(!state.DataEvaluated);
        // DData[1] has a ksim and DData[3] none, so the run stopped at the faulting row without
        // going on to later ones.
        QVERIFY(state.DData[1].ksim != 0);
        QCOMPARE(state.DData[3].ksim, 0.0);
    }

    void badFilesGiveAClearMessage() {
        open(fixture("isomerization-6.tab"));
        QTemporaryDir dir;
        QFile junk(dir.filePath("junk.tab"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        QByteArray bytes(4096, '\0');
        // A fixed byte pattern, so the junk file is the same on every run.
        for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) & 0xFF);
        junk.write(bytes);
        junk.close();
        // A parse failure goes to the pane rather than a box and resets the status panels and
        // controls to the no-file state.
        open(junk.fileName());
        QCOMPARE(control<QTextEdit>("RichEdit1")->toPlainText(),
                 QStringLiteral("There is an error in your data file"));
        QCOMPARE(status.panelText(0), QStringLiteral("No file opened"));
        QCOMPARE(status.panelText(1), QStringLiteral("0 Records"));
        QCOMPARE(status.panelText(3), QString());
        QVERIFY(!control<QToolButton>("CalculateDataSet")->isEnabled());
        QVERIFY(!control<QFrame>("Panel9")->isVisible());
        QVERIFY(errors.isEmpty());

        // A file that cannot be read: a message naming it, the rows stay.
        open(fixture("isomerization-6.tab"));
        const QString missing = dir.filePath("missing.tab");
        // An unreadable path takes the other route: a message box naming the path, with the six
        // rows kept.
        open(missing);
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].contains(missing));
        QCOMPARE(state.DDataLength, 6);
    }

    // When rows are replaced through state.setRows outside the tab, onRowsReplacedElsewhere must
    // disable the evaluation and plot tools and hide Panel9.
    void rowsReplacedElsewhereDisableTheEvaluation() {
        open(fixture("isomerization-6.tab"));
        control<QToolButton>("CalculateDataSet")->click();
        state.setRows({KinDataRec{}});
        tab->onRowsReplacedElsewhere();
        for (const char* name : {"CalculateDataSet", "ToolButton4", "ToolButton5", "ToolButton6"})
            QVERIFY2(!control<QToolButton>(name)->isEnabled(), name);
        QVERIFY(!control<QSpinBox>("Edit1")->isEnabled());
        QVERIFY(!control<QFrame>("Panel9")->isVisible());
        // A stale selection past the new rows draws nothing and reads nothing.
        control<QSpinBox>("Edit1")->setValue(5);
        // Edit1Change is called directly because setValue on a disabled box may not emit a change;
        // with one row left, index 5 is out of range and must raise no message.
        tab->Edit1Change();
        QVERIFY(errors.isEmpty());
    }
};

// QTEST_MAIN supplies main, creates the application and runs each private slot between init and
// cleanup; the moc include is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(DataSetTabTest)
#include "DataSetTabTest.moc"
