#pragma once
// Evaluating the rows of a data set against the simulation: every row's rate constant
// is computed from its retention data and compared with the apparent rate constant
// that follows from the simulation's own parameters, within an accepted deviation.
#include <string>
#include <vector>

#include "kinetics/KinDataRec.h"

namespace kinetra {

// Apparent forward rate constant of the simulation: (km + k1 ks1) / (k1 + 1).
double simulatedForwardConstant(const KinDataRec& rec);
// Apparent backward rate constant: (ca0 / cb0) (km_1 / (k2 + 1) + k1 ks_1 / (k2 + 1)).
// The retention factor of A multiplies ks_1; both denominators use that of B.
double simulatedBackwardConstant(const KinDataRec& rec);

// kdc lies in the closed band ksim +- ksim p / 100 (p in percent). A negative ksim
// gives an empty band.
bool withinAcceptedDeviation(double ksim, double kdc, int percent);

// Outcome of a pass over rows that stops at the first arithmetic fault.
struct RowPassResult {
    bool failed = false;      // an arithmetic fault ended the pass
    int errorRow = -1;        // index of the row that raised it
    std::string errorText;    // the fault's text, naming the row and its file
    int notEvaluated = 0;     // rows whose good is false (only when not failed)
};

// The message of an arithmetic fault in a row: the fault's text, the row index
// (0-based, as the row selector counts) and the row's file name.
std::string rowFaultText(const std::string& fault, int row, const std::string& filename);

// Compares rows that already carry kdc: ksim := simulatedForwardConstant, good :=
// withinAcceptedDeviation, in row order. A fault stops at its row; the rows before it
// keep their new ksim and good.
RowPassResult compareWithSimulation(std::vector<KinDataRec>& rows, int percent);

// Evaluates every row by the data set's kind: "Enantiomerization" with the R/S routine
// plus ksim, ksim_1 computed here and kdc <= 0 rejected; every other kind with the E/Z
// routine (which derives km_1, ksim, ksim_1 itself). A row with a rate constant outside
// the accepted deviation is cleared (good false). Rows are evaluated in parallel on
// `threads` threads (0: all cores); the rows, including the partly written row of a
// fault and the untouched rows after it, end up exactly as an in-order run leaves them.
RowPassResult evaluateDataSetRows(std::vector<KinDataRec>& rows, const std::string& kind,
                                  bool pmr, int percent, int threads = 0);

// Message lines of the data-set pages.
std::string notEvaluatedLine(int count);  // "<count> records were not evaluated"

}  // namespace kinetra
