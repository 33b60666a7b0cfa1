#pragma once
// The evaluation of the loaded chromatogram: detection and measurement of the peaks,
// the evaluation record, the rate constant of the selected kind, the residual curve
// (E/Z and A->B) and the report lines. The caller (the Single Chromatogram tab, the
// command-line tool) only shows the result.
#include <string>
#include <string_view>
#include <vector>

#include "chromatogram/DataArray.h"
#include "chromatogram/EvaluationKind.h"
#include "chromatogram/PeakDetection.h"
#include "kinetics/KinDataRec.h"
#include "kinetics/ResidualPlot.h"

namespace kinetra {

// The parameters of the two tool bars above the chromatogram chart, as the integer
// positions of their spin boxes (the natural unit is given beside each).
struct EvaluationParams {
    EvaluationKind kind = EvaluationKind::Enantiomerization;  // RadioButton1/2/5
    int deadTime = 10;       // Edit9: dead time T = deadTime / 10 min (1..20000)
    int slope1 = 0;          // Edit4: S1
    int widthCorr1 = 0;      // Edit6: W1, 5 % steps
    int slope2 = 0;          // Edit5: S2
    int widthCorr2 = 0;      // Edit7: W2, 5 % steps
    int noise = 20;          // Edit11: N, 1/5000 of the signal range
    int plateauShift = 0;    // Edit25: D, 0.01 min
    bool ratioOverride = false;      // CheckBox1 "A0"
    int peakRatio = 500;             // Edit10: P, share of A in 1/10 % (1..1000)
    bool equilibriumOverride = false;  // CheckBox3 "A/B(inf)"
    int equilibriumRatio = 1000;       // Edit28: Q, A/B at equilibrium in 1/1000 (1..10000)
    bool pmr = false;        // ToolButton39 down: principle of micro-reversibility
    double fa = 1;           // f(A), response factor of A (A->B only)
    double fb = 1;           // f(B), response factor of B (A->B only)
};

struct EvaluationResult {
    bool ran = false;                // the chromatogram was not empty: the detection ran
    PeakMeasurement measurement;     // measurement.found: both peaks found
    PeakMarkers markers;             // filled when measurement.found
    // The rows were replaced: the shared rows become exactly { record }, DataEvaluated
    // is cleared and the data-set controls are disabled. Also true when a kinetic
    // routine raised an error afterwards; `record` then holds the partly evaluated row.
    bool rowsReplaced = false;
    KinDataRec record;
    // E/Z and A->B: the shared `pmr` takes params.pmr (set before the kinetic routine runs).
    bool pmrSet = false;
    // E/Z and A->B after the kinetic routine returned: the residual chart is cleared and,
    // when residual.drawn, shows `residual`.
    bool residualCleared = false;
    ResidualPlotData residual;
    std::vector<std::string> report;  // the report lines (empty when not found)
};

// Evaluates `data` in the window [tmin, tmax] (the visible time range of the chart).
// Fills `result` step by step, so that after an ArithmeticError the caller still finds
// the markers and, when rowsReplaced, the partly filled record. An empty `data` only
// resets `result`.
void Integrate(const TDataArray& data, double tmin, double tmax, const EvaluationParams& params,
               EvaluationResult& result);

// The same, returning the result (errors propagate).
EvaluationResult Integrate(const TDataArray& data, double tmin, double tmax,
                           const EvaluationParams& params);

// Reads the text of the f(A)/f(B) boxes: the strict number syntax with "." as the
// decimal point. The caller checks both before evaluating, so that an invalid entry
// is reported before the rows are replaced.
bool parseResponseFactor(std::string_view text, double& value) noexcept;
// "'<text>' is not a valid number".
std::string invalidNumberMessage(std::string_view text);

}  // namespace kinetra
