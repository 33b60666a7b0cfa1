#pragma once
// The "Batch Job" tab: the batch pane RichEdit3 and its tool bar ToolBar2. The pane holds
// a job (two header lines, then one chromatogram per line) that is read into the current
// rows, or the result table of the last run.
#include <QString>
#include <QTextCharFormat>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "batch/BatchJob.h"
#include "batch/RichText.h"
#include "common/ui/StatusPanels.h"
#include "kinetics/SharedState.h"

class QButtonGroup;
class QFileDialog;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace kinetra::ui {

class BatchJobTab : public QWidget {
    Q_OBJECT
public:
    BatchJobTab(SharedState& state, StatusPanels& status, QWidget* parent = nullptr);

    // Picks the file to open or save; an empty name means the user cancelled. By default
    // the dialogs OpenDialog2 and SaveDialog2; tests put their own choosers in.
    using FileChooser = std::function<QString()>;
    void setOpenFileChooser(FileChooser chooser) { chooseOpenFile_ = std::move(chooser); }
    void setSaveFileChooser(FileChooser chooser) { chooseSaveFile_ = std::move(chooser); }

    // The pane's lines (an empty last paragraph does not count), with whether each is bold.
    std::vector<RtfParagraph> paneParagraphs() const;
    QStringList paneLines() const;

    // The selected kind of interconversion.
    BatchKind selectedKind() const;

    QToolBar* ToolBar2 = nullptr;
    QToolButton* ToolButton12 = nullptr;  // New
    QToolButton* OpenBatchJob = nullptr;
    QToolButton* SaveBatchJob = nullptr;
    QToolButton* ToolButton2 = nullptr;  // Copy
    QToolButton* ToolButton1 = nullptr;  // Paste
    QRadioButton* RadioButton3 = nullptr;  // R/S
    QRadioButton* RadioButton4 = nullptr;  // E/Z
    QRadioButton* RadioButton6 = nullptr;  // A->B
    QToolButton* ToolButton41 = nullptr;  // principle of micro reversibility
    QLabel* Label30 = nullptr;
    QLineEdit* Edit26 = nullptr;  // f(A)
    QLabel* Label31 = nullptr;
    QLineEdit* Edit27 = nullptr;  // f(B)
    QToolButton* RunBatchJob = nullptr;
    QTextEdit* RichEdit3 = nullptr;

public slots:
    // Reads the pane into the rows and updates the status bar and the Save/Evaluate buttons.
    void ImportBatchJob();
    void OpenBatchJobClick();
    void SaveBatchJobClick();
    void ToolButton12Click();  // New
    void ToolButton1Click();   // Paste
    void ToolButton2Click();   // Copy
    // Evaluates the current rows and replaces the pane by the result table.
    void RunBatchJobClick();
    // Any of the kind buttons: sets the controls that depend on the kind, then runs.
    void RadioButton3Click();

signals:
    // DData was replaced by this tab's rows.
    void rowsReplaced();

private:
    void buildToolBar();
    struct PaneRun {
        QString text;  // "\n" ends a paragraph
        QTextCharFormat format;
    };
    // Replaces the pane's document by one holding the runs; the caret goes to `caret`
    // (-1: the end; a caret far down costs a layout of all lines above it). The undo
    // history starts afresh.
    void replacePane(const std::vector<PaneRun>& runs, int caret);
    void setPaneParagraphs(const std::vector<RtfParagraph>& paragraphs, bool withFormatting);
    void showResultTable(const std::vector<std::string>& table);
    QString runDialog(bool save);

    SharedState& state_;
    StatusPanels& status_;
    QButtonGroup* kindGroup_ = nullptr;
    QFileDialog* OpenDialog2 = nullptr;
    QFileDialog* SaveDialog2 = nullptr;
    QString lastOpenedFile_;  // the file last chosen in the open dialog
    FileChooser chooseOpenFile_;
    FileChooser chooseSaveFile_;
};

}  // namespace kinetra::ui
