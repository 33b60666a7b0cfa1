/*
 * A Qt tab that edits a batch job as text in the pane RichEdit3 and drives loading, saving and
 * evaluation from the tool bar ToolBar2. Opening a file, a long paste and a finished run each
 * build a fresh document through replacePane and swap it into the pane. After a file is opened or
 * text is pasted, ImportBatchJob reads the pane's lines into the rows of the shared state and
 * updates the status panels and the Save and Evaluate buttons. Evaluate runs the job on those rows
 * and replaces the pane with the result table. Files are picked through replaceable chooser
 * functions that by default run dialogs made on first use.
 */
#include "batch/ui/BatchJobTab.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <algorithm>
#include <tuple>

#include "common/TextDecoding.h"
#include "common/ui/KeyPressChecker.h"
#include "common/ui/MessageBox.h"

namespace kinetra::ui {

namespace {

// The hourglass while a command works; restored however the command ends.
class BusyCursor {
public:
    // Declared inside the try block of RunBatchJobClick, so the destructor restores the cursor
    // before either catch block shows its message box.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

QToolButton* makeButton(QToolBar* bar, const char* name, const QString& text, const QString& hint,
                        const QIcon& icon = QIcon()) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setIcon(icon);
    // Given an icon, the button shows only the icon. The text appears only when the icon is null,
    // as for MR and Evaluate, or when the theme has no edit-copy or edit-paste icon.
    button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    bar->addWidget(button);
    return button;
}

// Pasted text of at least this many lines rebuilds the pane in one go.
constexpr int kBulkPasteLines = 1000;

QTextCharFormat tableFormat(bool bold) {
    QTextCharFormat format;
    // Result tables always use 12 points, whatever size the pane's default font has.
    format.setFontPointSize(12);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

// Clipboard text from other programs may end its lines with CR LF or CR; the pane takes
// one paragraph per line.
QString withLineFeeds(QString text) {
    // CR LF must be replaced before a lone CR; in the other order each CR LF would become two line
    // feeds and leave an empty paragraph.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

BatchJobTab::BatchJobTab(SharedState& state, StatusPanels& status, QWidget* parent)
    : QWidget(parent), state_(state), status_(status) {
    setObjectName(QStringLiteral("BatchJobTab"));
    buildToolBar();

    RichEdit3 = new QTextEdit(this);
    RichEdit3->setObjectName(QStringLiteral("RichEdit3"));
    RichEdit3->setAcceptRichText(true);
    // Without wrapping, each job line stays on one screen row.
    RichEdit3->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Arial"));
    // With a pixel size set, pointSizeF() returns -1, so SaveBatchJobClick converts: 20 px × 0.75
    // = 15 pt, written as 30 half points.
    font.setPixelSize(20);
    font.setBold(true);
    RichEdit3->setFont(font);
    // The document's default font is what paneParagraphs resolves fragment formats against, and
    // replacePane copies it to each new document.
    RichEdit3->document()->setDefaultFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar2);
    layout->addWidget(RichEdit3, 1);

    // Tests swap these out through setOpenFileChooser and setSaveFileChooser.
    chooseOpenFile_ = [this] { return runDialog(false); };
    chooseSaveFile_ = [this] { return runDialog(true); };
}

void BatchJobTab::buildToolBar() {
    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setMovable(false);
    QStyle* st = style();

    ToolButton12 = makeButton(ToolBar2, "ToolButton12", tr("New"), QStringLiteral("New document"),
                              st->standardIcon(QStyle::SP_FileIcon));
    OpenBatchJob = makeButton(ToolBar2, "OpenBatchJob", tr("Open"), QStringLiteral("Open file"),
                              st->standardIcon(QStyle::SP_DialogOpenButton));
    SaveBatchJob = makeButton(ToolBar2, "SaveBatchJob", tr("Save"), QStringLiteral("Save to file"),
                              st->standardIcon(QStyle::SP_DialogSaveButton));
    // Save and Evaluate stay disabled until ImportBatchJob reads the pane without error.
    SaveBatchJob->setEnabled(false);
    ToolBar2->addSeparator();
    ToolButton2 = makeButton(ToolBar2, "ToolButton2", tr("Copy"), QStringLiteral("Copy"),
                             QIcon::fromTheme(QStringLiteral("edit-copy")));
    ToolButton1 = makeButton(ToolBar2, "ToolButton1", tr("Paste"), QStringLiteral("Paste"),
                             QIcon::fromTheme(QStringLiteral("edit-paste")));
    ToolBar2->addSeparator();

    // The group makes the three kind buttons exclusive.
    kindGroup_ = new QButtonGroup(this);
    auto addKind = [this](const char* name, const QString& caption, const QString& hint) {
        auto* radio = new QRadioButton(caption, ToolBar2);
        radio->setObjectName(QLatin1String(name));
        radio->setToolTip(hint);
        kindGroup_->addButton(radio);
        ToolBar2->addWidget(radio);
        // All three kind buttons share one slot, which works out the kind from whichever button is
        // checked.
        connect(radio, &QRadioButton::clicked, this, &BatchJobTab::RadioButton3Click);
        return radio;
    };
    RadioButton3 = addKind("RadioButton3", QStringLiteral("R/S"), QStringLiteral("Enantiomerization"));
    RadioButton4 =
        addKind("RadioButton4", QStringLiteral("E/Z"), QStringLiteral("Isomerization/ Epimerization"));
    RadioButton6 = addKind("RadioButton6", QStringLiteral("A->B"), QString());
    // R/S starts checked, which matches MR and the f(A) and f(B) controls starting disabled;
    // RadioButton3Click enables them only for other kinds.
    RadioButton3->setChecked(true);
    ToolBar2->addSeparator();

    ToolButton41 = makeButton(ToolBar2, "ToolButton41", QStringLiteral("MR"),
                              QStringLiteral("Turn on/off principle of micro reversibility"));
    ToolButton41->setCheckable(true);
    ToolButton41->setChecked(true);
    ToolButton41->setEnabled(false);
    ToolBar2->addSeparator();

    auto addFactor = [this](const char* labelName, const QString& caption, const char* editName) {
        auto* label = new QLabel(caption, ToolBar2);
        label->setObjectName(QLatin1String(labelName));
        label->setContentsMargins(4, 0, 4, 0);
        label->setEnabled(false);
        ToolBar2->addWidget(label);
        auto* edit = new QLineEdit(QStringLiteral("1"), ToolBar2);
        edit->setObjectName(QLatin1String(editName));
        edit->setMaximumWidth(60);
        edit->setEnabled(false);
        installKeyPressChecker(edit);
        ToolBar2->addWidget(edit);
        return std::pair{label, edit};
    };
    std::tie(Label30, Edit26) = addFactor("Label30", QStringLiteral("f(A)"), "Edit26");
    std::tie(Label31, Edit27) = addFactor("Label31", QStringLiteral("f(B)"), "Edit27");
    ToolBar2->addSeparator();

    RunBatchJob = makeButton(ToolBar2, "RunBatchJob", QStringLiteral("Evaluate"),
                             QStringLiteral("Evaluate"));
    RunBatchJob->setEnabled(false);

    connect(ToolButton12, &QToolButton::clicked, this, &BatchJobTab::ToolButton12Click);
    connect(OpenBatchJob, &QToolButton::clicked, this, &BatchJobTab::OpenBatchJobClick);
    connect(SaveBatchJob, &QToolButton::clicked, this, &BatchJobTab::SaveBatchJobClick);
    connect(ToolButton2, &QToolButton::clicked, this, &BatchJobTab::ToolButton2Click);
    connect(ToolButton1, &QToolButton::clicked, this, &BatchJobTab::ToolButton1Click);
    // Toggling MR re-runs the evaluation, which reads the button's new checked state.
    connect(ToolButton41, &QToolButton::clicked, this, &BatchJobTab::RunBatchJobClick);
    connect(RunBatchJob, &QToolButton::clicked, this, &BatchJobTab::RunBatchJobClick);
}

QString BatchJobTab::runDialog(bool save) {
    // A reference to the member pointer, so a dialog made here is stored and reused by later calls
    // of the same kind.
    QFileDialog*& dialog = save ? SaveDialog2 : OpenDialog2;
    if (!dialog) {
        dialog = new QFileDialog(this);
        dialog->setObjectName(save ? QStringLiteral("SaveDialog2") : QStringLiteral("OpenDialog2"));
        if (save) {
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            dialog->setFileMode(QFileDialog::AnyFile);
        } else {
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            dialog->setFileMode(QFileDialog::ExistingFile);
        }
    }
    // A cancelled dialog, or one with no selection, gives an empty name, which the callers treat
    // as "do nothing".
    if (dialog->exec() != QDialog::Accepted) return QString();
    const QStringList files = dialog->selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

// A paragraph is bold only when it is non-empty and every fragment's font is bold once resolved
// against the document's default font. Because that default is bold, a fragment with no weight of
// its own counts as bold. The inner loop stops at the first regular fragment.
std::vector<RtfParagraph> BatchJobTab::paneParagraphs() const {
    std::vector<RtfParagraph> paragraphs;
    const QTextDocument* doc = RichEdit3->document();
    const QFont base = doc->defaultFont();
    paragraphs.reserve(static_cast<size_t>(doc->blockCount()));
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        RtfParagraph p;
        p.text = block.text().toStdString();
        bool bold = !p.text.empty();
        for (auto it = block.begin(); bold && !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && !fragment.charFormat().font().resolve(base).bold()) bold = false;
        }
        p.bold = bold;
        paragraphs.push_back(std::move(p));
    }
    // An empty last paragraph is where the caret goes after the last line end.
    if (!paragraphs.empty() && paragraphs.back().text.empty()) paragraphs.pop_back();
    return paragraphs;
}

QStringList BatchJobTab::paneLines() const {
    QStringList lines;
    for (const RtfParagraph& p : paneParagraphs()) lines << QString::fromStdString(p.text);
    return lines;
}

// E/Z is checked before A->B. R/S is the fallback, which also covers the case where no button is
// checked.
BatchKind BatchJobTab::selectedKind() const {
    if (RadioButton4->isChecked()) return BatchKind::Isomerization;
    if (RadioButton6->isChecked()) return BatchKind::Reaction;
    return BatchKind::Enantiomerization;
}

void BatchJobTab::ImportBatchJob() {
    std::vector<std::string> texts;
    {
        const QTextDocument* doc = RichEdit3->document();
        // texts owns the strings that the string_views built below point into, so it must outlive
        // the call to kinetra::ImportBatchJob.
        texts.reserve(static_cast<size_t>(doc->blockCount()));
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
            texts.push_back(block.text().toStdString());
        // Drops the empty block after a final line end, the same rule paneParagraphs follows.
        if (!texts.empty() && texts.back().empty()) texts.pop_back();
    }
    const std::vector<std::string_view> lines(texts.begin(), texts.end());
    // The third argument says whether the A->B kind is selected.
    const bool error = kinetra::ImportBatchJob(state_, lines, RadioButton6->isChecked());

    status_.setPanelText(2, QString());
    if (error) {
        SaveBatchJob->setEnabled(false);
        RunBatchJob->setEnabled(false);
        status_.setPanelText(0, QStringLiteral("No file opened"));
        status_.setPanelText(1, QStringLiteral("0 Records"));
        status_.setPanelText(3, QStringLiteral("Data error"));
    } else {
        SaveBatchJob->setEnabled(true);
        RunBatchJob->setEnabled(true);
        // After a paste this still shows the file last opened, or nothing when no file was opened.
        status_.setPanelText(0, QDir::toNativeSeparators(lastOpenedFile_));
        status_.setPanelText(1, QString::number(state_.DDataLength) + QStringLiteral(" Records"));
        status_.setPanelText(3, QString());
    }
    // Emitted whether or not the import found an error.
    emit rowsReplaced();
}

void BatchJobTab::replacePane(const std::vector<PaneRun>& runs, int caret) {
    // Filling a document that no view shows is fast; a shown one lays out line by line.
    // The filled document then replaces the pane's as a whole.
    QTextDocument* old = RichEdit3->document();
    // The new document is a child of the pane, so a later replacement, or the pane's own
    // destruction, frees it.
    auto* doc = new QTextDocument(RichEdit3);
    doc->setDefaultFont(old->defaultFont());
    // Undo is off while filling, so the insertions leave no history; turning it back on afterwards
    // starts an empty history.
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    size_t i = 0;
    while (i < runs.size()) {
        // Neighbouring runs of the same format go in with one insertion.
        QString text = runs[i].text;
        size_t j = i + 1;
        while (j < runs.size() && runs[j].format == runs[i].format) text += runs[j++].text;
        cursor.insertText(text, runs[i].format);
        i = j;
    }
    doc->setUndoRedoEnabled(true);
    // Read before the swap, because the current format belongs to the pane's cursor on the old
    // document; it is restored at the end.
    const QTextCharFormat typing = RichEdit3->currentCharFormat();
    // The pane deletes a document of its own making itself; ours are children of the pane.
    const bool ours = old->parent() == RichEdit3;
    RichEdit3->setDocument(doc);
    if (ours) delete old;
    QTextCursor at(doc);
    // characterCount includes the closing paragraph separator. In "ab" the count is 3, so a caret
    // of -1 or of 7 lands at position 2, the end.
    at.setPosition(caret < 0 ? doc->characterCount() - 1 : std::min(caret, doc->characterCount() - 1));
    RichEdit3->setTextCursor(at);
    RichEdit3->setCurrentCharFormat(typing);
}

void BatchJobTab::setPaneParagraphs(const std::vector<RtfParagraph>& paragraphs, bool withFormatting) {
    const QTextCharFormat current = RichEdit3->currentCharFormat();
    std::vector<PaneRun> runs;
    runs.reserve(paragraphs.size());
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        QTextCharFormat format = current;
        // Only documents read as RTF set the weight; plain text takes the format at the caret.
        if (withFormatting) format.setFontWeight(paragraphs[i].bold ? QFont::Bold : QFont::Normal);
        QString text = QString::fromStdString(paragraphs[i].text);
        // No separator goes after the last paragraph, so the pane gets no extra empty paragraph at
        // the end.
        if (i + 1 < paragraphs.size()) text += QLatin1Char('\n');
        runs.push_back({std::move(text), format});
    }
    replacePane(runs, 0);
}

void BatchJobTab::OpenBatchJobClick() {
    const QString path = chooseOpenFile_ ? chooseOpenFile_() : QString();
    if (path.isEmpty()) return;
    std::string bytes;
    try {
        bytes = readFileBytes(path.toStdString());
    } catch (const std::exception& e) {
        // The pane and the rows stay as they were: nothing typed in the pane is lost.
        showError(this, QString::fromStdString(e.what()));
        return;
    }
    // Set only once the bytes were read, so a failed open keeps the previous name for the status
    // bar.
    lastOpenedFile_ = path;
    const bool rtf = looksLikeRtf(bytes);
    setPaneParagraphs(readDocumentParagraphs(bytes), rtf);
    ImportBatchJob();
}

void BatchJobTab::SaveBatchJobClick() {
    const QString path = chooseSaveFile_ ? chooseSaveFile_() : QString();
    if (path.isEmpty()) return;
    const QFont font = RichEdit3->document()->defaultFont();
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    const std::string doc =
        writeRtf(paneParagraphs(), font.family().toStdString(), static_cast<int>(points * 2 + 0.5));
    try {
        writeFileAtomic(path.toStdString(), doc);
    } catch (const std::exception& e) {
        showError(this, QString::fromStdString(e.what()));
    }
}

void BatchJobTab::ToolButton12Click() {
    RichEdit3->clear();
    // The rows are cleared together with the pane, and listeners are told the rows changed.
    state_.clearRows();
    emit rowsReplaced();
}

void BatchJobTab::ToolButton1Click() {
    const QString text = withLineFeeds(QApplication::clipboard()->text());
    QTextCursor cursor = RichEdit3->textCursor();
    // 999 line feeds still paste as an ordinary edit; 1000 or more rebuild the pane.
    if (text.count(QLatin1Char('\n')) < kBulkPasteLines) {
        // One edit block, so the paste is one undo step.
        cursor.beginEditBlock();
        cursor.insertText(text);  // replaces the selection, if any
        cursor.endEditBlock();
        RichEdit3->setTextCursor(cursor);
    } else {
        // A long paste: the pane is rebuilt around it in one go, each paragraph keeping
        // the format of its text, the pasted text taking the format at the caret.
        const int from = cursor.selectionStart();
        const int to = cursor.selectionEnd();
        const QTextCharFormat pasted = cursor.charFormat();
        std::vector<PaneRun> runs;
        const QTextDocument* doc = RichEdit3->document();
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const int start = block.position();
            const QString blockText = block.text();
            const int end = start + static_cast<int>(blockText.size());  // the separator's position
            const QTextCharFormat format =
                block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
            const QString separator = block.next().isValid() ? QStringLiteral("\n") : QString();
            // Example: selection 5–12 over "abcdefg" (separator at 7) and "hijklmn" (start 8). The
            // first block gives "abcde" followed by the pasted text. The second gives mid(12−8) =
            // "mn". So "fg", the line end and "hijk" are replaced.
            if (end < from) {  // wholly before the caret
                runs.push_back({blockText + separator, format});
                continue;
            }
            if (from >= start) {  // the caret or the selection's start is in this block
                runs.push_back({blockText.left(from - start), format});
                runs.push_back({text, pasted});
            }
            // A block that lies wholly inside the selection adds nothing here, which deletes it.
            if (end >= to) {  // what follows the selection
                const int keep = std::max(start, to);
                runs.push_back({blockText.mid(keep - start) + separator, format});
            }
        }
        // The caret goes to the start of the pasted text: showing a caret further down
        // would make the pane lay out every line above it before it can respond again.
        replacePane(runs, from);
    }
    // Both paste paths end by reading the pane into the rows.
    ImportBatchJob();
}

void BatchJobTab::ToolButton2Click() {
    // With no selection this does nothing, so the clipboard keeps what it held.
    if (RichEdit3->textCursor().hasSelection()) RichEdit3->copy();
}

void BatchJobTab::RunBatchJobClick() {
    // Taken before the run, because the result table replaces the pane and gets this line as its
    // first argument.
    const QString firstLine = RichEdit3->document()->begin().text();
    int ms = 0;
    try {
        const BusyCursor busy;
        ms = kinetra::RunBatchJob(state_, selectedKind(), ToolButton41->isChecked());
    } catch (const BatchRowError& e) {
        // The message numbers rows from 1, while the error's row index starts at 0.
        showError(this, QString::fromUtf8(e.what()) + QStringLiteral("\nRow %1: %2")
                                                         .arg(e.row() + 1)
                                                         .arg(QString::fromStdString(e.rowName())));
        return;
    } catch (const ArithmeticError& e) {
        showError(this, QString::fromUtf8(e.what()));
        return;
    }
    // Status panel 4 shows the run time that kinetra::RunBatchJob returned.
    status_.setPanelText(4, QStringLiteral("Evaluation time: %1 ms").arg(ms));
    showResultTable(batchResultTable(firstLine.toStdString(), state_.DData));
}

void BatchJobTab::showResultTable(const std::vector<std::string>& table) {
    const QTextCharFormat header = tableFormat(true);
    const QTextCharFormat regular = tableFormat(false);
    std::vector<PaneRun> runs;
    // Reads table[0] and table[1] unchecked, so the table must hold at least two lines; both go in
    // bold as one run.
    runs.push_back({QString::fromStdString(table[0]) + QLatin1Char('\n') +
                        QString::fromStdString(table[1]),
                    header});
    if (table.size() > static_cast<size_t>(kBatchHeaderLines)) {
        std::string rows;
        size_t size = 0;
        for (size_t i = kBatchHeaderLines; i < table.size(); ++i) size += table[i].size() + 1;
        rows.reserve(size);
        for (size_t i = kBatchHeaderLines; i < table.size(); ++i) {
            // Each row starts with its own line end, so the header's last line is ended and no
            // empty paragraph trails the table.
            rows += '\n';
            rows += table[i];
        }
        runs.push_back({QString::fromStdString(rows), regular});
    }
    replacePane(runs, 0);
    // Typing after a run goes on in the table's 12-point regular text.
    RichEdit3->setCurrentCharFormat(regular);
}

void BatchJobTab::RadioButton3Click() {
    const BatchKind kind = selectedKind();
    // MR applies only to E/Z and A->B, and the factors f(A) and f(B) only to A->B.
    ToolButton41->setEnabled(kind != BatchKind::Enantiomerization);
    const bool factors = kind == BatchKind::Reaction;
    Label30->setEnabled(factors);
    Edit26->setEnabled(factors);
    Label31->setEnabled(factors);
    Edit27->setEnabled(factors);
    // Choosing a kind evaluates right away with the new settings.
    RunBatchJobClick();
}

}  // namespace kinetra::ui
