#pragma once
// Changes to the loaded chromatogram before evaluation. All work in place on y and
// never change x or the number of points.
//
// Removal and baseline correction act on the visible time window [axisMin, axisMax]:
// L is the first point with x >= axisMin, R the first with x >= axisMax; the straight
// line through points L and R is y = m x + b. When no point reaches a bound, nothing is
// done. A window of a single point (or of two points at the same time) raises
// ArithmeticError before anything changes.
#include "chromatogram/DataArray.h"

namespace kinetra {

// "Remove peak": points L..R become the straight line joining L and R.
// Returns true when the trace was processed (the caller redraws), false when nothing
// was done (empty data, window past the last point).
bool RemovePeak(TDataArray& data, double axisMin, double axisMax);

// "Baseline correction": points L+1..R are shifted by y[L] - (m x + b), levelling the
// window's baseline at the height of point L. Returns as RemovePeak.
bool BaselineCorrection(TDataArray& data, double axisMin, double axisMax);

// "Smooth plot": with more than 10 points, y[i] for i = 2 .. n-3 becomes the mean of
// the five points around it, in place (the left neighbours are already smoothed).
// The caller redraws in any case.
void SmoothPlot(TDataArray& data);

}  // namespace kinetra
