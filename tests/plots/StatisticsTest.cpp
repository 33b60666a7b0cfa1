/*
 * Checks three things over evaluated rows: the histogram of one chosen quantity
 * (Draw2DStatistics), the count surface over deviation and quantity (Draw3DStatistics), and the
 * whole-percent deviation and quartic curve fit. Every draw goes through draw2D or draw3D, which
 * hand the same static grid to the library, so all tests share one grid object. Rows come from
 * alphaRow and evaluatedRow, with single fields then overwritten to feed the quantity under test.
 * Results are read back as bin counts, scales, ranges and point lists.
 */
#include "plots/Statistics.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "PlotRows.h"
#include "plots/PolynomialFit.h"

namespace kinetra {
namespace {

using testing::alphaRow;
using testing::evaluatedRow;

// Function-local static: it is created on the first call and is the same object for every draw in
// this file.
T3DArray& sharedGrid() {
    static T3DArray grid;
    return grid;
}

// Keeps only the x positions, in order, so the hiding and rounding checks compare bin positions
// without the counts.
std::vector<double> xsOf(const std::vector<PlotPoint>& pts) {
    std::vector<double> xs;
    for (const PlotPoint& p : pts) xs.push_back(p.x);
    return xs;
}

// The second argument true lets the draw run; with false, as the selection test shows, drawn stays
// false.
Statistics2D draw2D(const std::vector<KinDataRec>& rows, Statistics2DSettings s = {}) {
    return Draw2DStatistics(rows, true, s, sharedGrid());
}

Statistics3D draw3D(const std::vector<KinDataRec>& rows, Statistics3DSettings s = {}) {
    return Draw3DStatistics(rows, true, s, sharedGrid());
}

// The defaults h1 60 and h2 40 put the row in family A (h1 >= h2), which is why "Function B"
// selects nothing from these rows.
KinDataRec rowWith(double ksim, double kdc, double alpha, double h1 = 60, double h2 = 40) {
    KinDataRec r = evaluatedRow(ksim, kdc, h1, h2);
    r.alpha = alpha;
    return r;
}

// The range 1.0 ... 1.5 with 50 bins gives 100 bins per unit. 1.24 lands in bin 24, drawn at 1.0 +
// 24/100, and its two rows give y 2. Empty bins add no point, hence three points.
TEST(Statistics2D, AlphaFrom1To1Point5In50Bins) {
    const Statistics2D out = draw2D({alphaRow(1.0), alphaRow(1.24), alphaRow(1.5), alphaRow(1.24)});
    ASSERT_TRUE(out.rangeFound);
    EXPECT_EQ(out.binScale, 100);
    EXPECT_EQ(out.bins, 50);
    EXPECT_EQ(out.leftAxisTitle, "n");
    EXPECT_EQ(out.bottomAxisTitle, "Separation factor");
    ASSERT_EQ(out.series9.size(), 3u);
    EXPECT_EQ(out.series9[1].x, 1.24);  // bin 24
    EXPECT_EQ(out.series9[1].y, 2);
    EXPECT_EQ(out.series9[2].x, 1.5);
    EXPECT_TRUE(out.series11.empty());  // fewer than 5 points: no curve
}

TEST(Statistics2D, HiddenFirstAndLastBinsCountEmptyBins) {
    std::vector<KinDataRec> rows;
    // Four values at each end: bins 0-3 and 47-50 of the 51 bin positions.
    for (double a : {1.0, 1.01, 1.02, 1.03, 1.47, 1.48, 1.49, 1.5}) rows.push_back(alphaRow(a));
    Statistics2DSettings s;
    // hideFirst 3 hides bins 0, 1 and 2 (1.0, 1.01, 1.02); hideLast 2 hides bins 49 and 50 (1.49,
    // 1.5).
    s.hideFirst = 3;
    s.hideLast = 2;
    EXPECT_EQ(xsOf(draw2D(rows, s).series9), (std::vector<double>{1.03, 1.47, 1.48}));
    // with bin 49 empty, the last two bins still hide 1.5 and leave 1.48
    rows.erase(rows.begin() + 6);
    EXPECT_EQ(xsOf(draw2D(rows, s).series9), (std::vector<double>{1.03, 1.47, 1.48}));
}

TEST(Statistics2D, RangesStartingAtZeroRoundHalfToEvenAndWholePlateNumbers) {
    // Resolution: the range starts at 0 from the second row on; 20 bins over 0 ... 10
    // make halves at 1.25 (bin 2.5 -> 2) and 1.75 (bin 3.5 -> 4).
    std::vector<KinDataRec> rows;
    for (double r : {0.5, 10.0, 1.25, 1.75, -3.0}) {
        rows.push_back(alphaRow(1));
        rows.back().r = r;
    }
    Statistics2DSettings s;
    s.quantity = "Resolution";
    s.bins = 20;
    // 20 bins over 0 ... 10 give binScale 2, so 0.5 goes to bin 1 at 0.5 and 10 to bin 20.
    Statistics2D out = draw2D(rows, s);
    EXPECT_EQ(out.qmin, 0);
    EXPECT_EQ(out.qmax, 10);
    // -3 would lie before bin 0 of the forced range: it is not counted
    EXPECT_EQ(xsOf(out.series9), (std::vector<double>{0.5, 1.0, 2.0, 10.0}));

    // Avg. platenumber starts at 0 even with one row and is drawn at whole thousands
    rows.clear();
    for (double n : {9000.0, 7300.0, 20000.0}) {
        rows.push_back(alphaRow(1));
        // n1 and n2 are equal, so the average is n itself: 9, 7.3 and 20 in thousands.
        rows.back().n1 = rows.back().n2 = n;
    }
    s.quantity = "Avg. platenumber";
    s.bins = 50;
    out = draw2D(rows, s);
    EXPECT_EQ(out.qmin, 0);
    // The range 0 ... 20 thousand over 50 bins gives 2.5 bins per thousand.
    EXPECT_EQ(out.binScale, 2.5);
    // 7.3 -> bin 18.25 -> 18 at 7.2; 9 -> bin 22.5 -> 22 at 8.8; both cut
    EXPECT_EQ(xsOf(out.series9), (std::vector<double>{7, 8, 20}));

    // a range of 50 keeps its 50 bins, one per unit
    rows.clear();
    for (double hp : {10.0, 50.0, 37.0}) {
        rows.push_back(alphaRow(1));
        rows.back().hp = hp;
    }
    s.quantity = "Plateau height";
    out = draw2D(rows, s);
    EXPECT_EQ(out.bins, 50);
    EXPECT_EQ(out.binScale, 1);
    EXPECT_EQ(out.bottomAxisTitle, "Plateau height [%]");
    EXPECT_EQ(xsOf(out.series9), (std::vector<double>{10, 37, 50}));
}

TEST(Statistics2D, SelectionFunctionModeAndDegenerateRanges) {
    std::vector<KinDataRec> rows = {alphaRow(1.2), alphaRow(1.2, 50, 50), alphaRow(1.2, 60, 40),
                                    alphaRow(1.3, 40, 60)};
    // Marked not good: outside the default selection, and the only row "No solution" picks.
    rows[3].good = false;
    Statistics2D out = draw2D(rows);
    // all selected values equal: one bin, one point at qmin
    EXPECT_EQ(out.bins, 1);
    EXPECT_EQ(out.binScale, 1);
    ASSERT_EQ(out.series9.size(), 1u);
    EXPECT_EQ(out.series9[0].x, 1.2);
    EXPECT_EQ(out.series9[0].y, 3);

    Statistics2DSettings s;
    s.function = "Function B";  // every selected row has h1 >= h2
    out = draw2D(rows, s);
    EXPECT_TRUE(out.drawn);
    EXPECT_TRUE(out.series9.empty());
    EXPECT_TRUE(out.series11.empty());

    s.function = "Function A + B";
    // The not-good row at alpha 1.3 has h1 < h2, yet it is still counted under "Function A + B".
    s.selection = "No solution";
    out = draw2D(rows, s);
    ASSERT_EQ(out.series9.size(), 1u);
    EXPECT_EQ(out.series9[0].x, 1.3);

    s.function = "Function A + C";  // matches no item: counts nothing
    EXPECT_TRUE(draw2D(rows, s).series9.empty());

    s.function = "Function A + B";
    // "Beta" gives no range; the draw still reports drawn, with no axis title and no points.
    s.quantity = "Beta";
    out = draw2D(rows, s);
    EXPECT_TRUE(out.drawn);
    EXPECT_FALSE(out.rangeFound);
    EXPECT_FALSE(out.bottomAxisTitle);
    EXPECT_TRUE(out.series9.empty());

    // Passing false instead of true skips the draw entirely.
    EXPECT_FALSE(Draw2DStatistics(rows, false, {}, sharedGrid()).drawn);
}

TEST(Statistics2D, FittedCurveHasOnePointPerBinPoint) {
    std::vector<KinDataRec> rows;
    for (int i = 0; i <= 20; ++i)
        for (int k = 0; k < 1 + (i * (20 - i)) / 10; ++k) rows.push_back(alphaRow(1 + i * 0.025));
    Statistics2DSettings s;
    s.bins = 20;
    const Statistics2D out = draw2D(rows, s);
    ASSERT_EQ(out.series9.size(), 21u);
    ASSERT_EQ(out.series11.size(), 21u);
    for (std::size_t i = 0; i < out.series9.size(); ++i) {
        EXPECT_EQ(out.series11[i].x, out.series9[i].x);
        // The fitted curve follows the counts within one row at every bin.
        EXPECT_NEAR(out.series11[i].y, out.series9[i].y, 1.0);
    }
    // With fit off no curve is produced, even with 21 points.
    s.fit = false;
    EXPECT_TRUE(draw2D(rows, s).series11.empty());
}

TEST(PolynomialFit, RecoversAQuarticAndMinimisesTheResiduals) {
    // exact quartic in u = x - x0 (x0 = 100, y0 = 3): recovered at every point
    std::vector<PlotPoint> pts;
    auto quartic = [](double u) { return 2 + u - 0.5 * u * u + 0.01 * u * u * u * u; };
    // Nine points, more than the five a quartic needs, lie exactly on the curve, so the fit must
    // reproduce them to rounding.
    for (int i = 0; i < 9; ++i) pts.push_back({100.0 + i, 3.0 + quartic(i), PlotColor::Default});
    std::vector<PlotPoint> fit = fitCurve(pts);
    ASSERT_EQ(fit.size(), pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) EXPECT_NEAR(fit[i].y, pts[i].y, 1e-9);

    // noisy data: the residuals are orthogonal to every power of u (normal equations)
    std::vector<double> u, v;
    for (int i = 0; i < 12; ++i) {
        u.push_back(1000.0 * i);  // large plate numbers stay well conditioned
        v.push_back(std::sin(i) * 10 + i);
    }
    const auto c = fitQuartic(u, v);
    for (int k = 0; k < 5; ++k) {
        double dot = 0, scale = 0;
        for (std::size_t i = 0; i < u.size(); ++i) {
            // t maps u onto 0 ... 1 (11000 is the largest u), keeping the powers comparable in
            // size for the check.
            const double t = u[i] / 11000;
            const double p = c[0] + c[1] * u[i] + c[2] * u[i] * u[i] + c[3] * std::pow(u[i], 3) +
                             c[4] * std::pow(u[i], 4);
            dot += (v[i] - p) * std::pow(t, k);
            // scale sums |v| times the same power, so dot / scale is a relative residual
            // independent of the data's size.
            scale += std::fabs(v[i]) * std::pow(t, k);
        }
        EXPECT_NEAR(dot / scale, 0, 1e-10) << k;
    }

    // Four points are fewer than five, so no curve is produced.
    EXPECT_TRUE(fitCurve(std::vector<PlotPoint>(pts.begin(), pts.begin() + 4)).empty());
    // repeated x positions (cut plate numbers) still give finite values
    std::vector<PlotPoint> repeated = {{1, 2}, {1, 4}, {2, 3}, {2, 5}, {3, 1}};
    // Two y values share x 1 and two share x 2, leaving only three distinct x; the fit still must
    // yield no NaN or infinity.
    for (const PlotPoint& p : fitCurve(repeated)) EXPECT_TRUE(std::isfinite(p.y));
}

TEST(Statistics3D, DeviationInWholePercent) {
    const struct {
        double ksim, kdc, dev;
    } cases[] = {{1e-3, 1e-3, 0}, {1e-3, 0.9e-3, 10}, {2e-3, 1.9e-3, 5}, {1e-3, 1.04e-3, -4}, {1e-3, 2.5e-3, -150}};
    for (const auto& c : cases) EXPECT_EQ(deviationPercent(evaluatedRow(c.ksim, c.kdc)), c.dev) << c.kdc;
}

TEST(Statistics3D, WindowRangesAndCounting) {
    const std::vector<KinDataRec> rows = {
        rowWith(1e-3, 1e-3, 1.0),      // dev 0
        rowWith(1e-3, 0.9e-3, 1.5),    // dev 10
        rowWith(1e-3, 1.04e-3, 1.24),  // dev -4: devmin, column 0
        rowWith(1e-3, 2.5e-3, 9.0),    // dev -150: outside the window, widens nothing
        rowWith(0, 1e-3, 1.2),         // ksim 0: no deviation
    };
    const Statistics3D out = draw3D(rows);
    ASSERT_TRUE(out.rangeFound);
    EXPECT_EQ(out.leftAxisTitle, "n");
    EXPECT_EQ(out.depthAxisTitle, "Separation factor");
    EXPECT_EQ(out.devmin, -4);
    EXPECT_EQ(out.devmax, 10);
    EXPECT_EQ(out.qmin, 1.0);
    EXPECT_EQ(out.qmax, 1.5);
    EXPECT_EQ(out.binScale, 100);
    // nx is devmax - devmin + 1 = 15, and the surface has nx + 1 = 16 columns with xs -4 ... 11.
    EXPECT_EQ(out.nx, 15);
    EXPECT_EQ(out.nz, 50);
    ASSERT_EQ(out.surface.columns(), 16u);
    ASSERT_EQ(out.surface.rows(), 51u);
    EXPECT_EQ(out.surface.xs[0], -4);
    EXPECT_EQ(out.surface.xs[15], 11);
    // Row z of the surface sits at qmin + z / binScale, so row 24 is at 1.24.
    EXPECT_EQ(out.surface.zs[24], 24 / 100.0 + 1.0);
    EXPECT_EQ(out.surface.zs[50], 1.5);
    // Column = dev - devmin and row = (alpha - qmin) * binScale. Dev 0 with alpha 1.0 gives (4,
    // 0); dev 10 with alpha 1.5 gives (14, 50).
    EXPECT_EQ(out.surface.y(4, 0), 1);   // dev 0, alpha 1.0
    EXPECT_EQ(out.surface.y(14, 50), 1); // dev 10, alpha 1.5
    EXPECT_EQ(out.surface.y(0, 24), 1);  // column 0 is counted
    EXPECT_EQ(out.surface.maxY, 1);
    double total = 0;
    for (double y : out.surface.ys) total += y;
    EXPECT_EQ(total, 3);  // dev -150 lies in no drawn column

    Statistics3DSettings s;
    s.function = "Function B";
    // All rows are family A, so Function B leaves every count 0.
    EXPECT_EQ(draw3D(rows, s).surface.maxY, 0);
}

TEST(Statistics3D, OneQuantityRowPairWhenAllValuesEqualAndAtMost200Columns) {
    std::vector<KinDataRec> rows = {rowWith(1e-3, 2e-3, 1.2), rowWith(1e-3, 0, 1.2), rowWith(1e-3, 1e-3, 1.2),
                                    rowWith(1e-3, 1e-3, 1.2)};
    Statistics3DSettings s;
    // zScale 2 halves the left axis: the highest count 2 gives leftAxisMax 1.
    s.zScale = 2;
    const Statistics3D out = draw3D(rows, s);
    // Every alpha is 1.2, giving a single quantity bin with binScale 1.
    EXPECT_EQ(out.nz, 1);
    EXPECT_EQ(out.binScale, 1);
    // kdc 2e-3 gives -100 and kdc 0 gives 100; the two rows at dev 0 share column 100.
    EXPECT_EQ(out.devmin, -100);
    EXPECT_EQ(out.devmax, 100);
    // The span -100 ... 100 would need 201 columns; nx is held at 200, and column 200 (xs -100 +
    // 200) still holds deviation 100.
    EXPECT_EQ(out.nx, 200);
    EXPECT_EQ(out.surface.y(0, 0), 1);
    EXPECT_EQ(out.surface.y(100, 0), 2);
    EXPECT_EQ(out.surface.y(200, 0), 1);
    EXPECT_EQ(out.leftAxisMax, 1);
}

TEST(Statistics3D, PlateNumbersAtWholeThousandsAndUndefinedRanges) {
    std::vector<KinDataRec> rows;
    for (double n : {1000.0, 10000.0}) {
        rows.push_back(rowWith(1e-3, 1e-3, 1.2));
        rows.back().n1 = rows.back().n2 = n;
    }
    Statistics3DSettings s;
    s.quantity = "Avg. platenumber";
    Statistics3D out = draw3D(rows, s);
    EXPECT_EQ(out.qmin, 0);
    // Starting from 0, the range 0 ... 10 thousand over 50 bins gives 5 bins per thousand.
    EXPECT_EQ(out.binScale, 5);
    EXPECT_EQ(out.surface.zs[1], 0);   // 0.2 cut
    EXPECT_EQ(out.surface.zs[49], 9);  // 9.8 cut
    EXPECT_EQ(out.surface.zs[50], 10);
    // q 1 lands in row 5 and q 10 in row 50; both rows have dev 0 and so share column 0.
    EXPECT_EQ(out.surface.y(0, 5), 1);   // q = 1
    EXPECT_EQ(out.surface.y(0, 50), 1);  // q = 10

    // An unknown quantity name gives no range and an empty surface, but the draw still counts as
    // drawn.
    s.quantity = "none";
    out = draw3D(rows, s);
    EXPECT_TRUE(out.drawn);
    EXPECT_FALSE(out.rangeFound);
    EXPECT_TRUE(out.surface.empty());
    EXPECT_FALSE(Draw3DStatistics(rows, false, s, sharedGrid()).drawn);
}

}  // namespace
}  // namespace kinetra
