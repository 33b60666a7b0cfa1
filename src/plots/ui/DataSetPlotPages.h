#pragma once
// The five plot pages of the Data Set tab and the counter grid Corr3D they share.
// Adds the pages to the tab's page control after its "Evaluation" page, in the order
// "Correlation Plot", "3D Correlation Plot", "2D Statistic Plot", "3D Statistics Plot",
// "3D Plot".
#include <QObject>
#include <QPointer>
#include <memory>

#include "common/ui/StatusPanels.h"
#include "kinetics/SharedState.h"
#include "plots/T3DArray.h"

class QTabWidget;

namespace kinetra::ui {

class CorrelationPlotPage;
class CorrelationSurfacePage;
class Statistics2DPage;
class Statistics3DPage;
class ScatterPlot3DPage;

class DataSetPlotPages : public QObject {
    Q_OBJECT
public:
    // The pages become pages of `pageControl`; this object lives as long as `owner`.
    DataSetPlotPages(SharedState& state, StatusPanels& status, QTabWidget* pageControl, QObject* owner);
    ~DataSetPlotPages() override;

    CorrelationPlotPage* correlationPage() const;
    CorrelationSurfacePage* correlationSurfacePage() const;
    Statistics2DPage* statistics2DPage() const;
    Statistics3DPage* statistics3DPage() const;
    ScatterPlot3DPage* scatterPage() const;

public slots:
    // A data-set table was opened or added: the correlation plot empties its points.
    void onDataSetCleared();

private:
    std::unique_ptr<T3DArray> Corr3D;
    QPointer<CorrelationPlotPage> correlation_;
    QPointer<CorrelationSurfacePage> surface_;
    QPointer<Statistics2DPage> statistics2D_;
    QPointer<Statistics3DPage> statistics3D_;
    QPointer<ScatterPlot3DPage> scatter_;
};

}  // namespace kinetra::ui
