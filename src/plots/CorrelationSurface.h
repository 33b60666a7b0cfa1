#pragma once
// Density surface of the (ksim, kdc) pairs: the plane of simulated (x) and computed (z)
// rate constant is cut into square cells, each counting the selected rows whose pair
// falls into it; the counts become the heights of a surface.
#include <span>
#include <string>
#include <string_view>

#include "kinetics/KinDataRec.h"
#include "plots/PlotTypes.h"
#include "plots/T3DArray.h"

namespace kinetra {

struct CorrelationSurfaceSettings {
    std::string_view selection = "Solution";       // "Solution" / "No solution"
    std::string_view function = "Function A + B";  // "Function A", "Function B", "Function A + B"
    int density = 1;       // data point density, 1 ... 5
    bool lgScale = false;  // logarithmic count axis; every cell then starts at 1
    int zScale = 1;        // the count axis maximum is the largest count divided by this
};

struct CorrelationSurface {
    // Set on every call, with or without data.
    bool leftAxisLogarithmic = false;
    std::string leftAxisTitle;  // "lg(n)" or "n"

    // false: no evaluated rows; the chart keeps its surface.
    bool drawn = false;
    // The density used: lowered from the requested one while the larger extent would
    // need more than 900 cells. The page shows it in its density box.
    int density = 1;
    // Even density 1 needed more than 900 cells (larger extent above about 9E-3 s-1):
    // the extent is then cut into 900 wider cells.
    bool densityCapped = false;
    double cells = 0;       // m: cells spanned by the larger extent
    double cellScale = 0;   // g: cells per s-1
    int nx = -1;            // highest x cell index drawn (at most 3000)
    int nz = -1;            // highest z cell index drawn (at most 3000)
    SurfaceGrid surface;    // x and z in 1E-3 s-1, y the count (+1 with lg-scale)
    double leftAxisMax = 0; // largest height / zScale
    // The largest ksim and kdc in 1E-3 s-1, rounded to four decimals, for the manual
    // axis limit boxes while their automatic scaling is checked (the minimums are 0).
    double xMax = 0;
    double zMax = 0;
};

// Rebuilds the grid and the surface. Extents are seeded from row 0 whatever its flags.
// Throws ArithmeticError (division by zero) when the larger extent is 0.
CorrelationSurface Draw3DCorrelation(std::span<const KinDataRec> rows, bool dataEvaluated,
                                     const CorrelationSurfaceSettings& settings, T3DArray& grid);

}  // namespace kinetra
