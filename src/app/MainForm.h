#pragma once
// The main window: the tabs "Single Chromatogram", "Batch Job", "Data Set" and
// "References" over the status bar, the main menu, the state the tabs share, and the
// settings file that keeps the window placement and the last browsed folder.
#include <QMainWindow>
#include <QString>
#include <array>

#include "common/ui/StatusPanels.h"
#include "kinetics/SharedState.h"

class QLabel;
class QTabWidget;

namespace kinetra::ui {

class BatchJobTab;
class DataSetTab;
class ReferencesTab;
class SingleChromatogramTab;

class TMainForm : public QMainWindow, public StatusPanels {
    Q_OBJECT
public:
    // documentsFolder: the user's documents folder, which holds the settings folder
    // "Kinetra"; empty means the system's documents folder.
    explicit TMainForm(const QString& documentsFolder = QString(), QWidget* parent = nullptr);
    // Writes the settings (FormDestroy).
    ~TMainForm() override;

    SharedState& state() { return state_; }
    const SharedState& state() const { return state_; }

    void setPanelText(int panel, const QString& text) override;
    QString panelText(int panel) const override;
    QLabel* statusPanel(int panel) const;

    QTabWidget* pageControl1() const { return PageControl1; }
    SingleChromatogramTab* singleChromatogramTab() const { return singleTab_; }
    BatchJobTab* batchJobTab() const { return batchTab_; }
    DataSetTab* dataSetTab() const { return dataSetTab_; }
    ReferencesTab* referencesTab() const { return referencesTab_; }

    QString myfolder() const { return myfolder_; }
    QString settingsFilePath() const;

    // The outer size (frame included) the window takes when it is first shown.
    QSize requestedOuterSize() const { return QSize(outerWidth_, outerHeight_); }

    // Writes the settings now; false (after a message box naming the file) when the
    // file cannot be written.
    bool writeSettings();

public slots:
    void About1Click();
    void emailcontact1Click();
    void Exit1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildMenu();
    void buildStatusBar();
    void applySettings();  // FormCreate
    void placeWindow();    // outer size from the settings, centred in the work area

    SharedState state_;
    QString myfolder_;
    int outerWidth_ = 825;
    int outerHeight_ = 610;
    bool firstShow_ = true;
    bool awaitingFrame_ = false;
    bool settingsWritten_ = false;

    QTabWidget* PageControl1 = nullptr;
    SingleChromatogramTab* singleTab_ = nullptr;
    BatchJobTab* batchTab_ = nullptr;
    DataSetTab* dataSetTab_ = nullptr;
    ReferencesTab* referencesTab_ = nullptr;
    std::array<QLabel*, 6> panels_{};
};

}  // namespace kinetra::ui
