/*
 * Checks the table of plotted quantities and two ways of evaluating a row's quantity:
 * scatterQuantity, and statisticsQuantity, which also takes a RatioForm. Each returns an empty
 * result when it refuses a row. Names are matched exactly against the selector texts. Draw3DPlot
 * places each selected and accepted row at ksim and kdc in 1E-3 s-1, uses the quantity as the
 * height, and labels the count of rows shown against all rows.
 */
#include "plots/Quantity.h"

#include <cmath>

#include <gtest/gtest.h>

#include "PlotRows.h"
#include "plots/ScatterPlot3D.h"

namespace kinetra {
namespace {

using testing::evaluatedRow;

// Every field the formulas read holds a distinct value, so each item's expected value can be
// worked by hand.
KinDataRec sampleRow() {
    KinDataRec r;
    r.alpha = 1.25;
    r.n1 = 3000;
    r.n2 = 5000;
    r.ca0 = 3;
    r.cb0 = 1;
    r.ksim = 2e-3;
    r.ksim_1 = 1e-3;
    r.a1 = 60;
    r.a2 = 40;
    r.h1 = 30;
    r.h2 = 80;
    r.km = 1e-3;
    r.km_1 = 2e-3;
    r.ks1 = 1e-2;
    r.ks_1 = 4e-3;
    r.k1 = 1;
    r.k2 = 3;
    r.hp = 12.5;
    r.r = 1.75;
    return r;
}

// Each table entry's name matches the selector text at its index, and findQuantity returns that
// very entry; a change of case, a trailing space or an empty string finds nothing.
TEST(Quantity, ItemsInSelectorOrderWithTitlesFoundByExactText) {
    const char* names[] = {"Alpha", "Avg. platenumber", "(c0(A)/c0(B))/(k-1/k1)", "(c0(A)/c0(B))/(A(A)/A(B))",
                           "|hA-hB|", "knet ratio", "log(c0(A)/c0(B))", "log(ks/km)", "log(k2/k1)",
                           "Plateau height", "Resolution"};
    const auto& table = quantityTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].name, names[i]);
        EXPECT_EQ(findQuantity(names[i]), &table[i]);
    }
    EXPECT_EQ(findQuantity("Alpha")->axisTitle, "Separation factor");
    EXPECT_EQ(findQuantity("Avg. platenumber")->axisTitle, "Avg. platenumber [1000]");
    EXPECT_EQ(findQuantity("Plateau height")->axisTitle, "Plateau height [%]");
    EXPECT_EQ(findQuantity("Resolution")->axisTitle, "Resolution R");
    EXPECT_EQ(findQuantity("alpha"), nullptr);
    EXPECT_EQ(findQuantity("Alpha "), nullptr);
    EXPECT_EQ(findQuantity(""), nullptr);
}

TEST(Quantity, FormulasOverOneRow) {
    const KinDataRec r = sampleRow();
    // The average plate number is (3000 + 5000) / 2 in thousands, 4; log(ks/km) is log10(1E-2 /
    // 1E-3) = 1; log(k2/k1) uses k2 = 3 and k1 = 1.
    const struct {
        Quantity q;
        double value;
    } cases[] = {
        {Quantity::Alpha, 1.25},
        {Quantity::AvgPlatenumber, 4.0},
        {Quantity::C0RatioByKRatio, 6.0},         // 3 / (1e-3 / 2e-3)
        {Quantity::C0RatioByAreaRatio, 2.0},      // 3 / 1.5
        {Quantity::HeightDifference, 50.0},
        // (2e-3/4 + 3*4e-3/4) / (1e-3/2 + 1*1e-2/2) = 3.5e-3 / 5.5e-3
        {Quantity::KnetRatio, 3.5e-3 / 5.5e-3},
        {Quantity::LogC0Ratio, std::log10(3.0)},
        {Quantity::LogKsKm, 1.0},
        {Quantity::LogK2K1, std::log10(3.0)},
        {Quantity::PlateauHeight, 12.5},
        {Quantity::Resolution, 1.75},
    };
    for (const auto& c : cases) EXPECT_NEAR(quantityValue(c.q, r), c.value, 1e-14) << static_cast<int>(c.q);
    // the decimal logarithm is ln(x) / ln(10)
    EXPECT_EQ(quantityValue(Quantity::LogC0Ratio, r), std::log(3.0) / std::log(10.0));
}

TEST(Quantity, GuardsOfTheScatterPlotDifferFromTheStatistics) {
    KinDataRec noA = sampleRow();
    noA.ca0 = 0;
    // log of 0: refused by the scatter guard, and not finite for the statistics
    EXPECT_FALSE(scatterQuantity(Quantity::LogC0Ratio, noA));
    EXPECT_FALSE(statisticsQuantity(Quantity::LogC0Ratio, noA, RatioForm::Quotient));
    // the ratio item with ca0 = 0: refused by the scatter guard only
    EXPECT_FALSE(scatterQuantity(Quantity::C0RatioByKRatio, noA));
    EXPECT_EQ(statisticsQuantity(Quantity::C0RatioByKRatio, noA, RatioForm::Product), 0.0);

    // With ksim = 0 the scatter guard refuses the ratio item, while both statistics forms return
    // 0.
    KinDataRec noKsim = sampleRow();
    noKsim.ksim = 0;
    EXPECT_FALSE(scatterQuantity(Quantity::C0RatioByKRatio, noKsim));
    EXPECT_EQ(statisticsQuantity(Quantity::C0RatioByKRatio, noKsim, RatioForm::Product), 0.0);
    EXPECT_EQ(statisticsQuantity(Quantity::C0RatioByKRatio, noKsim, RatioForm::Quotient), 0.0);

    KinDataRec noBack = sampleRow();
    noBack.ksim_1 = 0;  // cb0 * ksim_1 = 0
    // Unlike ksim = 0, a zero backward product is refused by both statistics forms.
    EXPECT_FALSE(statisticsQuantity(Quantity::C0RatioByKRatio, noBack, RatioForm::Product));
    EXPECT_FALSE(statisticsQuantity(Quantity::C0RatioByKRatio, noBack, RatioForm::Quotient));

    // items without a guard: zero denominators and non-positive logarithms are skipped
    KinDataRec bad = sampleRow();
    bad.cb0 = 0;
    bad.km = 0;
    bad.k1 = -1;
    // cb0 = 0 zeroes the area-ratio denominator, km = 0 leaves ks/km without a finite logarithm,
    // and k1 = -1 makes k2/k1 negative; each item refuses its row.
    EXPECT_FALSE(scatterQuantity(Quantity::C0RatioByAreaRatio, bad));
    EXPECT_FALSE(scatterQuantity(Quantity::LogKsKm, bad));
    EXPECT_FALSE(statisticsQuantity(Quantity::LogK2K1, bad, RatioForm::Quotient));
    EXPECT_FALSE(statisticsQuantity(Quantity::KnetRatio, bad, RatioForm::Quotient));  // k1 + 1 = 0

    const KinDataRec r = sampleRow();
    // On an ordinary row the Product and Quotient forms of the ratio item agree to within 1e-14.
    EXPECT_NEAR(*statisticsQuantity(Quantity::C0RatioByKRatio, r, RatioForm::Product),
                *statisticsQuantity(Quantity::C0RatioByKRatio, r, RatioForm::Quotient), 1e-14);
}

TEST(ScatterPlot3D, SelectionThresholdGuardColoursAndCount) {
    std::vector<KinDataRec> rows = {
        evaluatedRow(1e-3, 2e-3, 50, 50),         // blue (h1 = h2)
        evaluatedRow(3e-3, 4e-3, 20, 70),         // red, | |h1| - |h2| | = 50
        evaluatedRow(5e-3, 6e-3, 60, 40, false),  // other selection
        evaluatedRow(7e-3, 8e-3, -60, 60),        // | |-60| - |60| | = 0
        evaluatedRow(9e-3, 1e-3, 60, 40),         // ca0 = 0 for the log item
    };
    rows[4].ca0 = 0;

    // Under default settings, points sit at ksim and kdc in 1E-3 s-1 with the quantity as y: blue
    // for h1 = h2, red for the h1 < h2 row.
    ScatterPlotSettings s;
    s.quantity = "log(c0(A)/c0(B))";
    ScatterPlot3D p = Draw3DPlot(rows, true, s);
    ASSERT_TRUE(p.drawn);
    // Three of five rows show: row 2 is not selected, and row 4 fails the guard on log of ca0 = 0,
    // while row 3's absolute heights differ by zero and pass.
    ASSERT_EQ(p.points.size(), 3u);
    EXPECT_EQ(p.points[0].color, PlotColor::Blue);
    EXPECT_EQ(p.points[1].color, PlotColor::Red);
    EXPECT_DOUBLE_EQ(p.points[1].x, 3.0);
    EXPECT_DOUBLE_EQ(p.points[1].z, 4.0);
    EXPECT_EQ(p.points[1].y, 0.0);  // log(1)
    EXPECT_EQ(p.countLabel, "3 / 5");
    EXPECT_EQ(p.leftAxisTitle, "log(c0(A)/c0(B))");

    // Threshold 49 drops the row whose absolute heights differ by 50, so the limit is compared
    // against | |h1| - |h2| |.
    s.threshold = 49;
    EXPECT_EQ(Draw3DPlot(rows, true, s).countLabel, "2 / 5");

    // The other selection shows only the row with good = false, and hidden titles leave no left
    // axis title.
    s.selection = "No solution";
    s.titlesHidden = true;
    p = Draw3DPlot(rows, true, s);
    ASSERT_EQ(p.points.size(), 1u);
    EXPECT_DOUBLE_EQ(p.points[0].x, 5.0);
    EXPECT_FALSE(p.leftAxisTitle);

    // An unknown quantity name draws no points and gives no title, but the label still reports 0
    // of 5 rows.
    s.quantity = "Nothing";
    s.titlesHidden = false;
    p = Draw3DPlot(rows, true, s);
    EXPECT_TRUE(p.points.empty());
    EXPECT_EQ(p.countLabel, "0 / 5");
    EXPECT_FALSE(p.leftAxisTitle);

    // An unevaluated data set is not drawn.
    EXPECT_FALSE(Draw3DPlot(rows, false, s).drawn);
}

}  // namespace
}  // namespace kinetra
