#pragma once
// Finding and measuring the two peaks of a dynamic chromatogram and the plateau
// between them, inside an evaluation window of the loaded chromatogram.
#include <string>
#include <vector>

#include "chromatogram/DataArray.h"

namespace kinetra {

// The detection parameters as the spin boxes hold them (integer positions).
struct DetectionParams {
    int noise = 20;         // N ("Noise level", 0..10000): threshold in 1/5000 of the signal range
    int slope1 = 0;         // S1 ("Slope peak1"): shoulder criterion of peak 1, 0 = off
    int slope2 = 0;         // S2 ("Slope peak 2")
    int widthCorr1 = 0;     // W1 ("Peak width 1 corr."): width correction in steps of 5 %
    int widthCorr2 = 0;     // W2 ("Peak width 2 corr.")
    int plateauShift = 0;   // D: shift of the plateau point in 0.01 min
    bool ratioOverride = false;  // "A0" checked: use P instead of the measured areas
    int peakRatio = 500;         // P: share of A in tenths of a percent (1..1000)
    // The override applies only to E/Z and A->B evaluations.
    bool isomerizationOrReaction = false;
};

// One marker point in chart coordinates (time [min], unscaled trace y). `label` is
// the text shown beside the point (only the labelled half-height/apex markers have one).
struct MarkerPoint {
    double x = 0;
    double y = 0;
    std::string label;
};

// The markers of a successful detection, by chart series.
struct PeakMarkers {
    // Labelled points: left half-height of peak 1, right half-height of peak 2,
    // apex 1, apex 2. The label is the x value with up to three decimals.
    std::vector<MarkerPoint> PointSeries3;
    // Red bars below the trace: window start, plateau point.
    std::vector<MarkerPoint> PointSeries2;
    // Blue bars above the trace: plateau point, window end.
    std::vector<MarkerPoint> Series4;
    void clear() {
        PointSeries3.clear();
        PointSeries2.clear();
        Series4.clear();
    }
};

struct PeakMeasurement {
    bool found = false;   // both peaks found; nothing below is meaningful otherwise
    double tR1 = 0, tR2 = 0;   // apex times [min]
    double wh1 = 0, wh2 = 0;   // widths at half height after correction [s]
    double h1 = 0, hp = 0, h2 = 0;  // heights in percent of the highest of the three
    double a1 = 0, a2 = 0;     // area shares [%]
    double amountA = 0, amountB = 0;  // shares as fractions times 2e-8
    // Indices into the data: window start and end (set whenever the data is not empty),
    // apexes, half-height points, plateau.
    int start = 0, end = 0, i1 = 0, i2 = 0, iL = 0, iR = 0, mid = 0;
    double slope = 0, intercept = 0;  // baseline through the window's first and last point
};

// Detects and measures the peaks of `data` (ascending in time, as the import leaves it)
// inside the window [tmin, tmax] (the first points at or
// after tmin and tmax; a bound that no point reaches takes the last point). Threshold
// and marker offset use the signal range of the whole array. Never reads outside
// `data`: a search that would run off the data treats its peak as not found; a
// half-height walk ends at the first or last point; a plateau time that no point
// reaches means not found. A highest height of 0 (a flat signal) or a total area of 0
// means not found as well.
//
// Raises ArithmeticError when the window's first and last point share a time (the
// baseline slope cannot be formed), or on overflow.
// `markers`, when given, is cleared and receives the markers of a successful detection.
PeakMeasurement DetectPeaks(const TDataArray& data, double tmin, double tmax,
                            const DetectionParams& params, PeakMarkers* markers = nullptr);

// The label text of a marker: the value with up to three decimals, no trailing zeros.
std::string markerLabel(double x);

}  // namespace kinetra
