#pragma once
// The "Data Set" tab: the inner page control PageControl2 with the pages
// "Evaluation", "Correlation Plot", "3D Correlation Plot", "2D Statistic Plot",
// "3D Statistics Plot" and "3D Plot" (shown first).
#include <QWidget>

#include "common/ui/StatusPanels.h"
#include "kinetics/SharedState.h"

class QTabWidget;

namespace kinetra::ui {

class DataSetTab : public QWidget {
    Q_OBJECT
public:
    DataSetTab(SharedState& state, StatusPanels& status, QWidget* parent = nullptr);
    QTabWidget* pageControl() const { return PageControl2; }

public slots:
    // Another tab replaced DData (for example a single-chromatogram evaluation):
    // the evaluation controls that work on a data set are disabled.
    void onRowsReplacedElsewhere();

signals:
    void rowsReplaced();

private:
    SharedState& state_;
    StatusPanels& status_;
    QTabWidget* PageControl2 = nullptr;
};

}  // namespace kinetra::ui
