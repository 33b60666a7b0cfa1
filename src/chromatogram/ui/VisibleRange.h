#pragma once
// The signal range of the samples in a time window, for fitting the vertical scale of
// the chromatogram chart to the visible part of the trace ("Adjust height").
#include "chromatogram/DataArray.h"

namespace kinetra {

struct SignalRange {
    double lower = 0;
    double upper = 0;
};

// With j the first sample whose time is at least tmin and k the first whose time is at
// least tmax (a bound that no sample reaches takes the last sample), the smallest and
// largest signal of samples j..k, or of sample j alone when k <= j. `data` must not be
// empty.
SignalRange visibleSignalRange(const TDataArray& data, double tmin, double tmax);

}  // namespace kinetra
