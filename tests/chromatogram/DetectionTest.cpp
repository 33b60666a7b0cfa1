#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "ChromatogramFixtures.h"
#include "chromatogram/PeakDetection.h"
#include "common/ArithmeticError.h"

namespace kinetra {
namespace {

using test::triangleChromatogram;

PeakMeasurement detect(const TDataArray& d, DetectionParams p = {}, PeakMarkers* markers = nullptr) {
    return DetectPeaks(d, d.front().x, d.back().x, p, markers);
}

TEST(PeakDetection, MeasuresTheTriangleChromatogram) {
    const TDataArray d = triangleChromatogram();
    PeakMarkers mk;
    const PeakMeasurement m = detect(d, {}, &mk);
    ASSERT_TRUE(m.found);
    EXPECT_EQ(m.i1, 100);
    EXPECT_EQ(m.i2, 200);
    EXPECT_EQ(m.tR1, 5.0);
    EXPECT_EQ(m.tR2, 10.0);
    EXPECT_EQ(m.iL, 98);
    EXPECT_EQ(m.iR, 202);
    EXPECT_NEAR(m.wh1, 12, 1e-9);
    EXPECT_NEAR(m.wh2, 12, 1e-9);
    EXPECT_EQ(m.mid, 150);  // first point at or after 7.5 min
    EXPECT_EQ(m.h1, 100);
    EXPECT_EQ(m.h2, 80);
    EXPECT_EQ(m.hp, 10);

    // Areas: plain sums of the corrected signal, the plateau point in both.
    double A1 = 0, A2 = 0;
    for (int i = 0; i <= 150; ++i) A1 += d[i].y;
    for (int i = 150; i <= 300; ++i) A2 += d[i].y;
    EXPECT_DOUBLE_EQ(m.a1, A1 / (A1 + A2) * 100);
    EXPECT_DOUBLE_EQ(m.a2, A2 / (A1 + A2) * 100);
    EXPECT_DOUBLE_EQ(m.amountA, A1 / (A1 + A2) * 2e-8);
    EXPECT_DOUBLE_EQ(m.amountA + m.amountB, 2e-8);

    // Markers: half-height and apex points with their x as label, bars at start, plateau, end.
    const double off = 1000 * 0.001;
    ASSERT_EQ(mk.PointSeries3.size(), 4u);
    EXPECT_NEAR(mk.PointSeries3[0].x, 4.9, 1e-12);
    EXPECT_EQ(mk.PointSeries3[0].y, d[98].y);
    EXPECT_NEAR(mk.PointSeries3[1].x, 10.1, 1e-12);
    EXPECT_EQ(mk.PointSeries3[1].y, d[202].y);
    EXPECT_EQ(mk.PointSeries3[2].label, "5");
    EXPECT_EQ(mk.PointSeries3[3].label, "10");
    EXPECT_EQ(mk.PointSeries3[0].label, "4.9");
    ASSERT_EQ(mk.PointSeries2.size(), 2u);
    EXPECT_EQ(mk.PointSeries2[0].x, 0);
    EXPECT_EQ(mk.PointSeries2[0].y, -off);
    EXPECT_EQ(mk.PointSeries2[1].x, 7.5);
    EXPECT_EQ(mk.PointSeries2[1].y, 100 - off);
    ASSERT_EQ(mk.Series4.size(), 2u);
    EXPECT_EQ(mk.Series4[0].y, 100 + off);
    EXPECT_EQ(mk.Series4[1].x, 15);
    EXPECT_EQ(mk.Series4[1].y, off);
}

TEST(PeakDetection, WidthCorrectionAndPlateauShift) {
    const TDataArray d = triangleChromatogram();
    const PeakMeasurement base = detect(d);
    const struct {
        int w1, w2;
        double f1, f2;
    } widths[] = {{-20, 20, 0, 2}, {20, -20, 2, 0}, {10, -10, 1.5, 0.5}};
    for (const auto& w : widths) {
        DetectionParams p;
        p.widthCorr1 = w.w1;
        p.widthCorr2 = w.w2;
        PeakMarkers mk;
        const PeakMeasurement m = detect(d, p, &mk);
        EXPECT_DOUBLE_EQ(m.wh1, base.wh1 * w.f1);
        EXPECT_DOUBLE_EQ(m.wh2, base.wh2 * w.f2);
        // the half-height markers move with the corrected width but keep the point's y
        EXPECT_DOUBLE_EQ(mk.PointSeries3[0].x, m.tR1 - m.wh1 / 120);
        EXPECT_EQ(mk.PointSeries3[0].y, d[98].y);
    }

    DetectionParams p;
    p.plateauShift = 50;  // first point at or after 7.5 + 0.5 min
    EXPECT_EQ(detect(d, p).mid, 160);
    p.plateauShift = -249;  // 5.01 min: the first point after apex 1
    EXPECT_EQ(detect(d, p).mid, 101);
    p.plateauShift = 10000;  // no point reaches the plateau time
    EXPECT_FALSE(detect(d, p).found);
}

TEST(PeakDetection, HeightsInPercentOfTheHighest) {
    const struct {
        double apex1, apex2, plateau;
        double h1, hp, h2;
    } cases[] = {
        {1000, 800, 100, 100, 10, 80},
        {800, 1000, 100, 80, 10, 100},
        {1000, 1000, 100, 100, 10, 100},  // a tie gives both 100
    };
    for (const auto& c : cases) {
        const PeakMeasurement m = detect(triangleChromatogram(c.apex1, c.apex2, c.plateau));
        ASSERT_TRUE(m.found);
        EXPECT_EQ(m.h1, c.h1);
        EXPECT_EQ(m.hp, c.hp);
        EXPECT_EQ(m.h2, c.h2);
    }
    // A plateau point above both apexes scales to the plateau: raise the signal at 7.5 min.
    TDataArray d = triangleChromatogram();
    d[150].y = 2000;
    const PeakMeasurement m = detect(d);
    ASSERT_TRUE(m.found);
    EXPECT_EQ(m.hp, 100);
    EXPECT_EQ(m.h1, 50);
    EXPECT_EQ(m.h2, 40);
}

TEST(PeakDetection, ThresholdIsInclusiveForPeakOneAndStrictForPeakTwo) {
    // With N = 0 a run of zero means already passes for peak 1 (it stops right at the
    // start), while peak 2 needs a mean above 0 and is found at its apex.
    const TDataArray d = triangleChromatogram();
    DetectionParams p;
    p.noise = 0;
    const PeakMeasurement m = detect(d, p);
    ASSERT_TRUE(m.found);
    EXPECT_EQ(m.i1, 2);
    EXPECT_EQ(m.i2, 200);
    // A threshold above every window mean: not found.
    p.noise = 10000;
    EXPECT_FALSE(detect(d, p).found);
}

TEST(PeakDetection, ShoulderCriterionStopsOnTheRisingFlank) {
    const TDataArray d = triangleChromatogram();
    DetectionParams p;
    p.slope1 = 10000;  // any rise below 10000 per point counts as a shoulder
    const PeakMeasurement m = detect(d, p);
    ASSERT_TRUE(m.found);
    EXPECT_LT(m.i1, 100);
    EXPECT_GT(m.i1, 90);
    p = {};
    p.slope2 = 10000;
    const PeakMeasurement m2 = detect(d, p);
    ASSERT_TRUE(m2.found);
    EXPECT_GT(m2.i2, 200);
}

TEST(PeakDetection, WindowMovesBaselineAndAreasButNotTheThreshold) {
    TDataArray d = triangleChromatogram();
    for (int i = 20; i <= 30; ++i) d[i].y = 2;  // below the threshold, outside the zoom
    for (TDataPoint& pt : d) pt.y += 10 * pt.x;  // drift: removed by the window's baseline
    const PeakMeasurement full = detect(d);
    ASSERT_TRUE(full.found);
    EXPECT_DOUBLE_EQ(full.slope, 10);
    EXPECT_EQ(full.tR1, 5.0);

    const PeakMeasurement zoomed = DetectPeaks(d, 3.0, 12.0, {});
    ASSERT_TRUE(zoomed.found);
    EXPECT_EQ(zoomed.start, 60);
    EXPECT_EQ(zoomed.end, 240);
    EXPECT_EQ(zoomed.tR1, 5.0);
    EXPECT_EQ(zoomed.tR2, 10.0);
    EXPECT_NE(zoomed.a1, full.a1);
    // The marker offset still comes from the range of the whole trace.
    PeakMarkers mk;
    DetectPeaks(d, 3.0, 12.0, {}, &mk);
    EXPECT_EQ(mk.PointSeries2[0].y, d[60].y - (d[100].y - d[0].y) * 0.001);

    // A bound beyond the last point takes the last point.
    const PeakMeasurement past = DetectPeaks(d, 3.0, 99.0, {});
    EXPECT_EQ(past.end, 300);
    // A window whose first and last points share a time: the baseline slope is 0/0.
    EXPECT_THROW(DetectPeaks(d, 7.0, 7.0, {}), ArithmeticError);
}

TEST(PeakDetection, NeverReadsOutsideTheData) {
    const TDataArray d = triangleChromatogram();
    EXPECT_FALSE(DetectPeaks({}, 0, 1, {}).found);
    EXPECT_FALSE(DetectPeaks(TDataArray(d.begin(), d.begin() + 3), 0, 1, {}).found);
    // Windows of fewer than 15 points at the end of the data and at its front; the flat
    // one at the end would measure zero heights: no peaks either.
    EXPECT_FALSE(DetectPeaks(d, 14.6, 15.0, {}).found);
    EXPECT_FALSE(DetectPeaks(d, 0.0, 0.4, {}).found);
    EXPECT_THROW(DetectPeaks(d, 15.0, 15.0, {}), ArithmeticError);  // one point: 0/0 baseline

    // Random short traces, windows and parameters: any outcome but an out-of-range read
    // (run under AddressSanitizer), and indices of a found measurement lie in the data.
    std::mt19937 rng(11);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    for (int round = 0; round < 3000; ++round) {
        const int n = static_cast<int>(rng() % 60);
        TDataArray t;
        double y = 0;
        for (int i = 0; i < n; ++i) {
            y += uni(-300, 300);
            t.push_back({i * 0.05, y});
        }
        DetectionParams p;
        p.noise = static_cast<int>(rng() % 40);
        p.slope1 = static_cast<int>(rng() % 3) * 5000 - 5000;
        p.slope2 = static_cast<int>(rng() % 3) * 5000 - 5000;
        p.widthCorr1 = static_cast<int>(rng() % 41) - 20;
        p.plateauShift = static_cast<int>(rng() % 200) - 100;
        const double tmin = uni(-0.5, 3.5), tmax = tmin + uni(-0.5, 3.5);
        try {
            const PeakMeasurement m = DetectPeaks(t, tmin, tmax, p);
            if (m.found) {
                for (int i : {m.start, m.end, m.i1, m.i2, m.iL, m.iR, m.mid}) {
                    EXPECT_GE(i, 0);
                    EXPECT_LT(i, n);
                }
            }
        } catch (const ArithmeticError&) {
        }
    }
}

// The apex searches written out step by step, without any shortcut: the optimised
// detection must find the same apexes.
struct Apexes {
    bool found = false;
    int i1 = -1, i2 = -1;
};

Apexes referenceApexes(const TDataArray& d, int start, int end, double thr, int s1, int s2) {
    const int n = static_cast<int>(d.size());
    const double m = (d[end].y - d[start].y) / (d[end].x - d[start].x);
    const double b = d[start].y - m * d[start].x;
    auto c = [&](int i) { return (d[i].y - m * d[i].x) - b; };
    auto mean = [&](int first) {
        double s = 0;
        for (int k = first; k <= first + 4; ++k) s = s + c(k);
        return s / 5;
    };
    Apexes a;
    int p = start;
    if (p + 4 > n - 1) return a;
    double prev = mean(p), cur;
    bool shoulder = false;
    for (;;) {
        if (++p + 4 > n - 1) return a;
        cur = mean(p);
        if (s1 != 0 && s1 >= std::fabs(cur) - std::fabs(prev) && cur >= thr) shoulder = true;
        if ((prev >= cur && cur >= thr) || p > end - 10 || shoulder) break;
        prev = cur;
    }
    if (!(prev >= cur || shoulder)) return a;
    a.i1 = p + 1;
    p = end;
    if (p - 4 < 0) return a;
    prev = mean(p - 4);
    shoulder = false;
    for (;;) {
        if (--p - 4 < 0) return a;
        cur = mean(p - 4);
        if (s2 != 0 && s2 >= std::fabs(cur) - std::fabs(prev) && cur > thr) shoulder = true;
        if ((prev >= cur && cur > thr) || p < start || shoulder) break;
        prev = cur;
    }
    if (!(prev >= cur || shoulder)) return a;
    a.i2 = p - 1;
    a.found = true;
    return a;
}

TEST(PeakDetection, ApexSearchAgreesWithTheStepByStepSearch) {
    std::mt19937 rng(5);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    for (int round = 0; round < 400; ++round) {
        const int n = 50 + static_cast<int>(rng() % 2000);
        const double t1 = uni(0.1, 0.5) * n, t2 = t1 + uni(0.1, 0.45) * n, w = uni(2, 30);
        const double noise = uni(0, 40), drift = uni(-2, 2);
        TDataArray d;
        for (int i = 0; i < n; ++i) {
            const double y = 1000 * std::exp(-0.5 * std::pow((i - t1) / w, 2)) +
                             uni(300, 900) * std::exp(-0.5 * std::pow((i - t2) / w, 2)) + drift * i + uni(-noise, noise);
            d.push_back({i * 0.01, y});
        }
        DetectionParams p;
        p.noise = static_cast<int>(rng() % 60);
        p.slope1 = (rng() % 3 == 0) ? static_cast<int>(rng() % 200) : 0;
        p.slope2 = (rng() % 3 == 0) ? static_cast<int>(rng() % 200) : 0;
        const double tmin = (rng() % 2) ? d.front().x : uni(0, 0.3) * n * 0.01;
        const double tmax = (rng() % 2) ? d.back().x : uni(0.7, 1.0) * n * 0.01;
        const PeakMeasurement m = DetectPeaks(d, tmin, tmax, p);
        double ymin = d[0].y, ymax = d[0].y;
        for (const TDataPoint& pt : d) {
            ymin = std::min(ymin, pt.y);
            ymax = std::max(ymax, pt.y);
        }
        const Apexes ref = referenceApexes(d, m.start, m.end, (ymax - ymin) * (p.noise / 5000.0), p.slope1, p.slope2);
        if (m.found) {
            ASSERT_TRUE(ref.found) << round;
            EXPECT_EQ(m.i1, ref.i1) << round;
            EXPECT_EQ(m.i2, ref.i2) << round;
        } else if (ref.found) {
            // found only by the search: the measurement itself gave up (no plateau point,
            // zero heights or areas)
            EXPECT_EQ(m.i1, 0) << round;
        }
    }
}

TEST(PeakDetection, MarkerLabels) {
    const struct {
        double x;
        const char* text;
    } cases[] = {{5, "5"}, {4.9, "4.9"}, {10.1234, "10.123"}, {0.0004, "0"}, {-1.25, "-1.25"}, {2.9999, "3"}};
    for (const auto& c : cases) EXPECT_EQ(markerLabel(c.x), c.text) << c.x;
}

}  // namespace
}  // namespace kinetra
