/*
 * Tests the in-place trace tools and the smoothing cubic spline. RemovePeak, BaselineCorrection
 * and SmoothPlot work on a time window that maps to indices L and R. The spline tests check worked
 * values, that the smoothed ordinates keep their sum, that straight lines are reproduced, and how
 * degenerate input is handled. SplineChromatogram is checked against a direct spline call with
 * times scaled by 100.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "chromatogram/CubicSpline.h"
#include "chromatogram/TraceTools.h"
#include "common/ArithmeticError.h"

namespace kinetra {
namespace {

// Times are summed step by step, so they carry rounding (three steps of 0.1 is not exactly 0.3);
// the tests therefore compare with the built x values rather than with literals.
TDataArray trace(std::initializer_list<double> ys, double dt = 0.1) {
    TDataArray d;
    double x = 0;
    for (double y : ys) {
        d.push_back({x, y});
        x += dt;
    }
    return d;
}

TEST(TraceTools, RemovePeakAndBaselineOnTheWholeTrace) {
    const TDataArray original = trace({10, 12, 50, 90, 40, 16, 20});
    TDataArray d = original;
    ASSERT_TRUE(RemovePeak(d, 0, d.back().x));
    // The chord through the first and last points: slope (20 − 10) / 0.6.
    const double m = (20.0 - 10) / (d[6].x - d[0].x);
    for (size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(d[i].x, original[i].x);
        EXPECT_EQ(d[i].y, m * d[i].x + (10 - m * 0)) << i;
    }

    d = original;
    ASSERT_TRUE(BaselineCorrection(d, 0, d.back().x));
    EXPECT_EQ(d[0].y, 10);
    EXPECT_DOUBLE_EQ(d[6].y, 10);
    for (size_t i = 1; i < d.size(); ++i)
        EXPECT_EQ(d[i].y, original[i].y + (10 - (m * d[i].x + 10))) << i;
}

TEST(TraceTools, WindowLimitsTheChange) {
    // Window 0.2 .. 0.45: L = 2 (x = 0.2), R = 5 (first x >= 0.45 is 0.5).
    const TDataArray original = trace({0, 1, 2, 30, 40, 5, 6, 7});
    TDataArray d = original;
    ASSERT_TRUE(RemovePeak(d, 0.2, 0.45));
    for (size_t i : {0u, 1u, 6u, 7u}) EXPECT_EQ(d[i].y, original[i].y);
    // The chord from (0.2, 2) to (0.5, 5) gives 3 and 4 at 0.3 and 0.4.
    EXPECT_NEAR(d[3].y, 3, 1e-12);
    EXPECT_NEAR(d[4].y, 4, 1e-12);

    // Baseline correction of a straight stretch makes it level at y[L]; points after R stay.
    d = trace({0, 1, 2, 3, 4, 5, 6, 7});
    ASSERT_TRUE(BaselineCorrection(d, 0.2, 0.45));
    for (size_t i = 2; i <= 5; ++i) EXPECT_NEAR(d[i].y, 2, 1e-12);
    EXPECT_EQ(d[6].y, 6);
    EXPECT_EQ(d[1].y, 1);
}

TEST(TraceTools, WindowEdgeCases) {
    const TDataArray original = trace({3, 1, 4, 1, 5, 9, 2, 6});
    TDataArray d = original;
    auto unchanged = [&] {
        for (size_t i = 0; i < d.size(); ++i) EXPECT_EQ(d[i].y, original[i].y);
    };
    // One point in the window (L = R): 0/0 before any change.
    EXPECT_THROW(RemovePeak(d, 0.3, 0.3), ArithmeticError);
    EXPECT_THROW(BaselineCorrection(d, 0.25, 0.3), ArithmeticError);
    unchanged();
    // A bound beyond the last point: nothing happens.
    EXPECT_FALSE(RemovePeak(d, 0.2, 5.0));
    EXPECT_FALSE(BaselineCorrection(d, 5.0, 6.0));
    unchanged();
    TDataArray empty;
    EXPECT_FALSE(RemovePeak(empty, 0, 1));
    EXPECT_FALSE(BaselineCorrection(empty, 0, 1));
    // A constant trace stays constant under all three tools.
    TDataArray flat = trace({7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
    RemovePeak(flat, 0, 1.1);
    BaselineCorrection(flat, 0, 1.1);
    SmoothPlot(flat);
    for (const TDataPoint& p : flat) EXPECT_EQ(p.y, 7);
}

TEST(TraceTools, SmoothingInPlace) {
    // 10 points: unchanged.
    TDataArray ten = trace({0, 5, 0, 5, 0, 5, 0, 5, 0, 5});
    const TDataArray tenCopy = ten;
    SmoothPlot(ten);
    for (size_t i = 0; i < ten.size(); ++i) EXPECT_EQ(ten[i].y, tenCopy[i].y);

    // 11 points: 2 .. 8 change, each from the already smoothed left neighbours.
    TDataArray d = trace({0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0});
    std::vector<double> y(11);
    for (size_t i = 0; i < 11; ++i) y[i] = d[i].y;
    // The left-to-right sum matches the tool's order of additions, and y[i − 2] and y[i − 1] are
    // already smoothed values.
    for (size_t i = 2; i <= 8; ++i) y[i] = (((((0 + y[i - 2]) + y[i - 1]) + y[i]) + y[i + 1]) + y[i + 2]) / 5;
    SmoothPlot(d);
    for (size_t i = 0; i < 11; ++i) EXPECT_EQ(d[i].y, y[i]) << i;
    // y[3] = (0 + 0 + 0 + 0 + 100) / 5 = 20.
    EXPECT_EQ(d[3].y, 20);
    EXPECT_EQ(d[4].y, 24);  // (0 + 20 + 0 + 100 + 0) / 5 with the smoothed y[3]
    // Indices 9 and 10 lie outside the smoothed range 2 to 8, so they stay 0.
    EXPECT_EQ(d[9].y, 0);
    EXPECT_EQ(d[10].y, 0);

    // Smoothing twice is not the same as once.
    TDataArray twice = d;
    SmoothPlot(twice);
    // The second pass starts from already smoothed values, so the peak spreads further.
    EXPECT_NE(twice[5].y, d[5].y);
}

// ---------------------------------------------------------------- cubic spline

TCubicSplineArray spike() {
    TCubicSplineArray s;
    for (int i = 0; i <= 10; ++i) s.push_back({static_cast<double>(i), i == 5 ? 10.0 : 0.0});
    return s;
}

TEST(CubicSpline, WorkedExample) {
    const TXArray s = CubicSplineSolution(spike(), 0.2);
    ASSERT_EQ(s.size(), 29u);  // 3N - 1 variables for N = 10
    EXPECT_NEAR(s[0], -0.41, 0.005);          // a_0
    EXPECT_NEAR(s[1], 0.05, 0.005);           // a_1
    // Inner node i keeps its smoothed ordinate at 3i − 2 and M_i at 3i − 1, so a_10 is the last
    // entry, index 28.
    EXPECT_NEAR(s[3 * 5 - 2], 2.6, 0.05);     // a_5
    EXPECT_NEAR(s[3 * 5 - 1], -1.2, 0.05);    // M_5

    TCubicSplineArray dst;
    // The 55 outputs start at the first x with step 10 / 55 = 2/11.
    CalcCubicSpline(spike(), 55, 0.2, dst);
    ASSERT_EQ(dst.size(), 55u);
    const double xs[] = {0, 2.0 / 11, 4.0 / 11}, ys[] = {-0.41, -0.33, -0.25};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(dst[k].x, xs[k], 1e-12);
        EXPECT_NEAR(dst[k].y, ys[k], 0.005);
    }
    EXPECT_EQ(dst[0].y, s[0]);
    EXPECT_NEAR(dst[25].x, 50.0 / 11, 1e-12);
    EXPECT_NEAR(dst[25].y, 2.5, 0.05);

    // With p near 1, a_5 stays closer to the data value 10: 8.9, against 2.6 at p = 0.2.
    EXPECT_NEAR(CubicSplineSolution(spike(), 0.99)[13], 8.9, 0.05);
}

TEST(CubicSpline, SmoothedOrdinatesKeepTheSum) {
    TCubicSplineArray src;
    double sum = 0;
    for (int i = 0; i < 40; ++i) {
        const double y = std::sin(i * 0.7) * 100 + i;
        src.push_back({i * 0.5 + (i % 3) * 0.1, y});
        sum += y;
    }
    for (double p : {0.01, 0.2, 0.99}) {
        const TXArray s = CubicSplineSolution(src, p);
        double sa = s[0] + s.back();
        // The smoothed ordinates are a_0, the last entry, and a_i at 3i − 2 for each inner node.
        for (size_t i = 1; i + 1 < src.size(); ++i) sa += s[3 * i - 2];
        EXPECT_NEAR(sa, sum, 1e-9 * std::fabs(sum) + 1e-9) << p;
    }
}

TEST(CubicSpline, StraightLinesAreReproduced) {
    for (double p : {0.01, 0.5, 0.99}) {
        TCubicSplineArray src;
        double x = 3;
        for (int i = 0; i < 25; ++i) {
            src.push_back({x, 2.5 * x - 7});
            x += 0.5 + (i % 4) * 0.25;  // uneven spacing
        }
        TCubicSplineArray dst;
        CalcCubicSpline(src, 5 * 25, p, dst);
        ASSERT_EQ(dst.size(), 125u);
        // The step is range / count, so the last output lies one step below the last input time,
        // as the final check confirms.
        const double step = (src.back().x - src.front().x) / 125;
        for (size_t k = 0; k < dst.size(); ++k) {
            EXPECT_DOUBLE_EQ(dst[k].x, step * k + src.front().x);
            EXPECT_NEAR(dst[k].y, 2.5 * dst[k].x - 7, 1e-9) << "p " << p << " k " << k;
        }
        EXPECT_LT(dst.back().x, src.back().x);
    }
}

TEST(CubicSpline, DuplicateTimesAndDegenerateInput) {
    // Equal neighbours, also at the very start: finite output, no crash.
    TCubicSplineArray src = {{0, 1}, {0, 3}, {1, 2}, {2, 2}, {2, 5}, {3, 1}, {4, 0}, {5, 1},
                             {6, 2}, {7, 3}, {8, 2}, {9, 1}};
    TCubicSplineArray dst;
    CalcCubicSpline(src, 60, 0.5, dst);
    ASSERT_EQ(dst.size(), 60u);
    for (const auto& p : dst) EXPECT_TRUE(std::isfinite(p.y));
    // All times equal: every output point sits at that time.
    TCubicSplineArray same(12, {4, 1});
    same[3].y = 9;
    CalcCubicSpline(same, 20, 0.5, dst);
    ASSERT_EQ(dst.size(), 20u);
    for (const auto& p : dst) {
        EXPECT_EQ(p.x, 4);
        EXPECT_EQ(p.y, dst[0].y);
        EXPECT_TRUE(std::isfinite(p.y));
    }
    // A single point gives three outputs, all at its value 2.
    CalcCubicSpline({{1, 2}}, 3, 0.5, dst);
    ASSERT_EQ(dst.size(), 3u);
    EXPECT_EQ(dst[2].y, 2);
    CalcCubicSpline({}, 3, 0.5, dst);
    EXPECT_TRUE(dst.empty());
}

TEST(CubicSpline, ChromatogramToolResamplesFiveTimes) {
    TDataArray ten;
    for (int i = 0; i < 10; ++i) ten.push_back({i * 0.01, static_cast<double>(i * i)});
    const TDataArray tenCopy = ten;
    // With ten points the tool refuses and leaves the trace as it is; eleven points give 5 × 11 =
    // 55.
    EXPECT_FALSE(SplineChromatogram(ten, 20));
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten[9].y, tenCopy[9].y);

    TDataArray d = ten;
    d.push_back({0.1, 100});
    ASSERT_TRUE(SplineChromatogram(d, 20));
    ASSERT_EQ(d.size(), 55u);
    // The same as the spline routine on time in hundredths of a minute.
    TCubicSplineArray src, dst;
    for (int i = 0; i <= 10; ++i) src.push_back({100 * (i * 0.01), static_cast<double>(i * i)});
    src.back() = {100 * 0.1, 100};
    // The tool's argument 20 matches p = 0.2 in this direct call.
    CalcCubicSpline(src, 55, 0.2, dst);
    for (size_t k = 0; k < 55; ++k) {
        EXPECT_EQ(d[k].x, dst[k].x / 100);
        EXPECT_EQ(d[k].y, dst[k].y);
    }
    EXPECT_EQ(d[0].x, 0);
    EXPECT_LT(d.back().x, 0.1);
}

}  // namespace
}  // namespace kinetra
