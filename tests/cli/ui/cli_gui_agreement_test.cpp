// The command-line tool prints what the tabs show: the Batch Job tab's result table and
// the messages of the Data Set tab's Evaluation page, for the shipped examples.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include "batch/ui/BatchJobTab.h"
#include "common/ui/StatusPanels.h"
#include "datasets/ui/DataSetTab.h"
#include "kinetics/SharedState.h"

using namespace kinetra;
using namespace kinetra::ui;

namespace {

QString example(const char* relative) {
    return QFileInfo(QStringLiteral(KINETRA_EXAMPLES_DIR "/") + QLatin1String(relative)).absoluteFilePath();
}

// The tool's standard output as lines (the final line end starts no line).
QStringList runCli(const QStringList& args, int& status) {
    QProcess p;
    p.start(QStringLiteral(KINETRA_CLI_PATH), args);
    if (!p.waitForFinished(120000)) qFatal("kinetra-cli did not finish");
    status = p.exitCode();
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (out.endsWith(QLatin1Char('\n'))) out.chop(1);
    return out.split(QLatin1Char('\n'));
}

}  // namespace

class CliGuiAgreementTest : public QObject {
    Q_OBJECT
private slots:
    void batchTableEqualsThePane_data();
    void batchTableEqualsThePane();
    void dataSetMessagesEqualTheMessagePane();
};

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
    QRadioButton* button = kind == "rs" ? tab.RadioButton3 : kind == "ez" ? tab.RadioButton4 : tab.RadioButton6;
    button->setChecked(true);  // the kind decides whether f(A), f(B) are read
    tab.setOpenFileChooser([&] { return job; });
    tab.OpenBatchJob->setEnabled(true);
    tab.OpenBatchJobClick();
    tab.RunBatchJobClick();

    int exitStatus = -1;
    const QStringList cli = runCli({"batch", job, "--kind", kind}, exitStatus);
    QCOMPARE(exitStatus, 0);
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
    chosen = more;
    tab.AddDatasetClick();
    tab.CalculateDataSetClick();
    auto* pane = tab.findChild<QTextEdit*>(QStringLiteral("RichEdit1"));
    QVERIFY(pane);
    const QStringList shown = pane->toPlainText().split(QLatin1Char('\n'));

    int exitStatus = -1;
    QStringList cli = runCli({"dataset", first, "--add", more}, exitStatus);
    QCOMPARE(exitStatus, 0);
    const qsizetype header = cli.indexOf(QStringLiteral("index\tfilename\ttyp\tkdc\tksim\tksim_1\tkm_1\tgood"));
    QVERIFY(header > 0);
    QCOMPARE(cli.mid(0, header), shown);
    QCOMPARE(cli.size() - header - 1, qsizetype(state.DDataLength));
}

QTEST_MAIN(CliGuiAgreementTest)
#include "cli_gui_agreement_test.moc"
