#pragma once
// Distribution of the data-set rows over one quantity of the quantity selector: the
// 2D histogram with its fitted curve, and the 3D histogram over the deviation of the
// computed from the simulated rate constant and the quantity.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kinetics/KinDataRec.h"
#include "plots/PlotTypes.h"
#include "plots/T3DArray.h"

namespace kinetra {

struct Statistics2DSettings {
    std::string_view selection = "Solution";       // "Solution" / "No solution"
    std::string_view function = "Function A + B";  // "Function A", "Function B", "Function A + B"
    std::string_view quantity = "Alpha";           // a quantity item
    int bins = 50;       // number of data points, 5 ... 100
    int hideFirst = 0;   // first bins not drawn, 0 ... 50
    int hideLast = 0;    // last bins not drawn, 0 ... 50
    bool fit = true;     // lay the fitted curve through the points
};

struct Statistics2D {
    std::string leftAxisTitle = "n";  // set on every call
    // false: no evaluated rows; the chart keeps its points.
    bool drawn = false;
    // The quantity's axis title, set when a selected row opened the range; otherwise the
    // bottom axis keeps its last title.
    std::optional<std::string> bottomAxisTitle;
    // No selected row with a computable quantity (or an unknown quantity text): the
    // range is undefined and both series stay empty.
    bool rangeFound = false;
    double qmin = 0, qmax = 0;
    double binScale = 0;  // d: bins per unit of the quantity
    int bins = 0;         // n: highest bin index
    std::vector<PlotPoint> series9;   // (bin position, count) of the non-empty bins shown
    std::vector<PlotPoint> series11;  // fitted curve, one point per point of series9
};

// Counts into row 0 of the grid (bins 0 ... n).
Statistics2D Draw2DStatistics(std::span<const KinDataRec> rows, bool dataEvaluated,
                              const Statistics2DSettings& settings, T3DArray& grid);

// The deviation of kdc from ksim in whole percent: 100 - trunc(100 * kdc / ksim),
// positive when kdc is below ksim (ratio 0.95 gives 5, 1.04 gives -4). Only for ksim > 0.
double deviationPercent(const KinDataRec& rec);

struct Statistics3DSettings {
    std::string_view selection = "Solution";
    std::string_view function = "Function A + B";
    std::string_view quantity = "Alpha";
    int zScale = 1;  // the count axis maximum is the largest count divided by this
};

struct Statistics3D {
    std::string leftAxisTitle = "n";  // set on every call
    bool drawn = false;               // false: no evaluated rows; the chart keeps its surface
    std::optional<std::string> depthAxisTitle;  // set when a row opened the ranges
    // No row in the deviation window with a computable quantity: ranges undefined,
    // the surface stays empty.
    bool rangeFound = false;
    double devmin = 0, devmax = 0;
    double qmin = 0, qmax = 0;
    double binScale = 0;  // d: quantity rows per unit
    int nx = -1;          // highest deviation column, at most 200
    int nz = -1;          // highest quantity row: 50, or 1 when all values are equal
    SurfaceGrid surface;  // x: deviation in percent, z: quantity, y: count
    double leftAxisMax = 0;
};

// Counts into grid cells [c][j], c the deviation column, j the quantity row.
Statistics3D Draw3DStatistics(std::span<const KinDataRec> rows, bool dataEvaluated,
                              const Statistics3DSettings& settings, T3DArray& grid);

}  // namespace kinetra
