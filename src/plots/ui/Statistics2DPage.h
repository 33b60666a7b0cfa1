#pragma once
// The "2D Statistic Plot" page: the selected data-set rows counted in equal bins of
// one quantity, with a smooth fitted curve through the non-empty bins.
#include <QWidget>

#include "common/ui/StatusPanels.h"
#include "kinetics/SharedState.h"
#include "plots/T3DArray.h"

class QToolBar;
class QToolButton;
class QComboBox;
class QSpinBox;
class QCheckBox;
class QCustomPlot;
class QCPGraph;

namespace kinetra::ui {

class Statistics2DPage : public QWidget {
    Q_OBJECT
public:
    Statistics2DPage(SharedState& state, StatusPanels& status, T3DArray& grid, QWidget* parent = nullptr);

    QCustomPlot* chart() const { return Chart7; }

public slots:
    void Draw2DStatistics();
    void ToolButton78Click();  // hides or shows the axis titles
    void Chart7DblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyTitles();

    SharedState& state_;
    StatusPanels& status_;
    T3DArray& grid_;
    QString bottomTitle_;
    QString leftTitle_ = QStringLiteral("n");

    QToolBar* ToolBar9 = nullptr;
    QToolButton* ToolButton70 = nullptr;  // save
    QToolButton* ToolButton71 = nullptr;  // print
    QToolButton* ToolButton73 = nullptr;  // copy
    QComboBox* ComboBox10 = nullptr;      // solution / no solution
    QComboBox* ComboBox11 = nullptr;      // function
    QComboBox* ComboBox12 = nullptr;      // quantity
    QSpinBox* Edit21 = nullptr;           // number of data points
    QSpinBox* Edit22 = nullptr;           // hide first n points
    QSpinBox* Edit23 = nullptr;           // hide last n points
    QCheckBox* CheckBox2 = nullptr;       // f(x)
    QToolButton* ToolButton78 = nullptr;
    QCustomPlot* Chart7 = nullptr;
    QCPGraph* Series9 = nullptr;   // counts per bin
    QCPGraph* Series11 = nullptr;  // fitted curve
};

}  // namespace kinetra::ui
