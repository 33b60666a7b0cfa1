#pragma once
// The "Data Set" tab: the inner page control PageControl2 with the pages
// "Evaluation", "Correlation Plot", "3D Correlation Plot", "2D Statistic Plot",
// "3D Statistics Plot" and "3D Plot" (shown first).
//
// The "Evaluation" page opens data-set tables into the shared rows, appends tables of
// the same kind, evaluates the rows against the simulation and, for "Isomerization"
// sets, plots the rate-equation residual of a selected row in Chart3.
#include <QWidget>
#include <functional>

#include "common/ui/StatusPanels.h"
#include "kinetics/SharedState.h"

class QTabWidget;
class QToolBar;
class QToolButton;
class QSpinBox;
class QTextEdit;
class QFrame;
class QFileDialog;
class QCustomPlot;
class QCPGraph;
class QCPCurve;

namespace kinetra {
struct DataSetCommandResult;
}

namespace kinetra::ui {

class DataSetTab : public QWidget {
    Q_OBJECT
public:
    DataSetTab(SharedState& state, StatusPanels& status, QWidget* parent = nullptr);
    QTabWidget* pageControl() const { return PageControl2; }

    // Picks the table for Open and Add; the default shows OpenDialog1. An empty
    // result means the dialog was cancelled. Tests install their own.
    using FileChooser = std::function<QString()>;
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

public slots:
    // Another tab replaced DData (a single-chromatogram evaluation or a batch job):
    // the evaluation controls that work on a data set are disabled.
    void onRowsReplacedElsewhere();

    void OpenDataSetClick();
    void AddDatasetClick();
    void CalculateDataSetClick();
    // Shows the residual plot of the row selected in Edit1 (after an evaluation).
    void Edit1Change();
    void ToolButton4Click();  // save Chart3
    void ToolButton5Click();  // copy Chart3
    void ToolButton6Click();  // print Chart3
    // Undoes a zoom of Chart3: the fixed bottom range and the left range of the drawing.
    void Chart3DblClick();

signals:
    // DData was replaced or extended by a table of this page.
    void rowsReplaced();
    // DataEvaluated was cleared by Open or Add: the correlation plot empties its points.
    void dataSetCleared();
    // The rows now hold evaluation results (Evaluate, or Open of a table with k1).
    void dataSetEvaluated();

private:
    QWidget* buildEvaluationPage();
    QString chooseWithDialog();
    void showTexts(const DataSetCommandResult& result);
    void showReadResult(const DataSetCommandResult& result, bool open);
    void setPlotControls(bool available);
    void addMessage(const QString& line);
    void clearRowPlot();

    SharedState& state_;
    StatusPanels& status_;
    FileChooser chooseFile_;
    QTabWidget* PageControl2 = nullptr;

    // "Evaluation" page
    QToolBar* ToolBar3 = nullptr;
    QToolButton* OpenDataSet = nullptr;
    QToolButton* AddDataset = nullptr;
    QSpinBox* Edit2 = nullptr;  // accepted deviation [%]
    QToolButton* ToolButton43 = nullptr;
    QToolButton* ToolButton4 = nullptr;
    QToolButton* ToolButton6 = nullptr;
    QToolButton* ToolButton5 = nullptr;
    QSpinBox* Edit1 = nullptr;  // selected row
    QToolButton* CalculateDataSet = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QFrame* Panel9 = nullptr;
    QCustomPlot* Chart3 = nullptr;
    QCPGraph* PointSeries1 = nullptr;
    QCPCurve* Series2 = nullptr;
    QCPCurve* Series3 = nullptr;
    QCPCurve* Series5 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;
    double chart3Bottom_ = -1, chart3Top_ = 1;  // left axis range of the last drawing
};

}  // namespace kinetra::ui
