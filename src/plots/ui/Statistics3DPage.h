#pragma once
// The "3D Statistics Plot" page: the selected data-set rows counted over the deviation
// of the computed from the simulated rate constant and one quantity, drawn as a
// palette-coloured surface.
#include <QWidget>

#include "common/ui/StatusPanels.h"
#include "kinetics/SharedState.h"
#include "plots/T3DArray.h"
#include "plots/ui/Chart3DView.h"

class QToolBar;
class QToolButton;
class QComboBox;
class QSpinBox;
class QScrollBar;
class QSurface3DSeries;

namespace kinetra::ui {

class Statistics3DPage : public QWidget {
    Q_OBJECT
public:
    Statistics3DPage(SharedState& state, StatusPanels& status, T3DArray& grid, QWidget* parent = nullptr);

    Chart3DView* chart() const { return Chart5; }
    QSurface3DSeries* series() const { return SurfaceSeries2; }
    const SurfacePalette& palette() const { return palette_; }

public slots:
    void Draw3DStatistics();
    void Draw3DStatisticsPalette();
    void ToolButton63Click();  // axis titles
    void ToolButton64Click();  // walls and left axis
    void ToolButton67Click();  // walls

protected:
    void showEvent(QShowEvent* event) override;

private:
    SharedState& state_;
    StatusPanels& status_;
    T3DArray& grid_;
    SurfacePalette palette_;
    double leftAxisMax_ = 10;

    QToolBar* ToolBar7 = nullptr;
    QToolButton* ToolButton47 = nullptr;  // save
    QToolButton* ToolButton48 = nullptr;  // print
    QToolButton* ToolButton50 = nullptr;  // copy
    QComboBox* ComboBox3 = nullptr;       // solution / no solution
    QComboBox* ComboBox4 = nullptr;       // function
    QComboBox* ComboBox8 = nullptr;       // quantity
    QToolButton* ToolButton63 = nullptr;
    QToolButton* ToolButton64 = nullptr;
    QToolButton* ToolButton67 = nullptr;
    QSpinBox* Edit15 = nullptr;        // palette steps
    QSpinBox* Edit16 = nullptr;        // palette step width
    QScrollBar* ScrollBar14 = nullptr;  // z-axis stretch
    Chart3DView* Chart5 = nullptr;
    QSurface3DSeries* SurfaceSeries2 = nullptr;
};

}  // namespace kinetra::ui
