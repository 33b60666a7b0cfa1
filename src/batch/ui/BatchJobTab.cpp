#include "batch/ui/BatchJobTab.h"

namespace kinetra::ui {

BatchJobTab::BatchJobTab(SharedState& state, StatusPanels& status, QWidget* parent)
    : QWidget(parent), state_(state), status_(status) {}

}  // namespace kinetra::ui
