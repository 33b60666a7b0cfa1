/*
 * Creates the five plot pages of the data-set tab as children of the page control and appends them
 * as tabs in a fixed order. The surface page and both statistics pages receive the Corr3D grid
 * that this object owns. The pages are held through QPointer, so a page the tab widget has already
 * destroyed reads as null here. onDataSetCleared forwards to the correlation page's clearPoints.
 */
#include "plots/ui/DataSetPlotPages.h"

#include <QTabWidget>

#include "plots/ui/CorrelationPlotPage.h"
#include "plots/ui/CorrelationSurfacePage.h"
#include "plots/ui/ScatterPlot3DPage.h"
#include "plots/ui/Statistics2DPage.h"
#include "plots/ui/Statistics3DPage.h"

namespace kinetra::ui {

DataSetPlotPages::DataSetPlotPages(SharedState& state, StatusPanels& status, QTabWidget* pageControl, QObject* owner)
    : QObject(owner), Corr3D(std::make_unique<T3DArray>()) {
    setObjectName(QStringLiteral("DataSetPlotPages"));
    correlation_ = new CorrelationPlotPage(state, status, pageControl);
    surface_ = new CorrelationSurfacePage(state, status, *Corr3D, pageControl);
    statistics2D_ = new Statistics2DPage(state, status, *Corr3D, pageControl);
    statistics3D_ = new Statistics3DPage(state, status, *Corr3D, pageControl);
    scatter_ = new ScatterPlot3DPage(state, status, pageControl);
    pageControl->addTab(correlation_, QStringLiteral("Correlation Plot"));
    pageControl->addTab(surface_, QStringLiteral("3D Correlation Plot"));
    pageControl->addTab(statistics2D_, QStringLiteral("2D Statistic Plot"));
    pageControl->addTab(statistics3D_, QStringLiteral("3D Statistics Plot"));
    pageControl->addTab(scatter_, QStringLiteral("3D Plot"));
}

// The pages belong to the page control and count into the grid: pages still alive when
// the grid goes are deleted first.
DataSetPlotPages::~DataSetPlotPages() {
    // A page that has already been destroyed yields null here, and deleting a null pointer does
    // nothing.
    delete correlation_.data();
    delete surface_.data();
    delete statistics2D_.data();
    delete statistics3D_.data();
    delete scatter_.data();
}

CorrelationPlotPage* DataSetPlotPages::correlationPage() const { return correlation_; }
CorrelationSurfacePage* DataSetPlotPages::correlationSurfacePage() const { return surface_; }
Statistics2DPage* DataSetPlotPages::statistics2DPage() const { return statistics2D_; }
Statistics3DPage* DataSetPlotPages::statistics3DPage() const { return statistics3D_; }
ScatterPlot3DPage* DataSetPlotPages::scatterPage() const { return scatter_; }

void DataSetPlotPages::onDataSetCleared() {
    // The check skips the call when the correlation page has already been destroyed.
    if (correlation_) correlation_->clearPoints();
}

}  // namespace kinetra::ui
