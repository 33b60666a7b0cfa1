/*
 * Builds the tab's nested splitter layout and the empty host widgets that the workbench fills. It
 * also keeps a folder tree and a file list in step around currentFolder_. Two QFileSystemModel
 * instances serve the views, one for folders and one for chromatogram files. Because the folder
 * model loads in the background, revealing and scrolling to the current folder are retried from
 * model signals and a zero-delay timer, until the user interacts with the tree. Splitter sizes
 * requested before layout are kept in PendingSize fields and placed from the Resize and Show
 * events that the event filter intercepts.
 */
#include "chromatogram/ui/SingleChromatogramTab.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "chromatogram/ChromatogramImport.h"
#include "chromatogram/ui/ChromatogramWorkbench.h"

namespace kinetra::ui {
namespace {

// Returns an empty container whose vertical layout has no margins or spacing, ready for widgets to
// be added later.
QWidget* makeHost(QWidget* parent, const char* name) {
    auto* host = new QWidget(parent);
    host->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return host;
}

// The panes cannot be dragged down to zero size.
QSplitter* makeSplitter(Qt::Orientation orientation, QWidget* parent, const char* name) {
    auto* splitter = new QSplitter(orientation, parent);
    splitter->setObjectName(QLatin1String(name));
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(4);
    return splitter;
}

// Gives the splitter's length along its dividing direction: width for a horizontal splitter,
// height for a vertical one.
int extent(const QSplitter* splitter) {
    return splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
}

}  // namespace

SingleChromatogramTab::SingleChromatogramTab(SharedState& state, StatusPanels& status, QWidget* parent)
    : QWidget(parent), state_(state), status_(status) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    Splitter1 = makeSplitter(Qt::Horizontal, this, "Splitter1");
    layout->addWidget(Splitter1);

    // Left column: folder tree above the file list.
    Panel3 = new QWidget(Splitter1);
    Panel3->setObjectName("Panel3");
    auto* panel3Layout = new QVBoxLayout(Panel3);
    panel3Layout->setContentsMargins(0, 0, 0, 0);
    Splitter3 = makeSplitter(Qt::Vertical, Panel3, "Splitter3");
    panel3Layout->addWidget(Splitter3);

    folderModel_ = new QFileSystemModel(this);
    // The tree lists only directories and drives, without the . and .. entries.
    folderModel_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    folderModel_->setRootPath(QDir::rootPath());
    ShellTreeView1 = new QTreeView(Splitter3);
    ShellTreeView1->setObjectName("ShellTreeView1");
    ShellTreeView1->setModel(folderModel_);
    // Every column after the name column is hidden.
    for (int c = 1; c < folderModel_->columnCount(); ++c) ShellTreeView1->hideColumn(c);
    ShellTreeView1->header()->hide();
    ShellTreeView1->setRootIndex(folderModel_->index(QDir::rootPath()));

    // The file list shows the chromatogram files of the folder, sorted by name; the
    // extensions are compared case-sensitively.
    fileModel_ = new QFileSystemModel(this);
    // CaseSensitive makes the name filters below match the extension's exact case.
    fileModel_->setFilter(QDir::Files | QDir::CaseSensitive);
    QStringList patterns;
    for (std::string_view ext : kChromatogramExtensions)
        patterns << QStringLiteral("*") + QString::fromLatin1(ext.data(), qsizetype(ext.size()));
    fileModel_->setNameFilters(patterns);
    // Files that do not match are hidden instead of being shown greyed out.
    fileModel_->setNameFilterDisables(false);
    ShellListView1 = new QListView(Splitter3);
    ShellListView1->setObjectName("ShellListView1");
    ShellListView1->setModel(fileModel_);
    ShellListView1->setViewMode(QListView::ListMode);
    ShellListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShellListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    fileModel_->sort(0, Qt::AscendingOrder);

    Splitter3->addWidget(ShellTreeView1);
    Splitter3->addWidget(ShellListView1);
    // When Splitter3 grows, the extra height goes to the file list and the tree keeps its size.
    // Splitter2 and Splitter1 below follow the same pattern in favour of the report and the
    // right-hand area.
    Splitter3->setStretchFactor(0, 0);
    Splitter3->setStretchFactor(1, 1);

    // Right-hand area: chart part above Splitter2, report part below.
    Panel2 = new QWidget(Splitter1);
    Panel2->setObjectName("Panel2");
    auto* panel2Layout = new QVBoxLayout(Panel2);
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    Splitter2 = makeSplitter(Qt::Vertical, Panel2, "Splitter2");
    panel2Layout->addWidget(Splitter2);

    Panel4 = new QWidget(Splitter2);
    Panel4->setObjectName("Panel4");
    auto* panel4Layout = new QVBoxLayout(Panel4);
    panel4Layout->setContentsMargins(0, 0, 0, 0);
    panel4Layout->setSpacing(0);
    chartToolBarHost_ = makeHost(Panel4, "ChartToolBarHost");
    chartHost_ = makeHost(Panel4, "ChartHost");
    panel4Layout->addWidget(chartToolBarHost_);
    panel4Layout->addWidget(chartHost_, 1);

    Panel10 = new QWidget(Splitter2);
    Panel10->setObjectName("Panel10");
    auto* panel10Layout = new QVBoxLayout(Panel10);
    panel10Layout->setContentsMargins(0, 0, 0, 0);
    panel10Layout->setSpacing(0);
    reportToolBarHost_ = makeHost(Panel10, "ReportToolBarHost");
    reportHost_ = makeHost(Panel10, "ReportHost");
    panel10Layout->addWidget(reportToolBarHost_);
    panel10Layout->addWidget(reportHost_, 1);

    Splitter2->addWidget(Panel4);
    Splitter2->addWidget(Panel10);
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);

    // The splitters place their handles where the settings say even when the contents
    // would like more room (the contents are clipped then), as the designed window
    // 825 x 610 holds a chart area of 460 pixels.
    for (QWidget* panel : {Panel3, Panel2, Panel4, Panel10, static_cast<QWidget*>(ShellTreeView1),
                           static_cast<QWidget*>(ShellListView1)})
        panel->setMinimumSize(20, 20);

    Splitter1->addWidget(Panel3);
    Splitter1->addWidget(Panel2);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);

    // The filter sees the Resize and Show events that let pending sizes be placed once a splitter
    // has its geometry.
    for (QSplitter* s : {Splitter1, Splitter2, Splitter3}) s->installEventFilter(this);
    // A handle dragged by the user wins over a size that could not be placed yet.
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { pendingPanel3Width_.value = -1; });
    connect(Splitter2, &QSplitter::splitterMoved, this, [this] { pendingPanel4Height_.value = -1; });
    connect(Splitter3, &QSplitter::splitterMoved, this, [this] { pendingShellTreeHeight_.value = -1; });

    connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // A folder path equal to currentFolder_ does nothing. setCurrentFolder stores the
                // path before it moves the tree, so the currentChanged caused by that move neither
                // reloads the list nor emits a second signal.
                if (!current.isValid()) return;
                const QString path = folderModel_->filePath(current);
                if (path.isEmpty() || path == currentFolder_) return;
                currentFolder_ = path;
                showFolderFiles(path);
                emit currentFolderChanged(path);
            });

    // The folder model reads folders in the background: once a folder on the way to the
    // current one is read, the tree can open the path down to it.
    connect(folderModel_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        // The trailing slash stops a sibling that shares the same start from matching. For
        // example, /data/ is not a prefix of /database/x.
        const QString prefix = loaded.endsWith(QLatin1Char('/')) ? loaded : loaded + QLatin1Char('/');
        if (currentFolder_.startsWith(prefix) || currentFolder_ == loaded) revealCurrentFolder();
    });

    // Folders arrive and are sorted a little later; until the user works in the tree
    // itself, it keeps the current folder in view.
    connect(folderModel_, &QAbstractItemModel::layoutChanged, this, [this] { scheduleScrollToCurrent(); });
    connect(folderModel_, &QAbstractItemModel::rowsInserted, this, [this] { scheduleScrollToCurrent(); });
    // Mouse and wheel events arrive at the viewport and key presses at the tree itself, so both
    // objects are filtered.
    ShellTreeView1->viewport()->installEventFilter(this);
    ShellTreeView1->installEventFilter(this);

    // The tab opens on the process working directory.
    setCurrentFolder(QDir::currentPath());

    // The workbench is created last, after every host widget it fills exists, and it receives this
    // tab.
    workbench_ = new ChromatogramWorkbench(*this, state_, status_);
}

// A pending size wins over the live size, so a value that was set and not yet placed reads back
// unchanged. A splitter without panes gives 0.
int SingleChromatogramTab::firstSize(QSplitter* splitter, const PendingSize& pending) const {
    if (pending.value >= 0) return pending.value;
    const QList<int> sizes = splitter->sizes();
    return sizes.isEmpty() ? 0 : sizes.first();
}

void SingleChromatogramTab::setFirstSize(QSplitter* splitter, PendingSize& pending, int value) {
    // Negative requests become 0. The size is stored as pending first and placed right away only
    // when the splitter is visible and has a nonzero length.
    pending.value = std::max(0, value);
    if (splitter->isVisible() && extent(splitter) > 0) applyPending(splitter, pending);
}

void SingleChromatogramTab::applyPending(QSplitter* splitter, PendingSize& pending) {
    if (pending.value < 0) return;
    const QList<int> sizes = splitter->sizes();
    int total = 0;
    for (int s : sizes) total += s;
    // Before layout the panes may sum to 0. Then the space is the splitter length minus one
    // handle: 800 - 4 = 796.
    if (total <= 0) total = extent(splitter) - splitter->handleWidth();
    // The first pane is capped at the available space, and the second pane gets the rest. Example:
    // a wish of 900 with 796 available gives 796 and 0. QSplitter may still adjust the sizes to
    // the 20-pixel minimums, and when the result differs from the wish, the wish stays pending.
    const int first = std::min(pending.value, std::max(0, total));
    splitter->setSizes({first, std::max(0, total - first)});
    // While the splitter is still too small for the wanted size (the window is being
    // laid out), the size stays wanted and is placed again at the next resize.
    if (splitter->sizes().value(0) == pending.value) pending.value = -1;
}

bool SingleChromatogramTab::eventFilter(QObject* watched, QEvent* event) {
    // A mouse press, wheel or key press in the tree stops the automatic scrolling to the current
    // folder until setCurrentFolder turns it back on. These events are never consumed.
    if (watched == ShellTreeView1 || watched == ShellTreeView1->viewport()) {
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::Wheel || t == QEvent::KeyPress)
            followCurrentFolder_ = false;
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        // Apart from the tree and its viewport, which are handled above, only the three splitters
        // have this filter installed.
        auto* splitter = static_cast<QSplitter*>(watched);
        PendingSize* pending = watched == Splitter1   ? &pendingPanel3Width_
                               : watched == Splitter2 ? &pendingPanel4Height_
                               : watched == Splitter3 ? &pendingShellTreeHeight_
                                                      : nullptr;
        if (pending && pending->value >= 0) {
            // Let the splitter lay out its new size first, then place the handle.
            splitter->removeEventFilter(this);
            QCoreApplication::sendEvent(splitter, event);
            splitter->installEventFilter(this);
            if (splitter->isVisible() && extent(splitter) > 0) applyPending(splitter, *pending);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Each getter and setter pairs one splitter with its own pending slot.
int SingleChromatogramTab::panel3Width() const { return firstSize(Splitter1, pendingPanel3Width_); }
void SingleChromatogramTab::setPanel3Width(int width) { setFirstSize(Splitter1, pendingPanel3Width_, width); }
int SingleChromatogramTab::panel4Height() const { return firstSize(Splitter2, pendingPanel4Height_); }
void SingleChromatogramTab::setPanel4Height(int height) { setFirstSize(Splitter2, pendingPanel4Height_, height); }
int SingleChromatogramTab::shellTreeHeight() const { return firstSize(Splitter3, pendingShellTreeHeight_); }
void SingleChromatogramTab::setShellTreeHeight(int height) {
    setFirstSize(Splitter3, pendingShellTreeHeight_, height);
}

// An empty path or a path that is not a directory is refused. Otherwise the path is made absolute
// and cleaned, so a relative a/../b becomes b under the working directory. The folder is emitted
// even when it is unchanged, and automatic following is turned back on.
bool SingleChromatogramTab::setCurrentFolder(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (!info.isDir()) return false;
    const QString folder = QDir::cleanPath(info.absoluteFilePath());
    currentFolder_ = folder;
    followCurrentFolder_ = true;
    revealCurrentFolder();
    showFolderFiles(folder);
    emit currentFolderChanged(folder);
    return true;
}

// The index stays invalid until the model has loaded the path. The directoryLoaded handler calls
// this again as each folder on the way arrives.
void SingleChromatogramTab::revealCurrentFolder() {
    const QModelIndex index = folderModel_->index(currentFolder_);
    if (!index.isValid()) return;
    // The index is set only when it differs, so no extra currentChanged is raised.
    if (ShellTreeView1->currentIndex() != index) ShellTreeView1->setCurrentIndex(index);
    ShellTreeView1->expand(index);
    scheduleScrollToCurrent();
}

// Many model signals in a row still queue a single scroll, because scrollPending_ lets only one
// timer wait at a time.
void SingleChromatogramTab::scheduleScrollToCurrent() {
    // Scrolled once the tree has laid out the folders just opened.
    if (!followCurrentFolder_ || scrollPending_) return;
    scrollPending_ = true;
    // A zero-delay timer runs after the pending events, once the tree has laid out. Following is
    // checked again because the user may have clicked the tree in the meantime.
    QTimer::singleShot(0, this, [this] {
        scrollPending_ = false;
        if (!followCurrentFolder_) return;
        const QModelIndex current = folderModel_->index(currentFolder_);
        if (current.isValid()) ShellTreeView1->scrollTo(current, QAbstractItemView::PositionAtCenter);
    });
}

// Showing the tab reveals the current folder again, in case the model loaded it while the tab was
// hidden.
void SingleChromatogramTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    revealCurrentFolder();
}

void SingleChromatogramTab::showFolderFiles(const QString& path) {
    // setRootPath returns the folder's index, and the list shows that folder's children. Clearing
    // the selection makes selectedFilePath return empty until the user picks a file.
    ShellListView1->setRootIndex(fileModel_->setRootPath(path));
    ShellListView1->clearSelection();
}

// A current index alone does not count, because clearSelection leaves the current index in place.
// Only a selected item gives a path.
QString SingleChromatogramTab::selectedFilePath() const {
    const QModelIndex index = ShellListView1->currentIndex();
    if (!index.isValid() || !ShellListView1->selectionModel()->isSelected(index)) return {};
    return fileModel_->filePath(index);
}

}  // namespace kinetra::ui
