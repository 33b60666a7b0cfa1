#pragma once
// Plain results of the data-set plot computations. A plot page copies them into its
// chart as they are: point lists with colours, surface grids, axis titles and ranges.
#include <cstddef>
#include <string_view>
#include <vector>

#include "kinetics/KinDataRec.h"
#include "kinetics/ResidualPlot.h"  // PlotColor, PlotPoint

namespace kinetra {

struct Point3D {
    double x = 0;
    double y = 0;
    double z = 0;
    PlotColor color = PlotColor::Default;
};

// A surface on a rectangular grid: column i lies at xs[i], row j at zs[j], and the
// height of cell (i, j) is ys[i * zs.size() + j] (all rows of column 0 first, as the
// cells are drawn). maxY is the largest height, 0 for an empty surface.
struct SurfaceGrid {
    std::vector<double> xs;
    std::vector<double> zs;
    std::vector<double> ys;
    double maxY = 0;

    std::size_t columns() const noexcept { return xs.size(); }
    std::size_t rows() const noexcept { return zs.size(); }
    double y(std::size_t i, std::size_t j) const { return ys[i * zs.size() + j]; }
    bool empty() const noexcept { return ys.empty(); }
};

// Which rows a page shows: "Solution" selects the rows with an accepted rate constant,
// any other text ("No solution") the rows without one.
inline bool selectsGoodRows(std::string_view selectionText) { return selectionText == "Solution"; }
inline bool isSelected(const KinDataRec& rec, bool goodRows) { return rec.good == goodRows; }

// The peak-height families: A when the first peak is at least as high as the second
// (h1 >= h2), B when the second is higher.
enum class FunctionMode { A, B, Both, None };

inline bool inFunction(FunctionMode mode, const KinDataRec& rec) {
    switch (mode) {
    case FunctionMode::A: return rec.h1 >= rec.h2;
    case FunctionMode::B: return rec.h2 > rec.h1;
    case FunctionMode::Both: return true;
    case FunctionMode::None: return false;
    }
    return false;
}

// The function selectors of the pages read their texts differently.
// Correlation plot: "Function A", "Function B", anything else both families.
inline FunctionMode correlationFunctionMode(std::string_view text) {
    if (text == "Function A") return FunctionMode::A;
    if (text == "Function B") return FunctionMode::B;
    return FunctionMode::Both;
}
// Correlation surface: "Function B", "Function A + B", anything else family A.
inline FunctionMode surfaceFunctionMode(std::string_view text) {
    if (text == "Function B") return FunctionMode::B;
    if (text == "Function A + B") return FunctionMode::Both;
    return FunctionMode::A;
}
// Statistics plots: the three items exactly; a text matching none of them counts no row,
// as an unknown quantity text plots nothing.
inline FunctionMode statisticsFunctionMode(std::string_view text) {
    if (text == "Function A") return FunctionMode::A;
    if (text == "Function B") return FunctionMode::B;
    if (text == "Function A + B") return FunctionMode::Both;
    return FunctionMode::None;
}

}  // namespace kinetra
