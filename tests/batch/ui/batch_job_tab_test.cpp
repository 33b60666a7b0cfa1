// The "Batch Job" tab: reading pasted and opened jobs, runs in each kind, the result
// table in the pane, New/Open/Save.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "batch/ui/BatchJobTab.h"
#include "common/ui/MessageBox.h"

using namespace kinetra;
using namespace kinetra::ui;

namespace {

// Job text as it is pasted or opened: a title line, a column-name line, then one row per run, all
// with CR LF ends. Each row has the name plus 15 numbers; the last two columns, fa and fb, are
// only taken in when A->B is selected.
const QString kJob = QStringLiteral(
    "Series 12 May\r\n"
    "name\tt0\ttrA\ttrB\twh1\twh2\tca0\tcb0\tA/B\th1\thp\th2\tn1\tn2\tfa\tfb\r\n"
    "Run 1\t1.5\t10\t12\t15\t18\t1\t1\t5\t100\t20\t90\t4000\t6000\t2\t1\r\n"
    "Run 2\t1.2\t8.4\t9.9\t12\t14\t1\t1.2\t0.8\t100\t18\t80\t5000\t5200\t1\t1.1\r\n");

// Builds the pane lines expected after an evaluation: the job's title, the fixed result header,
// and each run name followed by a tab and its rate text, for example "Run 1\t 1.013E-0003".
QStringList table(const QString& r1, const QString& r2) {
    return {QStringLiteral("Series 12 May"), QStringLiteral("#\tk1 [1/s]"),
            QStringLiteral("Run 1\t") + r1, QStringLiteral("Run 2\t") + r2};
}

}  // namespace

// Qt Test calls init() before every private slot, so each test starts with a new tab on new state
// and no recorded messages.
class BatchJobTabTest : public QObject {
    Q_OBJECT

private:
    // Rows read from a job, the selected kind and the micro-reversibility flag end up here, where
    // tests read them directly.
    SharedState state;
    // Panel 0 holds the file name, 1 the record count, 3 the data error and 4 the evaluation time,
    // as the tests below read them.
    SimpleStatusPanels status;
    // Held by pointer so init() can build a fresh tab for every test.
    std::unique_ptr<BatchJobTab> tab;
    // Filled by the presenter set in initTestCase, so tests can count the reported messages and
    // search their text instead of facing a modal box.
    QStringList messages;

    // Clicks the Paste button, which reads from the system clipboard. The text lands at the pane's
    // caret or over its selection, and the whole pane is then read again as a job.
    void paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        tab->ToolButton1->click();
    }

private slots:
    // Runs once for the whole class. The presenter ignores the parent, kind and title and keeps
    // only the message text.
    void initTestCase() {
        setMessagePresenter([this](QWidget*, MessageKind, const QString&, const QString& text) {
            messages << text;
        });
    }

    // State and panels are reset before the tab is built, so no rows, status text or button states
    // carry over from the previous test.
    void init() {
        state = SharedState();
        status = SimpleStatusPanels();
        messages.clear();
        tab = std::make_unique<BatchJobTab>(state, status);
        tab->resize(900, 500);
        tab->show();
    }

    void startsAsDesigned() {
        QCOMPARE(tab->ToolBar2->objectName(), QStringLiteral("ToolBar2"));
        // Left to right, with the separators between the groups.
        QStringList order;
        // Separators are recorded as "|" and widgets by object name. Actions without a widget are
        // skipped, so the joined string shows both the group layout and the order.
        for (QAction* a : tab->ToolBar2->actions()) {
            if (a->isSeparator()) order << QStringLiteral("|");
            else if (QWidget* w = tab->ToolBar2->widgetForAction(a)) order << w->objectName();
        }
        QCOMPARE(order.join(' '),
                 QStringLiteral("ToolButton12 OpenBatchJob SaveBatchJob | ToolButton2 ToolButton1 | "
                                "RadioButton3 RadioButton4 RadioButton6 | ToolButton41 | Label30 "
                                "Edit26 Label31 Edit27 | RunBatchJob"));
        QCOMPARE(tab->ToolButton12->toolTip(), QStringLiteral("New document"));
        QCOMPARE(tab->OpenBatchJob->toolTip(), QStringLiteral("Open file"));
        QCOMPARE(tab->SaveBatchJob->toolTip(), QStringLiteral("Save to file"));
        QCOMPARE(tab->ToolButton2->toolTip(), QStringLiteral("Copy"));
        QCOMPARE(tab->ToolButton1->toolTip(), QStringLiteral("Paste"));
        QCOMPARE(tab->RadioButton3->text(), QStringLiteral("R/S"));
        QCOMPARE(tab->RadioButton3->toolTip(), QStringLiteral("Enantiomerization"));
        QCOMPARE(tab->RadioButton4->text(), QStringLiteral("E/Z"));
        QCOMPARE(tab->RadioButton4->toolTip(), QStringLiteral("Isomerization/ Epimerization"));
        QCOMPARE(tab->RadioButton6->text(), QStringLiteral("A->B"));
        QCOMPARE(tab->ToolButton41->toolTip(),
                 QStringLiteral("Turn on/off principle of micro reversibility"));
        QCOMPARE(tab->Label30->text(), QStringLiteral("f(A)"));
        QCOMPARE(tab->Label31->text(), QStringLiteral("f(B)"));
        QCOMPARE(tab->Edit26->text(), QStringLiteral("1"));
        QCOMPARE(tab->Edit27->text(), QStringLiteral("1"));
        QCOMPARE(tab->RunBatchJob->text(), QStringLiteral("Evaluate"));

        // Save and Evaluate stay disabled until a job has been read without a data error.
        QVERIFY(tab->ToolButton12->isEnabled() && tab->OpenBatchJob->isEnabled());
        QVERIFY(!tab->SaveBatchJob->isEnabled() && !tab->RunBatchJob->isEnabled());
        QVERIFY(tab->ToolButton2->isEnabled() && tab->ToolButton1->isEnabled());
        QVERIFY(tab->RadioButton3->isChecked());
        // Micro reversibility starts switched on but cannot be changed while R/S is selected. It
        // becomes enabled under E/Z (see pastedJobRunsInEachKind).
        QVERIFY(tab->ToolButton41->isChecked() && !tab->ToolButton41->isEnabled());
        // The f(A)/f(B) boxes and their labels are enabled only while A->B is selected.
        for (QWidget* w : {static_cast<QWidget*>(tab->Label30), static_cast<QWidget*>(tab->Edit26),
                           static_cast<QWidget*>(tab->Label31), static_cast<QWidget*>(tab->Edit27)})
            QVERIFY(!w->isEnabled());

        QCOMPARE(tab->RichEdit3->objectName(), QStringLiteral("RichEdit3"));
        QVERIFY(tab->RichEdit3->toPlainText().isEmpty());
        QCOMPARE(tab->RichEdit3->lineWrapMode(), QTextEdit::NoWrap);
        QCOMPARE(tab->RichEdit3->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(tab->RichEdit3->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(tab->RichEdit3->font().family(), QStringLiteral("Arial"));
        QCOMPARE(tab->RichEdit3->font().pixelSize(), 20);
        QVERIFY(tab->RichEdit3->font().bold());
    }

    // The factor boxes accept only number keys. Typing "1a,5" drops the letter and turns the comma
    // into a point, which gives "1.5".
    void factorBoxesFilterKeys() {
        tab->RadioButton6->click();
        tab->Edit26->clear();
        QTest::keyClicks(tab->Edit26, QStringLiteral("1a,5"));
        QCOMPARE(tab->Edit26->text(), QStringLiteral("1.5"));
    }

    void pastedJobRunsInEachKind() {
        // Counts how often the row set is replaced. One paste gives one signal, and the later kind
        // switches must not add any.
        QSignalSpy replaced(tab.get(), &BatchJobTab::rowsReplaced);
        paste(kJob);
        QCOMPARE(replaced.count(), 1);
        // Panel 0 stays empty here; New writes "No file opened" into it (see
        // faultyJobsReportDataError).
        QCOMPARE(status.panelText(0), QString());  // no file was ever opened
        QCOMPARE(status.panelText(1), QStringLiteral("2 Records"));
        QCOMPARE(status.panelText(3), QString());
        QVERIFY(tab->SaveBatchJob->isEnabled() && tab->RunBatchJob->isEnabled());
        QCOMPARE(state.DDataLength, 2);
        QCOMPARE(state.DData[1].filename, std::string("Run 2"));
        // Under R/S the factor columns are not read, so fa stays 0 even though the job holds 2.
        QCOMPARE(state.DData[0].fa, 0.0);  // read while R/S is selected

        tab->RunBatchJob->click();
        QCOMPARE(tab->paneLines(), table(" 1.013E-0003", " 9.675E-0004"));
        QVERIFY(status.panelText(4).startsWith(QStringLiteral("Evaluation time: ")));
        QVERIFY(status.panelText(4).endsWith(QStringLiteral(" ms")));
        // The R/S run wrote 1 into ratioAB, replacing the 5 from the job.
        QCOMPARE(state.DData[0].ratioAB, 1.0);
        QCOMPARE(state.typus, std::string("Enantiomerization"));
        // Header lines 12-point bold, rows 12-point regular.
        const std::vector<RtfParagraph> paragraphs = tab->paneParagraphs();
        QVERIFY(paragraphs[0].bold && paragraphs[1].bold && !paragraphs[2].bold && !paragraphs[3].bold);
        // The document's own character format is 12 points for both the title block and the first
        // row. This differs from the widget's 20-pixel font checked in startsAsDesigned.
        QTextBlock block = tab->RichEdit3->document()->begin();
        QCOMPARE(block.begin().fragment().charFormat().fontPointSize(), 12.0);
        QCOMPARE(block.next().next().begin().fragment().charFormat().fontPointSize(), 12.0);

        // A kind button re-runs at once from the rows, so the names stay. The R/S run left
        // ratioAB = 1 in the rows, and E/Z takes the rows as they are.
        tab->RadioButton4->click();
        // E/Z enables the micro-reversibility switch but leaves the factor boxes disabled.
        QVERIFY(tab->ToolButton41->isEnabled() && !tab->Edit26->isEnabled());
        QCOMPARE(tab->paneLines(), table(" 7.432E-0004", " 7.359E-0004"));
        QCOMPARE(state.DData[0].ratioAB, 1.0);
        QCOMPARE(state.typus, std::string("Isomerization"));
        QVERIFY(state.pmr);

        tab->ToolButton41->click();  // micro reversibility off: re-run with pmr false
        QVERIFY(!state.pmr);
        QCOMPARE(tab->paneLines(), table(" 6.944E-0004", " 6.867E-0004"));

        // Going back to R/S gives the same table as the first run and disables the switch again,
        // while pmr keeps its false value.
        tab->RadioButton3->click();
        QVERIFY(!tab->ToolButton41->isEnabled());
        QCOMPARE(tab->paneLines(), table(" 1.013E-0003", " 9.675E-0004"));
        QVERIFY(!state.pmr);  // R/S leaves the switch alone
        QCOMPARE(replaced.count(), 1);
        QVERIFY(messages.isEmpty());
    }

    void reactionReadsResponseFactors() {
        // With no rows, the A->B run writes an empty title line and the header only.
        tab->RadioButton6->click();  // no rows yet: the header only
        QVERIFY(tab->Edit26->isEnabled() && tab->Label31->isEnabled());
        QCOMPARE(tab->paneLines(), (QStringList{QString(), QStringLiteral("#\tk1 [1/s]")}));

        // New empties the rows, so the next paste is read under A->B and picks up fa = 2 and fb =
        // 1.1.
        tab->ToolButton12->click();
        paste(kJob);
        QCOMPARE(state.DData[0].fa, 2.0);
        QCOMPARE(state.DData[1].fb, 1.1);
        tab->RunBatchJob->click();
        QCOMPARE(tab->paneLines(), table(" 1.776E-0004", " 8.379E-0004"));

        // With only 14 fields per row, A->B reports a data error.
        tab->ToolButton12->click();
        // Each row here is a name plus 13 numbers. R/S accepts such rows (pasteInsertsAtTheCaret
        // reads one), but A->B needs the two factor columns.
        paste(QStringLiteral("a\nb\nRun 1\t1.5\t10\t12\t15\t18\t1\t1\t5\t100\t20\t90\t4000\t6000\n"));
        QCOMPARE(status.panelText(3), QStringLiteral("Data error"));
    }

    void arithmeticFaultIsReportedAndKeepsThePane() {
        paste(kJob);  // read under R/S: fa = fb = 0
        // The rows still carry fa = fb = 0 from the R/S read. The A->B run stops on the first row,
        // reports one message naming it, and leaves the job text in the pane.
        tab->RadioButton6->click();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("Run 1")), qPrintable(messages[0]));
        QCOMPARE(tab->paneLines().size(), 4);
        QCOMPARE(tab->paneLines()[2].left(6), QStringLiteral("Run 1\t"));
        // The row still ends with fb = 1 from kJob, so the pane was not turned into a result
        // table.
        QVERIFY(tab->paneLines()[2].endsWith(QStringLiteral("\t1")));  // still the job
    }

    void faultyJobsReportDataError_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("header lines only") << QStringLiteral("a\nb\n");
        // A blank line before an otherwise complete row.
        QTest::newRow("blank row") << QStringLiteral("a\nb\n\nRun\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\n");
        QTest::newRow("decimal comma") << QStringLiteral("a\nb\nRun\t1,5\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\n");
        // A dead time t0 of 0 in the first numeric column.
        QTest::newRow("dead time 0") << QStringLiteral("a\nb\nRun\t0\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\n");
        QTest::newRow("name only") << QStringLiteral("a\nb\nRun\n");
    }
    void faultyJobsReportDataError() {
        QFETCH(QString, text);
        // A good job first enables Save and Evaluate, so the test can see that the faulty paste
        // disables them again.
        paste(kJob);
        QVERIFY(tab->RunBatchJob->isEnabled());
        tab->ToolButton12->click();
        QVERIFY(tab->RunBatchJob->isEnabled());  // New leaves the buttons alone
        QCOMPARE(state.DDataLength, 0);
        paste(text);
        // Panel 0 reads "No file opened" because New set it, and no file was opened since.
        QCOMPARE(status.panelText(0), QStringLiteral("No file opened"));
        QCOMPARE(status.panelText(1), QStringLiteral("0 Records"));
        QCOMPARE(status.panelText(3), QStringLiteral("Data error"));
        QVERIFY(!tab->SaveBatchJob->isEnabled() && !tab->RunBatchJob->isEnabled());
        // A kind button still runs the rows as they stand.
        tab->RadioButton3->click();
        // The kind click produces the header lines plus one line per row left in state. It reports
        // no message, unlike the arithmetic fault above.
        QCOMPARE(tab->paneLines().size(), 2 + state.DDataLength);
        QVERIFY(messages.isEmpty());
    }

    void pasteInsertsAtTheCaret() {
        paste(kJob);
        // With the caret at the end, the pasted row is appended after Run 2, which gives three
        // records.
        tab->RichEdit3->moveCursor(QTextCursor::End);
        paste(QStringLiteral("Run 3\t1.5\t10\t12\t15\t18\t1\t1\t5\t100\t20\t90\t4000\t6000"));
        QCOMPARE(status.panelText(1), QStringLiteral("3 Records"));
        QCOMPARE(state.DData[2].filename, std::string("Run 3"));
        // Pasting over a selection replaces it.
        QTextCursor cursor(tab->RichEdit3->document());
        // Selects the whole first block, the title, so the paste replaces only that line and the
        // row count stays 3.
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        tab->RichEdit3->setTextCursor(cursor);
        paste(QStringLiteral("New title"));
        QCOMPARE(tab->paneLines().first(), QStringLiteral("New title"));
        QCOMPARE(state.DDataLength, 3);
    }

    void longPastesKeepTheirPlace() {
        // Long pastes rebuild the pane in one go: the text around the caret must stay.
        paste(kJob);
        QString bulk;
        for (int i = 0; i < 1500; ++i)
            bulk += QStringLiteral("Bulk %1\t1.5\t10\t12\t15\t18\t1\t1\t5\t100\t20\t90\t4000\t6000\n").arg(i);
        // The caret goes after "Run" in "Run 1". The pasted block is then spliced into that line:
        // "Run" joins "Bulk 0" to make the first row, " 1" with the rest of Run 1 becomes row
        // 1500, and Run 2 stays last, 1502 rows in all.
        QTextCursor cursor(tab->RichEdit3->document()->findBlockByNumber(2));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);  // "Run| 1"
        tab->RichEdit3->setTextCursor(cursor);
        const int caret = cursor.position();
        paste(bulk);
        QCOMPARE(state.DDataLength, 1502);
        QCOMPARE(state.DData[0].filename, std::string("RunBulk 0"));
        QCOMPARE(state.DData[1499].filename, std::string("Bulk 1499"));
        QCOMPARE(state.DData[1500].filename, std::string(" 1"));
        QCOMPARE(state.DData[1501].filename, std::string("Run 2"));
        QCOMPARE(tab->paneLines().first(), QStringLiteral("Series 12 May"));
        // After the rebuild the caret sits where the pasted text begins, not at its end.
        QCOMPARE(tab->RichEdit3->textCursor().position(), caret);  // the start of the pasted text

        // Over a selection from inside line 3 to inside the last line.
        cursor = QTextCursor(tab->RichEdit3->document()->findBlockByNumber(2));
        // Block 1503 is now "Run 2", and the +3 ends the selection after "Run". Replacing the
        // selection leaves 1500 bulk rows, then " 2" carrying Run 2's remaining fields (trB 9.9),
        // 1501 rows in all.
        cursor.setPosition(tab->RichEdit3->document()->findBlockByNumber(1503).position() + 3,
                           QTextCursor::KeepAnchor);
        tab->RichEdit3->setTextCursor(cursor);
        paste(bulk);
        QCOMPARE(state.DDataLength, 1501);
        QCOMPARE(state.DData[0].filename, std::string("Bulk 0"));
        QCOMPARE(state.DData[1500].filename, std::string(" 2"));
        QCOMPARE(state.DData[1500].trB, 9.9);
        QCOMPARE(tab->paneLines()[1], QString(kJob).section(QStringLiteral("\r\n"), 1, 1));
        // The pane keeps its fonts: the job's text is still 20-pixel bold.
        QVERIFY(tab->paneParagraphs()[5].bold);
    }

    void copyTakesTheSelectionOnly() {
        paste(kJob);
        QApplication::clipboard()->setText(QStringLiteral("untouched"));
        tab->RichEdit3->moveCursor(QTextCursor::Start);
        // With no selection, Copy leaves the clipboard as it was.
        tab->ToolButton2->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("untouched"));
        tab->RichEdit3->selectAll();
        tab->ToolButton2->click();
        // Selected text comes back with paragraph separators between blocks. These are turned into
        // newlines before comparing with kJob, whose CR LF ends are normalised the same way.
        QCOMPARE(QApplication::clipboard()->text().split(QChar::ParagraphSeparator).join('\n').trimmed(),
                 QString(kJob).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed());
    }

    void saveNewOpenRoundTrip() {
        QTemporaryDir dir;
        // A non-ASCII file name checks that the path survives saving and opening.
        const QString job = dir.filePath(QStringLiteral("job \u00e4.rtf"));
        const QString result = dir.filePath(QStringLiteral("result.rtf"));
        // Braces and backslash are control characters in RTF, and the umlauts, sharp s, alpha and
        // tab need escaping too. The title must come back unchanged.
        const QString title = QStringLiteral("Probe \u00e4\u00df {1} \\ \u03b1\tend");
        paste(title + QStringLiteral("\n") + QString(kJob).section(QStringLiteral("\r\n"), 1));
        const QStringList jobLines = tab->paneLines();
        QCOMPARE(jobLines.first(), title);

        // The chooser stands in for the save dialog: whatever path it returns is written without
        // asking.
        tab->setSaveFileChooser([&] { return job; });
        tab->SaveBatchJob->click();
        QVERIFY(QFile::exists(job));
        tab->RunBatchJob->click();
        const QStringList resultLines = tab->paneLines();
        // The evaluated pane is saved to a second file, so both the job and the result table can
        // be reopened.
        tab->setSaveFileChooser([&] { return result; });
        tab->SaveBatchJob->click();

        tab->ToolButton12->click();
        QVERIFY(tab->RichEdit3->toPlainText().isEmpty());
        QCOMPARE(state.DDataLength, 0);

        tab->setOpenFileChooser([&] { return job; });
        tab->OpenBatchJob->click();
        QCOMPARE(tab->paneLines(), jobLines);
        // Opening a file puts its full path into panel 0 and reads its rows.
        QCOMPARE(status.panelText(0), job);
        QCOMPARE(status.panelText(1), QStringLiteral("2 Records"));

        // The saved result table comes back with its bold header lines.
        tab->setOpenFileChooser([&] { return result; });
        tab->OpenBatchJob->click();
        QCOMPARE(tab->paneLines(), resultLines);
        const std::vector<RtfParagraph> paragraphs = tab->paneParagraphs();
        QVERIFY(paragraphs[0].bold && paragraphs[1].bold && !paragraphs[2].bold);
        QVERIFY(messages.isEmpty());

        // A plain-text job with CR line ends.
        const QString plain = dir.filePath(QStringLiteral("job.txt"));
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QString(kJob).replace(QStringLiteral("\r\n"), QStringLiteral("\r")).toLatin1());
        file.close();
        tab->setOpenFileChooser([&] { return plain; });
        tab->OpenBatchJob->click();
        QCOMPARE(tab->paneLines().size(), 4);
        QCOMPARE(status.panelText(1), QStringLiteral("2 Records"));
    }

    void failedFilesAreReportedAndLoseNothing() {
        paste(kJob);
        const QStringList before = tab->paneLines();
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("missing.rtf"));
        tab->setOpenFileChooser([&] { return missing; });
        // The missing file is reported once with its path, and the pane and rows stay as they
        // were.
        tab->OpenBatchJob->click();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains(missing));
        QCOMPARE(tab->paneLines(), before);
        QCOMPARE(state.DDataLength, 2);

        const QString unwritable = dir.filePath(QStringLiteral("no/such/folder/job.rtf"));
        tab->setSaveFileChooser([&] { return unwritable; });
        // Saving into a folder that does not exist is reported with the file name.
        tab->SaveBatchJob->click();
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages[1].contains(QStringLiteral("job.rtf")));

        // Cancelling either dialog does nothing.
        tab->setOpenFileChooser([] { return QString(); });
        tab->OpenBatchJob->click();
        tab->setSaveFileChooser([] { return QString(); });
        tab->SaveBatchJob->click();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(tab->paneLines(), before);
    }
};

// Creates the application object the widgets and clipboard need, then runs every private slot. The
// moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(BatchJobTabTest)
#include "batch_job_tab_test.moc"
