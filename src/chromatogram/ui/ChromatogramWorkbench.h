#pragma once
// The working part of the "Single Chromatogram" tab: the two tool bars of evaluation
// parameters above the chromatogram chart Chart4, the report tool bar ToolBar1, the
// report pane RichEdit2 with the residual chart Chart8 at its right, and the handlers
// behind them: the import of the file clicked in the file list, the evaluation
// (Integrate), the processing tools, the view controls and the clipboard and file
// outputs. The loaded chromatogram Data2D lives here; the computations are the core's.
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "chromatogram/DataArray.h"
#include "chromatogram/EvaluationKind.h"
#include "chromatogram/Integrate.h"
#include "common/ui/StatusPanels.h"
#include "kinetics/SharedState.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace kinetra::ui {

class ChromatogramChart;
class ResidualChart;
class SingleChromatogramTab;

class ChromatogramWorkbench : public QObject {
    Q_OBJECT
public:
    ChromatogramWorkbench(SingleChromatogramTab& tab, SharedState& state, StatusPanels& status);

    const TDataArray& data2D() const { return Data2D; }
    ChromatogramChart* chart4() const { return Chart4; }
    ResidualChart* chart8() const { return Chart8; }
    QTextEdit* richEdit2() const { return RichEdit2; }

    // The parameters of the two tool bars as the evaluation reads them (f(A) and f(B)
    // as typed are checked by Integrate itself).
    EvaluationParams evaluationParams() const;
    EvaluationKind selectedKind() const;

    // The report pane's lines (no line ends); empty when the pane is empty.
    std::vector<std::string> reportLines() const;

    // Outputs without their dialogs (the buttons open a dialog first).
    // Writes Data2D as text; false after a message box when it cannot be written.
    bool saveChromatogramTo(const QString& path);
    bool saveChartTo(const QString& path);
    bool printChartTo(QPrinter& printer);

public slots:
    // Import of the file selected in the file list (also on a click on the selected file).
    void ShellListView1Click();
    void Integrate();
    void RadioButtonClick();

    void ToolButton79Click();  // save chromatogram as text
    void CopyChromatogram();   // ToolButton85
    void SaveChromatogram();   // ToolButton84
    void ToolButton90Click();  // print
    void CopyData();           // ToolButton86
    void ToolButton35Click();  // copy the values line
    void ToolButton38Click();  // copy the k1 line
    void CopyCtrlC1Click();

    void ToolButton33Click();  // Toggle View
    void ToolButton89Click();  // Copy toggled view
    void ToolButton83Click();  // time axis title
    void Alignheight();        // Adjust height

    void ToolButton81Click();  // Remove peak
    void ToolButton13Click();  // Baseline correction
    void ToolButton82Click();  // Smooth plot
    void ToolButton37Click();  // Cubic spline

signals:
    // DData was replaced by an evaluation of the loaded chromatogram.
    void rowsReplaced();

private:
    void buildChartToolBars();
    void buildReportToolBar();
    void buildReport();
    QSpinBox* addSpin(QToolBar* bar, const char* name, const QString& caption, const QString& hint,
                      int min, int max, int value);
    QToolButton* addTool(QToolBar* bar, const char* name, const QString& caption, const QString& hint,
                         int icon);
    // The samples changed in place: redraw the trace without markers and undo the zoom.
    void redrawTrace();
    void setToggledLayout();
    void setNormalLayout();
    bool importSelectedFile();
    void copyReportLine(bool valuesLine);
    void setReportSelection(int firstLine, int lineCount);
    QWidget* widget() const;

    SingleChromatogramTab& tab_;
    SharedState& state_;
    StatusPanels& status_;
    TDataArray Data2D;

    QToolBar* ToolBar10 = nullptr;
    QToolBar* ToolBar11 = nullptr;
    QToolBar* ToolBar12 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QPushButton* IntegrateButton = nullptr;
    QSpinBox* Edit9 = nullptr;
    QSpinBox* Edit4 = nullptr;
    QSpinBox* Edit6 = nullptr;
    QSpinBox* Edit5 = nullptr;
    QSpinBox* Edit7 = nullptr;
    QSpinBox* Edit11 = nullptr;
    QSpinBox* Edit25 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QSpinBox* Edit10 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QSpinBox* Edit28 = nullptr;
    QToolButton* ToolButton39 = nullptr;
    QLabel* Label24 = nullptr;
    QLineEdit* fa = nullptr;
    QLabel* Label22 = nullptr;
    QLineEdit* fb = nullptr;
    QToolButton* ToolButton81 = nullptr;
    QToolButton* ToolButton13 = nullptr;
    QToolButton* ToolButton82 = nullptr;
    QToolButton* ToolButton37 = nullptr;
    QSpinBox* Edit24 = nullptr;

    ChromatogramChart* Chart4 = nullptr;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton79 = nullptr;
    QToolButton* ToolButton85 = nullptr;
    QToolButton* ToolButton84 = nullptr;
    QToolButton* ToolButton90 = nullptr;
    QToolButton* ToolButton86 = nullptr;
    QToolButton* ToolButton35 = nullptr;
    QToolButton* ToolButton38 = nullptr;
    QToolButton* ToolButton33 = nullptr;
    QToolButton* ToolButton89 = nullptr;
    QToolButton* ToolButton83 = nullptr;
    QToolButton* ToolButton40 = nullptr;

    QTextEdit* RichEdit2 = nullptr;
    QAction* CopyCtrlC1 = nullptr;
    ResidualChart* Chart8 = nullptr;
};

}  // namespace kinetra::ui
