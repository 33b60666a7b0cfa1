#include "chromatogram/PeakDetection.h"

#include <algorithm>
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

// The baseline-corrected signal c(i) = (y(i) - m x(i)) - b. `raw` leaves the overflow
// check to the sum the value goes into (an infinite or NaN term makes the sum so).
struct Corrected {
    const TDataArray& d;
    double m, b;
    double raw(int i) const { return (d[i].y - m * d[i].x) - b; }
    double operator()(int i) const { return finite(raw(i)); }
};

// Five consecutive corrected values c(first) .. c(first + 4), in index order; each value
// is computed once while the window slides.
struct Window5 {
    double w[5];
    void fill(const Corrected& c, int first) {
        for (int k = 0; k < 5; ++k) w[k] = c.raw(first + k);
    }
    void pushRight(double v) {  // window moves one point forward
        w[0] = w[1];
        w[1] = w[2];
        w[2] = w[3];
        w[3] = w[4];
        w[4] = v;
    }
    void pushLeft(double v) {  // window moves one point backward
        w[4] = w[3];
        w[3] = w[2];
        w[2] = w[1];
        w[1] = w[0];
        w[0] = v;
    }
    bool allBelow(double t) const { return w[0] < t && w[1] < t && w[2] < t && w[3] < t && w[4] < t; }
    // The mean, summed in index order starting from 0.
    double mean() const {
        double s = 0;
        s = s + w[0];
        s = s + w[1];
        s = s + w[2];
        s = s + w[3];
        s = s + w[4];
        return finite(s) / 5;
    }
};

// Smallest and largest y of all points. Minimum and maximum are exact, so four
// interleaved runs give the same extremes as one pass in order, only faster.
void signalRange(const TDataArray& d, double& ymin, double& ymax) {
    const size_t n = d.size();
    double lo[4], hi[4];
    for (int k = 0; k < 4; ++k) lo[k] = hi[k] = d[0].y;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        for (int k = 0; k < 4; ++k) {
            const double y = d[i + k].y;
            lo[k] = y < lo[k] ? y : lo[k];
            hi[k] = y > hi[k] ? y : hi[k];
        }
    }
    for (; i < n; ++i) {
        const double y = d[i].y;
        lo[0] = y < lo[0] ? y : lo[0];
        hi[0] = y > hi[0] ? y : hi[0];
    }
    ymin = lo[0];
    ymax = hi[0];
    for (int k = 1; k < 4; ++k) {
        ymin = lo[k] < ymin ? lo[k] : ymin;
        ymax = hi[k] > ymax ? hi[k] : ymax;
    }
}

// Sum of c(from) .. c(to) in index order, starting from 0.
double sumCorrected(const Corrected& c, int from, int to) {
    double s = 0;
    for (int i = from; i <= to; ++i) s = s + c.raw(i);
    return s;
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

    // Window: the first points at or after tmin and tmax; a bound no point reaches
    // takes the last point.
    // The points are in ascending time, so the first point at or after a bound is
    // found by bisection.
    auto firstAtOrAfter = [&](double t) {
        const auto it = std::partition_point(data.begin(), data.end(),
                                             [t](const TDataPoint& pt) { return !(pt.x >= t); });
        const int i = static_cast<int>(it - data.begin());
        return i == n ? n - 1 : i;
    };
    const int start = firstAtOrAfter(tmin);
    const int end = firstAtOrAfter(tmax);
    r.start = start;
    r.end = end;

    // Baseline through the window's first and last point.
    const double m = checkedDiv(checkedSub(data[end].y, data[start].y), checkedSub(data[end].x, data[start].x));
    const double b = checkedSub(data[start].y, checkedMul(m, data[start].x));
    const Corrected c{data, m, b};

    // Range of the whole trace, threshold and marker offset.
    double ymin, ymax;
    signalRange(data, ymin, ymax);
    const double range = checkedSub(ymax, ymin);
    const double thr = range * (params.noise / 5000.0);
    const double off = range * 0.001;
    const double half = thr / 2;  // values below this cannot bring a mean up to thr

    // Apex of peak 1: forward with moving means of c(p) .. c(p+4).
    bool found1 = false;
    int p = start;
    {
        if (p + 4 > n - 1) return r;  // the window runs off the data
        Window5 win;
        win.fill(c, p);
        double prev = win.mean(), cur = prev;
        bool shoulder = false;
        // Stretches where every value lies below thr / 2 cannot stop the search (their means
        // stay below thr, and so does the rounded sum): they are passed over without forming
        // the means. The search resumes with the exact window and mean at the stretch's end.
        const int lastStep = std::min(end - 10, n - 5);
        for (;;) {
            if (half > 0 && win.allBelow(half) && p + 1 <= lastStep) {
                int k = p + 5;
                while (k <= lastStep + 4 && c.raw(k) < half) ++k;
                const int q = std::min(k - 5, lastStep);
                if (q > p) {
                    p = q;
                    win.fill(c, p);
                    prev = win.mean();
                }
            }
            ++p;
            if (p + 4 > n - 1) return r;
            win.pushRight(c.raw(p + 4));
            cur = win.mean();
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

    // Apex of peak 2: backward with moving means of c(p-4) .. c(p), strict threshold.
    bool found2 = false;
    p = end;
    {
        if (p - 4 < 0) return r;
        Window5 win;
        win.fill(c, p - 4);
        double prev = win.mean(), cur = prev;
        bool shoulder = false;
        const int lowestStep = std::max(start, 4);
        for (;;) {
            if (half > 0 && win.allBelow(half) && p - 1 >= lowestStep) {
                int k = p - 5;
                while (k >= lowestStep - 4 && c.raw(k) < half) --k;
                const int q = std::max(k + 5, lowestStep);
                if (q < p) {
                    p = q;
                    win.fill(c, p - 4);
                    prev = win.mean();
                }
            }
            --p;
            if (p - 4 < 0) return r;
            win.pushLeft(c.raw(p - 4));
            cur = win.mean();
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

    // Both apexes are needed.
    if (!found1 || !found2) return r;

    double h1 = c(i1);
    double h2 = c(i2);
    const double tR1 = data[i1].x;
    const double tR2 = data[i2].x;

    // Width of peak 1 on its left flank; the walk ends at the first point.
    int iL = i1;
    do {
        --iL;
    } while (iL > 0 && !(c(iL) <= h1 / 2));
    double wh1 = checkedMul(data[i1].x - data[iL].x, 120);
    wh1 = wh1 + wh1 * params.widthCorr1 / 20;

    // Width of peak 2 on its right flank; the walk ends at the last point.
    int iR = i2;
    do {
        ++iR;
    } while (iR < n - 1 && !(c(iR) <= h2 / 2));
    double wh2 = checkedMul(data[iR].x - data[i2].x, 120);
    wh2 = wh2 + wh2 * params.widthCorr2 / 20;

    // Plateau point: the first point after apex 1 at or after the shifted mean time.
    const double tMid = (tR1 + tR2) / 2 + params.plateauShift / 100.0;
    int mid = i1 + 1;
    while (mid < n && !(data[mid].x >= tMid)) ++mid;
    if (mid >= n) return r;  // no point reaches the plateau time
    double hp = c(mid);

    // Areas: plain sums of the corrected signal; the plateau point belongs to both.
    double A1 = finite(sumCorrected(c, start, mid));
    double A2 = finite(sumCorrected(c, mid, end));

    // Heights in percent of the highest. A highest height of 0 is a flat signal:
    // no peaks, as when no apex is found.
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

    // Preset share of A (E/Z and A->B only).
    if (params.ratioOverride && params.isomerizationOrReaction) {
        A1 = params.peakRatio / 10.0;
        A2 = 100 - A1;
    }

    // Shares. A total area of 0 leaves the shares undefined: no peaks.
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
