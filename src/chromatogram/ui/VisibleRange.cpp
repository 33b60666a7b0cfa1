/*
 * Scans once for the window's first and end samples, stopping as soon as both are found, then
 * takes the smallest and largest signal between them.
 */
#include "chromatogram/ui/VisibleRange.h"

#include <algorithm>

namespace kinetra {

SignalRange visibleSignalRange(const TDataArray& data, double tmin, double tmax) {
    const size_t last = data.size() - 1;
    size_t j = last, k = last;
    bool haveJ = false, haveK = false;
    for (size_t i = 0; i < data.size() && !(haveJ && haveK); ++i) {
        if (!haveJ && data[i].x >= tmin) {
            j = i;
            haveJ = true;
        }
        if (!haveK && data[i].x >= tmax) {
            k = i;
            haveK = true;
        }
    }
    // Times 0, 1, 2, 3 with tmin 0.5 and tmax 9 give j = 1 and k = 3, because no sample reaches 9.
    SignalRange r{data[j].y, data[j].y};
    for (size_t i = j + 1; i <= k; ++i) {
        r.lower = std::min(r.lower, data[i].y);
        r.upper = std::max(r.upper, data[i].y);
    }
    return r;
}

}  // namespace kinetra
