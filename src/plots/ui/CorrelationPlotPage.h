#pragma once
// The "Correlation Plot" page: simulated against computed rate constant of every
// accepted data-set row, and on request a straight line with its report per family.
#include <QWidget>

#include "common/ui/StatusPanels.h"
#include "kinetics/SharedState.h"

class QToolBar;
class QToolButton;
class QComboBox;
class QSpinBox;
class QTextEdit;
class QCustomPlot;
class QCPGraph;

namespace kinetra::ui {

class CorrelationPlotPage : public QWidget {
    Q_OBJECT
public:
    CorrelationPlotPage(SharedState& state, StatusPanels& status, QWidget* parent = nullptr);

    QCustomPlot* chart() const { return Chart1; }

public slots:
    // Redraws the points of the accepted rows (and removes the regression lines).
    void DrawCorrelationPlot();
    // Both regressions: lines and report.
    void Statistic();
    // A data-set table was opened or added: the points of the first family go.
    void clearPoints();
    void Chart1DblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    SharedState& state_;
    StatusPanels& status_;

    QToolBar* ToolBar4 = nullptr;
    QToolButton* ToolButton23 = nullptr;  // save
    QToolButton* ToolButton26 = nullptr;  // print
    QToolButton* ToolButton25 = nullptr;  // copy
    QComboBox* ComboBox7 = nullptr;       // function
    QSpinBox* Edit8 = nullptr;            // threshold of |hA-hB|
    QToolButton* ToolButton15 = nullptr;  // calculate statistics
    QTextEdit* RichEdit4 = nullptr;
    QCustomPlot* Chart1 = nullptr;
    QCPGraph* Series1 = nullptr;  // family A points (blue)
    QCPGraph* Series6 = nullptr;  // family A line (red)
    QCPGraph* Series7 = nullptr;  // family B line (navy)
    QCPGraph* Series8 = nullptr;  // family B points (red)
};

}  // namespace kinetra::ui
