#pragma once
// The "Single Chromatogram" tab. Left: the column Panel3 with the folder tree
// ShellTreeView1 above the file list ShellListView1 (divided by Splitter3). The
// splitter Splitter1 divides Panel3 from the right-hand area Panel2, which holds Panel4
// (tool bars and the chromatogram chart) above Splitter2 and Panel10 (report tool bar,
// report pane and residual chart) below it.
#include <QString>
#include <QWidget>

#include "common/ui/StatusPanels.h"
#include "kinetics/SharedState.h"

class QFileSystemModel;
class QListView;
class QSplitter;
class QTreeView;

namespace kinetra::ui {

class ChromatogramWorkbench;

class SingleChromatogramTab : public QWidget {
    Q_OBJECT
public:
    SingleChromatogramTab(SharedState& state, StatusPanels& status, QWidget* parent = nullptr);

    QWidget* panel2() const { return Panel2; }
    QWidget* panel3() const { return Panel3; }
    QWidget* panel4() const { return Panel4; }
    QWidget* panel10() const { return Panel10; }
    QTreeView* shellTreeView() const { return ShellTreeView1; }
    QListView* shellListView() const { return ShellListView1; }
    QSplitter* splitter1() const { return Splitter1; }
    QSplitter* splitter2() const { return Splitter2; }
    QSplitter* splitter3() const { return Splitter3; }

    // Empty hosts inside Panel4 and Panel10, each with a QVBoxLayout without margins:
    // the two tool bars and Chart4 above, the report tool bar and the report pane with
    // the residual chart below.
    QWidget* chartToolBarHost() const { return chartToolBarHost_; }
    QWidget* chartHost() const { return chartHost_; }
    QWidget* reportToolBarHost() const { return reportToolBarHost_; }
    QWidget* reportHost() const { return reportHost_; }

    // Sizes the settings and the layout buttons act on. A size set before the tab is
    // laid out is kept and applied when the splitter gets its geometry; the getters
    // return it until then.
    int panel3Width() const;
    void setPanel3Width(int width);
    int panel4Height() const;
    void setPanel4Height(int height);
    int shellTreeHeight() const;
    void setShellTreeHeight(int height);

    // The folder the tree shows (absolute path). setCurrentFolder returns false and
    // changes nothing when the folder does not exist.
    QString currentFolder() const { return currentFolder_; }
    bool setCurrentFolder(const QString& path);

    // Full path of the file selected in the file list, or empty.
    QString selectedFilePath() const;

    // The tool bars, charts, report and handlers of the tab.
    ChromatogramWorkbench* workbench() const { return workbench_; }

signals:
    // DData was replaced by this tab's evaluation.
    void rowsReplaced();
    // The user or the settings chose another folder in the tree.
    void currentFolderChanged(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct PendingSize {
        int value = -1;  // -1: nothing pending
    };
    int firstSize(QSplitter* splitter, const PendingSize& pending) const;
    void setFirstSize(QSplitter* splitter, PendingSize& pending, int value);
    void applyPending(QSplitter* splitter, PendingSize& pending);
    void showFolderFiles(const QString& path);
    void revealCurrentFolder();
    void scheduleScrollToCurrent();

    SharedState& state_;
    StatusPanels& status_;

    QSplitter* Splitter1 = nullptr;
    QWidget* Panel3 = nullptr;
    QSplitter* Splitter3 = nullptr;
    QTreeView* ShellTreeView1 = nullptr;
    QListView* ShellListView1 = nullptr;
    QWidget* Panel2 = nullptr;
    QSplitter* Splitter2 = nullptr;
    QWidget* Panel4 = nullptr;
    QWidget* Panel10 = nullptr;
    QWidget* chartToolBarHost_ = nullptr;
    QWidget* chartHost_ = nullptr;
    QWidget* reportToolBarHost_ = nullptr;
    QWidget* reportHost_ = nullptr;

    QFileSystemModel* folderModel_ = nullptr;
    QFileSystemModel* fileModel_ = nullptr;
    QString currentFolder_;
    bool scrollPending_ = false;
    bool followCurrentFolder_ = true;

    PendingSize pendingPanel3Width_;
    PendingSize pendingPanel4Height_;
    PendingSize pendingShellTreeHeight_;

    ChromatogramWorkbench* workbench_ = nullptr;
};

}  // namespace kinetra::ui
