// Point lists of the residual charts: curve extent, colours, marker spans, zero lines
// and the report line of the data-set chart.
#include <gtest/gtest.h>

#include <algorithm>

#include "ReferenceRecords.h"
#include "kinetics/Kinetics.h"
#include "kinetics/ResidualPlot.h"

namespace kinetra {
namespace {

// Returns the lowest and highest y of a point list; both iterators from std::minmax_element are
// dereferenced, so callers pass non-empty curves only.
std::pair<double, double> yRange(const std::vector<PlotPoint>& pts) {
    auto [lo, hi] = std::minmax_element(pts.begin(), pts.end(),
                                        [](const PlotPoint& a, const PlotPoint& b) { return a.y < b.y; });
    return {lo->y, hi->y};
}

// Three height pairs: h1 above or equal to h2 draws the isomerization residual in blue, and h1
// below h2 moves it to the red series.
TEST(ResidualPlot, SingleChromatogramCurveAndMarkers) {
    struct Case {
        double h1, h2;
        bool red;
    } cases[] = {{100, 90, false}, {100, 100, false}, {90, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h1);
        KinDataRec r = reference(c.h1, c.h2);
        // Evaluates the record before drawing; the marker checks further down read r.kdc as this
        // call leaves it.
        Isomerization(r, false);
        const IsoTerms t = Iso_Terme(r, false);
        const ResidualPlotData d = DrawIsomerizationResidual(r, false);
        ASSERT_TRUE(d.drawn);
        EXPECT_EQ(d.curveOnRedSeries, c.red);
        // 10001 points: index i plots k = 5E-6 * i + 1E-6 s-1 at x = 1000 * k, so i = 0 gives 1E-3
        // and i = 10000 gives k = 0.050001, x = 50.001.
        ASSERT_EQ(d.curve.size(), 10001u);
        const PlotColor colour = c.red ? PlotColor::Red : PlotColor::Blue;
        EXPECT_TRUE(std::all_of(d.curve.begin(), d.curve.end(),
                                [&](const PlotPoint& p) { return p.color == colour; }));
        EXPECT_DOUBLE_EQ(d.curve.front().x, 1E-3);
        EXPECT_DOUBLE_EQ(d.curve.back().x, 50.001);
        // k is computed afresh from the index, not accumulated.
        const double k = 5E-6 * 7777 + 1E-6;
        // Both coordinates are scaled by 1000, so x is in 1E-3 s-1 and y is the Isorate value for
        // the terms Iso_Terme formed from the same record.
        EXPECT_EQ(d.curve[7777].x, 1000 * k);
        EXPECT_EQ(d.curve[7777].y, 1000 * Isorate(k, t.tau, t.X, t.B, t.L, t.c));

        const auto [lo, hi] = yRange(d.curve);
        ASSERT_EQ(d.kdcMarker.size(), 2u);
        EXPECT_EQ(d.kdcMarker[0].x, 1000 * r.kdc);
        EXPECT_EQ(d.kdcMarker[1].x, 1000 * r.kdc);
        // The kdc marker is a vertical segment at 1000 * kdc, running from the lower of the curve
        // minimum and zero up to the curve maximum.
        EXPECT_EQ(d.kdcMarker[0].y, std::min(lo, 0.0));
        EXPECT_EQ(d.kdcMarker[1].y, hi);
        EXPECT_EQ(d.kdcMarker[0].color, PlotColor::Default);

        ASSERT_EQ(d.zeroLine.size(), 2u);
        EXPECT_EQ(d.zeroLine[0].x, 1E-6);
        EXPECT_EQ(d.zeroLine[1].x, 50);
        EXPECT_EQ(d.zeroLine[0].y, 0);
        EXPECT_EQ(d.zeroLine[1].y, 0);
    }
}

TEST(ResidualPlot, MarkerStartsAtZeroWhenNoResidualIsNegative) {
    // No backward term and no plateau: the root lies below the curve's first point.
    KinDataRec r = reference();
    r.ratioAB = 0;
    r.hp = 0;
    // Isomerization is not called here, so kdc is set by hand; it only places the marker.
    r.kdc = 1E-6;
    const ResidualPlotData d = DrawIsomerizationResidual(r, false);
    ASSERT_TRUE(d.drawn);
    // Every residual is positive, so the marker's lower end is clamped to 0 rather than to the
    // curve minimum.
    EXPECT_GT(yRange(d.curve).first, 0);
    EXPECT_EQ(d.kdcMarker[0].y, 0);

    // The unchanged reference record dips below zero, so there the marker starts at the curve's
    // own minimum.
    KinDataRec neg = reference();
    const ResidualPlotData dn = DrawIsomerizationResidual(neg, false);
    EXPECT_LT(yRange(dn.curve).first, 0);
    EXPECT_EQ(dn.kdcMarker[0].y, yRange(dn.curve).first);
}

// The reaction residual takes its terms from Reaction_Terme and its y from Reactionrate; with
// unequal response factors fa = 1 and fb = 2 it differs from the isomerization curve at the same
// index.
TEST(ResidualPlot, ReactionCurveUsesResponseFactors) {
    KinDataRec r = reference();
    r.fa = 1;
    r.fb = 2;
    const IsoTerms t = Reaction_Terme(r, false);
    const ResidualPlotData d = DrawReactionResidual(r, false);
    ASSERT_TRUE(d.drawn);
    // Index 100 gives k = 5.01E-4 s-1.
    const double k = 5E-6 * 100 + 1E-6;
    EXPECT_EQ(d.curve[100].y, 1000 * Reactionrate(k, t.tau, t.X, t.B, t.L, t.c));
    EXPECT_NE(d.curve[100].y, DrawIsomerizationResidual(r, false).curve[100].y);
}

// trB = 9 sets B's retention time below A's 10 min; for such a record both residual drawings and
// the data-set chart report drawn = false and carry no points.
TEST(ResidualPlot, NothingDrawnForUnevaluableRecord) {
    KinDataRec r = reference();
    r.trB = 9;
    r.k1 = 9;
    r.km = 1E-4;
    r.ks1 = 1E-4;
    EXPECT_FALSE(DrawIsomerizationResidual(r, false).drawn);
    EXPECT_TRUE(DrawIsomerizationResidual(r, false).curve.empty());
    EXPECT_FALSE(DrawReactionResidual(r, false).drawn);
    const IsomerizationPlotData p = IsomerizationPlot(r, false);
    EXPECT_FALSE(p.drawn);
    EXPECT_TRUE(p.curve.empty());
    EXPECT_TRUE(p.reportLine.empty());
    EXPECT_DOUBLE_EQ(r.ksim, 1E-4);  // the terms were still formed far enough to derive it
}

// The data-set chart has 1001 points, with k stepping by 1E-6 from 1E-6 s-1, so x runs from 1E-3
// to 1.001; h1 = 90 below h2 = 100 colours every point red.
TEST(ResidualPlot, DataSetRowChart) {
    KinDataRec r = reference(90, 100);
    r.ratioAB = 0;  // data-set rows carry no ratio
    r.k1 = 9;
    r.km = 5E-4;
    r.ks1 = 5E-4;
    r.kdc = 2E-4;
    r.good = false;  // drawn whatever the row's verdict
    const IsoTerms t = Iso_Terme(r, true);
    const IsomerizationPlotData d = IsomerizationPlot(r, true);
    ASSERT_TRUE(d.drawn);
    ASSERT_EQ(d.curve.size(), 1001u);
    EXPECT_DOUBLE_EQ(d.curve.front().x, 1E-3);
    EXPECT_DOUBLE_EQ(d.curve.back().x, 1.001);
    EXPECT_EQ(d.curve[500].y, 1000 * Isorate(1E-6 * 500 + 1E-6, t.tau, t.X, t.B, t.L, t.c));
    EXPECT_TRUE(std::all_of(d.curve.begin(), d.curve.end(),
                            [](const PlotPoint& p) { return p.color == PlotColor::Red; }));

    ASSERT_EQ(d.zeroLine.size(), 2u);
    EXPECT_EQ(d.zeroLine[0].x, 0.01);
    EXPECT_EQ(d.zeroLine[1].x, 1);

    const auto [lo, hi] = yRange(d.curve);
    // The chart carries two vertical markers, one at 1000 * ksim as the record holds it after the
    // call and one at the row's kdc, 1000 * 2E-4 = 0.2.
    ASSERT_EQ(d.ksimMarker.size(), 2u);
    EXPECT_EQ(d.ksimMarker[0].x, 1000 * r.ksim);
    EXPECT_EQ(d.ksimMarker[0].y, std::min(lo, 0.0));
    EXPECT_EQ(d.ksimMarker[1].y, hi);
    ASSERT_EQ(d.kdcMarker.size(), 2u);
    EXPECT_EQ(d.kdcMarker[0].x, 1000 * 2E-4);

    // The report line states ksim in units of 1E-3 s-1 with the decimal separator given as the
    // third argument, '.' when none is passed.
    EXPECT_EQ(d.reportLine, "0.5E-3 1/s");
    EXPECT_EQ(IsomerizationPlot(r, true, ',').reportLine, "0,5E-3 1/s");

    // Without the data-set flag, and with h1 above h2, the chart's curve is blue.
    KinDataRec blue = reference(100, 90);
    EXPECT_EQ(IsomerizationPlot(blue, false).curve[0].color, PlotColor::Blue);
}

}  // namespace
}  // namespace kinetra
