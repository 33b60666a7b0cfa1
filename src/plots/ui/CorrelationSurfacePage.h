#pragma once
// The "3D Correlation Plot" page: the (ksim, kdc) pairs of the selected data-set rows
// counted in square cells and drawn as a palette-coloured density surface.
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
class QCheckBox;
class QLineEdit;
class QSurface3DSeries;

namespace kinetra::ui {

class CorrelationSurfacePage : public QWidget {
    Q_OBJECT
public:
    CorrelationSurfacePage(SharedState& state, StatusPanels& status, T3DArray& grid, QWidget* parent = nullptr);

    Chart3DView* chart() const { return Chart6; }
    QSurface3DSeries* series() const { return Series10; }
    const SurfacePalette& palette() const { return palette_; }

public slots:
    void Draw3DCorrelation();
    void Draw3DCorrelationPalette();
    void ComboBox9Change();
    void Edit17Change();
    void AutoXClick();
    void ToolButton58Click();  // axis titles
    void HideGridClick();      // walls and left axis
    void ToolButton62Click();  // colour scale
    void ToolButton65Click();  // walls

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyLeftAxisRange();

    SharedState& state_;
    StatusPanels& status_;
    T3DArray& grid_;
    SurfacePalette palette_;
    double leftAxisMax_ = 10;

    QToolBar* ToolBar8 = nullptr;
    QToolButton* ToolButton52 = nullptr;  // save
    QToolButton* ToolButton53 = nullptr;  // print
    QToolButton* ToolButton55 = nullptr;  // copy
    QComboBox* ComboBox5 = nullptr;       // solution / no solution
    QComboBox* ComboBox6 = nullptr;       // function
    QSpinBox* Edit13 = nullptr;           // data point density
    QToolButton* ToolButton58 = nullptr;
    QToolButton* HideGrid = nullptr;
    QToolButton* ToolButton62 = nullptr;
    QToolButton* ToolButton65 = nullptr;
    QToolButton* ToolButton69 = nullptr;  // lg-scale
    QComboBox* ComboBox9 = nullptr;       // palette style
    QSpinBox* Edit12 = nullptr;           // palette steps
    QSpinBox* Edit14 = nullptr;           // palette step width
    QScrollBar* ScrollBar4 = nullptr;     // z-axis stretch
    QCheckBox* AutoX = nullptr;
    QCheckBox* AutoY = nullptr;
    QLineEdit* Edit17 = nullptr;  // x minimum
    QLineEdit* Edit18 = nullptr;  // x maximum
    QLineEdit* Edit19 = nullptr;  // z minimum
    QLineEdit* Edit20 = nullptr;  // z maximum
    Chart3DView* Chart6 = nullptr;
    QSurface3DSeries* Series10 = nullptr;
};

}  // namespace kinetra::ui
