#include "datasets/ui/DataSetTab.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace kinetra::ui {

DataSetTab::DataSetTab(SharedState& state, StatusPanels& status, QWidget* parent)
    : QWidget(parent), state_(state), status_(status) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName("PageControl2");
    const char* pages[] = {"Evaluation", "Correlation Plot", "3D Correlation Plot",
                           "2D Statistic Plot", "3D Statistics Plot", "3D Plot"};
    for (const char* caption : pages) PageControl2->addTab(new QWidget(PageControl2), caption);
    PageControl2->setCurrentIndex(5);
    layout->addWidget(PageControl2);
}

void DataSetTab::onRowsReplacedElsewhere() {}

}  // namespace kinetra::ui
