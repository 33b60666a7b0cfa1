// Drives the Single Chromatogram tab by objectName: import by a click in the file list,
// evaluation in the three kinds, report and clipboard output, zoom window, processing
// tools, view controls and the error paths.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "chromatogram/ui/ChromatogramChart.h"
#include "chromatogram/ui/ChromatogramWorkbench.h"
#include "chromatogram/ui/ResidualChart.h"
#include "chromatogram/ui/SingleChromatogramTab.h"
#include "common/ui/MessageBox.h"

using namespace kinetra;
using namespace kinetra::ui;

namespace {

// Two triangular peaks joined by a plateau, on a zero baseline, sampled every 0.05 min:
// apex 1000 at 5 min (slope 250 per sample), apex 800 at 10 min (slope 200 per sample),
// plateau 100 in between. Known measurement: tR 5.000 / 10.000 min, wh 12.0 / 12.0 s,
// heights 100 / 10 / 80 %, areas 8700 : 7900 (52.41 / 47.59 %).
QByteArray triangleFile() {
    // The header line is followed by 301 CRLF-terminated rows for i = 0..300. Time is i / 20 with
    // two decimals, so the samples run from 0.00 to 15.00 min.
    QByteArray text = "Time,Signal\r\n";
    for (int i = 0; i <= 300; ++i) {
        // Peak 1 falls to zero 4 samples from its apex at i = 100 (1000 / 250 = 4). It reaches
        // half height, 500, 2 samples each side, which gives 4 samples = 0.2 min = 12 s at half
        // height.
        const double p1 = std::max(0.0, 1000 - 250.0 * std::abs(i - 100));
        const double p2 = std::max(0.0, 800 - 200.0 * std::abs(i - 200));
        // std::max of the three shapes lets the plateau clip the flanks. At i = 102, peak 1 gives
        // 500, so 500 is written; at i = 104, peak 1 gives 0, so the plateau value 100 is written.
        const double pl = (i > 100 && i < 200) ? 100.0 : 0.0;
        text += QByteArray::number(i / 20.0, 'f', 2) + "," + QByteArray::number(std::max({p1, p2, pl})) + "\r\n";
    }
    return text;
}

// Tab-separated column titles of the report's first line; kValues is its second line, with the
// padding the report uses.
const char* const kTitles = "tR1 [min]\ttR2 [min]\twh1 [s]\twh2 [s]\th1 [%]\thp [%]\th2 [%]\tA1\tA2";
const char* const kValues = "    5.000\t   10.000\t 12.0\t 12.0\t100.00\t10.00\t80.00\t52.41\t47.59";

}  // namespace

// initTestCase builds the temporary files once. init and cleanup build a fresh window, tab and
// state around each test, so no test sees the rows or charts of another.
class SingleChromatogramTabTest : public QObject {
    Q_OBJECT

private:
    // The folder and the files written in initTestCase last for the whole run. A test that moves a
    // file must move it back for the later tests.
    QTemporaryDir dir_;
    SharedState state_;
    SimpleStatusPanels status_;
    QWidget* window_ = nullptr;
    SingleChromatogramTab* tab_ = nullptr;
    ChromatogramWorkbench* wb_ = nullptr;
    QStringList messages_;

    template <typename T>
    T* find(const char* name) {
        // qFatal ends the run at once when a control's objectName is missing, instead of letting a
        // test use a null pointer.
        T* w = tab_->findChild<T*>(QLatin1String(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    ChromatogramChart* chart4() { return wb_->chart4(); }
    ResidualChart* chart8() { return wb_->chart8(); }
    QString report() { return find<QTextEdit>("RichEdit2")->toPlainText(); }

    // On failure, QVERIFY returns from this helper only; the failure is still recorded, and the
    // caller goes on.
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(dir_.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Shows the folder and clicks the file in the list, as the user does.
    void clickFile(const QString& folder, const QString& name) {
        // The list is filled asynchronously, so the loop below retries until the file's index is
        // valid and its row has been laid out.
        QVERIFY(tab_->setCurrentFolder(folder));
        QListView* list = find<QListView>("ShellListView1");
        auto* model = qobject_cast<QFileSystemModel*>(list->model());
        QVERIFY(model);
        QModelIndex index;
        QTRY_VERIFY((index = model->index(QDir(folder).filePath(name))).isValid() &&
                    !list->visualRect(index).isEmpty());
        // Brings the row into the viewport, so the click at the centre of its rectangle lands on
        // it.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        // Checks that the click selected exactly this file, by full path.
        QCOMPARE(tab_->selectedFilePath(), QDir(folder).filePath(name));
    }
    void clickFile(const QString& name) { clickFile(dir_.path(), name); }

    // Reads only the rows under the list's root index, that is, the folder on show.
    QStringList listedFiles() {
        QListView* list = find<QListView>("ShellListView1");
        QStringList names;
        for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r)
            names << list->model()->index(r, 0, list->rootIndex()).data().toString();
        return names;
    }

    // A click on a kind's radio button is what evaluates; the tests below call this after every
    // import they want evaluated.
    void evaluateAs(const char* radio) { QTest::mouseClick(find<QRadioButton>(radio), Qt::LeftButton); }

    // Reads the value of the i-th point in the main line series's data container, that is, what
    // the chart draws, which can differ from data2D.
    double traceY(int i) { return (chart4()->lineSeries1()->data()->begin() + i)->value; }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        writeFile("triangle.csv", triangleFile());
        // All samples are equal, so the import fails with a division by zero.
        writeFile("flat.txt", "0\t5\n1\t5\n2\t5\n");
        // Three samples, 10, 30 and 20, which the import scales to 0, 100000 and 50000;
        // savesTextAndPictures checks this.
        writeFile("three.txt", "0.5\t10\n1\t30\n1.5\t20\n");
        // upper.DAT is listed, while mixed.Dat and notes.doc are not (see
        // fileListShowsChromatogramExtensionsOnly).
        writeFile("upper.DAT", "0\t1\n1\t2\n");
        writeFile("mixed.Dat", "0\t1\n1\t2\n");
        writeFile("notes.doc", "0\t1\n1\t2\n");
        QByteArray headed = "Export Version 2\r\n";
        // Writes a 20-line header whose tenth line has a sampling rate that is not a number; the
        // import must refuse the file.
        for (int line = 2; line <= 20; ++line) headed += line == 10 ? "Sampling Rate:\tnone\r\n" : "7\r\n";
        writeFile("norate.asc", headed);
        // Every message shown by the code under test goes to this lambda, which only appends its
        // text to messages_; the tests compare that list.
        setMessagePresenter([this](QWidget*, MessageKind, const QString&, const QString& text) { messages_ << text; });
    }

    void init() {
        // State and messages are reset before the tab is built, so each test's tab starts from an
        // empty SharedState.
        state_ = SharedState{};
        messages_.clear();
        window_ = new QWidget;
        window_->resize(1100, 760);
        auto* layout = new QVBoxLayout(window_);
        layout->setContentsMargins(0, 0, 0, 0);
        tab_ = new SingleChromatogramTab(state_, status_, window_);
        layout->addWidget(tab_);
        wb_ = tab_->workbench();
        QVERIFY(wb_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }

    void cleanup() {
        // Deleting the window also deletes the tab and workbench, its children; tab_ and wb_ are
        // set anew in init.
        delete window_;
        window_ = nullptr;
    }

    // Before any evaluation, the controls that belong to one kind are disabled, the residual chart
    // is hidden, and the spin boxes hold their starting values.
    void startsWithKindControlsDisabled() {
        for (const char* name : {"CheckBox1", "Edit10", "ToolButton39", "fa", "fb", "CheckBox3", "Edit28"})
            QVERIFY2(!find<QWidget>(name)->isEnabled(), name);
        QVERIFY(!chart8()->isVisible());
        QVERIFY(find<QRadioButton>("RadioButton1")->isChecked());
        QCOMPARE(find<QSpinBox>("Edit9")->value(), 10);
        QCOMPARE(find<QSpinBox>("Edit11")->value(), 20);
        QCOMPARE(find<QSpinBox>("Edit24")->value(), 20);
        QCOMPARE(find<QSpinBox>("Edit28")->maximum(), 10000);
        QCOMPARE(find<QSpinBox>("Edit9")->toolTip(), QStringLiteral("Setting t0 in 100 ms"));
        QVERIFY(find<QToolButton>("ToolButton83")->isChecked());
        QVERIFY(chart4()->timeTitleVisible());
    }

    // At the main window's designed size (825 x 610, file column 250 px, chart part 460 px
    // high, the tab inside a tab widget) and wider, no control of the evaluation tool bars
    // above the chart goes to a tool bar's overflow menu or is cut off.
    void evaluationToolBarsFitTheDesignedWindow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows");
        // The number of rows is the number of distinct top edges of the three bars in the host.
        QTest::newRow("designed") << 825 << 3;
        QTest::newRow("wider") << 1100 << 2;  // the peak-shape and override bars side by side
    }
    void evaluationToolBarsFitTheDesignedWindow() {
        QFETCH(int, width);
        QFETCH(int, rows);
        SharedState state;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* pages = new QTabWidget(&window);
        layout->addWidget(pages);
        auto* tab = new SingleChromatogramTab(state, status_, pages);
        pages->addTab(tab, QStringLiteral("Single Chromatogram"));
        window.resize(width, 610);
        // The width is set before show, and the QTRY_COMPARE below waits until the layout has
        // applied it. Only then are the bars measured.
        tab->setPanel3Width(250);
        tab->setPanel4Height(460);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(tab->panel3Width(), 250);
        QCoreApplication::processEvents();

        QSet<int> tops;
        for (const char* barName : {"ToolBar10", "ToolBar11", "ToolBar12"}) {
            auto* bar = tab->findChild<QToolBar*>(QLatin1String(barName));
            QVERIFY2(bar && bar->isVisible(), barName);
            // Maps the bar's rectangle into the host's coordinates, so the containment test below
            // means the whole bar lies inside the host.
            const QRect onHost(bar->mapTo(tab->chartToolBarHost(), QPoint(0, 0)), bar->size());
            QVERIFY2(tab->chartToolBarHost()->rect().contains(onHost), barName);
            tops.insert(onHost.top());
            // The tool bar's extension button is visible only when some actions do not fit; here
            // it must be absent or hidden.
            auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            QVERIFY2(!more || !more->isVisible(), barName);
            const QList<QAction*> actions = bar->actions();
            QVERIFY(!actions.isEmpty());
            for (QAction* action : actions) {
                QWidget* w = bar->widgetForAction(action);
                QVERIFY(w);
                // A control is named by its objectName, or by its action's text when it has none.
                const QString what = QLatin1String(barName) + QLatin1Char(' ') +
                                     (w->objectName().isEmpty() ? action->text() : w->objectName());
                QVERIFY2(w->isVisible(), qPrintable(what + QStringLiteral(" is in the overflow menu")));
                // The geometry is in bar coordinates, so contains() fails when the control is
                // clipped at the bar's edge.
                QVERIFY2(!w->geometry().isEmpty() && bar->rect().contains(w->geometry()),
                         qPrintable(what + QStringLiteral(" is cut off")));
            }
        }
        // A count of 3 means three stacked rows at 825 px; at 1100 px, 2 rows.
        QCOMPARE(tops.size(), rows);
        // The controls a user needs in each kind, by name.
        for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton5", "IntegrateButton", "Edit9",
                                 "Edit11", "Edit25", "ToolButton39", "Edit4", "Edit6", "Edit5", "Edit7",
                                 "CheckBox1", "Edit10", "CheckBox3", "Edit28", "Label24", "fa", "Label22", "fb"})
        {
            QWidget* w = tab->findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(w && w->isVisible(), name);
        }
    }

    // Each spin box shows the widest value of its range in full.
    void spinBoxesShowTheirWidestValue() {
        for (QSpinBox* spin : tab_->findChildren<QSpinBox*>()) {
            // Picks the longer text of minimum and maximum. For a range of -20..20, "-20" wins
            // over "20".
            const QString widest = QString::number(spin->minimum()).size() > QString::number(spin->maximum()).size()
                                       ? QString::number(spin->minimum())
                                       : QString::number(spin->maximum());
            auto* field = spin->findChild<QLineEdit*>();
            QVERIFY(field);
            // The edit field keeps a margin of 2 px on either side of its text.
            QVERIFY2(field->fontMetrics().horizontalAdvance(widest) + 4 <= field->width(),
                     qPrintable(spin->objectName() + QLatin1Char(' ') + widest));
        }
    }

    // Checks on a wide chart that no two time labels read the same.
    void timeAxisLabelsAreDistinct() {
        // On a wide chart the smallest label step of 0.05 min is reached; the labels
        // must still name different times.
        ChromatogramChart chart;
        chart.resize(1400, 400);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.xAxis->setRange(0, 1);
        chart.replot();
        chart.replot();  // the tick step follows the axis length laid out by the first
        const QVector<QString> labels = chart.xAxis->tickVectorLabels();
        QVERIFY2(labels.size() > 10, qPrintable(QString::number(labels.size())));
        QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
    }

    void fileListShowsChromatogramExtensionsOnly() {
        QVERIFY(tab_->setCurrentFolder(dir_.path()));
        // QTRY_COMPARE is needed because QFileSystemModel lists the folder asynchronously.
        QTRY_COMPARE(listedFiles(),
                     (QStringList{"flat.txt", "norate.asc", "three.txt", "triangle.csv", "upper.DAT"}));
    }

    // Import, evaluation in each kind, the exact report and the rows it leaves.
    void evaluatesEachKind_data() {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("residual");
        // The expected report is the titles line, the values line, and then one title and value
        // line for each rate constant of the kind.
        const QString head = QString::fromLatin1(kTitles) + "\n" + kValues + "\n";
        QTest::newRow("R/S") << "RadioButton1" << "Enantiomerization" << head + "k1 [1/s]\n 2.776E-0003" << false;
        QTest::newRow("E/Z") << "RadioButton2" << "Isomerization"
                             << head + "k1 [1/s]\n 1.935E-0003\nk-1 [1/s]\n 2.131E-0003" << true;
        QTest::newRow("A->B") << "RadioButton5" << "Reaction" << head + "k1 [1/s]\n 1.935E-0003" << true;
    }
    void evaluatesEachKind() {
        QFETCH(QString, radio);
        QFETCH(QString, typ);
        QFETCH(QString, expected);
        QFETCH(bool, residual);
        // Counts rowsReplaced emissions; one evaluation must emit it exactly once.
        QSignalSpy replaced(tab_, &SingleChromatogramTab::rowsReplaced);
        clickFile("triangle.csv");
        // 301 samples, from i = 0..300 in triangleFile.
        QCOMPARE(wb_->data2D().size(), size_t(301));
        QCOMPARE(chart4()->lineSeries1()->dataCount(), 301);
        QCOMPARE(chart4()->lineSeries1()->pen(), QPen(Qt::black, 2));
        QVERIFY(report().isEmpty());  // loading does not evaluate

        evaluateAs(radio.toLatin1().constData());
        QCOMPARE(report(), expected);
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(state_.DDataLength, 1);
        QCOMPARE(QString::fromStdString(state_.DData[0].typ), typ);
        QCOMPARE(state_.DData[0].model, std::string("Unified Equation"));
        // Four callout labels; their texts are compared exactly.
        QCOMPARE(chart4()->calloutTexts(), (QStringList{"4.9", "10.1", "5", "10"}));
        QCOMPARE(chart4()->pointSeries2()->dataCount(), 2);
        QCOMPARE(chart4()->series4()->dataCount(), 2);
        QCOMPARE(chart8()->isVisible(), residual);
        // Both residual series are empty when the kind has no residual chart.
        QCOMPARE(chart8()->pointSeries4()->dataCount() + chart8()->series12()->dataCount(), residual ? 10001 : 0);
        QCOMPARE(chart8()->fastLineSeries3()->dataCount(), residual ? 2 : 0);
        if (residual) {  // a double-click undoes a zoom of the residual chart
            chart8()->xAxis->setRange(1, 2);
            QTest::mouseDClick(chart8(), Qt::LeftButton, {}, chart8()->rect().center());
            QCOMPARE(chart8()->xAxis->range().lower, 0.001);
            QCOMPARE(chart8()->xAxis->range().upper, 50.001);
        }
        // fa is enabled only for Reaction, and Edit10 for every kind except Enantiomerization.
        QCOMPARE(find<QWidget>("fa")->isEnabled(), typ == "Reaction");
        QCOMPARE(find<QWidget>("Edit10")->isEnabled(), typ != "Enantiomerization");
        QVERIFY(find<QWidget>("CheckBox3")->isEnabled());
        QVERIFY(messages_.isEmpty());
    }

    void spinChangesEvaluateAgain() {
        clickFile("triangle.csv");
        evaluateAs("RadioButton1");
        QSpinBox* w1 = find<QSpinBox>("Edit6");
        w1->stepBy(20);  // W1 = 20 doubles wh1
        // Second report line, third tab field: wh1, padded as in kValues.
        QCOMPARE(report().section('\n', 1, 1).section('\t', 2, 2), QStringLiteral(" 24.0"));
        QCOMPARE(state_.DData[0].wh1, 24.0);
        find<QSpinBox>("Edit9")->setValue(20);  // T = 2 min: k1 field = (5 - 2) / 2
        QCOMPARE(state_.DData[0].k1, 1.5);
        w1->setValue(-20);  // W1 = -20 makes wh1 zero, no plate number
        QCOMPARE(state_.DData[0].wh1, 0.0);
        QCOMPARE(state_.DData[0].n1, 0.0);
    }

    void zoomWindowChangesResultAndDoubleClickRestores() {
        // A drifting baseline: the window decides the baseline and the areas.
        clickFile(QStringLiteral(KINETRA_EXAMPLES_DIR "/chromatograms"), QStringLiteral("enantiomers-rs.txt"));
        evaluateAs("RadioButton1");
        const QString full = report();
        QVERIFY(state_.DData[0].good);
        QCOMPARE(chart4()->timeRange().lower, 0.0);
        QCOMPARE(chart4()->timeRange().upper, 16.0);
        QVERIFY(chart4()->firstLabelRounded());

        // A rubber band dragged with the mouse zooms both axes.
        chart4()->replot();
        const QPoint from(int(chart4()->xAxis->coordToPixel(5.0)), chart4()->axisRect()->top() + 10);
        const QPoint to(int(chart4()->xAxis->coordToPixel(11.0)), chart4()->axisRect()->bottom() - 10);
        QTest::mousePress(chart4(), Qt::LeftButton, {}, from);
        QTest::mouseMove(chart4(), to);
        QTest::mouseRelease(chart4(), Qt::LeftButton, {}, to);
        QVERIFY(chart4()->isZoomed());
        // A tolerance of 0.05 min covers the rounding of mouse positions to whole pixels.
        QVERIFY(qAbs(chart4()->timeRange().lower - 5.0) < 0.05);
        QVERIFY(qAbs(chart4()->timeRange().upper - 11.0) < 0.05);
        QVERIFY(!chart4()->firstLabelRounded());

        // The same window set exactly.
        chart4()->zoomTo(QCPRange(5.0, 11.0), QCPRange(0, 100000));
        QCOMPARE(report(), full);  // a zoom does not evaluate
        // Only IntegrateButton re-evaluates after a zoom; the report changes because the window
        // changes the baseline.
        QTest::mouseClick(find<QPushButton>("IntegrateButton"), Qt::LeftButton);
        QVERIFY(state_.DData[0].good);
        QVERIFY(report() != full);
        // The first baseline point lies at the window's start and the last at its end, not at the
        // trace's ends.
        QCOMPARE(chart4()->pointSeries2()->data()->begin()->key, 5.0);  // window start
        QCOMPARE((chart4()->series4()->data()->end() - 1)->key, 11.0);  // window end

        // A double-click restores the full 0..16 min range; evaluating again then gives the report
        // of the full trace.
        QTest::mouseDClick(chart4(), Qt::LeftButton, {}, chart4()->rect().center());
        QCOMPARE(chart4()->timeRange().lower, 0.0);
        QCOMPARE(chart4()->timeRange().upper, 16.0);
        QVERIFY(chart4()->firstLabelRounded());
        QTest::mouseClick(find<QPushButton>("IntegrateButton"), Qt::LeftButton);
        QCOMPARE(report(), full);
    }

    void copyButtonsPutExactText() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // A marker text that shows whether the buttons below wrote to the clipboard.
        clipboard->setText(QStringLiteral("before"));
        // Nothing loaded: the rebuilt report is empty and the clipboard keeps its text.
        QTest::mouseClick(find<QToolButton>("ToolButton35"), Qt::LeftButton);
        QTest::mouseClick(find<QToolButton>("ToolButton38"), Qt::LeftButton);
        QCOMPARE(clipboard->text(), QStringLiteral("before"));

        clickFile("triangle.csv");
        evaluateAs("RadioButton2");
        QTest::mouseClick(find<QToolButton>("ToolButton86"), Qt::LeftButton);
        // The whole report is copied without leaving a selection in the pane.
        QCOMPARE(clipboard->text(), report());
        QVERIFY(!find<QTextEdit>("RichEdit2")->textCursor().hasSelection());
        QTest::mouseClick(find<QToolButton>("ToolButton35"), Qt::LeftButton);
        // ToolButton35 copies only the values line, with a trailing newline.
        QCOMPARE(clipboard->text(), QString::fromLatin1(kValues) + "\n");
        QTest::mouseClick(find<QToolButton>("ToolButton38"), Qt::LeftButton);
        QCOMPARE(clipboard->text(), QStringLiteral(" 1.935E-0003\n"));  // k1 only, not k-1

        // The pane is editable and its own copy takes what the user selected.
        QTextEdit* pane = find<QTextEdit>("RichEdit2");
        pane->setPlainText(QStringLiteral("a"));
        pane->moveCursor(QTextCursor::End);
        // The result "a\tb" shows that Tab inserts a tab character into the pane instead of moving
        // focus.
        QTest::keyClick(pane, Qt::Key_Tab);
        QTest::keyClicks(pane, QStringLiteral("b"));
        pane->selectAll();
        auto* copy = pane->findChild<QAction*>(QStringLiteral("CopyCtrlC1"));
        QVERIFY(copy);
        QCOMPARE(copy->text(), QStringLiteral("&Copy"));
        QCOMPARE(copy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        copy->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("a\tb"));
    }

    void responseFactorsAreCheckedBeforeTheRowsChange() {
        clickFile("triangle.csv");
        evaluateAs("RadioButton5");
        QLineEdit* fa = find<QLineEdit>("fa");
        fa->clear();
        // The field rewrites what is typed: "2,5x" ends as "2.5".
        QTest::keyClicks(fa, QStringLiteral("2,5x"));  // "," becomes ".", letters are dropped
        QCOMPARE(fa->text(), QStringLiteral("2.5"));
        QTest::mouseClick(find<QPushButton>("IntegrateButton"), Qt::LeftButton);
        QCOMPARE(state_.DData[0].fa, 2.5);
        // fb was not touched, so it is expected to stay 1.0.
        QCOMPARE(state_.DData[0].fb, 1.0);
        const double kdc = state_.DData[0].kdc;

        fa->setText(QStringLiteral("2..5"));
        QSignalSpy replaced(tab_, &SingleChromatogramTab::rowsReplaced);
        QTest::mouseClick(find<QPushButton>("IntegrateButton"), Qt::LeftButton);
        // The bad factor is reported before any row changes: no rowsReplaced signal, fa and kdc
        // unchanged, and the report emptied.
        QCOMPARE(messages_, QStringList{"'2..5' is not a valid number"});
        QCOMPARE(replaced.count(), 0);
        QCOMPARE(state_.DData[0].fa, 2.5);
        QCOMPARE(state_.DData[0].kdc, kdc);
        QVERIFY(report().isEmpty());
    }

    void processingToolsChangeTheTrace() {
        clickFile("triangle.csv");
        // Remove peak 1 inside a window around it: the samples become the joining line.
        chart4()->zoomTo(QCPRange(4.5, 5.5), QCPRange(0, 100000));
        QTest::mouseClick(find<QToolButton>("ToolButton81"), Qt::LeftButton);
        // Removing the peak also ends the zoom.
        QVERIFY(!chart4()->isZoomed());
        // Line from sample 90 (0) to sample 110 (plateau, 10000).
        QCOMPARE(wb_->data2D()[100].y, 5000.0);
        QCOMPARE(traceY(100), 5000.0);

        // Baseline correction without zoom levels the whole trace to its first sample.
        QTest::mouseClick(find<QToolButton>("ToolButton13"), Qt::LeftButton);
        // Levelling makes the last sample equal the first.
        QCOMPARE(wb_->data2D().back().y, wb_->data2D().front().y);

        // Smoothing twice keeps smoothing.
        const double before = wb_->data2D()[200].y;
        QTest::mouseClick(find<QToolButton>("ToolButton82"), Qt::LeftButton);
        const double once = wb_->data2D()[200].y;
        QTest::mouseClick(find<QToolButton>("ToolButton82"), Qt::LeftButton);
        QVERIFY(once < before);
        QVERIFY(wb_->data2D()[200].y < once);

        // The spline starts from the file again: 5 n samples; a factor change reruns it.
        QTest::mouseClick(find<QToolButton>("ToolButton37"), Qt::LeftButton);
        // The spline works from the file again, not from the processed trace: 5 x 301 = 1505
        // samples.
        QCOMPARE(wb_->data2D().size(), size_t(5 * 301));
        // Sample 500 of 1505 falls at original sample 100, the apex of peak 1 at 5 min.
        const double smooth = wb_->data2D()[500].y;
        find<QSpinBox>("Edit24")->setValue(99);
        QCOMPARE(wb_->data2D().size(), size_t(5 * 301));
        QVERIFY(wb_->data2D()[500].y > smooth);  // the apex is followed more closely
        QCOMPARE(chart4()->lineSeries1()->dataCount(), 5 * 301);

        // A window of a single sample: an arithmetic error and nothing changed.
        const TDataArray kept = wb_->data2D();
        // Any sample in the range would have to fall between 5.001 and 5.002 min, inside one 0.05
        // min step.
        chart4()->zoomTo(QCPRange(5.001, 5.002), QCPRange(0, 100000));  // inside one step
        QTest::mouseClick(find<QToolButton>("ToolButton81"), Qt::LeftButton);
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].contains(QStringLiteral("division"), Qt::CaseInsensitive) ||
                messages_[0].contains(QStringLiteral("invalid"), Qt::CaseInsensitive));
        QCOMPARE(wb_->data2D().size(), kept.size());
        // Compares x and y of each sample, showing the failed removal left the trace unchanged.
        for (size_t i = 0; i < kept.size(); ++i)
            QVERIFY(wb_->data2D()[i].x == kept[i].x && wb_->data2D()[i].y == kept[i].y);
    }

    void adjustHeightAndToggleView() {
        // Adjust height with nothing loaded only makes the axis manual.
        QTest::mouseClick(find<QToolButton>("ToolButton40"), Qt::LeftButton);
        // With nothing loaded, the vertical axis is switched to manual and there is nothing to
        // fit.
        QVERIFY(!chart4()->isVerticalAutomatic());

        clickFile("triangle.csv");
        QVERIFY(chart4()->isVerticalAutomatic());  // an import makes it automatic again
        QTest::mouseClick(find<QToolButton>("ToolButton40"), Qt::LeftButton);
        chart4()->zoomTo(QCPRange(1.0, 2.0), QCPRange(0, 10));
        clickFile("triangle.csv");  // also when it was manual before a zoom
        QVERIFY(chart4()->isVerticalAutomatic());
        QVERIFY(!chart4()->isZoomed());
        QTest::mouseClick(find<QToolButton>("ToolButton40"), Qt::LeftButton);
        // The whole trace spans the scaled range of 0..100000.
        QCOMPARE(chart4()->verticalRange().lower, 0.0);
        QCOMPARE(chart4()->verticalRange().upper, 100000.0);
        chart4()->zoomTo(QCPRange(6.0, 9.0), QCPRange(0, 100000));  // the plateau only
        QTest::mouseClick(find<QToolButton>("ToolButton40"), Qt::LeftButton);
        // Over 6..9 min only the plateau is shown: 100 of the 1000 apex scales to 10000, so both
        // ends are 10000.
        QCOMPARE(chart4()->verticalRange().lower, 10000.0);
        QCOMPARE(chart4()->verticalRange().upper, 10000.0);

        QToolButton* toggle = find<QToolButton>("ToolButton33");
        window_->resize(600, 760);
        QTest::qWait(20);
        const int normal = tab_->panel3Width();
        // A stored width of 900 does not fit the 600 px window, and the toggle limits it to 550.
        state_.sp2 = 900;
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(state_.sp2, 550);
        QCOMPARE(state_.sp1, normal);
        QCOMPARE(chart4()->rightMargin(), 15);
        QCOMPARE(chart4()->labelSeparation(), 50);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(tab_->panel3Width(), normal);
        QCOMPARE(chart4()->rightMargin(), 5);
        QCOMPARE(chart4()->labelSeparation(), 20);
        // Too small a stored width is raised to 50, and the file column takes that width.
        state_.sp2 = 20;
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(state_.sp2, 50);
        QCOMPARE(tab_->panel3Width(), 50);
        // Toggles back to the normal view before the copy test.
        QTest::mouseClick(toggle, Qt::LeftButton);

        // Copy toggled view: markers gone, axis fitted, chart on the clipboard, layout back.
        chart4()->undoZoom();
        evaluateAs("RadioButton1");
        // Four marker points after evaluation; the copy below must remove them.
        QCOMPARE(chart4()->pointSeries3()->dataCount(), 4);
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(find<QToolButton>("ToolButton89"), Qt::LeftButton);
        QCOMPARE(chart4()->pointSeries3()->dataCount(), 0);
        QVERIFY(chart4()->calloutTexts().isEmpty());
        // The copy puts both SVG data and a bitmap image on the clipboard.
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/svg+xml")));
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
        // After the copy, the file column width and label separation are those of the normal view
        // again.
        QCOMPARE(tab_->panel3Width(), normal);
        QCOMPARE(chart4()->labelSeparation(), 20);

        // ToolButton83 starts checked (see startsWithKindControlsDisabled); unchecking it hides
        // the time-axis title.
        QTest::mouseClick(find<QToolButton>("ToolButton83"), Qt::LeftButton);
        QVERIFY(!chart4()->timeTitleVisible());
    }

    void importErrorsKeepOrResetAsDocumented() {
        clickFile("triangle.csv");
        evaluateAs("RadioButton2");
        QCOMPARE(chart8()->fastLineSeries3()->dataCount(), 2);

        // All values equal: division by zero, display reset, trace empty.
        clickFile("flat.txt");
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].contains(QStringLiteral("division by zero"), Qt::CaseInsensitive));
        QVERIFY(wb_->data2D().empty());
        QCOMPARE(chart4()->lineSeries1()->dataCount(), 0);
        QCOMPARE(chart8()->fastLineSeries3()->dataCount(), 0);
        QVERIFY(!report().isEmpty());  // the report of the last evaluation stays

        // A file that vanished after it was listed: read error, previous state kept.
        clickFile("three.txt");
        QCOMPARE(wb_->data2D().size(), size_t(3));
        QVERIFY(QFile::rename(dir_.filePath("three.txt"), dir_.filePath("three.moved")));
        // The click handler is called directly while the file is moved away, so the read fails
        // after the file was listed.
        wb_->ShellListView1Click();
        // Moves the file back, because savesTextAndPictures reads three.txt later in the same
        // folder.
        QVERIFY(QFile::rename(dir_.filePath("three.moved"), dir_.filePath("three.txt")));
        QCOMPARE(messages_.size(), 2);
        QVERIFY(messages_[1].contains(QStringLiteral("three.txt")));
        QCOMPARE(wb_->data2D().size(), size_t(3));
        QCOMPARE(chart4()->lineSeries1()->dataCount(), 3);

        // A headed file without a usable sampling rate is refused; nothing changes.
        clickFile("norate.asc");
        QCOMPARE(messages_.size(), 3);
        QVERIFY(messages_[2].contains(QStringLiteral("norate.asc")));
        QCOMPARE(wb_->data2D().size(), size_t(3));

        // Evaluate with nothing found keeps the rows; the report is emptied.
        const size_t rows = state_.DData.size();
        // On the three-sample trace no peaks are found. The report is emptied, but the shared rows
        // keep their count.
        QTest::mouseClick(find<QPushButton>("IntegrateButton"), Qt::LeftButton);
        QVERIFY(report().isEmpty());
        QCOMPARE(state_.DData.size(), rows);
    }

    void savesTextAndPictures() {
        clickFile("three.txt");
        const QString text = dir_.filePath("saved.txt");
        QVERIFY(wb_->saveChromatogramTo(text));
        QFile f(text);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The saved text is the scaled trace, not the file: 10, 30 and 20 become 0, 100000 and
        // 50000, tab-separated with CRLF, and times keep their shortest form.
        QCOMPARE(f.readAll(), QByteArray("0.5\t0\r\n1\t100000\r\n1.5\t50000\r\n"));

        struct Picture {
            const char* name;
            QByteArray magic;
        };
        // Each picture format is tried with its extension; JPEG also with upper-case letters.
        for (const Picture& p : {Picture{"plot.jpg", "\xFF\xD8\xFF"}, Picture{"plot.JPG", "\xFF\xD8\xFF"},
                                 Picture{"plot.bmp", "BM"}, Picture{"plot.png", "\x89PNG"},
                                 Picture{"plot.pdf", "%PDF"}, Picture{"plot.svg", "<?xml"}}) {
            const QString path = dir_.filePath(QString::fromLatin1(p.name));
            QVERIFY2(wb_->saveChartTo(path), p.name);
            QFile picture(path);
            QVERIFY(picture.open(QIODevice::ReadOnly));
            // Checks that the file starts with the leading bytes of the format's signature.
            QVERIFY2(picture.read(p.magic.size()) == p.magic, p.name);
        }
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir_.filePath("printed.pdf"));
        QVERIFY(wb_->printChartTo(printer));
        // printChartTo sets landscape orientation, and the PDF must be larger than 1000 bytes.
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        QVERIFY(QFileInfo(dir_.filePath("printed.pdf")).size() > 1000);

        QVERIFY(messages_.isEmpty());
        // An unsupported extension saves nothing and gives exactly one message.
        QVERIFY(!wb_->saveChartTo(dir_.filePath("plot.gif")));
        QVERIFY(!QFile::exists(dir_.filePath("plot.gif")));
        QCOMPARE(messages_.size(), 1);
    }

    // The shipped examples open and evaluate at once in their kind.
    void examplesEvaluate_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("noiseLevel");
        QTest::newRow("R/S") << "enantiomers-rs.txt" << "RadioButton1" << 20;
        QTest::newRow("E/Z") << "isomers-ez.csv" << "RadioButton2" << 20;
        QTest::newRow("headed") << "headed-export.asc" << "RadioButton1" << 20;
        // The drifting, noisy example needs a noise level of 150; the others use 20.
        QTest::newRow("drift") << "drift-noise.dat" << "RadioButton1" << 150;
    }
    void examplesEvaluate() {
        QFETCH(QString, file);
        QFETCH(QString, radio);
        QFETCH(int, noiseLevel);
        // The noise level is set before the import, so the evaluation done by the radio click uses
        // it.
        find<QSpinBox>("Edit11")->setValue(noiseLevel);
        clickFile(QStringLiteral(KINETRA_EXAMPLES_DIR "/chromatograms"), file);
        QVERIFY(wb_->data2D().size() > 1000);
        evaluateAs(radio.toLatin1().constData());
        QVERIFY(messages_.isEmpty());
        QCOMPARE(state_.DDataLength, 1);
        QVERIFY2(state_.DData[0].good, qPrintable(report()));
        // Bounds that the evaluated rate constant must fall between for every example.
        QVERIFY2(state_.DData[0].kdc > 1e-5 && state_.DData[0].kdc < 1e-2, qPrintable(report()));
    }
};

QTEST_MAIN(SingleChromatogramTabTest)
#include "single_chromatogram_tab_test.moc"
