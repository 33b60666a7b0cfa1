#pragma once
// The 3D scatter plot of the data set: x = ksim, z = kdc (both in 1E-3 s-1), height
// the chosen quantity of the row; blue when h1 >= h2, red otherwise.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kinetics/KinDataRec.h"
#include "plots/PlotTypes.h"

namespace kinetra {

struct ScatterPlotSettings {
    std::string_view selection = "Solution";  // "Solution" / "No solution"
    std::string_view quantity = "Alpha";      // a quantity item
    int threshold = 100;                      // largest | |h1| - |h2| | shown
    bool titlesHidden = false;                // the axis titles are toggled off
};

struct ScatterPlot3D {
    bool drawn = false;           // false: no evaluated rows; chart and label keep what they show
    std::vector<Point3D> points;  // the series, in row order
    int total = 0;                // rows held
    std::string countLabel;       // "312 / 400": points shown / rows held
    // The quantity's axis title for the left axis; none while the titles are hidden
    // or when the quantity text matches no item.
    std::optional<std::string> leftAxisTitle;
};

ScatterPlot3D Draw3DPlot(std::span<const KinDataRec> rows, bool dataEvaluated,
                         const ScatterPlotSettings& settings);

}  // namespace kinetra
