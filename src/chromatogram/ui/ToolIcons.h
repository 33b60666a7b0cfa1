#pragma once
// Small drawn icons of the tool buttons of the Single Chromatogram tab.
#include <QIcon>

namespace kinetra::ui {

enum class ToolIcon {
    SaveText,        // save chromatogram as text
    CopyChart,       // chart to the clipboard
    SavePicture,     // chart as a picture file
    Print,
    CopyReport,      // the whole report
    CopyValues,      // the values line
    CopyRate,        // the k1 line
    ToggleView,
    CopyToggled,
    AxisTitle,
    AdjustHeight,
    RemovePeak,
    Baseline,
    Smooth,
    Spline,
    Reversibility,   // principle of micro-reversibility
};

QIcon toolIcon(ToolIcon icon);

}  // namespace kinetra::ui
