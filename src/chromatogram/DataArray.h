#pragma once
// The loaded chromatogram: one point per sample, time in minutes and the signal
// scaled so that the smallest accepted raw value is 0 and the largest 100000.
#include <vector>

namespace kinetra {

struct TDataPoint {
    double x = 0;  // time [min]
    double y = 0;  // scaled signal (full scale 100000)
};
static_assert(sizeof(TDataPoint) == 16, "a sample is two doubles");

// Points in ascending order of time; equal times keep the order of the file.
using TDataArray = std::vector<TDataPoint>;

}  // namespace kinetra
