#include "chromatogram/PeakDetection.h"

#include <cmath>
#include <cstdio>

#include "common/ArithmeticError.h"

namespace kinetra {

namespace {

// A sum or value that left the finite range from finite samples: overflow
// (or an invalid operation when it became NaN, as inf - inf does).
inline double finite(double v) {
    if (!std::isfinite(v)) {
        if (std::isnan(v)) raiseInvalidOperation();
        raiseOverflow();
    }
    return v;
}

// The baseline-corrected signal c(i) = (y(i) - m x(i)) - b.
struct Corrected {
    const TDataArray& d;
    double m, b;
    double operator()(int i) const { return finite((d[i].y - m * d[i].x) - b); }
};

// Mean of c(first) .. c(first + 4), summed in index order starting from 0.
inline double mean5(const Corrected& c, int first) {
    double s = 0;
    for (int k = first; k <= first + 4; ++k) s = s + c(k);
    return finite(s) / 5;
}

}  // namespace

std::string markerLabel(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", x);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

PeakMeasurement DetectPeaks(const TDataArray& data, double tmin, double tmax,
                            const DetectionParams& params, PeakMarkers* markers) {
    PeakMeasurement r;
    if (markers) markers->clear();
    const int n = static_cast<int>(data.size());
    if (n == 0) return r;

    // 1. Window: the first points at or after tmin and tmax; a bound no point reaches
    //    takes the last point.
    int start = -1, end = -1;
    for (int i = 0; i < n && (start < 0 || end < 0); ++i) {
        if (start < 0 && data[i].x >= tmin) start = i;
        if (end < 0 && data[i].x >= tmax) end = i;
    }
    if (start < 0) start = n - 1;
    if (end < 0) end = n - 1;

    // 2. Baseline through the window's first and last point.
    const double m = checkedDiv(checkedSub(data[end].y, data[start].y), checkedSub(data[end].x, data[start].x));
    const double b = checkedSub(data[start].y, checkedMul(m, data[start].x));
    const Corrected c{data, m, b};

    // 3. Range of the whole trace, threshold and marker offset.
    double ymin = data[0].y, ymax = data[0].y;
    for (int i = 1; i < n; ++i) {
        const double y = data[i].y;
        if (y < ymin) ymin = y;
        if (y > ymax) ymax = y;
    }
    const double range = checkedSub(ymax, ymin);
    const double thr = range * (params.noise / 5000.0);
    const double off = range * 0.001;

    // 4. Apex of peak 1: forward with moving means of c(p) .. c(p+4).
    bool found1 = false;
    int p = start;
    {
        if (p + 4 > n - 1) return r;  // the window runs off the data
        double prev = mean5(c, p), cur = prev;
        bool shoulder = false;
        for (;;) {
            ++p;
            if (p + 4 > n - 1) return r;
            cur = mean5(c, p);
            if (params.slope1 != 0 && params.slope1 >= std::fabs(cur) - std::fabs(prev) && cur >= thr)
                shoulder = true;
            if (prev >= cur && cur >= thr) break;
            if (p > end - 10) break;
            if (shoulder) break;
            prev = cur;
        }
        found1 = prev >= cur || shoulder;
    }
    const int i1 = p + 1;

    // 5. Apex of peak 2: backward with moving means of c(p-4) .. c(p), strict threshold.
    bool found2 = false;
    p = end;
    {
        if (p - 4 < 0) return r;
        double prev = mean5(c, p - 4), cur = prev;
        bool shoulder = false;
        for (;;) {
            --p;
            if (p - 4 < 0) return r;
            cur = mean5(c, p - 4);
            if (params.slope2 != 0 && params.slope2 >= std::fabs(cur) - std::fabs(prev) && cur > thr)
                shoulder = true;
            if (prev >= cur && cur > thr) break;
            if (p < start) break;
            if (shoulder) break;
            prev = cur;
        }
        found2 = prev >= cur || shoulder;
    }
    const int i2 = p - 1;

    // 6.
    if (!found1 || !found2) return r;

    double h1 = c(i1);
    double h2 = c(i2);
    const double tR1 = data[i1].x;
    const double tR2 = data[i2].x;

    // 7. Width of peak 1 on its left flank; the walk ends at the first point.
    int iL = i1;
    do {
        --iL;
    } while (iL > 0 && !(c(iL) <= h1 / 2));
    double wh1 = checkedMul(data[i1].x - data[iL].x, 120);
    wh1 = wh1 + wh1 * params.widthCorr1 / 20;

    // 8. Width of peak 2 on its right flank; the walk ends at the last point.
    int iR = i2;
    do {
        ++iR;
    } while (iR < n - 1 && !(c(iR) <= h2 / 2));
    double wh2 = checkedMul(data[iR].x - data[i2].x, 120);
    wh2 = wh2 + wh2 * params.widthCorr2 / 20;

    // 9. Plateau point: the first point after apex 1 at or after the shifted mean time.
    const double tMid = (tR1 + tR2) / 2 + params.plateauShift / 100.0;
    int mid = i1 + 1;
    while (mid < n && !(data[mid].x >= tMid)) ++mid;
    if (mid >= n) return r;  // no point reaches the plateau time
    double hp = c(mid);

    // 10. Areas: plain sums of the corrected signal; the plateau point belongs to both.
    double A1 = 0;
    for (int i = start; i <= mid; ++i) A1 = A1 + c(i);
    double A2 = 0;
    for (int i = mid; i <= end; ++i) A2 = A2 + c(i);
    finite(A1);
    finite(A2);

    // 11. Heights in percent of the highest. A highest height of 0 is a flat signal:
    //     no peaks, as when no apex is found.
    const double highest = (hp > h1 && hp > h2) ? hp : (h1 > h2 ? h1 : h2);
    if (highest == 0) return r;
    if (hp > h1 && hp > h2) {
        h1 = checkedMul(checkedDiv(h1, hp), 100);
        h2 = checkedMul(checkedDiv(h2, hp), 100);
        hp = 100;
    } else if (h1 > h2) {
        h2 = checkedMul(checkedDiv(h2, h1), 100);
        hp = checkedMul(checkedDiv(hp, h1), 100);
        h1 = 100;
    } else {
        h1 = checkedMul(checkedDiv(h1, h2), 100);
        hp = checkedMul(checkedDiv(hp, h2), 100);
        h2 = 100;
    }

    // 12. Preset share of A (E/Z and A->B only).
    if (params.ratioOverride && params.isomerizationOrReaction) {
        A1 = params.peakRatio / 10.0;
        A2 = 100 - A1;
    }

    // 13. Shares. A total area of 0 leaves the shares undefined: no peaks.
    const double total = checkedAdd(A1, A2);
    if (total == 0) return r;
    r.a1 = checkedMul(checkedDiv(A1, total), 100);
    r.a2 = checkedMul(checkedDiv(A2, total), 100);
    r.amountA = checkedDiv(A1, total) * 2e-8;
    r.amountB = checkedDiv(A2, total) * 2e-8;

    r.found = true;
    r.tR1 = tR1;
    r.tR2 = tR2;
    r.wh1 = wh1;
    r.wh2 = wh2;
    r.h1 = h1;
    r.hp = hp;
    r.h2 = h2;
    r.start = start;
    r.end = end;
    r.i1 = i1;
    r.i2 = i2;
    r.iL = iL;
    r.iR = iR;
    r.mid = mid;
    r.slope = m;
    r.intercept = b;

    if (markers) {
        auto labelled = [](double x, double y) { return MarkerPoint{x, y, markerLabel(x)}; };
        markers->PointSeries3 = {labelled(tR1 - wh1 / 120, data[iL].y), labelled(tR2 + wh2 / 120, data[iR].y),
                                 labelled(tR1, data[i1].y), labelled(tR2, data[i2].y)};
        markers->PointSeries2 = {{data[start].x, data[start].y - off, {}}, {data[mid].x, data[mid].y - off, {}}};
        markers->Series4 = {{data[mid].x, data[mid].y + off, {}}, {data[end].x, data[end].y + off, {}}};
    }
    return r;
}

}  // namespace kinetra
