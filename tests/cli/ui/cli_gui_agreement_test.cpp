// The command-line tool prints what the tabs show: the report of the Single Chromatogram
// tab, the Batch Job tab's result table and the messages of the Data Set tab's Evaluation
// page, for the shipped examples.
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "batch/ui/BatchJobTab.h"
#include "chromatogram/ui/SingleChromatogramTab.h"
#include "common/ui/MessageBox.h"
#include "common/ui/StatusPanels.h"
#include "datasets/ui/DataSetTab.h"
#include "kinetics/SharedState.h"

using namespace kinetra;
using namespace kinetra::ui;

namespace {

// Gives the absolute path of a file under the examples folder.
QString example(const char* relative) {
    return QFileInfo(QStringLiteral(KINETRA_EXAMPLES_DIR "/") + QLatin1String(relative)).absoluteFilePath();
}

// The tool's standard output as lines (the final line end starts no line).
QStringList runCli(const QStringList& args, int& status) {
    // Waits up to 120000 ms; qFatal stops the whole test binary if the tool hangs. Only standard
    // output is returned, and the exit code goes to status.
    QProcess p;
    p.start(QStringLiteral(KINETRA_CLI_PATH), args);
    if (!p.waitForFinished(120000)) qFatal("kinetra-cli did not finish");
    status = p.exitCode();
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Dropping one final line end keeps "a\nb\n" as {"a", "b"}, the same lines the pane text
    // splits into.
    if (out.endsWith(QLatin1Char('\n'))) out.chop(1);
    return out.split(QLatin1Char('\n'));
}

}  // namespace

// Each test drives a tab the way a user does, then runs the tool on the same file and compares
// lines.
class CliGuiAgreementTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reportEqualsTheReportPane_data();
    void reportEqualsTheReportPane();
    void batchTableEqualsThePane_data();
    void batchTableEqualsThePane();
    void dataSetMessagesEqualTheMessagePane();
};

void CliGuiAgreementTest::initTestCase() {
    // A message box would wait for a click; the tests fail on any message instead.
    setMessagePresenter([](QWidget*, MessageKind, const QString&, const QString& text) {
        QFAIL(qPrintable(QStringLiteral("unexpected message: ") + text));
    });
}

void CliGuiAgreementTest::reportEqualsTheReportPane_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("radio");
    // The spin box holds tenths of a minute: 10 pairs with no --dead-time option and 8 with
    // --dead-time 0.8.
    QTest::addColumn<int>("deadTime");  // Edit9 position
    QTest::addColumn<bool>("microReversibility");
    QTest::addColumn<QStringList>("cliOptions");
    QTest::newRow("R/S") << "enantiomers-rs.txt" << "RadioButton1" << 10 << false << QStringList{};
    QTest::newRow("E/Z") << "isomers-ez.csv" << "RadioButton2" << 10 << false << QStringList{"--kind", "ez"};
    QTest::newRow("E/Z t0 0.8, micro-reversibility")
        << "isomers-ez.csv" << "RadioButton2" << 8 << true
        << QStringList{"--kind", "ez", "--dead-time", "0.8", "--micro-reversibility", "on"};
    QTest::newRow("A->B headed file") << "headed-export.asc" << "RadioButton5" << 10 << false
                                      << QStringList{"--kind", "ab"};
}

void CliGuiAgreementTest::reportEqualsTheReportPane() {
    QFETCH(QString, file);
    QFETCH(QString, radio);
    QFETCH(int, deadTime);
    QFETCH(bool, microReversibility);
    QFETCH(QStringList, cliOptions);
    SharedState state;
    SimpleStatusPanels status;
    QWidget window;
    window.resize(1100, 760);
    auto* layout = new QVBoxLayout(&window);
    auto* tab = new SingleChromatogramTab(state, status, &window);
    layout->addWidget(tab);
    window.show();
    // The window must be shown so the list view lays out its items and a click can hit one.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Click the file in the list as the user does, then choose the kind and parameters.
    const QString folder = example("chromatograms");
    QVERIFY(tab->setCurrentFolder(folder));
    auto* list = tab->findChild<QListView*>(QStringLiteral("ShellListView1"));
    QVERIFY(list);
    auto* model = qobject_cast<QFileSystemModel*>(list->model());
    QVERIFY(model);
    QModelIndex index;
    // The file system model fills in the folder in the background, so this retries until the file
    // has an index and a visible rectangle.
    QTRY_VERIFY((index = model->index(QDir(folder).filePath(file))).isValid() && !list->visualRect(index).isEmpty());
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    QTest::mouseClick(tab->findChild<QRadioButton*>(radio), Qt::LeftButton);
    tab->findChild<QSpinBox*>(QStringLiteral("Edit9"))->setValue(deadTime);
    auto* pmrButton = tab->findChild<QToolButton*>(QStringLiteral("ToolButton39"));
    // The button is clicked only when its state differs from the one wanted, since a click toggles
    // it.
    if (pmrButton->isChecked() != microReversibility) pmrButton->click();
    const QStringList shown = tab->findChild<QTextEdit*>(QStringLiteral("RichEdit2"))->toPlainText().split('\n');
    // A pane with fewer than three lines means the file was not evaluated.
    QVERIFY(shown.size() >= 3);

    int exitStatus = -1;
    // The tool gets the full path plus the options that match the chosen radio button, dead time
    // and micro-reversibility.
    const QStringList cli = runCli(QStringList{"evaluate", QDir(folder).filePath(file)} + cliOptions, exitStatus);
    QCOMPARE(exitStatus, 0);
    QCOMPARE(cli, shown);
}

void CliGuiAgreementTest::batchTableEqualsThePane_data() {
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("kind");
    QTest::newRow("R/S") << example("batch/enantiomerization.txt") << "rs";
    QTest::newRow("E/Z") << example("batch/isomerization.txt") << "ez";
    QTest::newRow("E/Z RTF") << example("batch/isomerization.rtf") << "ez";
    QTest::newRow("A->B") << example("batch/reaction.txt") << "ab";
}

void CliGuiAgreementTest::batchTableEqualsThePane() {
    QFETCH(QString, job);
    QFETCH(QString, kind);
    SharedState state;
    SimpleStatusPanels status;
    BatchJobTab tab(state, status);
    // The kind picks the radio button: rs, ez, or otherwise the A->B button.
    QRadioButton* button = kind == "rs" ? tab.RadioButton3 : kind == "ez" ? tab.RadioButton4 : tab.RadioButton6;
    button->setChecked(true);  // the kind decides whether f(A), f(B) are read
    // The chooser returns the job path instead of opening a dialog.
    tab.setOpenFileChooser([&] { return job; });
    tab.OpenBatchJob->setEnabled(true);
    tab.OpenBatchJobClick();
    tab.RunBatchJobClick();

    int exitStatus = -1;
    const QStringList cli = runCli({"batch", job, "--kind", kind}, exitStatus);
    QCOMPARE(exitStatus, 0);
    // Both the table and the exit status must match what the Batch Job tab shows.
    QCOMPARE(cli, tab.paneLines());
}

void CliGuiAgreementTest::dataSetMessagesEqualTheMessagePane() {
    const QString first = example("datasets/enantiomerization.tab");
    const QString more = example("datasets/enantiomerization-more.tab");
    SharedState state;
    SimpleStatusPanels status;
    DataSetTab tab(state, status);
    QString chosen = first;
    tab.setFileChooser([&] { return chosen; });
    tab.OpenDataSetClick();
    // The chooser is changed between clicks so open reads the first table and add reads the
    // second.
    chosen = more;
    tab.AddDatasetClick();
    tab.CalculateDataSetClick();
    auto* pane = tab.findChild<QTextEdit*>(QStringLiteral("RichEdit1"));
    QVERIFY(pane);
    const QStringList shown = pane->toPlainText().split(QLatin1Char('\n'));

    int exitStatus = -1;
    QStringList cli = runCli({"dataset", first, "--add", more}, exitStatus);
    QCOMPARE(exitStatus, 0);
    // The lines before the header are the messages; at least one must come before it.
    const qsizetype header = cli.indexOf(QStringLiteral("index\tfilename\ttyp\tkdc\tksim\tksim_1\tkm_1\tgood"));
    QVERIFY(header > 0);
    QCOMPARE(cli.mid(0, header), shown);
    // Without --regression the lines after the header are only the rows, one per row of the data
    // set.
    QCOMPARE(cli.size() - header - 1, qsizetype(state.DDataLength));
}

// The moc include is needed because the Q_OBJECT test class is declared in this file.
QTEST_MAIN(CliGuiAgreementTest)
#include "cli_gui_agreement_test.moc"
