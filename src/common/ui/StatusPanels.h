#pragma once
// The six panels of the main window's status bar, as the tabs see them.
// Panel 0: file name or "No file opened"; 1: "N Records"; 2: "File import: N ms";
// 3: kind or "Data error"; 4: "Evaluation time: N ms"; 5: unused.
#include <QString>
#include <array>

namespace kinetra::ui {

class StatusPanels {
public:
    virtual ~StatusPanels() = default;
    virtual void setPanelText(int panel, const QString& text) = 0;
    virtual QString panelText(int panel) const = 0;
};

// Plain implementation for tests and for tabs shown outside the main window.
class SimpleStatusPanels : public StatusPanels {
public:
    void setPanelText(int panel, const QString& text) override {
        if (panel >= 0 && panel < 6) texts_[panel] = text;
    }
    QString panelText(int panel) const override {
        return (panel >= 0 && panel < 6) ? texts_[panel] : QString();
    }

private:
    std::array<QString, 6> texts_;
};

}  // namespace kinetra::ui
