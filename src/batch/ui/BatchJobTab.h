#pragma once
// The "Batch Job" tab: the batch pane RichEdit3 and its tool bar ToolBar2.
#include <QWidget>

#include "common/ui/StatusPanels.h"
#include "kinetics/SharedState.h"

namespace kinetra::ui {

class BatchJobTab : public QWidget {
    Q_OBJECT
public:
    BatchJobTab(SharedState& state, StatusPanels& status, QWidget* parent = nullptr);

signals:
    // DData was replaced by this tab's rows.
    void rowsReplaced();

private:
    SharedState& state_;
    StatusPanels& status_;
};

}  // namespace kinetra::ui
