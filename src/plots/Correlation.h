#pragma once
// Correlation plot of the data set: every accepted row as a point (ksim, kdc) in
// 1E-3 s-1, and a least-squares straight line with its report for each peak-height
// family. Family A (h1 >= h2) is drawn as blue points in Series1, gets its line in the
// red Series6 and is reported second as "function 2 (red)"; family B (h2 > h1) is drawn
// as red points in Series8, gets its line in the navy Series7 and is reported first
// as "function 1 (blue)".
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kinetics/KinDataRec.h"
#include "plots/PlotTypes.h"

namespace kinetra {

// A row is accepted when it has a rate constant and |h1 - h2| <= threshold.
bool isAcceptedForCorrelation(const KinDataRec& rec, int threshold);

struct CorrelationPoints {
    bool drawn = false;              // false: no evaluated rows; the chart keeps what it shows
    std::vector<PlotPoint> series1;  // family A, blue
    std::vector<PlotPoint> series8;  // family B, red
};

// The points for the function selector text ("Function A", "Function B", anything
// else both). When drawn, the page clears all four series (the lines too) first.
CorrelationPoints DrawCorrelationPlot(std::span<const KinDataRec> rows, bool dataEvaluated,
                                      std::string_view functionText, int threshold);

// One family's sums over its accepted rows in index order and the regression results
// (meaningful when n > 2).
struct FamilyRegression {
    int n = 0;
    double Sx = 0, Sy = 0, Sxy = 0, Sxx = 0, Syy = 0;
    double a = 0;   // slope
    double b = 0;   // intercept
    double r = 0;   // correlation coefficient
    double sy = 0;  // standard error
    bool computed() const noexcept { return n > 2; }
};

struct CorrelationStatistics {
    // false: no evaluated rows; the report pane keeps its text. The two lines are
    // cleared in any case.
    bool computed = false;
    FamilyRegression familyA;
    FamilyRegression familyB;
    std::vector<PlotPoint> series6;  // family A's line (red series), 11 points
    std::vector<PlotPoint> series7;  // family B's line (navy series), 11 points
    std::vector<std::string> reportLines;  // replaces the pane's lines when computed
};

// Both regressions, whatever the function selector shows. A line is left out when its
// slope or intercept is not finite (all x equal); its report block still prints them
// as "+Inf", "-Inf" or "Nan".
CorrelationStatistics Statistic(std::span<const KinDataRec> rows, bool dataEvaluated, int threshold);

// Report number: fixed point, three decimals, "." as decimal point, right-aligned in
// at least five characters; "+Inf", "-Inf", "Nan" for non-finite values.
std::string formatRegressionNumber(double v);

// The report of Statistic as text, one line per report line, each ended by "\n"
// (empty when no family has more than two accepted rows).
std::string regressionReportText(std::span<const KinDataRec> rows, int threshold);

}  // namespace kinetra
