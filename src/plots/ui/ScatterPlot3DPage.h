#pragma once
// The "3D Plot" page: every selected data-set row as a point (ksim, quantity, kdc) in a
// rotatable 3D scatter plot, blue when the first peak is at least as high as the second.
#include <QWidget>

#include "common/ui/StatusPanels.h"
#include "kinetics/SharedState.h"

class QToolBar;
class QToolButton;
class QComboBox;
class QSpinBox;
class QLabel;
class QScatter3DSeries;

namespace kinetra::ui {

class Chart3DView;

class ScatterPlot3DPage : public QWidget {
    Q_OBJECT
public:
    ScatterPlot3DPage(SharedState& state, StatusPanels& status, QWidget* parent = nullptr);

    Chart3DView* chart() const { return Chart2; }
    // The point series: blue points (h1 >= h2) and red points (h2 > h1).
    QScatter3DSeries* blueSeries() const { return SurfaceSeries1; }
    QScatter3DSeries* redSeries() const { return SurfaceSeries1Red; }

public slots:
    void Draw3DPlot();
    void ToolButton17Click();  // axis titles off / on
    void ToolButton66Click();  // walls off / on

protected:
    void showEvent(QShowEvent* event) override;

private:
    SharedState& state_;
    StatusPanels& status_;

    QToolBar* ToolBar5 = nullptr;
    QToolButton* ToolButton30 = nullptr;  // save
    QToolButton* ToolButton27 = nullptr;  // print
    QToolButton* ToolButton32 = nullptr;  // copy
    QComboBox* ComboBox2 = nullptr;       // solution / no solution
    QComboBox* ComboBox1 = nullptr;       // quantity
    QSpinBox* Edit3 = nullptr;            // threshold of |hA-hB|
    QToolButton* ToolButton17 = nullptr;
    QToolButton* ToolButton66 = nullptr;
    QLabel* Label1 = nullptr;  // points shown / rows held
    Chart3DView* Chart2 = nullptr;
    QScatter3DSeries* SurfaceSeries1 = nullptr;
    QScatter3DSeries* SurfaceSeries1Red = nullptr;
};

}  // namespace kinetra::ui
