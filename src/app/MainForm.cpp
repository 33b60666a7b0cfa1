/*
 * Builds the main window from a tab widget holding four tabs that share one SharedState, a menu of
 * three entries and a status bar of six fixed-width panels. The constructor first applies the
 * designed sizes, and then applySettings reads the Position and Directories sections of the
 * settings file and overrides them. The destructor writes the settings back unless writeSettings
 * already ran. The window is placed at its first show, when placeWindow resizes it to the stored
 * outer size minus the known frame and centres it in the work area. event() repeats that placement
 * once if the window manager's frame becomes known within two seconds.
 */
#include "app/MainForm.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include "app/AboutBox.h"
#include "app/ReferencesTab.h"
#include "app/Settings.h"
#include "app/ShellServices.h"
#include "batch/ui/BatchJobTab.h"
#include "chromatogram/ui/SingleChromatogramTab.h"
#include "common/ui/MessageBox.h"
#include "datasets/ui/DataSetTab.h"

namespace kinetra::ui {
namespace {

// Pixel widths of status panels 0 to 5, applied as fixed widths; the array size must match the six
// panels that buildStatusBar creates.
constexpr std::array<int, 6> kPanelWidths = {250, 100, 120, 120, 140, 120};

// An empty argument falls back to the writable documents location, and to the home folder when the
// platform reports none.
QString documentsFolderOrHome(const QString& given) {
    if (!given.isEmpty()) return given;
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) docs = QDir::homePath();
    return docs;
}

// A name that a tab set for itself is kept; the designed name is only filled in when the tab left
// the name empty.
void nameIfUnnamed(QWidget* w, const char* name) {
    if (w->objectName().isEmpty()) w->setObjectName(QLatin1String(name));
}

}  // namespace

TMainForm::TMainForm(const QString& documentsFolder, QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    setWindowTitle(QStringLiteral("Kinetra"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    setCentralWidget(PageControl1);
    // The status bar comes first, so every entry of panels_ exists before the tabs, which receive
    // this window, are created.
    buildStatusBar();
    buildMenu();

    singleTab_ = new SingleChromatogramTab(state_, *this, PageControl1);
    batchTab_ = new BatchJobTab(state_, *this, PageControl1);
    dataSetTab_ = new DataSetTab(state_, *this, PageControl1);
    referencesTab_ = new ReferencesTab(PageControl1);
    nameIfUnnamed(singleTab_, "TabSheet1");
    nameIfUnnamed(batchTab_, "TabSheet2");
    nameIfUnnamed(dataSetTab_, "TabSheet3");
    PageControl1->addTab(singleTab_, QStringLiteral("Single Chromatogram"));
    PageControl1->addTab(batchTab_, QStringLiteral("Batch Job"));
    PageControl1->addTab(dataSetTab_, QStringLiteral("Data Set"));
    PageControl1->addTab(referencesTab_, QStringLiteral("References"));
    PageControl1->setCurrentIndex(0);

    // Whichever tab replaced the rows last owns them; the data-set controls then no
    // longer apply to them.
    connect(singleTab_, &SingleChromatogramTab::rowsReplaced, dataSetTab_, &DataSetTab::onRowsReplacedElsewhere);
    connect(batchTab_, &BatchJobTab::rowsReplaced, dataSetTab_, &DataSetTab::onRowsReplacedElsewhere);

    // Example: with an empty argument and a documents folder of /home/u/Documents, the result is
    // /home/u/Documents/Kinetra; cleanPath drops a doubled separator when the given folder ends
    // with one.
    myfolder_ = QDir::cleanPath(documentsFolderOrHome(documentsFolder) + QLatin1Char('/') +
                                QLatin1String(settings::kFolderName));
    state_.myfolder = QDir::toNativeSeparators(myfolder_).toStdString();

    // The designed sizes, which the settings then replace.
    resize(outerWidth_, outerHeight_);
    // These designed values remain whenever applySettings stops at a faulty key before it reaches
    // the matching splitter key.
    singleTab_->setPanel3Width(250);
    singleTab_->setPanel4Height(460);
    singleTab_->setShellTreeHeight(320);
    applySettings();

    state_.clearRows();
    state_.DataEvaluated = false;
    state_.pmr = true;
}

// writeSettings sets settingsWritten_ even when the file could not be written, so a failed earlier
// write is not repeated here and no second message box appears.
TMainForm::~TMainForm() {
    // FormDestroy: the settings, then the rows.
    if (!settingsWritten_) writeSettings();
    state_.clearRows();
}

QString TMainForm::settingsFilePath() const {
    return myfolder_ + QLatin1Char('/') + QLatin1String(settings::kFileName);
}

void TMainForm::buildMenu() {
    QMenuBar* menu = menuBar();
    menu->setObjectName("MainMenu");
    QAction* about = menu->addAction(QStringLiteral("&About"));
    about->setObjectName("About1");
    connect(about, &QAction::triggered, this, &TMainForm::About1Click);
    QMenu* information = menu->addMenu(QStringLiteral("&Information"));
    information->setObjectName("Information1");
    QAction* email = information->addAction(QStringLiteral("&e-mail contact"));
    email->setObjectName("emailcontact1");
    connect(email, &QAction::triggered, this, &TMainForm::emailcontact1Click);
    QAction* exitAction = menu->addAction(QStringLiteral("&Exit"));
    exitAction->setObjectName("Exit1");
    connect(exitAction, &QAction::triggered, this, &TMainForm::Exit1Click);
}

void TMainForm::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    // The six sunken labels are added left to right, and panels_ keeps each one so that
    // setPanelText can reach it by index.
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setFixedWidth(kPanelWidths[i]);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(3);
        bar->addWidget(label);
        panels_[i] = label;
    }
    panels_[0]->setText(QStringLiteral("No file opened"));
    panels_[1]->setText(QStringLiteral("0 Records"));
}

// Indexes outside 0..5 are ignored; for them panelText returns an empty string and statusPanel
// returns a null pointer.
void TMainForm::setPanelText(int panel, const QString& text) {
    if (panel >= 0 && panel < 6) panels_[panel]->setText(text);
}

QString TMainForm::panelText(int panel) const {
    return (panel >= 0 && panel < 6) ? panels_[panel]->text() : QString();
}

QLabel* TMainForm::statusPanel(int panel) const { return (panel >= 0 && panel < 6) ? panels_[panel] : nullptr; }

void TMainForm::applySettings() {
    // Creating a folder that exists already is harmless.
    QDir().mkpath(myfolder_);
    const QString path = settingsFilePath();
    // A missing file reads as empty, so every key then takes its default.
    const IniFile ini = readIniFile(path);
    const QString position = QLatin1String(settings::kPosition);

    // Each key is converted as it is read; a value that is not an integer is reported,
    // and the keys after it keep their defaults.
    bool failed = false;
    // Returns false without reading once an earlier key has failed, so only the first faulty value
    // gets a message box; out is written only on success.
    auto readInt = [&](const char* key, int defaultValue, int& out) {
        if (failed) return false;
        // A missing key yields its default as text, which parses back to the same default.
        const QString text = ini.value(position, QLatin1String(key), QString::number(defaultValue));
        const std::optional<int> v = parseSettingsInteger(text);
        if (!v) {
            failed = true;
            showError(this, QStringLiteral("'%1' is not a valid integer value.\n\nSetting %2 in section [%3] of %4")
                                .arg(text, QLatin1String(key), position, QDir::toNativeSeparators(path)));
            return false;
        }
        out = *v;
        return true;
    };

    int top = 1, left = 1, height = 610, width = 825, split1 = 250, split3 = 460, split4 = 320;
    int split2 = 250, formState = 0;
    // Top and Left are read and kept; the window opens centred in the work area.
    if (readInt("Top", 1, top) && readInt("Left", 1, left) && readInt("Height", 610, height)) {
        // Example: Height=0 or Height=-5 gives an outer height of 1.
        outerHeight_ = std::max(1, height);
        // Resizing after each key means that a failure at Width still leaves the new height
        // applied.
        resize(outerWidth_, outerHeight_);
        if (readInt("Width", 825, width)) {
            outerWidth_ = std::max(1, width);
            resize(outerWidth_, outerHeight_);
        }
    }
    if (readInt("Splitter1", 250, split1)) singleTab_->setPanel3Width(split1);
    if (readInt("Splitter3", 460, split3)) singleTab_->setPanel4Height(split3);
    if (readInt("Splitter4", 320, split4)) singleTab_->setShellTreeHeight(split4);
    // sp1 follows the column even when a faulty key stopped the reading: the normal
    // view must never fall back to a column of width 0.
    state_.sp1 = singleTab_->panel3Width();
    // sp2 changes only when Splitter2 parses; otherwise it keeps the value the shared state
    // already held.
    if (readInt("Splitter2", 250, split2)) state_.sp2 = split2;
    if (readInt("MainFormState", 0, formState))
        setWindowState(formState == 0 ? Qt::WindowNoState : Qt::WindowMaximized);
    // After a faulty key the Directories section is not read at all.
    if (failed) return;

    const QString dir = ini.value(QLatin1String(settings::kDirectories), QStringLiteral("Dir1"), QString());
    // A missing entry, or a folder the tab rejects, falls back to the process's current directory.
    if (dir.isEmpty() || !singleTab_->setCurrentFolder(dir)) singleTab_->setCurrentFolder(QDir::currentPath());
}

bool TMainForm::writeSettings() {
    // The flag is set first, so the destructor skips its own write even when this one fails.
    settingsWritten_ = true;
    const QString path = settingsFilePath();
    // The existing file is read first so that its other sections, comments and unknown keys
    // survive; only the keys below are replaced or appended.
    IniFile ini = readIniFile(path);
    const QString position = QLatin1String(settings::kPosition);
    // frameGeometry includes the window frame, which matches the outer size that placeWindow
    // expects to read back.
    const QRect outer = frameGeometry();
    // Maximized, minimized and full-screen windows all store 1, which applySettings restores as
    // maximized.
    const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    const std::pair<const char*, int> values[] = {
        {"Top", outer.top()},
        {"Left", outer.left()},
        {"Height", outer.height()},
        {"Width", outer.width()},
        {"Splitter1", state_.sp1},
        {"Splitter2", state_.sp2},
        {"Splitter3", singleTab_->panel4Height()},
        {"Splitter4", singleTab_->shellTreeHeight()},
        {"MainFormState", normal ? 0 : 1},
    };
    for (const auto& [key, value] : values) ini.setValue(position, QLatin1String(key), QString::number(value));
    ini.setValue(QLatin1String(settings::kDirectories), QStringLiteral("Dir1"),
                 QDir::toNativeSeparators(singleTab_->currentFolder()));

    QDir().mkpath(myfolder_);
    QString error;
    if (writeIniFile(path, ini, &error)) return true;
    showError(this, QStringLiteral("The settings file %1 could not be written:\n%2")
                        .arg(QDir::toNativeSeparators(path), error));
    return false;
}

void TMainForm::showEvent(QShowEvent* event) {
    // Only the first show places the window; later shows keep the geometry the window has.
    if (firstShow_) {
        firstShow_ = false;
        placeWindow();
        // A window manager frames the window only after it is mapped: until then the
        // frame is unknown. The placement is corrected once when the frame appears, so
        // that the outer size stays the stored one from run to run.
        if (QWindow* w = windowHandle(); w && w->frameMargins().isNull()) {
            awaitingFrame_ = true;
            // If no frame appears within 2000 ms, the one-time correction is abandoned and later
            // moves and resizes are left alone.
            QTimer::singleShot(2000, this, [this] { awaitingFrame_ = false; });
        }
    }
    QMainWindow::showEvent(event);
}

bool TMainForm::event(QEvent* event) {
    // The base class handles the event first, so the new geometry is in effect when the frame is
    // checked.
    const bool result = QMainWindow::event(event);
    if (awaitingFrame_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        if (QWindow* w = windowHandle(); w && !w->frameMargins().isNull()) {
            awaitingFrame_ = false;
            placeWindow();
        }
    }
    return result;
}

void TMainForm::placeWindow() {
    // A maximized, full-screen or minimized window keeps the geometry the window system gave it.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    // The stored size is the outer size: take the frame off where it is known.
    QMargins frame;
    // Without a native window the margins stay zero, and the whole stored size becomes the client
    // size.
    if (QWindow* w = windowHandle()) frame = w->frameMargins();
    // Example: a stored 825×610 with frame margins of 8 at the sides and bottom and 31 at the top
    // gives a client area of 809×571.
    resize(std::max(1, outerWidth_ - frame.left() - frame.right()),
           std::max(1, outerHeight_ - frame.top() - frame.bottom()));
    // Centred in the screen's work area, whatever Top and Left said. The window may have
    // grown to the minimum size of its contents.
    if (QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        const QSize outer = size().grownBy(frame);
        // Example: a work area 1920 wide starting at 0 and an outer width of 825 give x = 547; a
        // window wider than the area is pinned to the area's left edge.
        const int x = area.left() + std::max(0, (area.width() - outer.width()) / 2);
        const int y = area.top() + std::max(0, (area.height() - outer.height()) / 2);
        move(x, y);
    }
}

void TMainForm::About1Click() {
    // Modal; exec returns only when the box is closed.
    TAboutBox box(this);
    box.exec();
}

void TMainForm::emailcontact1Click() { sendContactMail(this); }

void TMainForm::Exit1Click() { close(); }

}  // namespace kinetra::ui
