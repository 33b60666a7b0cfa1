#pragma once
// Point lists of the rate-equation residual plots of E/Z and A->B: the residual
// F(k) x 1000 against the trial rate constant k x 1000, its zero line and vertical
// markers at the evaluated (and simulated) constant. Charts only copy these points.
#include <string>
#include <vector>

#include "kinetics/KinDataRec.h"

namespace kinetra {

enum class PlotColor { Default, Blue, Red };

struct PlotPoint {
    double x = 0;
    double y = 0;
    PlotColor color = PlotColor::Default;
};

// The single-chromatogram residual chart (Chart8): series PointSeries4 (blue curve,
// h1 >= h2), FastLineSeries1 (zero line), FastLineSeries3 (kdc marker), Series12
// (red curve, h1 < h2).
struct ResidualPlotData {
    bool drawn = false;             // false when the terms could not be formed
    bool curveOnRedSeries = false;  // curve belongs to Series12 (red) instead of PointSeries4
    std::vector<PlotPoint> curve;   // 10 001 points
    std::vector<PlotPoint> kdcMarker;  // FastLineSeries3
    std::vector<PlotPoint> zeroLine;   // FastLineSeries1
};

ResidualPlotData DrawIsomerizationResidual(KinDataRec& rec, bool pmr);
ResidualPlotData DrawReactionResidual(KinDataRec& rec, bool pmr);

// The data-set residual chart (Chart3) of one row: PointSeries1 (curve, 1001 points,
// blue or red per h1/h2), Series2 (zero line), Series3 (ksim marker), Series5 (kdc
// marker), and the line appended to the data-set report: ksim x 1000 in the general
// number format followed by "E-3 1/s".
struct IsomerizationPlotData {
    bool drawn = false;
    std::vector<PlotPoint> curve;
    std::vector<PlotPoint> zeroLine;
    std::vector<PlotPoint> ksimMarker;
    std::vector<PlotPoint> kdcMarker;
    std::string reportLine;
};

IsomerizationPlotData IsomerizationPlot(KinDataRec& rec, bool pmr, char decimalSeparator = '.');

}  // namespace kinetra
