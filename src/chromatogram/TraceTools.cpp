#include "chromatogram/TraceTools.h"

#include <cmath>

#include "common/ArithmeticError.h"

namespace kinetra {

namespace {

// The straight line through the window's edge points L and R.
struct EdgeLine {
    size_t L = 0, R = 0;
    double m = 0, b = 0;
};

// Finds L and R in one pass (a NaN time never qualifies) and forms the line. False when
// no point reaches one of the bounds. A window of a single point is 0/0: arithmetic error.
bool edgeLine(const TDataArray& data, double axisMin, double axisMax, EdgeLine& e) {
    bool haveL = false, haveR = false;
    for (size_t i = 0; i < data.size() && !(haveL && haveR); ++i) {
        if (!haveL && data[i].x >= axisMin) {
            e.L = i;
            haveL = true;
        }
        if (!haveR && data[i].x >= axisMax) {
            e.R = i;
            haveR = true;
        }
    }
    if (!haveL || !haveR) return false;
    const TDataPoint& l = data[e.L];
    const TDataPoint& r = data[e.R];
    e.m = checkedDiv(checkedSub(r.y, l.y), checkedSub(r.x, l.x));
    e.b = checkedSub(l.y, checkedMul(e.m, l.x));
    return true;
}

}  // namespace

bool RemovePeak(TDataArray& data, double axisMin, double axisMax) {
    if (data.empty()) return false;
    EdgeLine e;
    if (!edgeLine(data, axisMin, axisMax, e)) return false;
    for (size_t i = e.L; i <= e.R; ++i) data[i].y = checkedAdd(checkedMul(e.m, data[i].x), e.b);
    return true;
}

bool BaselineCorrection(TDataArray& data, double axisMin, double axisMax) {
    if (data.empty()) return false;
    EdgeLine e;
    if (!edgeLine(data, axisMin, axisMax, e)) return false;
    const double yL = data[e.L].y;
    for (size_t i = e.L + 1; i <= e.R; ++i) {
        const double line = checkedAdd(checkedMul(e.m, data[i].x), e.b);
        data[i].y = checkedAdd(data[i].y, checkedSub(yL, line));
    }
    return true;
}

void SmoothPlot(TDataArray& data) {
    const size_t n = data.size();
    if (n <= 10) return;
    for (size_t i = 2; i <= n - 3; ++i) {
        double s = 0;
        for (size_t k = i - 2; k <= i + 2; ++k) s = s + data[k].y;
        data[i].y = checkedFinite(s) / 5;
    }
}

}  // namespace kinetra
