// Runs under xvfb-run: the Data Set tab holds 3D views, which need a real display.
// The main window against a temporary documents folder: start-up with and without
// settings, the settings written at exit, the menu, the About window, the references,
// the splash and the folder tree and file list of the Single Chromatogram tab.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "app/AboutBox.h"
#include "app/MainForm.h"
#include "app/Opening.h"
#include "app/ReferencesTab.h"
#include "app/ShellServices.h"
#include "chromatogram/ui/SingleChromatogramTab.h"
#include "common/ui/MessageBox.h"
#include "datasets/ui/DataSetTab.h"

using namespace kinetra::ui;

namespace {

// Opens the file for writing, replacing any earlier content, and records a test failure if it
// cannot be opened; the caller creates the folder first.
void writeText(const QString& path, const QByteArray& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Returns an empty list when the file cannot be opened, so a missing settings file compares
// unequal to any expected lines; empty lines are dropped, so a trailing line end adds no entry.
QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Centred up to the rounding of an odd difference.
bool isCentred(const QRect& window, const QRect& area) {
    // QRect::right() is left + width - 1, so for an area 0..1919 a window of width 825 at
    // 547..1371 leaves gaps of 547 and 548, a difference of 1 that passes.
    return std::abs((window.left() - area.left()) - (area.right() - window.right())) <= 1 &&
           std::abs((window.top() - area.top()) - (area.bottom() - window.bottom())) <= 1;
}

}  // namespace

// Each test builds a TMainForm on a fresh temporary documents folder; messages and opened URLs go
// to recording hooks instead of the screen or a browser, so tests inspect them as lists.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The hooks are installed once for the whole run and keep writing into the member lists, which
    // init() empties before each test.
    void initTestCase() {
        // Only the kind and the text are kept; the parent widget and the title are ignored.
        setMessagePresenter([this](QWidget*, MessageKind kind, const QString&, const QString& text) {
            messages_ << text;
            kinds_ << kind;
        });
        // The hook's return value stands for whether opening succeeded, so tests switch
        // openerSucceeds_ to reach the failure paths.
        setUrlOpener([this](const QUrl& url) {
            opened_ << url;
            return openerSucceeds_;
        });
    }
    // A new temporary folder per test means no settings file is left over from an earlier test;
    // replacing the pointer removes the previous folder.
    void init() {
        docs_ = std::make_unique<QTemporaryDir>();
        QVERIFY(docs_->isValid());
        messages_.clear();
        kinds_.clear();
        opened_.clear();
        openerSucceeds_ = true;
    }

    // The settings file lives in the Kinetra subfolder of the documents folder handed to
    // TMainForm.
    QString iniPath() const { return docs_->filePath("Kinetra/Kinetra.ini"); }
    void writeIni(const QByteArray& text) {
        // The subfolder must exist before writeText, which does not create folders.
        QVERIFY(QDir().mkpath(docs_->filePath("Kinetra")));
        writeText(iniPath(), text);
    }

    // First start: no settings folder, every default.
    void firstStart() {
        // The settings folder must not exist yet; constructing and showing the form creates it.
        QVERIFY(!QDir(docs_->filePath("Kinetra")).exists());
        TMainForm form(docs_->path());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(QDir(docs_->filePath("Kinetra")).exists());
        QCOMPARE(form.myfolder(), docs_->filePath("Kinetra"));
        // state() holds the same folder with native separators, so the two strings can differ only
        // in their slashes.
        QCOMPARE(QString::fromStdString(form.state().myfolder), QDir::toNativeSeparators(form.myfolder()));
        QCOMPARE(form.windowTitle(), QString("Kinetra"));
        // 825x610 and the panel sizes below are the values used when no settings file exists;
        // frameGeometry includes the window frame.
        QCOMPARE(form.frameGeometry().size(), QSize(825, 610));
        QCOMPARE(form.windowState() & Qt::WindowMaximized, Qt::WindowNoState);
        SingleChromatogramTab* tab = form.singleChromatogramTab();
        QCOMPARE(tab->panel3Width(), 250);
        QCOMPARE(tab->panel3()->width(), 250);
        QCOMPARE(tab->panel4Height(), 460);
        QCOMPARE(tab->panel4()->height(), 460);
        QCOMPARE(tab->shellTreeHeight(), 320);
        QCOMPARE(tab->shellTreeView()->height(), 320);
        // With no Dir1 setting the file browser starts in the process's working directory.
        QCOMPARE(tab->currentFolder(), QDir::currentPath());
        QCOMPARE(form.state().sp1, 250);
        QCOMPARE(form.state().sp2, 250);
        QVERIFY(form.state().pmr);
        QVERIFY(!form.state().DataEvaluated);
        QCOMPARE(form.state().DDataLength, 0);
        QVERIFY(messages_.isEmpty());

        // Tabs, status bar and menu.
        QTabWidget* pages = form.pageControl1();
        QCOMPARE(pages->count(), 4);
        const QStringList captions = {"Single Chromatogram", "Batch Job", "Data Set", "References"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(pages->tabText(i), captions[i]);
            QVERIFY(pages->isTabEnabled(i));
        }
        QCOMPARE(pages->currentIndex(), 0);
        // The Data Set tab's inner page control starts on its 3D Plot page, which is why this test
        // needs a display.
        QCOMPARE(form.dataSetTab()->pageControl()->tabText(form.dataSetTab()->pageControl()->currentIndex()),
                 QString("3D Plot"));
        const int widths[] = {250, 100, 120, 120, 140, 120};
        // Six status panels of fixed widths; the first two start with texts, the other four empty.
        for (int i = 0; i < 6; ++i) QCOMPARE(form.statusPanel(i)->width(), widths[i]);
        QCOMPARE(form.panelText(0), QString("No file opened"));
        QCOMPARE(form.panelText(1), QString("0 Records"));
        for (int i = 2; i < 6; ++i) QVERIFY(form.panelText(i).isEmpty());
        QStringList menu;
        // Only top-level menu actions are listed; the e-mail item is looked up by object name
        // because it is not among them.
        for (QAction* a : form.menuBar()->actions()) menu << a->text();
        QCOMPARE(menu, QStringList({"&About", "&Information", "&Exit"}));
        QCOMPARE(form.findChild<QAction*>("emailcontact1")->text(), QString("&e-mail contact"));
    }

    // Placement and splitters changed in one run come back in the next; the keys are
    // written in the documented order.
    void settingsRoundTrip() {
        // A second temporary folder to store as Dir1; setCurrentFolder refuses folders that do not
        // exist.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        {
            TMainForm form(docs_->path());
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.resize(700, 500);
            form.move(20, 30);
            SingleChromatogramTab* tab = form.singleChromatogramTab();
            tab->setPanel3Width(300);  // dragged in the normal view: sp1 is not refreshed
            tab->setPanel4Height(200);
            tab->setShellTreeHeight(150);
            // sp2 is set on the shared state directly and is written unchanged as Splitter2.
            form.state().sp2 = 333;
            QVERIFY(tab->setCurrentFolder(folder.path()));
            QCOMPARE(tab->panel4()->height(), 200);
            QCOMPARE(tab->shellTreeView()->height(), 150);
        }
        // outer holds the moved position and the new size, so Top is expected as 30 and Left as
        // 20; Splitter1 stays 250 because the write takes sp1, not the dragged width of 300.
        const QRect outer(20, 30, 700, 500);
        const QStringList expected = {"[Position]",
                                      QString("Top=%1").arg(outer.top()),
                                      QString("Left=%1").arg(outer.left()),
                                      "Height=500",
                                      "Width=700",
                                      "Splitter1=250",
                                      "Splitter2=333",
                                      "Splitter3=200",
                                      "Splitter4=150",
                                      "MainFormState=0",
                                      "[Directories]",
                                      "Dir1=" + QDir::toNativeSeparators(folder.path())};
        // Comparing the whole list checks the key order and that no other keys are written.
        QCOMPARE(readLines(iniPath()), expected);

        TMainForm again(docs_->path());
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.frameGeometry().size(), QSize(700, 500));
        // The panel comes back at 250, the stored Splitter1, not the 300 set before exit.
        QCOMPARE(again.singleChromatogramTab()->panel3Width(), 250);
        QCOMPARE(again.singleChromatogramTab()->panel4Height(), 200);
        QCOMPARE(again.singleChromatogramTab()->shellTreeHeight(), 150);
        QCOMPARE(again.state().sp2, 333);
        QCOMPARE(again.singleChromatogramTab()->currentFolder(), folder.path());
        // Opened centred in the work area, whatever Top and Left said.
        const QRect area = again.screen()->availableGeometry();
        QVERIFY(isCentred(again.frameGeometry(), area));
        QVERIFY(messages_.isEmpty());
    }

    // Rows map the stored MainFormState text to the expected maximized flag: every nonzero value,
    // negative included, means maximized.
    void windowState_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("2") << QByteArray("2") << true;
        QTest::newRow("-1") << QByteArray("-1") << true;
    }
    void windowState() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, maximized);
        // Top=5000 is far outside the work area, yet an unmaximized window is still expected to
        // open centred.
        writeIni("[Position]\nTop=5000\nHeight=400\nWidth=600\nMainFormState=" + stored + "\n");
        TMainForm form(docs_->path());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(bool(form.windowState() & Qt::WindowMaximized), maximized);
        // Only the normal window is checked for centring.
        if (!maximized) QVERIFY(isCentred(form.frameGeometry(), form.screen()->availableGeometry()));
    }

    // Closing while minimized records a non-normal state: the next start is maximized.
    void minimizedAtExit() {
        {
            TMainForm form(docs_->path());
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // The form is minimized when it is destroyed, so the exit write records a non-normal
            // state, stored as 1.
            form.showMinimized();
        }
        QVERIFY(readLines(iniPath()).contains("MainFormState=1"));
        TMainForm again(docs_->path());
        // Checked before show(): the constructor already applies the stored state.
        QVERIFY(again.windowState() & Qt::WindowMaximized);
    }

    void deletedFolderFallsBackToWorkingDirectory() {
        // The QTemporaryDir removes its folder when its scope ends, leaving a path that no longer
        // exists.
        QString gone;
        {
            QTemporaryDir temp;
            gone = temp.path();
        }
        QVERIFY(!QDir(gone).exists());
        writeIni("[Directories]\nDir1=" + gone.toUtf8() + "\n");
        {
            TMainForm form(docs_->path());
            QCOMPARE(form.singleChromatogramTab()->currentFolder(), QDir::currentPath());
        }
        // At exit the fallback folder, not the missing one, is written back as Dir1 in native
        // separators.
        QVERIFY(readLines(iniPath()).contains("Dir1=" + QDir::toNativeSeparators(QDir::currentPath())));
    }

    // A value that is not an integer is reported; the keys after it keep their defaults
    // and start-up goes on.
    void nonIntegerValue() {
        QTemporaryDir folder;
        // Height=6l0 has a letter l where a digit belongs; Top and Left come before it, while
        // Width, the splitters, MainFormState and Dir1 come after it and keep their defaults.
        writeIni("[Position]\nTop=1\nLeft=1\nHeight=6l0\nWidth=700\nSplitter1=300\nSplitter3=200\n"
                 "Splitter2=90\nMainFormState=1\n[Directories]\nDir1=" +
                 folder.path().toUtf8() + "\n");
        TMainForm form(docs_->path());
        // The error is shown exactly once, already during construction and before show().
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(kinds_.first(), MessageKind::Error);
        QVERIFY(messages_.first().contains("'6l0' is not a valid integer value"));
        QVERIFY(messages_.first().contains("Kinetra.ini"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The size is 825x610 even though Width=700 was given, because Width follows the bad key.
        QCOMPARE(form.frameGeometry().size(), QSize(825, 610));
        QCOMPARE(form.singleChromatogramTab()->panel3Width(), 250);
        QCOMPARE(form.singleChromatogramTab()->panel4Height(), 460);
        QCOMPARE(form.state().sp1, 250);
        QCOMPARE(form.state().sp2, 250);
        QVERIFY(!(form.windowState() & Qt::WindowMaximized));
        // Dir1 names an existing folder but is not applied, since it also follows the bad key.
        QCOMPARE(form.singleChromatogramTab()->currentFolder(), QDir::currentPath());
    }

    // An unwritable settings file is reported by name; the window still goes away.
    void unwritableSettingsFile() {
        // mkpath makes the settings path a folder, so opening it as a file for writing fails at
        // exit.
        QVERIFY(QDir().mkpath(iniPath()));  // a folder where the file should be
        {
            // The form is never shown; destroying it alone triggers the write and its error
            // message.
            TMainForm form(docs_->path());
        }
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_.first().contains(QDir::toNativeSeparators(iniPath())));
        // The folder put in place of the file is left untouched.
        QVERIFY(QFileInfo(iniPath()).isDir());
    }

    void exitClosesTheWindow() {
        TMainForm form(docs_->path());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Actions are found by object name; triggering Exit hides the form, which is still alive
        // for the check below.
        form.findChild<QAction*>("Exit1")->trigger();
        QVERIFY(!form.isVisible());
    }

    // Each showing creates a new About window; Escape and Enter both close it.
    void aboutWindow() {
        TMainForm form(docs_->path());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The same checks run twice, closing the window with Escape the first time and Return the
        // second.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            QPointer<TAboutBox> seen;
            bool checked = false;
            // The zero-delay timer is queued before the trigger; the About window's modal loop
            // runs it while the window is open, so the lambda finds it as the active modal widget.
            QTimer::singleShot(0, this, [&] {
                seen = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
                QVERIFY(seen);
                QCOMPARE(seen->windowTitle(), QString("About Kinetra"));
                QCOMPARE(seen->size(), QSize(538, 307));
                QVERIFY(seen->windowFlags() & Qt::FramelessWindowHint);
                QCOMPARE(seen->label13()->text(), QString("Version 3.1.0.1"));
                // The memory figure is digits, possibly grouped by dots, commas, no-break or
                // ordinary spaces, followed by KB; the resource figure is one to three digits and
                // a percent sign.
                QVERIFY(QRegularExpression("^[0-9][0-9.,\u00A0 ]* KB$").match(seen->physMem()->text()).hasMatch());
                QVERIFY(QRegularExpression("^[0-9]{1,3} %$").match(seen->freeRes()->text()).hasMatch());
                QVERIFY(seen->okButton()->isDefault());
                checked = true;
                // Sending the key from inside the lambda closes the window and ends the modal
                // loop, so trigger() returns.
                QTest::keyClick(seen, key);
            });
            form.findChild<QAction*>("About1")->trigger();
            QVERIFY(checked);
            // QPointer clears itself on deletion, so a null pointer shows the window was
            // destroyed, not only hidden.
            QVERIFY(!seen);  // destroyed when it closed
        }
    }

    void emailContact() {
        TMainForm form(docs_->path());
        // The form is not shown; the action works on a hidden window.
        form.findChild<QAction*>("emailcontact1")->trigger();
        QCOMPARE(opened_.size(), 1);
        const QUrl mail = opened_.first();
        // The mailto URL carries the support address as its path and the subject as a query item.
        QCOMPARE(mail.scheme(), QString("mailto"));
        QCOMPARE(mail.path(), supportAddress());
        QCOMPARE(QUrlQuery(mail).queryItemValue("subject"), QString("Kinetra"));
        QVERIFY(messages_.isEmpty());

        // With the opener failing, the same action shows exactly one error message.
        openerSucceeds_ = false;
        form.findChild<QAction*>("emailcontact1")->trigger();
        QCOMPARE(messages_, QStringList({"E-mail was not transmitted."}));
        QCOMPARE(kinds_.first(), MessageKind::Error);
    }

    // Every link label opens its own address; a link that cannot be opened says nothing.
    void references() {
        TMainForm form(docs_->path());
        // The References page is made current before showing, so its labels are laid out with real
        // positions.
        form.pageControl1()->setCurrentWidget(form.referencesTab());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Expected order of ReferencesTab::links(), which is also the top-to-bottom order on
        // screen.
        const QStringList order = {"Label12", "Label17", "Label18", "Label29", "Label19", "Label20",
                                   "Label23", "Label26", "Label25", "Label21", "Label28", "Label27"};
        QCOMPARE(ReferencesTab::links().size(), 12);
        // Every open fails here, yet no message is expected at the end.
        openerSucceeds_ = false;
        int previousY = -1;
        for (int i = 0; i < order.size(); ++i) {
            const ReferenceLink& ref = ReferencesTab::links()[i];
            QCOMPARE(QString(ref.label), order[i]);
            auto* label = form.referencesTab()->findChild<QLabel*>(order[i]);
            QVERIFY(label);
            QVERIFY(label->font().underline());
            QVERIFY(label->font().bold());
            QCOMPARE(label->font().pixelSize(), 20);
            // Strictly increasing y: each label lies below the one before.
            QVERIFY(label->y() > previousY);
            previousY = label->y();
            // Each click calls the opener once with that link's URL.
            QTest::mouseClick(label, Qt::LeftButton);
            QCOMPARE(opened_.size(), i + 1);
            QCOMPARE(opened_.last(), ref.url);
        }
        QVERIFY(messages_.isEmpty());
    }

    void splash() {
        // Created without a parent; the QPointer detects when it is destroyed.
        QPointer<TOpening> opening = new TOpening;
        QCOMPARE(opening->label1()->text(), QString("Version 3.1.0.1"));
        QCOMPARE(opening->size(), QSize(427, 260));
        QVERIFY(opening->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(opening->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(opening->timer1()->isActive());
        QVERIFY(opening->timer1()->isSingleShot());
        QCOMPARE(opening->timer1()->interval(), 3600);
        opening->showCentred();
        // Centred on the full screen geometry, unlike the main window, which uses the available
        // work area.
        QVERIFY(isCentred(opening->frameGeometry(), opening->screen()->geometry()));
        // The timeout slot is called directly instead of waiting 3600 ms.
        opening->Timer1Timer();
        // QTRY_VERIFY keeps running the event loop until the pointer clears, which allows a
        // deletion deferred to the event loop.
        QTRY_VERIFY(!opening);
    }

    // The file list shows the chromatogram files of the tree's folder, extensions
    // compared case-sensitively; a folder that does not exist is refused.
    void folderTreeAndFileList() {
        QTemporaryDir folder;
        // Only a.dat, c.TXT, d.csv and f.asc are expected in the list, so b.Dat and e.xyz must be
        // filtered out.
        for (const char* name : {"a.dat", "b.Dat", "c.TXT", "d.csv", "e.xyz", "f.asc"})
            writeText(folder.filePath(name), "0\t1\n");
        // A folder with a matching extension must not appear among the files.
        QVERIFY(QDir(folder.path()).mkdir("sub.dat"));
        // The tab is built on its own, with its own state and status panels and no main window.
        SimpleStatusPanels status;
        kinetra::SharedState state;
        SingleChromatogramTab tab(state, status);
        QSignalSpy changed(&tab, &SingleChromatogramTab::currentFolderChanged);
        // A missing path and a path to a file are both refused with false and emit no
        // currentFolderChanged.
        QVERIFY(!tab.setCurrentFolder(folder.filePath("missing")));
        QVERIFY(!tab.setCurrentFolder(folder.filePath("a.dat")));
        QCOMPARE(changed.count(), 0);
        QVERIFY(tab.setCurrentFolder(folder.path()));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(tab.currentFolder(), folder.path());
        QListView* list = tab.shellListView();
        // Collects the names under the list's root and sorts them, so the comparison ignores the
        // model's row order.
        auto names = [&] {
            QStringList n;
            const QModelIndex root = list->rootIndex();
            for (int r = 0; r < list->model()->rowCount(root); ++r)
                n << list->model()->index(r, 0, root).data().toString();
            n.sort();
            return n;
        };
        // QTRY_COMPARE retries because the list may fill after setCurrentFolder returns.
        QTRY_COMPARE(names(), QStringList({"a.dat", "c.TXT", "d.csv", "f.asc"}));
        list->setCurrentIndex(list->model()->index(0, 0, list->rootIndex()));
        // Selecting a row makes selectedFilePath a path inside the chosen folder, joined with a
        // forward slash.
        QVERIFY(tab.selectedFilePath().startsWith(folder.path() + "/"));
    }

private:
    // Recreated in init() for each test; its path is the documents folder handed to every
    // TMainForm.
    std::unique_ptr<QTemporaryDir> docs_;
    // Texts recorded by the message hook, index-aligned with kinds_.
    QStringList messages_;
    QList<MessageKind> kinds_;
    // URLs passed to the opener hook, in call order.
    QList<QUrl> opened_;
    // Return value of the opener hook; init() resets it to true.
    bool openerSucceeds_ = true;
};

QTEST_MAIN(MainWindowTest)
#include "main_window_xvfb.moc"
